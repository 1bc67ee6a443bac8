/*
 * Tests the preset layer: the built-in factory presets are checked value by value, built-ins are
 * merged into a user list, and presets are converted to and from dynamic objects and nodes,
 * including defaults and the coercion of bad values. A preset is also applied to a live processor
 * and read back from it, with the parameter gestures recorded in order. Each test builds its own
 * processor and preset lists, so no state passes between tests. The gesture test attaches its
 * listener to every parameter before applying a preset and detaches it before the listener is
 * destroyed.
 */
#include "presets/PresetApplication.h"
#include "presets/SettingsPreset.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

namespace
{
using namespace vantrel;

// Collects the preset names in list order, so a whole ordering can be compared with one EXPECT_EQ.
std::vector<juce::String> names (const std::vector<SettingsPreset>& presets)
{
    std::vector<juce::String> result;
    for (const auto& p : presets)
        result.push_back (p.name);
    return result;
}

// The eleven built-ins in the order the merge must put them at the front of a list; user presets
// are expected after them.
const std::vector<juce::String> kBuiltInOrder { "Default", "DJ EM", "X1", "X1+", "Rain", "Eclair", "Eclair Iso",
                                                "Dnon", "NaNuMork", "3D Lift", "WohNzNzNz" };

TEST (BuiltInPresets, FactoryValuesToTheDigit)
{
    // One expected built-in preset, with its fields grouped into arrays so a failure prints the
    // whole group at once.
    struct Row
    {
        const char* name;
        std::array<float, 7> filterGroup; // lowCurve, highCurve, lowMidSplit, midHighSplit, resonance, outputGain, highDisplayFreq
        std::array<float, 3> overlaps;
        int slope;
        std::array<float, 3> floors;
        std::array<float, 4> gains; // low, mid, high, filter
    };
    // EXPECT_EQ compares floats exactly, so every literal here must match the preset's stored
    // value bit for bit.
    const Row rows[] = {
        { "Default", { 0, 0, 300, 3000, 0.71f, 0, 20000 }, { 35, 35, 35 }, 12, { 60, 60, 60 }, { 0, 0, 0, 0 } },
        { "DJ EM", { 0, 0, 300, 1300, 0.707f, 0, 13000 }, { 42, 40, 40 }, 18, { 26, 26, 26 }, { 0, 0, 0, 0 } },
        { "X1", { 0, 0, 350, 1500, 0.707f, 0, 10000 }, { 72, 76, 72 }, 9, { 60, 30, 60 }, { 0, 0, 0, 0 } },
        { "X1+", { 0, 0, 180, 1100, 0.707f, 0, 3000 }, { 68, 72, 68 }, 9, { 60, 30, 60 }, { 0, 0, 0, 0 } },
        { "Rain", { 0, 0, 300, 4000, 0.707f, 0, 12000 }, { 50, 50, 50 }, 12, { 40, 40, 40 }, { 0, 0, 0, 0 } },
        { "Eclair", { 0, 0, 200, 6800, 0.71f, 0, 20000 }, { 60, 60, 60 }, 12, { 30, 25, 30 }, { 0, 0, 0, 0 } },
        { "Eclair Iso", { 0, 0, 300, 4000, 0.9f, 0, 20000 }, { 35, 35, 35 }, 24, { 70, 40, 70 }, { 0, 0, 0, 0 } },
        { "Dnon", { 0, 0, 300, 4000, 0.707f, 0, 8000 }, { 58, 58, 58 }, 12, { 30, 30, 30 }, { 0, 0, 0, 0 } },
        { "NaNuMork", { 0, 0.01f, 250, 3500, 0.71f, 0, 20000 }, { 65.6f, 65.6f, 65.6f }, 9, { 60, 60, 60 }, { 0, 0, 0, 0 } },
        { "3D Lift", { 0, 0.01f, 300, 3000, 1.88f, 0, 20000 }, { 35, 35, 35 }, 12, { 60, 60, 60 }, { -0.28f, 0.09f, 0.22f, 0.17f } },
        { "WohNzNzNz", { -0.04f, 0.01f, 140.88f, 3692.62f, 0.59f, 0, 20000 }, { 35, 35, 35 }, 12, { 60, 60, 60 }, { 0.01f, -0.18f, 0.69f, -0.01f } },
    };
    for (const auto& r : rows)
    {
        // Tags any failure in this iteration with the preset's name.
        SCOPED_TRACE (r.name);
        const auto p = builtInPreset (r.name);
        EXPECT_EQ (p.name, r.name);
        // The outer parentheses keep the commas of the template arguments and braces from
        // splitting the macro's arguments.
        EXPECT_EQ ((std::array<float, 7> { p.lowCurve, p.highCurve, p.lowMidSplit, p.midHighSplit, p.resonance, p.outputGain, p.highDisplayFreq }), r.filterGroup);
        EXPECT_EQ ((std::array<float, 3> { p.lowOverlap, p.midOverlap, p.highOverlap }), r.overlaps);
        EXPECT_EQ (p.overlapSlope, r.slope);
        EXPECT_EQ ((std::array<float, 3> { p.lowAttenuation, p.midAttenuation, p.highAttenuation }), r.floors);
        EXPECT_EQ ((std::array<float, 4> { p.lowGain, p.midGain, p.highGain, p.filter }), r.gains);
        EXPECT_TRUE (p.eqPower && p.filterPower);
        // The lower-cased name still counts as built-in, so the check ignores case; the trailing
        // space at the end shows it does not trim.
        EXPECT_TRUE (isBuiltInPresetName (juce::String (r.name).toLowerCase()));
    }
    EXPECT_FALSE (isBuiltInPresetName ("Default "));
}

TEST (BuiltInPresets, MergeReplacesRenamesAndOrders)
{
    SettingsPreset lowerDefault;
    lowerDefault.name = "default";
    lowerDefault.resonance = 2.0f;
    SettingsPreset mine;
    mine.name = "Mine";
    // Two presets share the name Rain. The first is replaced by the factory Rain, and the second
    // stays as a user preset.
    SettingsPreset rain1, rain2;
    rain1.name = rain2.name = "Rain";
    rain1.lowGain = 0.5f;
    rain2.lowGain = 0.25f;
    // Mine comes before the first Rain and before the lower-case default, and it must still end up
    // after all eleven built-ins.
    std::vector<SettingsPreset> list { mine, rain1, lowerDefault, rain2 };
    mergeBuiltInPresets (list);

    auto expected = kBuiltInOrder;
    expected.push_back ("Mine");
    expected.push_back ("Rain");
    EXPECT_EQ (names (list), expected);
    EXPECT_EQ (list[0], builtInPreset ("Default")) << "the lower-case default is replaced, name included";
    EXPECT_EQ (list[4], builtInPreset ("Rain"));
    EXPECT_EQ (list[12].lowGain, 0.25f) << "the second Rain keeps its values after the built-ins";

    // A list with no built-in at all gets all eleven inserted ahead of it, giving 12 entries with
    // the user preset last.
    std::vector<SettingsPreset> none { mine };
    mergeBuiltInPresets (none);
    ASSERT_EQ (none.size(), 12u);
    EXPECT_EQ (none.back().name, "Mine");
}

TEST (PresetObjects, RoundTripAndDefaults)
{
    // Starts from a preset with negative and fractional values and one false switch, so the round
    // trip covers those cases.
    auto preset = builtInPreset ("WohNzNzNz");
    preset.name = "Mine";
    preset.eqPower = false;
    juce::DynamicObject object;
    fillDynamicObjectFromPreset (preset, object);
    const auto& props = object.getProperties();
    // The 21 properties come in a fixed order: name first, overlapSlope at index 11 and
    // filterPower last. The slope is written as an int, index 19 as a bool and float fields like
    // index 3 as doubles.
    ASSERT_EQ (props.size(), 21);
    EXPECT_EQ (props.getName (0).toString(), "name");
    EXPECT_EQ (props.getName (11).toString(), "overlapSlope");
    EXPECT_EQ (props.getName (20).toString(), "filterPower");
    EXPECT_TRUE (props.getValueAt (11).isInt());
    EXPECT_TRUE (props.getValueAt (19).isBool());
    EXPECT_TRUE (props.getValueAt (3).isDouble());

    SettingsPreset back;
    presetFromDynamicObject (object, back);
    EXPECT_EQ (back, preset);
    // The node route must round-trip as well as the dynamic-object route.
    EXPECT_EQ (presetFromNode (presetToNode (preset)), preset);

    // When only a name is present, every other field keeps its default, such as resonance 0.707
    // and splits at 300 and 3000.
    juce::DynamicObject onlyName;
    onlyName.setProperty ("name", "Solo");
    SettingsPreset solo;
    presetFromDynamicObject (onlyName, solo);
    EXPECT_EQ (solo.name, "Solo");
    EXPECT_EQ (solo.resonance, 0.707f);
    EXPECT_EQ (solo.lowMidSplit, 300.0f);
    EXPECT_EQ (solo.midHighSplit, 3000.0f);

    // Malformed input: the numeric string "1.5" is parsed, 1e300 saturates at the int maximum, a
    // non-numeric string reads as 0, integer 0 reads as false, and a missing name becomes
    // "Preset".
    juce::DynamicObject noName;
    noName.setProperty ("resonance", "1.5");
    noName.setProperty ("overlapSlope", 1.0e300);
    noName.setProperty ("lowGain", "not a number");
    noName.setProperty ("eqPower", 0);
    SettingsPreset unnamed;
    presetFromDynamicObject (noName, unnamed);
    EXPECT_EQ (unnamed.name, "Preset");
    EXPECT_EQ (unnamed.resonance, 1.5f);
    EXPECT_EQ (unnamed.overlapSlope, std::numeric_limits<int>::max()) << "clamped, limited when applied";
    EXPECT_EQ (unnamed.lowGain, 0.0f);
    EXPECT_FALSE (unnamed.eqPower);

    // Leading and trailing spaces are trimmed and '/' and '?' are dropped, while inner spaces are
    // kept. "  Warm / Deep? " therefore becomes "Warm  Deep", with two spaces, and then gets the
    // .vtp extension.
    EXPECT_EQ (presetDisplayNameToVtpFileName ("  Warm / Deep? "), "Warm  Deep.vtp");
}

// Records the order of complete gestures.
struct GestureLog : juce::AudioProcessorParameter::Listener
{
    // Parameter names in the order their gestures began and ended.
    std::vector<juce::String> begun, ended;
    // Indexed by the index the callback receives, so it must be filled in getParameters() order.
    std::vector<juce::AudioProcessorParameter*> parameters;
    void parameterValueChanged (int, float) override {}
    void parameterGestureChanged (int index, bool starting) override
    {
        (starting ? begun : ended).push_back (parameters[static_cast<size_t> (index)]->getName (100));
    }
};

TEST (PresetApplication, WritesGesturesInOrderAndLimitsTheSettings)
{
    VantrelAudioProcessor processor;
    GestureLog log;
    for (auto* p : processor.getParameters())
    {
        log.parameters.push_back (p);
        p->addListener (&log);
    }

    auto preset = builtInPreset ("Eclair Iso");
    // A slope of 3 is stored in the preset but must be applied as 6.
    preset.overlapSlope = 3;
    const auto shown = applySettingsPreset (processor, preset);
    // The twelve parameters each begin and end one gesture in this order. Attenuations, overlaps
    // and the slope are settings written without gestures.
    const std::vector<juce::String> order { "Low Curve", "High Curve", "Low-Mid Split", "Mid-High Split", "Resonance", "Output gain",
                                            "Low Gain",  "Mid Gain",   "High Gain",     "Filter",         "EQ Power",  "Filter Power" };
    EXPECT_EQ (log.begun, order);
    EXPECT_EQ (log.ended, order);
    EXPECT_EQ (processor.eqSettings.lowAttenuation.load(), 60.0f) << "stored 70, applied as 60";
    EXPECT_EQ (processor.eqSettings.midAttenuation.load(), 40.0f);
    EXPECT_EQ (processor.eqSettings.overlapSlope.load(), 6);
    EXPECT_FLOAT_EQ (processor.parameterState.getRawParameterValue ("resonance")->load(), 0.9f);
    EXPECT_TRUE (shown.clearOvershoot);

    // A slope of 10 passes unchanged, while 30 is limited to 24; together with the 3 that became
    // 6, this brackets the applied range.
    for (const auto& [slope, applied] : { std::pair { 10, 10 }, { 30, 24 } })
    {
        preset.overlapSlope = slope;
        applySettingsPreset (processor, preset);
        EXPECT_EQ (processor.eqSettings.overlapSlope.load(), applied);
    }

    const auto x1plus = applySettingsPreset (processor, builtInPreset ("X1+"));
    EXPECT_EQ (x1plus.highDisplayFreq, 8000.0f) << "stored 3000, applied as 8000";
    // Capturing reads the processor back, using the display frequency the application returned
    // rather than the preset's stored 3000.
    const auto captured = captureSettingsPreset (processor, x1plus.highDisplayFreq, "Now");
    EXPECT_EQ (captured.highDisplayFreq, 8000.0f);
    EXPECT_EQ (captured.midAttenuation, 30.0f);
    // The split goes through the parameter's normalised range, so it is compared with tolerance.
    EXPECT_FLOAT_EQ (captured.lowMidSplit, 180.0f);
    EXPECT_EQ (captured.overlapSlope, 9);

    auto curves = builtInPreset ("Default");
    curves.lowCurve = -0.5f;
    curves.highCurve = 0.04f;
    // The returned curve amounts differ from the stored curves: -0.5 is shown as -1 and 0.04 as
    // 0.5.
    const auto curveDisplay = applySettingsPreset (processor, curves);
    EXPECT_EQ (curveDisplay.lowCurveAmount, -1.0f);
    EXPECT_FLOAT_EQ (curveDisplay.highCurveAmount, 0.5f);

    // The log is declared after the processor and so is destroyed first; the listeners must be
    // removed before then.
    for (auto* p : processor.getParameters())
        p->removeListener (&log);
}
} // namespace
