/*
 * Turns each row of kParameterTable into a JUCE parameter of its kind and adds them in table
 * order, so host indices follow Param. Floats get an unstepped range and seven-decimal text,
 * booleans a default from their plain value, and choices the labels found by ID.
 */
#include "params/ParameterLayout.h"

#include "params/ParameterTable.h"
#include "text/NumberText.h"

namespace vantrel
{
namespace
{
juce::StringArray choicesFor (const ParameterInfo& info)
{
    juce::StringArray texts;
    const auto id = std::string_view (info.id);
    if (id == ids::outputClipMode)
        for (auto* text : kOutputClipModeChoices)
            texts.add (text);
    else if (id == ids::autoGainMode)
        for (auto* text : kAutoGainModeChoices)
            texts.add (text);
    // A choice's maximum is its last index: outputClipMode's 2 needs 3 labels and autoGainMode's 4
    // needs 5. Any other choice ID leaves the list empty and trips this check.
    jassert (texts.size() == static_cast<int> (info.maximum) + 1);
    return texts;
}

// The framework's own text for a float parameter without steps (seven decimals): the editor
// formats played-back values on every frame.
juce::String sevenDecimalText (float value, int maximumLength)
{
    const auto text = fixedDecimalsText ((double) value, 7);
    // A positive maximumLength truncates, so 0.5000000 with length 4 becomes 0.50.
    return maximumLength > 0 ? text.substring (0, maximumLength) : text;
}

std::unique_ptr<juce::RangedAudioParameter> createParameter (const ParameterInfo& info)
{
    const juce::ParameterID id { info.id, 0 };
    switch (info.kind)
    {
        case ParameterKind::floating:
            return std::make_unique<juce::AudioParameterFloat> (id, info.name,
                                                                juce::NormalisableRange<float> (info.minimum, info.maximum),
                                                                info.defaultValue,
                                                                juce::AudioParameterFloatAttributes().withStringFromValueFunction (sevenDecimalText));
        case ParameterKind::boolean:
            // A default of 1.0 gives true and 0.0 gives false, the same 0.5 threshold that
            // ParameterValues::isOn uses.
            return std::make_unique<juce::AudioParameterBool> (id, info.name, info.defaultValue > 0.5f);
        case ParameterKind::choice:
            return std::make_unique<juce::AudioParameterChoice> (id, info.name, choicesFor (info),
                                                                 static_cast<int> (info.defaultValue));
    }
    return nullptr;
}
} // namespace

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    for (const auto& info : kParameterTable)
        layout.add (createParameter (info));
    return layout;
}
} // namespace vantrel
