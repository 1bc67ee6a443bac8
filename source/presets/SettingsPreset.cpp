/*
 * Converts SettingsPreset to and from its two stored forms: JSON objects via DynamicObject, and
 * "Preset" nodes of the parameter tree. Both forms go through one visitor, forEachValue, so the
 * keys and their order are defined in a single place. It also holds the factory table of built-ins
 * and merges those into a list in a fixed order. It also turns display names into .vtp file names.
 */
#include "presets/SettingsPreset.h"

#include "state/SafeTreeReader.h"

namespace vantrel
{
namespace
{
// Visits every field after the name in stored order, with its key.
template <typename Preset, typename Visitor>
void forEachValue (Preset& p, Visitor&& visit)
{
    // Preset is deduced as const for the writers and as non-const for the readers. This one list
    // therefore fixes the key of every field for both directions; a new field must be added here
    // to be stored at all.
    visit ("lowCurve", p.lowCurve);
    visit ("highCurve", p.highCurve);
    visit ("lowMidSplit", p.lowMidSplit);
    visit ("midHighSplit", p.midHighSplit);
    visit ("resonance", p.resonance);
    visit ("outputGain", p.outputGain);
    visit ("highDisplayFreq", p.highDisplayFreq);
    visit ("lowOverlap", p.lowOverlap);
    visit ("midOverlap", p.midOverlap);
    visit ("highOverlap", p.highOverlap);
    visit ("overlapSlope", p.overlapSlope);
    visit ("lowAttenuation", p.lowAttenuation);
    visit ("midAttenuation", p.midAttenuation);
    visit ("highAttenuation", p.highAttenuation);
    visit ("lowGain", p.lowGain);
    visit ("midGain", p.midGain);
    visit ("highGain", p.highGain);
    visit ("filter", p.filter);
    visit ("eqPower", p.eqPower);
    visit ("filterPower", p.filterPower);
}

// A var holds a double, so a float is widened for storage. When it is read back it is narrowed
// again by floatFromVar.
juce::var toVar (float v) { return static_cast<double> (v); }
juce::var toVar (int v) { return v; }
juce::var toVar (bool v) { return v; }

// The field's current value is the fallback, so a value that does not read as a number leaves the
// caller's default in place.
void fromVar (const juce::var& v, float& field) { field = floatFromVar (v, field); }
void fromVar (const juce::var& v, int& field) { field = intFromVar (v, field); }
void fromVar (const juce::var& v, bool& field)
{
    // A non-finite double reads as false, although NaN converts to true as a bool. Strings read as
    // true for "true" in any case and spacing, or when intFromVar gives a nonzero number. Voids,
    // objects and arrays leave the field unchanged.
    if (v.isBool() || v.isInt() || v.isInt64() || v.isDouble())
        field = static_cast<bool> (v) && ! (v.isDouble() && ! std::isfinite (static_cast<double> (v)));
    else if (v.isString())
        field = v.toString().trim().equalsIgnoreCase ("true") || intFromVar (v, 0) != 0;
}

// Factory values: filter and crossover group, overlap and attenuation group, gain and power group.
struct Factory
{
    const char* name;
    float lowCurve, highCurve, lowMidSplit, midHighSplit, resonance, outputGain, highDisplayFreq;
    float lowOverlap, midOverlap, highOverlap;
    int overlapSlope;
    float lowAttenuation, midAttenuation, highAttenuation;
    float lowGain, midGain, highGain, filter;
};

// "Default" comes first. Each row gives its values in Factory's member order.
constexpr Factory kFactory[] = {
    { "Default", 0, 0, 300, 3000, 0.71f, 0, 20000, 35, 35, 35, 12, 60, 60, 60, 0, 0, 0, 0 },
    { "DJ EM", 0, 0, 300, 1300, 0.707f, 0, 13000, 42, 40, 40, 18, 26, 26, 26, 0, 0, 0, 0 },
    { "X1", 0, 0, 350, 1500, 0.707f, 0, 10000, 72, 76, 72, 9, 60, 30, 60, 0, 0, 0, 0 },
    { "X1+", 0, 0, 180, 1100, 0.707f, 0, 3000, 68, 72, 68, 9, 60, 30, 60, 0, 0, 0, 0 },
    { "Rain", 0, 0, 300, 4000, 0.707f, 0, 12000, 50, 50, 50, 12, 40, 40, 40, 0, 0, 0, 0 },
    { "Eclair", 0, 0, 200, 6800, 0.71f, 0, 20000, 60, 60, 60, 12, 30, 25, 30, 0, 0, 0, 0 },
    { "Eclair Iso", 0, 0, 300, 4000, 0.9f, 0, 20000, 35, 35, 35, 24, 70, 40, 70, 0, 0, 0, 0 },
    { "Dnon", 0, 0, 300, 4000, 0.707f, 0, 8000, 58, 58, 58, 12, 30, 30, 30, 0, 0, 0, 0 },
    { "NaNuMork", 0, 0.01f, 250, 3500, 0.71f, 0, 20000, 65.6f, 65.6f, 65.6f, 9, 60, 60, 60, 0, 0, 0, 0 },
    { "3D Lift", 0, 0.01f, 300, 3000, 1.88f, 0, 20000, 35, 35, 35, 12, 60, 60, 60, -0.28f, 0.09f, 0.22f, 0.17f },
    { "WohNzNzNz", -0.04f, 0.01f, 140.88f, 3692.62f, 0.59f, 0, 20000, 35, 35, 35, 12, 60, 60, 60, 0.01f, -0.18f, 0.69f, -0.01f },
};

// This is a linear, case-insensitive search. The pointer it returns points into the static table,
// so it stays valid for the program's lifetime.
const Factory* findFactory (const juce::String& name)
{
    for (const auto& f : kFactory)
        if (name.equalsIgnoreCase (f.name))
            return &f;
    return nullptr;
}
} // namespace

void fillDynamicObjectFromPreset (const SettingsPreset& preset, juce::DynamicObject& object)
{
    object.setProperty ("name", preset.name);
    forEachValue (preset, [&object] (const char* key, const auto& field) { object.setProperty (key, toVar (field)); });
}

void presetFromDynamicObject (const juce::DynamicObject& object, SettingsPreset& preset)
{
    // The object has no name key, so the preset takes "Preset" rather than keeping the caller's
    // name.
    preset.name = object.hasProperty ("name") ? object.getProperty ("name").toString() : juce::String ("Preset");
    // Only keys that are present overwrite, so a partial object keeps the caller's values for the
    // rest.
    forEachValue (preset, [&object] (const char* key, auto& field) {
        if (object.hasProperty (key))
            fromVar (object.getProperty (key), field);
    });
}

juce::ValueTree presetToNode (const SettingsPreset& preset)
{
    juce::ValueTree node ("Preset");
    node.setProperty ("name", preset.name, nullptr);
    forEachValue (preset, [&node] (const char* key, const auto& field) { node.setProperty (key, toVar (field), nullptr); });
    return node;
}

SettingsPreset presetFromNode (const juce::ValueTree& node)
{
    SettingsPreset preset;
    // The node is read over a default-constructed preset, so absent properties keep
    // SettingsPreset's defaults.
    preset.name = node.hasProperty ("name") ? node.getProperty ("name").toString() : juce::String ("Preset");
    forEachValue (preset, [&node] (const char* key, auto& field) {
        // A null pointer means the property is absent, and the field is left alone.
        if (const auto* v = node.getPropertyPointer (key))
            fromVar (*v, field);
    });
    return preset;
}

juce::String presetToJson (const SettingsPreset& preset)
{
    auto object = std::make_unique<juce::DynamicObject>();
    fillDynamicObjectFromPreset (preset, *object);
    // The var takes ownership of the released object by reference count. The true flag writes the
    // JSON on one line.
    return juce::JSON::toString (juce::var (object.release()), true);
}

bool isBuiltInPresetName (const juce::String& name)
{
    return findFactory (name) != nullptr;
}

SettingsPreset builtInPreset (const juce::String& name)
{
    // An unknown name gives a default-constructed preset with an empty name.
    SettingsPreset p;
    const auto* f = findFactory (name);
    if (f == nullptr)
        return p;
    // The name comes from the table, so the case is canonical: a request for "rain" returns
    // "Rain".
    p.name = f->name;
    p.lowCurve = f->lowCurve;
    p.highCurve = f->highCurve;
    p.lowMidSplit = f->lowMidSplit;
    p.midHighSplit = f->midHighSplit;
    p.resonance = f->resonance;
    p.outputGain = f->outputGain;
    p.highDisplayFreq = f->highDisplayFreq;
    p.lowOverlap = f->lowOverlap;
    p.midOverlap = f->midOverlap;
    p.highOverlap = f->highOverlap;
    p.overlapSlope = f->overlapSlope;
    p.lowAttenuation = f->lowAttenuation;
    p.midAttenuation = f->midAttenuation;
    p.highAttenuation = f->highAttenuation;
    p.lowGain = f->lowGain;
    p.midGain = f->midGain;
    p.highGain = f->highGain;
    p.filter = f->filter;
    return p;
}

void mergeBuiltInPresets (std::vector<SettingsPreset>& presets)
{
    // Each factory record replaces the first preset with its name, ignoring case, or is appended.
    // Later presets with the same name stay as they are.
    for (const auto& f : kFactory)
    {
        auto factory = builtInPreset (f.name);
        const auto existing = std::find_if (presets.begin(), presets.end(),
                                            [&f] (const SettingsPreset& p) { return p.name.equalsIgnoreCase (f.name); });
        if (existing != presets.end())
            *existing = std::move (factory);
        else
            presets.push_back (std::move (factory));
    }

    // taken marks the presets already moved into ordered. Each moved-from slot is then skipped, so
    // no preset is taken twice.
    std::vector<bool> taken (presets.size(), false);
    std::vector<SettingsPreset> ordered;
    ordered.reserve (presets.size());
    // Takes the first untaken preset with this name. A name that is not found adds nothing.
    const auto takeFirst = [&] (const char* name) {
        for (size_t i = 0; i < presets.size(); ++i)
            if (! taken[i] && presets[i].name.equalsIgnoreCase (name))
            {
                taken[i] = true;
                ordered.push_back (std::move (presets[i]));
                return;
            }
    };
    // For example, [A, rain, Default] becomes Default, the ten canonical built-ins (with "Rain"
    // among them as the factory record), and then A. A second preset named like a built-in ends up
    // among the rest.
    takeFirst ("Default");
    for (const auto* name : kBuiltInPresetCanonicalOrder)
        takeFirst (name);
    for (size_t i = 0; i < presets.size(); ++i)
        if (! taken[i])
            ordered.push_back (std::move (presets[i]));
    presets = std::move (ordered);
}

juce::String presetDisplayNameToVtpFileName (const juce::String& name)
{
    // The framework's legal name, trimmed, as files were always named; then what would still make
    // a bad file name: control characters, a leading dot (hidden in file managers, so no use for
    // exchanging presets), more bytes than file systems allow, or nothing left at all.
    static const auto controlCharacters = []
    {
        // The set covers code points 1 to 0x1f, plus DEL.
        juce::String all;
        for (juce::juce_wchar c = 1; c < 0x20; ++c)
            all += juce::String::charToString (c);
        return all + juce::String::charToString (0x7f);
    }();
    auto base = juce::File::createLegalFileName (name).removeCharacters (controlCharacters).trim();
    // Leading dots are removed together with any spaces after them, so ". .x" becomes "x".
    while (base.startsWithChar ('.'))
        base = base.substring (1).trimStart();
    // Whole characters are dropped, never bytes, so a multi-byte character is never split.
    // Trailing spaces left by a cut go too.
    while (base.getNumBytesAsUTF8() > kMaximumVtpBaseNameBytes)
        base = base.dropLastCharacters (1).trimEnd();
    // A name made only of dots or control characters comes out as "Preset.vtp".
    return (base.isEmpty() ? juce::String ("Preset") : base) + ".vtp";
}
} // namespace vantrel
