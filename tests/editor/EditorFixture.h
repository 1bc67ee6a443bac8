/*
 * Builds a processor, opens its editor through createEditor and shows it, the way a host would,
 * then gives tests helpers to set and read parameters, find components in editor coordinates,
 * deliver synthetic clicks and take snapshots. SetUp opens the editor. TearDown destroys it while
 * the processor member still exists. openEditor can be called again at any time to replace the
 * editor with a fresh one. ScopedHome is declared first, so it is constructed before the processor
 * and destroyed after it. averageBrightness reduces an area of a snapshot to one number for image
 * checks.
 */
#pragma once

#include "editor/Layout.h"
#include "editor/VantrelAudioProcessorEditor.h"
#include "processor/VantrelAudioProcessor.h"
#include "support/MessageLoop.h"
#include "support/ScopedHome.h"

#include <gtest/gtest.h>

namespace vantrel::test
{
// A processor with its editor, as a host opens it.
class EditorFixture : public ::testing::Test
{
protected:
    void SetUp() override { openEditor(); }
    void TearDown() override { editor.reset(); }

    void openEditor()
    {
        // The old editor is released before createEditor runs, so two editors for this processor
        // never exist at once.
        editor.reset();
        // createEditor returns a base pointer. If the cast yields nullptr, ASSERT_NE returns only
        // from this helper and leaves editor empty.
        auto* created = dynamic_cast<VantrelAudioProcessorEditor*> (processor.createEditor());
        ASSERT_NE (created, nullptr);
        editor.reset (created);
        editor->setVisible (true); // as a host shows it
    }

    void setParameter (const char* id, float plainValue)
    {
        auto* parameter = processor.parameterState.getParameter (id);
        // setValueNotifyingHost takes a normalised 0..1 value, so the plain value is converted
        // through the parameter's own range first.
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
    }

    float parameterValue (const char* id) const
    {
        // This is the counterpart of setParameter: the raw value is read in plain units, not
        // normalised.
        return processor.parameterState.getRawParameterValue (id)->load();
    }

    // Where a component sits, in editor coordinates.
    juce::Rectangle<int> editorBoundsOf (juce::Component& component) const
    {
        // getLocalArea maps through every parent transform up to the editor, so any scaling set on
        // ancestors is part of the result.
        return editor->getLocalArea (&component, component.getLocalBounds());
    }

    // Visible on the canvas: it and every parent up to the canvas are visible.
    bool shownOnCanvas (juce::Component& component) const
    {
        // The walk stops at the editor, so the editor's own visibility is never checked. A
        // component outside the editor's tree ends at nullptr instead.
        for (auto* c = &component; c != nullptr && c != editor.get(); c = c->getParentComponent())
            if (! c->isVisible())
                return false;
        return true;
    }

    // A click as the pointer delivers it: to the topmost component under `editorPoint` that takes
    // clicks.
    juce::Component* clickAt (juce::Point<int> editorPoint, juce::ModifierKeys modifiers = juce::ModifierKeys::leftButtonModifier)
    {
        // getComponentAt applies each component's hitTest and click-interception settings, so this
        // finds what would really receive the click. It is nullptr outside the editor.
        auto* target = editor->getComponentAt (editorPoint);
        if (target == nullptr)
            return nullptr;
        // The event position is expressed in the target's own coordinates, because the handlers
        // read it relative to themselves.
        const auto local = target->getLocalPoint (editor.get(), editorPoint).toFloat();
        const auto now = juce::Time::getCurrentTime();
        // The click count is 1, one timestamp serves both press and release, and the target is
        // both the event component and the originator.
        const juce::MouseEvent event (juce::Desktop::getInstance().getMainMouseSource(), local, modifiers,
                                      juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, target, target,
                                      now, local, now, 1, false);
        // The handlers are called directly rather than through a peer, so no desktop window is
        // needed. The release uses the same point, so it lands inside the target.
        target->mouseDown (event);
        target->mouseUp (event.withNewPosition (local));
        return target;
    }

    juce::Point<int> editorPointOfLogical (juce::Point<int> logical) const
    {
        // The logical-to-editor mapping works on rectangles, so a 1x1 rectangle is mapped and only
        // its corner is kept.
        return editor->logicalRectToEditor ({ logical.x, logical.y, 1, 1 }).getPosition();
    }

    // Renders the whole editor with its children at scale 1.
    juce::Image snapshot() { return editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f); }

    ScopedHome home;
    VantrelAudioProcessor processor;
    std::unique_ptr<VantrelAudioProcessorEditor> editor;
};

// Average brightness (0..1) of an image area.
inline float averageBrightness (const juce::Image& image, juce::Rectangle<int> area)
{
    // The sum is kept in double so large areas keep their precision. An empty area returns 0
    // instead of dividing by zero.
    double sum = 0.0;
    int count = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x, ++count)
            sum += image.getPixelAt (x, y).getBrightness();
    return count > 0 ? (float) (sum / count) : 0.0f;
}
} // namespace vantrel::test
