/*
 * Pins down the parameter set the host sees, and the separate EqSettings store that stays outside
 * it. `kExpected` is a hand-written table of all 21 parameters in host order. The first test walks
 * the processor's parameter list against it, checking id, name, type, range, default and choices.
 * The text test compares each float parameter's getText with a plain AudioParameterFloat of the
 * same range. The remaining tests check the state tree's name, that the cached atomic choice
 * indices follow the choice parameters, and how EqSettings clamps what its setters receive.
 */
#include "params/EqSettings.h"
#include "processor/VantrelAudioProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// One row per parameter. For bool rows, a range of 0..1 and a default of 0 or 1 stand for false
// and true. For choice rows, min..max is the index range 0..(number of choices - 1).
struct ExpectedParameter
{
    const char* id;
    const char* name;
    char kind; // f float, b bool, c choice
    float minimum, maximum, defaultValue;
    std::vector<const char*> choices;
};

// Written out independently of the source table, so a slip in either shows.
const std::vector<ExpectedParameter> kExpected {
    { "lowGain", "Low Gain", 'f', -1, 1, 0, {} },
    { "midGain", "Mid Gain", 'f', -1, 1, 0, {} },
    { "highGain", "High Gain", 'f', -1, 1, 0, {} },
    { "killLow", "Kill Low", 'b', 0, 1, 0, {} },
    { "killMid", "Kill Mid", 'b', 0, 1, 0, {} },
    { "killHigh", "Kill High", 'b', 0, 1, 0, {} },
    { "filterOn", "Filter On", 'b', 0, 1, 1, {} },
    { "eqPower", "EQ Power", 'b', 0, 1, 1, {} },
    { "filterPower", "Filter Power", 'b', 0, 1, 1, {} },
    { "curveLink", "Curve Link", 'b', 0, 1, 1, {} },
    { "lowCurve", "Low Curve", 'f', -1, 1, 0, {} },
    { "highCurve", "High Curve", 'f', -1, 1, 0, {} },
    { "lowMidSplit", "Low-Mid Split", 'f', 70, 2000, 300, {} },
    { "midHighSplit", "Mid-High Split", 'f', 800, 12000, 3000, {} },
    { "filter", "Filter", 'f', -1, 1, 0, {} },
    { "cutCurve", "Cut Curve", 'f', 1, 5, 2, {} },
    { "cutoff", "Cutoff", 'f', 20, 20000, 1000, {} },
    { "resonance", "Resonance", 'f', 0.1f, 2.82f, 0.707f, {} },
    { "outputGain", "Output gain", 'f', -1, 1, 0, {} },
    { "outputClipMode", "Output limiting", 'c', 0, 2, 0, { "Hard clip", "Soft clip", "Off (no limiting)" } },
    { "autoGainMode", "Auto gain", 'c', 0, 4, 0, { "Off", "On RMS", "On Peak", "RMS input limit", "Peak input limit" } },
};

// Row i of kExpected is compared with position i of the host list, so reordering the layout fails
// this test even when every parameter is still present.
TEST (ParameterSet, HostSeesTheTwentyOneParametersInLayoutOrder)
{
    vantrel::VantrelAudioProcessor processor;
    const auto& parameters = processor.getParameters();
    ASSERT_EQ (parameters.size(), static_cast<int> (kExpected.size()));

    for (size_t i = 0; i < kExpected.size(); ++i)
    {
        const auto& expected = kExpected[i];
        SCOPED_TRACE (expected.id);
        // A null here means a parameter without a normalisable range, and the ASSERT ends this
        // row.
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (parameters[static_cast<int> (i)]);
        ASSERT_NE (parameter, nullptr);

        EXPECT_EQ (parameter->getParameterID(), expected.id);
        EXPECT_EQ (parameter->getVersionHint(), 0);
        EXPECT_EQ (parameter->getName (100), expected.name);
        EXPECT_EQ (parameter->getLabel(), "");
        EXPECT_TRUE (parameter->isAutomatable());
        // Range ends are compared exactly, and skew must be 1, so every range is linear.
        EXPECT_EQ (parameter->getNormalisableRange().start, expected.minimum);
        EXPECT_EQ (parameter->getNormalisableRange().end, expected.maximum);
        EXPECT_EQ (parameter->getNormalisableRange().skew, 1.0f);
        // getDefaultValue is normalised to 0..1, and convertFrom0to1 maps it back. For cutoff,
        // 20..20000 with skew 1 gives (1000 - 20) / 19980 ≈ 0.049, which converts back to 1000.
        EXPECT_FLOAT_EQ (parameter->convertFrom0to1 (parameter->getDefaultValue()), expected.defaultValue);
        // The raw atomic value that processing reads must start at the same default.
        EXPECT_FLOAT_EQ (processor.parameterState.getRawParameterValue (expected.id)->load(), expected.defaultValue);

        if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (parameter))
        {
            ASSERT_EQ (choice->choices.size(), static_cast<int> (expected.choices.size()));
            for (size_t c = 0; c < expected.choices.size(); ++c)
                EXPECT_EQ (choice->choices[static_cast<int> (c)], expected.choices[c]);
        }
        else
        {
            EXPECT_TRUE (expected.choices.empty());
        }

        // With the choice branch above, these two flags fix the type: a 'c' row must be neither
        // float nor bool.
        const bool isFloat = dynamic_cast<juce::AudioParameterFloat*> (parameter) != nullptr;
        const bool isBool = dynamic_cast<juce::AudioParameterBool*> (parameter) != nullptr;
        EXPECT_EQ (isFloat, expected.kind == 'f');
        EXPECT_EQ (isBool, expected.kind == 'b');
        if (isFloat)
        {
            // An interval of 0 means the float parameter is continuous and not snapped to steps.
            EXPECT_EQ (parameter->getNormalisableRange().interval, 0.0f);
        }
    }
}

// Hosts and the editor show a float parameter's value as the framework's default text would:
// compared with a parameter of the same range that keeps that default, over the whole range,
// at the ends, at many values in between and with the length limit hosts pass.
TEST (ParameterSet, FloatTextsMatchTheFrameworkDefault)
{
    vantrel::VantrelAudioProcessor processor;
    // The fixed seed makes the 20000 random positions the same on every run.
    juce::Random random (12);
    for (auto* parameter : processor.getParameters())
    {
        auto* floating = dynamic_cast<juce::AudioParameterFloat*> (parameter);
        if (floating == nullptr)
            continue;
        SCOPED_TRACE (floating->getParameterID());
        // Built only from the same NormalisableRange, so this parameter's text comes from the
        // framework's own conversion. Its default does not enter getText.
        const juce::AudioParameterFloat reference (juce::ParameterID { "reference", 0 }, "Reference", floating->range, 0.0f);
        const juce::AudioProcessorParameter& framework = reference; // getText is public there
        // The ends and midpoint, plus values one rounding step from 0, 1 and 0.5, where formatting
        // most easily differs.
        std::vector<float> positions { 0.0f, 1.0f, 0.5f, 1.0e-9f, 1.0f - 1.0e-7f, 0.49999997f, 0.50000003f };
        for (int i = 0; i < 20000; ++i)
            positions.push_back (random.nextFloat());
        // Adds 2001 evenly spaced positions, from 0 to 1 in steps of 1/2000, both ends included.
        for (int step = 0; step <= 2000; ++step)
            positions.push_back ((float) step / 2000.0f);
        for (const float position : positions)
            for (const int length : { 0, 1, 4, 9, 100 })
                ASSERT_EQ (parameter->getText (position, length), framework.getText (position, length)) << position << " " << length;
    }
}

TEST (ParameterSet, StateTreeIsCalledParameters)
{
    vantrel::VantrelAudioProcessor processor;
    // The saved state's root tree type must be "Parameters", and no undo manager is attached.
    EXPECT_EQ (processor.parameterState.state.getType().toString(), "Parameters");
    EXPECT_EQ (processor.parameterState.undoManager, nullptr);
}

// The checks read the cached indices right after setValueNotifyingHost without pumping messages,
// so the cache must be updated inside that call.
TEST (ParameterSet, ChoiceIndicesAreCachedFromTheParameters)
{
    vantrel::VantrelAudioProcessor processor;
    EXPECT_EQ (processor.clipModeIndex.load(), 0);
    EXPECT_EQ (processor.autoGainModeIndex.load(), 0);

    auto* clip = processor.parameterState.getParameter ("outputClipMode");
    // Both choice ranges are linear: 2 of 0..2 normalises to 1.0, and 3 of 0..4 normalises to
    // 0.75.
    clip->setValueNotifyingHost (clip->convertTo0to1 (2.0f));
    auto* autoGain = processor.parameterState.getParameter ("autoGainMode");
    autoGain->setValueNotifyingHost (autoGain->convertTo0to1 (3.0f));

    EXPECT_EQ (processor.clipModeIndex.load(), 2);
    EXPECT_EQ (processor.autoGainModeIndex.load(), 3);
}

TEST (EqSettings, DefaultsMatchTheFactorySetup)
{
    vantrel::EqSettings settings;
    const auto v = settings.load();
    // All three bands start with overlap 35, slope 12 and attenuation 60.
    EXPECT_EQ (v.overlap, (std::array<float, 3> { 35, 35, 35 }));
    EXPECT_EQ (v.overlapSlope, 12);
    EXPECT_EQ (v.attenuation, (std::array<float, 3> { 60, 60, 60 }));
}

// Overlap is clamped to 0..100 and attenuation to 6..60; NaN and infinity fall back to the
// defaults 35 and 60. Example: 150 stores overlap 100 and attenuation 60, while -5 stores 0 and 6.
TEST (EqSettings, WritersClampBeforeStoring)
{
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();

    struct FloatCase { float in, overlap, attenuation; };
    for (const auto& c : { FloatCase { 150, 100, 60 }, FloatCase { -5, 0, 6 }, FloatCase { 50, 50, 50 },
                           FloatCase { 80, 80, 60 }, FloatCase { 2, 2, 6 }, FloatCase { nan, 35, 60 },
                           FloatCase { inf, 35, 60 } })
    {
        SCOPED_TRACE (c.in);
        vantrel::EqSettings settings;
        settings.setOverlap (vantrel::Band::low, c.in);
        settings.setAttenuation (vantrel::Band::mid, c.in);
        EXPECT_EQ (settings.lowOverlap.load(), c.overlap);
        EXPECT_EQ (settings.midAttenuation.load(), c.attenuation);
        // Writing the low band must leave the mid band's overlap at its default.
        EXPECT_EQ (settings.midOverlap.load(), 35.0f) << "other bands untouched";
    }

    struct SlopeCase { int in, stored; };
    // Slope is clamped to 6..24 but not snapped to steps: 7 stays 7, 30 becomes 24, and 3 or -100
    // become 6.
    for (const auto& c : { SlopeCase { 3, 6 }, SlopeCase { 6, 6 }, SlopeCase { 7, 7 }, SlopeCase { 12, 12 },
                           SlopeCase { 24, 24 }, SlopeCase { 30, 24 }, SlopeCase { -100, 6 } })
    {
        SCOPED_TRACE (c.in);
        vantrel::EqSettings settings;
        settings.setOverlapSlope (c.in);
        EXPECT_EQ (settings.overlapSlope.load(), c.stored);
    }
}

// EqSettings values start at their defaults, and none of them is registered as a host parameter.
TEST (EqSettings, ProcessorStartsWithDefaultsOutsideTheParameterSet)
{
    vantrel::VantrelAudioProcessor processor;
    EXPECT_EQ (processor.eqSettings.highOverlap.load(), 35.0f);
    EXPECT_EQ (processor.eqSettings.overlapSlope.load(), 12);
    EXPECT_EQ (processor.eqSettings.lowAttenuation.load(), 60.0f);
    for (auto* id : { "lowOverlap", "overlapSlope", "lowAttenuation" })
        EXPECT_EQ (processor.parameterState.getParameter (id), nullptr) << id << " is not host-visible";
}
} // namespace
