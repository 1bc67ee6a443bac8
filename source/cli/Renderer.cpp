/*
 * Drives offline processing from parsed options. configureProcessor brings a fresh processor to
 * the requested settings in a fixed order, and renderFile streams an audio file through it into a
 * WAV file. renderDemo synthesises a loop and a filter-sweep MotionRec file and renders them
 * through that same renderFile path. The helpers in the anonymous namespace parse and check --set
 * and --eq values and, on failure, build messages listing valid names, ranges or the nearest
 * preset names. listPresets and listParameters produce the text printed by the listing options.
 */
#include "cli/Renderer.h"

#include "automation/MotionRecFile.h"
#include "params/ParameterGesture.h"
#include "params/ParameterTable.h"
#include "presets/PresetApplication.h"
#include "presets/PresetLibrary.h"
#include "processor/VantrelAudioProcessor.h"
#include "state/PluginState.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>

namespace vantrel::cli
{
namespace
{
// The host position of an offline render: the sample count at a fixed tempo.
class SampleClock : public juce::AudioPlayHead
{
public:
    // These are defaults only; renderFile overwrites both before any processing.
    double bpm = 120.0, sampleRate = 48000.0;
    // Counts frames since the start of the input and is set before every processed block.
    juce::int64 samples = 0;

    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        // Gives quarter notes elapsed, that is, samples divided by samples per beat. For example,
        // 48000 samples at 120 BPM and 48 kHz is 48000 × 120 / 2,880,000 = 2 beats.
        info.setPpqPosition (static_cast<double> (samples) * bpm / (60.0 * sampleRate));
        info.setBpm (bpm);
        info.setIsPlaying (true);
        return info;
    }
};

// Computes a case-insensitive Levenshtein distance kept in one row of length(b)+1. For example,
// "Rian" against "Rain" is 2 (two substitutions), and "rain" against "Rain" is 0.
int editDistance (const juce::String& a, const juce::String& b)
{
    const auto x = a.toLowerCase(), y = b.toLowerCase();
    std::vector<int> row (static_cast<size_t> (y.length()) + 1);
    for (size_t j = 0; j < row.size(); ++j)
        row[j] = static_cast<int> (j);
    for (int i = 1; i <= x.length(); ++i)
    {
        // diagonal carries the previous row's value at j-1, which the next cell needs after that
        // slot has been overwritten.
        int diagonal = row[0];
        row[0] = i;
        for (int j = 1; j <= y.length(); ++j)
        {
            const int above = row[static_cast<size_t> (j)];
            // Takes the cheapest of deletion, insertion, or match/substitution.
            row[static_cast<size_t> (j)] = std::min ({ above + 1, row[static_cast<size_t> (j - 1)] + 1,
                                                       diagonal + (x[i - 1] == y[j - 1] ? 0 : 1) });
            diagonal = above;
        }
    }
    return row.back();
}

// Ranks every candidate by distance to the name and quotes the best three, joined by commas. Fewer
// candidates give fewer names, and none gives an empty string.
juce::String closest (const juce::String& name, const juce::StringArray& candidates)
{
    std::vector<std::pair<int, juce::String>> ranked;
    for (const auto& c : candidates)
        ranked.emplace_back (editDistance (name, c), c);
    // The sort is stable, so names at equal distance keep the library's order.
    std::stable_sort (ranked.begin(), ranked.end(), [] (const auto& l, const auto& r) { return l.first < r.first; });
    juce::StringArray best;
    for (size_t i = 0; i < ranked.size() && i < 3; ++i)
        best.add ("\"" + ranked[i].second + "\"");
    return best.joinIntoString (", ");
}

// Only text made of digits, signs, dots and exponent letters reaches the conversion, so words such
// as "inf" or "nan" are refused. A non-finite result is rejected as well.
std::optional<double> number (const juce::String& text)
{
    const auto t = text.trim();
    if (t.isEmpty() || ! t.containsOnly ("0123456789.-+eE"))
        return std::nullopt;
    const double value = t.getDoubleValue();
    return std::isfinite (value) ? std::optional<double> (value) : std::nullopt;
}

// Describes a parameter's accepted values for listings and error messages: switches as on/off,
// choices as index and quoted text pairs, and numbers as minimum to maximum.
juce::String rangeText (const ParameterInfo& info)
{
    switch (info.kind)
    {
        case ParameterKind::boolean: return "on/off";
        case ParameterKind::choice:
        {
            juce::StringArray texts;
            // The output clip mode is listed with its three choices; every other choice parameter
            // is listed with the five auto gain modes.
            const auto& list = juce::String (info.id) == ids::outputClipMode ? juce::StringArray (kOutputClipModeChoices.data(), 3)
                                                                             : juce::StringArray (kAutoGainModeChoices.data(), 5);
            for (int i = 0; i < list.size(); ++i)
                texts.add (juce::String (i) + " \"" + list[i] + "\"");
            return texts.joinIntoString (", ");
        }
        case ParameterKind::floating: break;
    }
    // Floating parameters break out of the switch to reach this line.
    return juce::String (info.minimum) + " to " + juce::String (info.maximum);
}

// Converts the text to a value of the parameter's kind and applies it as a gesture. It returns
// badParameter with a message when the ID is missing from either the table or the processor, or
// when the text does not fit.
ExitCode setParameter (VantrelAudioProcessor& processor, const juce::String& id, const juce::String& text, juce::String& error)
{
    const auto* info = findParameterInfo (id.toStdString());
    auto* parameter = processor.parameterState.getParameter (id);
    if (info == nullptr || parameter == nullptr)
    {
        juce::StringArray valid;
        // The message lists every ID from the parameter table.
        for (const auto& i : kParameterTable)
            valid.add (i.id);
        error = "unknown parameter \"" + id + "\"; valid IDs: " + valid.joinIntoString (" ");
        return badParameter;
    }

    float plain = 0.0f;
    if (info->kind == ParameterKind::boolean)
    {
        // Trimmed and case-insensitive, so "On", " YES " and "1" all switch on.
        const auto t = text.trim().toLowerCase();
        if (t == "on" || t == "true" || t == "1" || t == "yes")
            plain = 1.0f;
        else if (t == "off" || t == "false" || t == "0" || t == "no")
            plain = 0.0f;
        else
        {
            error = id + " is a switch: on or off, not \"" + text + "\"";
            return badParameter;
        }
    }
    else if (info->kind == ParameterKind::choice)
    {
        auto* choice = dynamic_cast<juce::AudioParameterChoice*> (parameter);
        // Choice text is matched first, ignoring case. Only if no text matches is the word read as
        // an index, which must be a whole number in range, so "1.0" selects index 1 but "1.5" or
        // "-1" fail.
        const int byText = choice->choices.indexOf (text.trim(), true);
        const auto index = number (text);
        if (byText >= 0)
            plain = static_cast<float> (byText);
        else if (index.has_value() && *index == std::floor (*index) && *index >= 0 && *index < choice->choices.size())
            plain = static_cast<float> (*index);
        else
        {
            error = id + " takes one of " + rangeText (*info) + ", not \"" + text + "\"";
            return badParameter;
        }
    }
    else
    {
        const auto value = number (text);
        // Both ends of the range are inclusive.
        if (! value.has_value() || *value < info->minimum || *value > info->maximum)
        {
            error = id + " takes a number from " + rangeText (*info) + ", not \"" + text + "\"";
            return badParameter;
        }
        plain = static_cast<float> (*value);
    }
    // For a switch this is 0 or 1, for a choice its index, and otherwise the number as given.
    setParameterAsGesture (parameter, plain);
    return success;
}

// EQ settings are not in the parameter table. Names are matched with case, ranges are inclusive,
// and the value goes to the processor's eqSettings object.
ExitCode setEqSetting (VantrelAudioProcessor& processor, const juce::String& name, const juce::String& text, juce::String& error)
{
    struct Setting { const char* name; float minimum, maximum; };
    static constexpr Setting settings[] = { { "lowOverlap", 0, 100 },    { "midOverlap", 0, 100 },    { "highOverlap", 0, 100 },
                                            { "overlapSlope", 6, 24 },   { "lowAttenuation", 6, 60 }, { "midAttenuation", 6, 60 },
                                            { "highAttenuation", 6, 60 } };
    const auto* s = std::find_if (std::begin (settings), std::end (settings), [&name] (const Setting& x) { return name == x.name; });
    if (s == std::end (settings))
    {
        error = "unknown EQ setting \"" + name + "\"; valid: lowOverlap midOverlap highOverlap overlapSlope lowAttenuation "
                "midAttenuation highAttenuation";
        return badParameter;
    }
    const auto value = number (text);
    if (! value.has_value() || *value < s->minimum || *value > s->maximum)
    {
        error = name + " takes a number from " + juce::String (s->minimum) + " to " + juce::String (s->maximum) + ", not \"" + text + "\"";
        return badParameter;
    }
    auto& eq = processor.eqSettings;
    const auto v = static_cast<float> (*value);
    // The slope is rounded to a whole number, e.g. 12.4 gives 12 and 12.6 gives 13. The other six
    // names are routed by prefix (low, mid, otherwise high) and by whether they end in Overlap.
    if (name == "overlapSlope")
        eq.setOverlapSlope (juce::roundToInt (v));
    else if (name.endsWith ("Overlap"))
        eq.setOverlap (name.startsWith ("low") ? Band::low : name.startsWith ("mid") ? Band::mid : Band::high, v);
    else
        eq.setAttenuation (name.startsWith ("low") ? Band::low : name.startsWith ("mid") ? Band::mid : Band::high, v);
    return success;
}

} // namespace

// Later steps override earlier ones, so a --set beats the same parameter in a preset, and a preset
// beats the loaded state.
ExitCode configureProcessor (VantrelAudioProcessor& processor, const RenderOptions& o, juce::String& error)
{
    if (o.state != juce::File())
    {
        juce::MemoryBlock block;
        // A missing, unreadable or empty file is reported before any parsing.
        if (! o.state.loadFileAsData (block) || block.getSize() == 0)
        {
            error = "cannot read the state file " + o.state.getFullPathName();
            return damagedFile;
        }
        // "Save current state..." of the standalone app writes the state block as it is.
        if (! readPluginState (block.getData(), block.getSize()).has_value())
        {
            error = "the state file " + o.state.getFileName() + " is not a Vantrel state (damaged or of another kind)";
            return damagedFile;
        }
        // Reached only after readPluginState accepted the block, so a damaged file stops with
        // damagedFile before reaching the processor.
        processor.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
    }

    for (const auto& name : o.presets)
    {
        // The library is loaded once per name; with several names, each preset is applied over the
        // one before.
        PresetLibrary library (processor);
        library.loadForReading();
        const int index = library.indexOf (name);
        if (index < 0)
        {
            juce::StringArray names;
            for (const auto& p : library.presets)
                names.add (p.name);
            // The error suggests up to three preset names nearest by edit distance.
            error = "unknown preset \"" + name + "\"; closest: " + closest (name, names);
            return unknownPreset;
        }
        applySettingsPreset (processor, library.presets[static_cast<size_t> (index)]);
    }

    for (const auto& [id, value] : o.parameterSettings)
        if (const auto code = setParameter (processor, id, value, error); code != success)
            return code;
    for (const auto& [name, value] : o.eqSettings)
        if (const auto code = setEqSetting (processor, name, value, error); code != success)
            return code;

    if (o.motion != juce::File())
    {
        // A file that fails to read is reported with the reader's own message.
        const auto read = readMotionRecFile (o.motion);
        if (! read.ok)
        {
            error = "cannot use " + o.motion.getFileName() + ": " + read.error;
            return damagedFile;
        }
        // A snapshot, when the file holds one, is handed over before automation is switched on.
        if (read.snapshot.has_value())
            processor.applyMotionRecSnapshot (*read.snapshot);
        processor.setAutomationGlobalPower (true);
        // Each of the kAutomationLaneCount lanes receives the same three switch values.
        for (int lane = 0; lane < kAutomationLaneCount; ++lane)
            processor.setAutomationLaneSwitches (lane, true, true, false);
    }
    return success;
}

// Checks the input, then configures a new processor at the input's rate. It then reads, processes
// and writes chunk by chunk into a hidden temporary file beside the output, and only a complete
// render replaces OUT. Every failure returns its code and message and leaves an existing OUT
// untouched.
RenderOutcome renderFile (const RenderOptions& o, const std::function<void (double)>& progress)
{
    RenderOutcome outcome;
    // Fills the outcome's code and message and returns a copy, so each failure path is a single
    // statement.
    const auto failWith = [&outcome] (ExitCode code, const juce::String& message) {
        outcome.code = code;
        outcome.message = message;
        return outcome;
    };

    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    // Checked on its own so that a missing file and an unreadable one get different messages.
    if (! o.input.existsAsFile())
        return failWith (inputUnreadable, "no such input file: " + o.input.getFullPathName());
    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (o.input));
    // A reader with no channels or no sample rate is treated like an unknown format.
    if (reader == nullptr || reader->numChannels < 1 || reader->sampleRate <= 0.0)
        return failWith (inputUnreadable, "cannot read " + o.input.getFullPathName() + " as audio (WAV, AIFF, FLAC, Ogg Vorbis or MP3)");

    VantrelAudioProcessor processor;
    const double rate = reader->sampleRate;
    // The rate and block size are set before configuration so settings land on a processor that
    // already knows them; prepareToPlay follows configuration.
    processor.setRateAndBufferSizeDetails (rate, o.blockSize);
    juce::String error;
    if (const auto code = configureProcessor (processor, o, error); code != success)
        return failWith (code, error);

    SampleClock clock;
    clock.sampleRate = rate;
    // The clock is installed only with --motion; 120 BPM merely fills an unused default.
    clock.bpm = o.bpm > 0.0 ? o.bpm : 120.0;
    if (o.motion != juce::File())
        processor.setPlayHead (&clock);
    processor.prepareToPlay (rate, o.blockSize);

    // The temporary file sits hidden in the output's folder and is what the stream writes to.
    juce::TemporaryFile temporary (o.output, juce::TemporaryFile::useHiddenFile);
    {
        juce::WavAudioFormat wav;
        auto stream = std::make_unique<juce::FileOutputStream> (temporary.getFile(), 1 << 20);
        if (! stream->openedOk())
            return failWith (renderFailed, "cannot write to " + o.output.getParentDirectory().getFullPathName());
        // Always writes two channels; 32 bits gives float output, otherwise 24-bit.
        std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.get(), rate, 2, o.floatOutput ? 32 : 24, {}, 0));
        if (writer == nullptr)
            return failWith (renderFailed, "cannot write a WAV file at " + juce::String (rate) + " Hz");
        // The writer now owns the stream. On the failure returns above, the unique_ptr still
        // deleted it.
        stream.release();

        // Files are read and written in large chunks; the processor still sees blocks of the
        // requested size.
        const int chunkFrames = std::max (o.blockSize, (65536 / o.blockSize) * o.blockSize);
        const auto start = juce::Time::getMillisecondCounterHiRes();
        const juce::int64 total = reader->lengthInSamples;
        // chunkFrames is the largest whole number of blocks within 65536 frames, and at least one
        // block. Blocks of 512 give 65536, of 1000 give 65000, and of 40000 give 40000, so a block
        // never straddles two chunks.
        juce::AudioBuffer<float> chunk (2, chunkFrames);
        juce::MidiBuffer midi;
        float peak = 0.0f;
        // An empty input skips the loop: nothing is processed, progress is never called, and a WAV
        // with no samples is written.
        for (juce::int64 position = 0; position < total; position += chunkFrames)
        {
            const int length = static_cast<int> (std::min<juce::int64> (chunkFrames, total - position));
            // Reads at most two channels. For mono input only the left is filled and then copied
            // into the right, so the processor sees the same signal on both.
            reader->read (&chunk, 0, length, position, true, reader->numChannels > 1);
            if (reader->numChannels == 1)
                chunk.copyFrom (1, 0, chunk, 0, 0, length);
            for (int offset = 0; offset < length; offset += o.blockSize)
            {
                // Only the file's last block can come out shorter than blockSize.
                const int blockLength = std::min (o.blockSize, length - offset);
                // A view onto the chunk's memory at offset, so processing runs in place and the
                // chunk afterwards holds the output that gets written.
                juce::AudioBuffer<float> block (chunk.getArrayOfWritePointers(), 2, offset, blockLength);
                // Set to this block's first frame before processing, so MotionRec playback reads
                // the block's own position.
                clock.samples = position + offset;
                processor.processBlock (block, midi);
            }
            // Peak over both channels of the processed audio.
            peak = std::max (peak, chunk.getMagnitude (0, length));
            if (! writer->writeFromAudioSampleBuffer (chunk, 0, length))
                return failWith (renderFailed, "writing " + o.output.getFileName() + " failed");
            if (progress)
                progress (static_cast<double> (position + length) / static_cast<double> (total));
        }
        // Destroying the writer finishes the WAV file before it is moved over the output.
        writer.reset();
        outcome.elapsedSeconds = (juce::Time::getMillisecondCounterHiRes() - start) / 1000.0;
        outcome.seconds = static_cast<double> (total) / rate;
        // A silent render reports the -100 dB floor instead of minus infinity.
        outcome.peakDecibels = juce::Decibels::gainToDecibels (peak, -100.0f);
        outcome.clippedSamples = processor.clippedSampleCount.load();
    }
    // Runs only after the writer's scope has closed.
    if (! temporary.overwriteTargetFileWithTemporary())
        return failWith (renderFailed, "cannot replace " + o.output.getFullPathName());

    // The speed ratio divides by at least a microsecond, so an unmeasurably quick render cannot
    // divide by zero.
    outcome.message = "rendered " + juce::String (outcome.seconds, 2) + " s in " + juce::String (outcome.elapsedSeconds, 2) + " s ("
                      + juce::String (outcome.seconds / std::max (outcome.elapsedSeconds, 1.0e-6), 1) + "x real time), peak "
                      + juce::String (outcome.peakDecibels, 1) + " dBFS, " + juce::String (static_cast<juce::int64> (outcome.clippedSamples))
                      + " samples clipped";
    return outcome;
}

juce::String listPresets()
{
    // PresetLibrary needs a processor, so a default one is made just for the listing.
    VantrelAudioProcessor processor;
    PresetLibrary library (processor);
    library.loadForReading();
    juce::String text;
    for (const auto& p : library.presets)
        text << p.name << (isBuiltInPresetName (p.name) ? "  (built-in)" : "") << "\n";
    return text;
}

juce::String listParameters()
{
    juce::String text;
    for (const auto& info : kParameterTable)
        text << juce::String (info.id).paddedRight (' ', 16) << juce::String (info.name).paddedRight (' ', 18) << rangeText (info)
             << " (default " << (info.kind == ParameterKind::floating ? juce::String (info.defaultValue) : juce::String (static_cast<int> (info.defaultValue))) << ")\n";
    // These EQ ranges repeat those in setEqSetting and must be kept in step with them.
    text << "\nEQ settings (--eq): lowOverlap midOverlap highOverlap (0 to 100), overlapSlope (6 to 24),\n"
            "lowAttenuation midAttenuation highAttenuation (6 to 60)\n";
    return text;
}

// Any failure returns at once, with the files already made still listed in written. On success the
// outcome is that of the last render.
RenderOutcome renderDemo (const juce::File& folder, juce::StringArray& written)
{
    RenderOutcome outcome;
    if (! folder.createDirectory())
        return { renderFailed, "cannot create " + folder.getFullPathName() };

    // Eight seconds at 120 BPM: kick on the beat, bass on the off-beat, closed hats on eighths, a pad.
    constexpr double rate = 48000.0, beat = rate / 2.0;
    // 8 s at 48 kHz is 384000 frames, and a beat of 24000 frames is half a second (120 BPM), so
    // the loop holds sixteen beats.
    const int length = static_cast<int> (rate * 8.0);
    juce::AudioBuffer<float> loop (2, length);
    // The fixed seed makes the hats' noise, and so the demo files, identical on every run.
    juce::Random random (7);
    const double twoPi = juce::MathConstants<double>::twoPi;
    for (int n = 0; n < length; ++n)
    {
        const double t = n / rate;
        // Seconds elapsed within the current beat and within the current eighth (12000 frames).
        const double inBeat = std::fmod (static_cast<double> (n), beat) / rate;
        const double inEighth = std::fmod (static_cast<double> (n), beat / 2.0) / rate;
        // Decays exponentially while a fast-fading phase term is added on top of 50 Hz, so each
        // kick's pitch falls.
        const double kick = std::exp (-inBeat * 18.0) * std::sin (twoPi * (50.0 * inBeat + 35.0 * (1.0 - std::exp (-inBeat * 30.0))));
        const double offbeat = std::fmod (inBeat + 0.25, 0.5);
        // Bass sounds while inBeat is from 0.25 to 0.45 s, because (inBeat + 0.25) mod 0.5 falls
        // below 0.2 only there. For example, inBeat 0.3 gives 0.05, and inBeat 0.1 gives 0.35.
        const double bass = (offbeat < 0.2 ? 1.0 : 0.0) * std::sin (twoPi * 55.0 * t) * 0.5;
        // A noise burst restarting at each eighth.
        const double hats = std::exp (-inEighth * 90.0) * (random.nextFloat() * 2.0 - 1.0) * 0.25;
        const double pad = 0.08 * (std::sin (twoPi * 220.0 * t) + std::sin (twoPi * 277.18 * t) + std::sin (twoPi * 329.63 * t));
        const auto left = static_cast<float> (0.6 * kick + bass + hats + pad);
        loop.setSample (0, n, left);
        // The right channel differs only in hats at 0.8 of the left's level.
        loop.setSample (1, n, static_cast<float> (0.6 * kick + bass + 0.8 * hats + pad));
    }

    const auto input = folder.getChildFile ("demo-loop.wav");
    {
        // Removed first, since a FileOutputStream on an existing file writes after its old
        // contents.
        input.deleteFile();
        juce::WavAudioFormat wav;
        // The writer takes ownership of the new stream.
        std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (new juce::FileOutputStream (input), rate, 2, 24, {}, 0));
        if (writer == nullptr || ! writer->writeFromAudioSampleBuffer (loop, 0, length))
            return { renderFailed, "cannot write " + input.getFullPathName() };
    }
    written.add (input.getFullPathName());

    // The filter sweeps from low-pass to high-pass across the loop's sixteen beats.
    auto sweep = MotionRecSnapshot::withDefaults (384, 16.0);
    // The 384 values rise linearly from -0.6 at index 0 to +0.6 at index 383.
    for (int i = 0; i < 384; ++i)
        sweep.values[automationChannel::filter][static_cast<size_t> (i)] = -0.6f + 1.2f * static_cast<float> (i) / 383.0f;
    const auto motion = folder.getChildFile ("demo-sweep.more");
    if (const auto result = exportMotionRecFile (motion, sweep); result.failed())
        return { renderFailed, result.getErrorMessage() };
    written.add (motion.getFullPathName());

    // Each voicing is a preset name; the output name replaces spaces with hyphens, e.g. "DJ EM"
    // gives demo-DJ-EM.wav.
    for (const auto* voicing : { "DJ EM", "Rain" })
    {
        RenderOptions o;
        o.input = input;
        o.output = folder.getChildFile ("demo-" + juce::String (voicing).replaceCharacter (' ', '-') + ".wav");
        o.presets = { voicing };
        o.motion = motion;
        o.bpm = 120.0;
        o.quiet = true;
        // Called without a progress callback, so nothing is drawn during the demo renders.
        outcome = renderFile (o);
        if (outcome.code != success)
            return outcome;
        written.add (o.output.getFullPathName());
    }
    return outcome;
}
} // namespace vantrel::cli
