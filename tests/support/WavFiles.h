/*
 * Writes a float buffer to a WAV file at a chosen bit depth, and reads a WAV file back as floats,
 * both through the framework's WAV format.
 */
#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

namespace vantrel::test
{
inline bool writeWavFile (const juce::File& file, const juce::AudioBuffer<float>& audio, double sampleRate, int bitsPerSample)
{
    // A FileOutputStream appends to an existing file, so the file is deleted first so that writing
    // starts from empty.
    file.deleteFile();
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (new juce::FileOutputStream (file), sampleRate,
                                                                          static_cast<unsigned> (audio.getNumChannels()),
                                                                          bitsPerSample, {}, 0));
    // Returns false when no writer can be made, for example for an unsupported bit depth, or when
    // the write fails.
    return writer != nullptr && writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
}

// The whole file as floats; empty when it does not read as WAV.
inline juce::AudioBuffer<float> readWavFile (const juce::File& file)
{
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (new juce::FileInputStream (file), true));
    if (reader == nullptr)
        return {};
    juce::AudioBuffer<float> audio (static_cast<int> (reader->numChannels), static_cast<int> (reader->lengthInSamples));
    // Reads the whole length from the start of the file into the start of the buffer.
    reader->read (&audio, 0, audio.getNumSamples(), 0, true, true);
    return audio;
}
} // namespace vantrel::test
