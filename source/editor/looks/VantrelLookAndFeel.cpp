/*
 * Maps every font drawn through the default look to the shipped typeface. SharedEditorLook
 * installs that look as the process default for as long as it lives and clears the typeface cache
 * around each switch.
 */
#include "editor/looks/VantrelLookAndFeel.h"

#include "VantrelFonts.h"

namespace vantrel
{
juce::Typeface::Ptr VantrelLookAndFeel::typeface (bool bold)
{
    // Created once per process; typefaces are reference-counted and immutable.
    static const juce::Typeface::Ptr regular = juce::Typeface::createSystemTypefaceFor (VantrelFonts::DejaVuSans_ttf, (size_t) VantrelFonts::DejaVuSans_ttfSize);
    static const juce::Typeface::Ptr boldFace = juce::Typeface::createSystemTypefaceFor (VantrelFonts::DejaVuSansBold_ttf, (size_t) VantrelFonts::DejaVuSansBold_ttfSize);
    return bold ? boldFace : regular;
}

juce::Font VantrelLookAndFeel::font (float height, bool bold)
{
    // Names the default sans-serif family; the actual typeface is then resolved through
    // getTypefaceForFont while this look is the default.
    return juce::Font (juce::Font::getDefaultSansSerifFontName(), height, bold ? juce::Font::bold : juce::Font::plain);
}

juce::Typeface::Ptr VantrelLookAndFeel::getTypefaceForFont (const juce::Font& f)
{
    // Every font maps to one of the two shipped faces by boldness alone; its name and any other
    // style are ignored.
    return typeface (f.isBold());
}

SharedEditorLook::SharedEditorLook()
{
    juce::LookAndFeel::setDefaultLookAndFeel (&look);
    // Fonts already resolved through the previous default would keep their typeface.
    juce::Typeface::clearTypefaceCache();
}

SharedEditorLook::~SharedEditorLook()
{
    // Resets the default only if it is still this look, so a default installed since by other code
    // is left in place.
    if (&juce::LookAndFeel::getDefaultLookAndFeel() == &look)
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    // Clears the cache again so no cached font keeps a typeface resolved through this look after
    // it is gone.
    juce::Typeface::clearTypefaceCache();
}
} // namespace vantrel
