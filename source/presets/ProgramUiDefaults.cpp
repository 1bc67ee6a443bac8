/*
 * Turns the bytes of program_ui_defaults.xml into ProgramUiDefaults. The size check runs before
 * parsing, and a root of any other tag yields nothing. Each attribute falls back to its default on
 * its own, so a file that lacks some attributes still gives a full set of defaults.
 */
#include "presets/ProgramUiDefaults.h"

#include "state/SafeTreeReader.h"
#include "text/TextChecks.h"

namespace vantrel
{
namespace
{
// Read as a number and clamped, so that a hand-edited "99999999999" cannot overflow an int.
int intAttribute (const juce::XmlElement& xml, const char* name, int fallback)
{
    return xml.hasAttribute (name) ? intFromVar (xml.getStringAttribute (name), fallback) : fallback;
}
} // namespace

std::optional<ProgramUiDefaults> parseProgramUiDefaults (const void* data, size_t size)
{
    // The size is checked before the XML parser ever sees the bytes.
    if (size > static_cast<size_t> (kMaximumProgramUiDefaultsBytes))
        return std::nullopt;
    const auto xml = parseXmlSafely (data, size);
    if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase ("ProgramUiDefaults"))
        return std::nullopt;

    ProgramUiDefaults defaults;
    // The scale has only two values. Anything other than exactly 200 reads as 100, so 150, 0 or a
    // missing attribute all give 100.
    defaults.editorUiScalePercent = intAttribute (*xml, "editorUiScalePercent", 100) == 200 ? 200 : 100;
    defaults.globalTooltipsEnabled = xml->getBoolAttribute ("pluginGlobalTooltipsEnabled", false);
    defaults.showMainFilterGainUi = xml->getBoolAttribute ("showMainFilterGainUi", false);
    defaults.showMainResonanceUi = xml->getBoolAttribute ("showMainResonanceUi", false);
    // Both mode indices pass through as read. Only overflow is prevented, by intAttribute.
    defaults.autoGainModeIndex = intAttribute (*xml, "autoGainModeIndex", 0);
    defaults.outputClipModeIndex = intAttribute (*xml, "outputClipModeIndex", 0);
    return defaults;
}
} // namespace vantrel
