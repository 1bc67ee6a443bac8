/*
 * These tests check the host-facing frame of VantrelAudioProcessor: its fixed host answers, bus
 * layouts, control interval per sample rate, buffer capacity across repeated prepares, output gain
 * kernel choice, ramp setup and timing, bit-exact passthrough without heap use, oversized blocks,
 * how raw parameter values are sanitised, the filter power edge, and clip mode. Each test builds
 * its own processor, and every processing call comes after prepareToPlay. Helpers from the support
 * headers set parameters, make noise, feed buffers in blocks, compare buffers bit for bit and
 * count allocations.
 */
#include "processor/VantrelAudioProcessor.h"
#include "support/AllocationGuard.h"
#include "support/ProcessorHarness.h"
#include "support/Signals.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
using vantrel::VantrelAudioProcessor;
using namespace vantrel::test;

TEST (ProcessorFrame, FixedAnswersToTheHost)
{
    VantrelAudioProcessor processor;
    EXPECT_EQ (processor.getName(), "Vantrel");
    EXPECT_TRUE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_FALSE (processor.isMidiEffect());
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_TRUE (processor.hasEditor());
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getProgramName (0), "");
    // Latency is read after prepareToPlay, so a latency set during preparation would also be
    // caught.
    processor.prepareToPlay (48000.0, 256);
    EXPECT_EQ (processor.getLatencySamples(), 0);
}

TEST (ProcessorFrame, BusesAreOneStereoInputAndOneStereoOutput)
{
    VantrelAudioProcessor processor;
    ASSERT_EQ (processor.getBusCount (true), 1);
    ASSERT_EQ (processor.getBusCount (false), 1);
    EXPECT_EQ (processor.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (processor.getMainBusNumInputChannels(), 2);
    EXPECT_EQ (processor.getMainBusNumOutputChannels(), 2);

    using juce::AudioChannelSet;
    // Only stereo to stereo is accepted; mono, mixed widths, 5.1 and a disabled input are all
    // rejected.
    struct Case { AudioChannelSet in, out; bool accepted; };
    for (const auto& c : { Case { AudioChannelSet::stereo(), AudioChannelSet::stereo(), true },
                           Case { AudioChannelSet::mono(), AudioChannelSet::mono(), false },
                           Case { AudioChannelSet::mono(), AudioChannelSet::stereo(), false },
                           Case { AudioChannelSet::stereo(), AudioChannelSet::mono(), false },
                           Case { AudioChannelSet::create5point1(), AudioChannelSet::create5point1(), false },
                           Case { AudioChannelSet::disabled(), AudioChannelSet::stereo(), false } })
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.in);
        layout.outputBuses.add (c.out);
        EXPECT_EQ (processor.checkBusesLayoutSupported (layout), c.accepted)
            << c.in.getDescription() << " -> " << c.out.getDescription();
    }
}

TEST (ProcessorFrame, ControlIntervalFollowsTheSampleRate)
{
    struct Case { double rate; int interval; };
    // The cases fit 16 * rate / 44100 rounded, held between 4 and 64: 48000 gives 17.4 so 17,
    // 96000 gives 34.8 so 35, 8000 gives 2.9 and is raised to 4, and 192000 gives 69.7 and is
    // capped at 64.
    for (const auto& c : { Case { 44100, 16 }, Case { 48000, 17 }, Case { 96000, 35 }, Case { 8000, 4 },
                           Case { 176400, 64 }, Case { 192000, 64 }, Case { 88200, 32 } })
    {
        EXPECT_EQ (vantrel::controlIntervalFor (c.rate), c.interval) << c.rate;
        VantrelAudioProcessor processor;
        // Before any prepare, the interval is the 44.1 kHz value of 16.
        EXPECT_EQ (processor.getControlInterval(), 16);
        processor.prepareToPlay (c.rate, 128);
        EXPECT_EQ (processor.getControlInterval(), c.interval) << c.rate;
        EXPECT_EQ (processor.getCurrentSampleRate(), c.rate);
    }
}

TEST (ProcessorFrame, ControlIntervalRoundsHalvesToEven)
{
    // 16 * r / 44100 = 20.5 and 21.5
    EXPECT_EQ (vantrel::controlIntervalFor (20.5 * 44100.0 / 16.0), 20);
    // A half goes to the even neighbour, so 20.5 drops to 20 while 21.5 rises to 22; rounding
    // halves upward would fail the first check.
    EXPECT_EQ (vantrel::controlIntervalFor (21.5 * 44100.0 / 16.0), 22);
}

TEST (ProcessorFrame, PreparingAgainWithSmallerBlocksKeepsTheBuffers)
{
    VantrelAudioProcessor processor;
    processor.prepareToPlay (44100.0, 2048);
    EXPECT_EQ (processor.getPreparedBlockCapacity(), 2048);
    // Capacity only grows: a smaller block size keeps 2048, and a larger one raises it to 4096.
    processor.prepareToPlay (44100.0, 256);
    EXPECT_EQ (processor.getPreparedBlockCapacity(), 2048);
    processor.prepareToPlay (44100.0, 4096);
    EXPECT_EQ (processor.getPreparedBlockCapacity(), 4096);
}

TEST (ProcessorFrame, OutputGainKernelIsChosenByProcessorFeatures)
{
    VantrelAudioProcessor processor;
    // The expected kernel comes from the same feature detection, so the check holds on any
    // machine.
    const auto expected = vantrel::chooseOutputGainKernel (vantrel::CpuFeatures::detect());
    EXPECT_EQ (processor.getOutputGainKernel(), expected);
    processor.prepareToPlay (48000.0, 64);
    EXPECT_EQ (processor.getOutputGainKernel(), expected);

    // With both flags set the AVX2 kernel wins, with only the second set SSE is used, and with
    // neither the scalar kernel is used.
    EXPECT_EQ (vantrel::chooseOutputGainKernel ({ true, true }), &vantrel::applyOutputGainAVX2);
    EXPECT_EQ (vantrel::chooseOutputGainKernel ({ false, true }), &vantrel::applyOutputGainSSE);
    EXPECT_EQ (vantrel::chooseOutputGainKernel ({ false, false }), &vantrel::applyOutputGainScalar);
}

TEST (ProcessorFrame, RampsTakeTheirLengthsAndStartValuesFromPrepare)
{
    VantrelAudioProcessor processor;
    // These values are set before prepareToPlay so that preparing has to pick them up as ramp
    // start values.
    setParameter (processor, "killMid", 1.0f);
    setParameter (processor, "lowMidSplit", 500.0f);
    processor.eqSettings.setAttenuation (vantrel::Band::high, 20.0f);
    processor.prepareToPlay (48000.0, 64);

    const auto& ramps = processor.getRamps();
    EXPECT_FALSE (ramps.killMid.isSmoothing());
    // Switching killMid on gives a ramp value of 0, while the untouched killLow sits at 1, so
    // these ramps hold a pass factor rather than the switch state.
    EXPECT_EQ (ramps.killMid.getCurrentValue(), 0.0f);
    EXPECT_EQ (ramps.killLow.getCurrentValue(), 1.0f);
    EXPECT_EQ (ramps.lowMidSplit.getCurrentValue(), 500.0f);
    EXPECT_EQ (ramps.highAttenuation.getCurrentValue(), 20.0f);
    EXPECT_EQ (ramps.eqPower.getCurrentValue(), 1.0f);
    EXPECT_EQ (processor.getIsolatorEq().flatBlendValue(), 1.0f);
    EXPECT_EQ (ramps.resonance.getCurrentValue(), 0.707f);
    EXPECT_EQ (ramps.outputGain.getCurrentValue(), 1.0f);
}

TEST (ProcessorFrame, RampsMoveInExactlyTheirLengthInSamples)
{
    VantrelAudioProcessor processor;
    processor.prepareToPlay (48000.0, 4096);
    setParameter (processor, "outputGain", 1.0f); // +20 dB, a 30 ms ramp: 1440 samples at 48 kHz

    // 1439 samples leaves the ramp exactly one sample short of its end.
    auto quiet = makeNoise (2, 1439, 0.001f);
    processInBlocks (processor, quiet, 1439);
    EXPECT_TRUE (processor.getRamps().outputGain.isSmoothing());
    auto more = makeNoise (2, 1, 0.001f);
    processInBlocks (processor, more, 1);
    EXPECT_FALSE (processor.getRamps().outputGain.isSmoothing());
    // 10 is the linear factor for +20 dB, reached only on the last sample.
    EXPECT_FLOAT_EQ (processor.getRamps().outputGain.getCurrentValue(), 10.0f);
}

TEST (ProcessorFrame, DefaultsPassAudioThroughBitForBitWithoutAllocating)
{
    // Block sizes of 1 and 3 do not divide the 17-sample control interval at 48 kHz, so partial
    // intervals are exercised.
    for (int blockSize : { 1, 3, 64, 512 })
    {
        SCOPED_TRACE (blockSize);
        VantrelAudioProcessor processor;
        processor.prepareToPlay (48000.0, blockSize);
        // An amplitude of 0.99 stays under the full-scale limit that the default clip mode
        // applies.
        const auto input = makeNoise (2, 4800, 0.99f);
        auto output = input;
        {
            // The guard covers only processing; preparing and copying buffers happen outside it.
            ScopedAllocationGuard guard;
            processInBlocks (processor, output, blockSize);
            EXPECT_EQ (guard.allocations(), 0u);
            EXPECT_EQ (guard.frees(), 0u);
        }
        EXPECT_TRUE (bitIdentical (input, output));
    }
}

TEST (ProcessorFrame, BlockLongerThanPreparedIsProcessedInPiecesSafely)
{
    VantrelAudioProcessor processor;
    processor.prepareToPlay (44100.0, 64);
    const int capacity = processor.getPreparedBlockCapacity();
    // Ten full pieces plus a 17-sample remainder, so the final piece is shorter than capacity.
    const auto input = makeNoise (2, 10 * capacity + 17);
    auto output = input;
    juce::MidiBuffer midi;
    {
        ScopedAllocationGuard guard;
        processor.processBlock (output, midi);
        EXPECT_EQ (guard.allocations(), 0u);
    }
    EXPECT_EQ (processor.getPreparedBlockCapacity(), capacity) << "the oversized block must not grow the buffers";
    EXPECT_TRUE (bitIdentical (input, output));

    // The output gain ramp covers the whole oversized block, not only the first piece.
    setParameter (processor, "outputGain", -1.0f);
    // The last 100 of 44100 samples must be exactly zero, which needs the ramp to keep running
    // through every later piece.
    auto silenced = makeNoise (2, 44100);
    processor.processBlock (silenced, midi);
    EXPECT_EQ (silenced.getMagnitude (44000, 100), 0.0f);
}

TEST (ProcessorFrame, NonFiniteParameterValuesBecomeNeutralTargets)
{
    VantrelAudioProcessor processor;
    processor.prepareToPlay (44100.0, 64);
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    for (auto* id : { "lowGain", "midGain", "highGain", "filter", "lowCurve", "highCurve", "outputGain", "resonance", "cutCurve" })
        processor.parameterState.getRawParameterValue (id)->store (nan);
    processor.parameterState.getRawParameterValue ("lowMidSplit")->store (std::numeric_limits<float>::infinity());

    const auto input = makeNoise (2, 512);
    auto output = input;
    processInBlocks (processor, output, 64);

    const auto& ramps = processor.getRamps();
    // The neutral targets are 0 for gains, position and curves, 0.707 for resonance, unity output
    // gain, and 300 Hz for the split that held infinity.
    EXPECT_EQ (ramps.lowGain.getTargetValue(), 0.0f);
    EXPECT_EQ (ramps.filterPosition.getTargetValue(), 0.0f);
    EXPECT_EQ (ramps.lowCurve.getTargetValue(), 0.0f);
    EXPECT_EQ (ramps.resonance.getTargetValue(), 0.707f);
    EXPECT_EQ (ramps.outputGain.getTargetValue(), 1.0f);
    EXPECT_EQ (ramps.lowMidSplit.getTargetValue(), 300.0f);
    // Neutral targets must leave the audio untouched, so no NaN reaches the output.
    EXPECT_TRUE (bitIdentical (input, output));
}

TEST (ProcessorFrame, OutOfRangeControlsAreClampedWhereUsed)
{
    VantrelAudioProcessor processor;
    processor.prepareToPlay (44100.0, 64);
    processor.parameterState.getRawParameterValue ("lowGain")->store (3.0f);
    processor.parameterState.getRawParameterValue ("highCurve")->store (-7.0f);
    processor.parameterState.getRawParameterValue ("resonance")->store (10.0f);
    auto buffer = makeNoise (2, 64);
    processInBlocks (processor, buffer, 64);
    // Each raw value is clamped to its range edge: 3 becomes 1, -7 becomes -1, and 10 becomes the
    // resonance maximum of 2.82.
    EXPECT_EQ (processor.getRamps().lowGain.getTargetValue(), 1.0f);
    EXPECT_EQ (processor.getRamps().highCurve.getTargetValue(), -1.0f);
    EXPECT_EQ (processor.getRamps().resonance.getTargetValue(), 2.82f);
}

TEST (ProcessorFrame, SwitchingFilterPowerOnRequestsAClearOnlyOnTheRisingEdge)
{
    VantrelAudioProcessor processor;
    // Filter power starts on, so storing 1 again is not a rising edge; only off followed by on
    // raises the clear request.
    setParameter (processor, "filterPower", 1.0f);
    EXPECT_FALSE (processor.isSweepFilterClearPending()) << "already on";
    setParameter (processor, "filterPower", 0.0f);
    EXPECT_FALSE (processor.isSweepFilterClearPending());
    setParameter (processor, "filterPower", 1.0f);
    EXPECT_TRUE (processor.isSweepFilterClearPending());
}

TEST (ProcessorFrame, CutoffAndCurveLinkLeaveTheAudioUnchanged)
{
    const auto input = makeNoise (2, 4096);
    // A fresh processor is made for each render, so no state carries between the compared outputs.
    auto render = [&input] (float cutoff, float curveLink) {
        VantrelAudioProcessor processor;
        setParameter (processor, "cutoff", cutoff);
        setParameter (processor, "curveLink", curveLink);
        setParameter (processor, "filter", -0.4f);
        setParameter (processor, "lowGain", 0.5f);
        processor.prepareToPlay (44100.0, 128);
        auto output = input;
        processInBlocks (processor, output, 128);
        return output;
    };
    // Cutoff and curveLink at either extreme must give bit-identical output, so neither reaches
    // the audio path with these settings.
    const auto reference = render (1000.0f, 1.0f);
    EXPECT_TRUE (bitIdentical (reference, render (20.0f, 1.0f)));
    EXPECT_TRUE (bitIdentical (reference, render (20000.0f, 0.0f)));
}

TEST (ProcessorFrame, ClipModeChangeTakesEffectInTheNextBlock)
{
    VantrelAudioProcessor processor;
    processor.prepareToPlay (44100.0, 64);
    juce::AudioBuffer<float> loud (2, 64);
    loud.clear();
    // One sample at 1.5, above full scale, shows whether clipping happens.
    loud.setSample (0, 10, 1.5f);
    auto first = loud;
    processInBlocks (processor, first, 64);
    // The default clip mode limits the peak to 1.0.
    EXPECT_EQ (first.getSample (0, 10), 1.0f);

    setParameter (processor, "outputClipMode", 2.0f);
    auto second = loud;
    processInBlocks (processor, second, 64);
    // With mode 2 the 1.5 peak passes through unchanged in the very next block.
    EXPECT_EQ (second.getSample (0, 10), 1.5f);
}
} // namespace
