#pragma once

#include "support/MessageLoop.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

namespace vantrel::test
{
// Moves the pointer over a window as the windowing system reports it: every event enters through
// the window's peer, so it reaches the component under the pointer, its mouse listeners and any
// modal blocking exactly as a user's would. Positions are in the window's own coordinates.
class PointerDriver
{
public:
    explicit PointerDriver (juce::Component& w) : window (w)
    {
        if (! window.isOnDesktop())
        {
            window.addToDesktop (0);
            addedToDesktop = true;
        }
        window.setVisible (true);
        // The display's own pointer, resting over the window, would send moves of its own when
        // what lies under it changes: it waits in a corner, away from the window.
        if (const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
        {
            juce::Desktop::setMousePosition (display->totalArea.getBottomRight() - juce::Point<int> (1, 1));
            pumpMessages (5);
        }
    }

    ~PointerDriver()
    {
        if (addedToDesktop && window.isOnDesktop())
            window.removeFromDesktop();
    }

    // Keyboard modifiers held during the events that follow (shift for fine steps).
    juce::ModifierKeys keys;

    void moveTo (juce::Point<int> p) { send (p, {}); }

    // A click; a second click at once after the first counts as a double-click.
    void click (juce::Point<int> p)
    {
        send (p, juce::ModifierKeys::leftButtonModifier);
        send (p, {});
    }

    void doubleClick (juce::Point<int> p)
    {
        click (p);
        click (p);
    }

    // A second's pause in the events that follow, as a user takes between gestures: the next press
    // starts afresh rather than counting as the second click of a double-click.
    void pause() { time += 1000; }

    void press (juce::Point<int> p) { send (p, juce::ModifierKeys::leftButtonModifier); }
    void dragTo (juce::Point<int> p) { send (p, juce::ModifierKeys::leftButtonModifier); }
    void release (juce::Point<int> p) { send (p, {}); }

    // Press, move in `steps` even steps, release.
    void drag (juce::Point<int> from, juce::Point<int> to, int steps = 8)
    {
        press (from);
        for (int i = 1; i <= steps; ++i)
            dragTo (from + (to - from) * i / steps);
        release (to);
    }

    void wheel (juce::Point<int> p, float deltaY)
    {
        moveTo (p);
        juce::MouseWheelDetails details {};
        details.deltaY = deltaY;
        time += 10;
        window.getPeer()->handleMouseWheel (juce::MouseInputSource::InputSourceType::mouse, p.toFloat(), time, details);
    }

    // Clicks the centre of a component shown in this window.
    void click (juce::Component& target) { click (centreOf (target)); }

    juce::Point<int> centreOf (juce::Component& target) const
    {
        return window.getLocalArea (&target, target.getLocalBounds()).getCentre();
    }

private:
    void send (juce::Point<int> p, juce::ModifierKeys buttons)
    {
        auto* peer = window.getPeer();
        jassert (peer != nullptr);
        const auto mods = buttons.withFlags (keys.getRawFlags());
        juce::ModifierKeys::currentModifiers = mods;
        // Each event a little later than the last, as a real pointer's are.
        time += 10;
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, p.toFloat(), mods,
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, time);
    }

    juce::Component& window;
    bool addedToDesktop = false;
    juce::int64 time = juce::Time::currentTimeMillis();
};

// The message box on top, if any.
inline juce::AlertWindow* topAlert()
{
    auto* modal = juce::ModalComponentManager::getInstance()->getModalComponent (0);
    return dynamic_cast<juce::AlertWindow*> (modal);
}

inline juce::TextButton* alertButton (juce::AlertWindow& alert, const juce::String& text)
{
    for (auto* child : alert.getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*> (child); button != nullptr && button->getButtonText() == text)
            return button;
    return nullptr;
}

// Answers the box on top by clicking one of its buttons, as the user does, and waits until the
// box is gone.
inline void answerAlert (const juce::String& button)
{
    ASSERT_TRUE (pumpMessagesUntil ([] { return topAlert() != nullptr; }));
    auto* alert = topAlert();
    auto* target = alertButton (*alert, button);
    ASSERT_NE (target, nullptr) << button;
    juce::Component::SafePointer<juce::Component> box (alert);
    PointerDriver (*alert).click (*target);
    ASSERT_TRUE (pumpMessagesUntil ([&box] { return box == nullptr || ! box->isCurrentlyModal (false); }));
    pumpMessagesUntil ([&box] { return box == nullptr; }, 200);
}
} // namespace vantrel::test
