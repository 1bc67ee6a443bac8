#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vantrel
{
// The look every control falls back to: the framework's dark V4 look, drawing all text in the
// typeface that ships inside the plug-in, so that text measures and looks the same on every
// machine. The framework resolves typefaces through the default look only, so while any editor
// is open this look is the default (see SharedEditorLook).
class VantrelLookAndFeel : public juce::LookAndFeel_V4
{
public:
    juce::Typeface::Ptr getTypefaceForFont (const juce::Font& font) override;

    // The shipped typeface, regular or bold.
    static juce::Typeface::Ptr typeface (bool bold);
    // A font of the given height in the shipped typeface.
    static juce::Font font (float height, bool bold = false);
};

// Installs VantrelLookAndFeel as the default look while at least one editor holds it (through a
// juce::SharedResourcePointer), and restores the framework's own default after the last one.
class SharedEditorLook
{
public:
    SharedEditorLook();
    ~SharedEditorLook();

    VantrelLookAndFeel look;

    JUCE_DECLARE_NON_COPYABLE (SharedEditorLook)
};
} // namespace vantrel
