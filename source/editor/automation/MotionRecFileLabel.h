#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vantrel
{
// The font height for a file name drawn into an area: from the area's height down in steps of
// 6 % (at most 16 of them) while the name is too wide, never below 6.
float motionRecFontHeightForName (const juce::String& name, float areaWidth, float areaHeight);

// The name of the current MotionRec file, without ".more". A name too long for the box is drawn
// smaller and scrolls under the pointer, so all of it can be read.
class MotionRecFileLabel : public juce::Component
{
public:
    // The file name with its extension; the label strips it.
    void setFileName (const juce::String& fileName);
    const juce::String& getShownText() const noexcept { return text; }
    float getScrollOffset() const noexcept { return scrollOffset; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;

private:
    juce::Rectangle<float> textArea() const;
    // The font fit depends only on the name and the size: worked out when either changes.
    void fitFont();
    void setScrollOffset (float offset);

    juce::String text;
    float scrollOffset = 0.0f;
    juce::Font font;
    float textWidth = 0.0f;
};
} // namespace vantrel
