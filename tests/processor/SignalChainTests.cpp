/*
 * Tests the processor's signal chain at 48 kHz. One test measures clicks by comparing the sharpest
 * sample-to-sample step while a control changes with the sharpest step of the settled output, and
 * another shows that this measure detects an unramped jump. The remaining tests turn on every
 * stage and check three things: processing allocates nothing, and NaN, infinite or near-overflow
 * input never leaves non-finite values in the output or in the stages' state. Each test builds its
 * own processor, sets it up before prepareToPlay and feeds buffers through the harness block by
 * block.
 */
#include "support/AllocationGuard.h"
#include "support/Measure.h"
#include "support/ProcessorHarness.h"
#include "support/Signals.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace
{
using namespace vantrel;
using namespace vantrel::test;

constexpr double kRate = 48000.0;
constexpr int kBlock = 64;

// before runs ahead of prepareToPlay, so its settings are in place when the chain is prepared;
// change runs only after the warm-up has settled the output.
struct ClickCase
{
    const char* name;
    std::function<void (VantrelAudioProcessor&)> before, change;
};

// Largest sample-to-sample step while a change happens, against the largest step of the settled
// output after it. A ramped change of level moves no faster than the settled sine itself.
float clickRatio (const ClickCase& c)
{
    VantrelAudioProcessor processor;
    c.before (processor);
    processor.prepareToPlay (kRate, kBlock);
    // 24000 samples at 48 kHz is half a second of a 50 Hz sine at amplitude 0.5, long enough for
    // ramps and filters to reach the before state.
    auto warmUp = makeSine (2, 24000, 50.0, kRate, 0.5f);
    processInBlocks (processor, warmUp, kBlock);

    c.change (processor);
    // The buffer is processed in place, so one buffer carries both the transition at its start and
    // the settled tail at its end.
    auto after = makeSine (2, 19200, 50.0, kRate, 0.5f);
    processInBlocks (processor, after, kBlock);
    const float* out = after.getReadPointer (0);
    // Samples 0 to 4800 are the first 100 ms after the change, and 9600 to 19200 are the last 200
    // ms. A 50 Hz sine of amplitude 0.5 steps at most about 0.5·2π·50/48000 ≈ 0.0033 per sample,
    // so a ratio near 1 means the change moved no faster than the sine itself.
    return largestStep (out, 0, 4800) / largestStep (out, 9600, 19200);
}

TEST (SignalChain, ControlChangesDoNotClick)
{
    const std::vector<ClickCase> cases {
        // Another band off centre keeps the EQ on its filtered path, so only the kill ramp moves.
        { "kill low released", [] (auto& p) { setParameter (p, "highGain", 0.3f); setParameter (p, "killLow", 1.0f); },
          [] (auto& p) { setParameter (p, "killLow", 0.0f); } },
        { "low gain -1 to +1", [] (auto& p) { setParameter (p, "lowGain", -1.0f); },
          [] (auto& p) { setParameter (p, "lowGain", 1.0f); } },
        { "crossover 70 to 2000 Hz",
          [] (auto& p) { setParameter (p, "lowGain", 1.0f); setParameter (p, "lowMidSplit", 70.0f); },
          [] (auto& p) { setParameter (p, "lowMidSplit", 2000.0f); } },
        { "overlap slope 6 to 24",
          [] (auto& p) { setParameter (p, "lowGain", 0.5f); setParameter (p, "lowMidSplit", 100.0f); p.eqSettings.setOverlapSlope (6); },
          [] (auto& p) { p.eqSettings.setOverlapSlope (24); } },
        { "EQ power on", [] (auto& p) { setParameter (p, "lowGain", 1.0f); setParameter (p, "eqPower", 0.0f); },
          [] (auto& p) { setParameter (p, "eqPower", 1.0f); } },
        { "filter power off", [] (auto& p) { setParameter (p, "filter", 0.5f); },
          [] (auto& p) { setParameter (p, "filterPower", 0.0f); } },
    };
    // A limit of 1.5 lets a ramp run half again as steep as the settled sine, but nothing like a
    // jump.
    for (const auto& c : cases)
        EXPECT_LE (clickRatio (c), 1.5f) << c.name;
}

TEST (SignalChain, TheClickMeasureCatchesAnUnrampedStep)
{
    // The same kill release without a ramp: the gain jumps from 0 to 1 at the sine's crest.
    auto sine = makeSine (1, 19200, 50.0, kRate, 0.5f);
    float* out = sine.getWritePointer (0);
    // 240 samples is a quarter of the 960-sample period of 50 Hz at 48 kHz. Zeroing them leaves a
    // step of about 0.5 against a settled step of about 0.0033, a ratio near 150.
    for (int n = 0; n < 240; ++n)
        out[n] = 0.0f;
    EXPECT_GT (largestStep (out, 0, 4800) / largestStep (out, 9600, 19200), 100.0f);
}

TEST (SignalChain, EveryStageActiveAllocatesNothing)
{
    VantrelAudioProcessor processor;
    activateEveryStage (processor);
    processor.prepareToPlay (kRate, 512);
    auto buffer = makeNoise (2, 48000);
    // The guard starts after prepareToPlay and after the buffer is built, so it counts only
    // processing and parameter changes.
    ScopedAllocationGuard guard;
    processInBlocks (processor, buffer, 512);
    // Turning filterPower off and then on again inside the guarded region makes the power-switch
    // path run without allocating too.
    setParameter (processor, "filterPower", 0.0f);
    setParameter (processor, "filterPower", 1.0f);
    processInBlocks (processor, buffer, 512);
    EXPECT_EQ (guard.allocations(), 0u);
    EXPECT_EQ (guard.frees(), 0u);
}

TEST (SignalChain, NonFiniteInputNeverReachesTheOutputOrTheFilters)
{
    for (int clipMode : { 0, 1, 2 })
    {
        SCOPED_TRACE (clipMode);
        VantrelAudioProcessor processor;
        activateEveryStage (processor);
        setParameter (processor, "outputClipMode", static_cast<float> (clipMode));
        processor.prepareToPlay (kRate, 256);

        // A clean block first gives the filters non-zero state, so the poisoned samples land on a
        // running chain.
        auto block = makeNoise (2, 256);
        processInBlocks (processor, block, 256);
        auto poisoned = makeNoise (2, 256, 0.5f, 2);
        poisoned.setSample (0, 3, std::numeric_limits<float>::quiet_NaN());
        poisoned.setSample (1, 100, std::numeric_limits<float>::infinity());
        poisoned.setSample (0, 200, -std::numeric_limits<float>::infinity());
        processInBlocks (processor, poisoned, 256);
        EXPECT_TRUE (allFinite (poisoned));

        // Twenty more blocks show that the poison left no lasting NaN in the state, and the RMS
        // check shows the output was not simply muted to stay finite.
        for (int i = 0; i < 20; ++i)
        {
            auto next = makeNoise (2, 256, 0.5f, 10u + static_cast<unsigned> (i));
            processInBlocks (processor, next, 256);
            ASSERT_TRUE (allFinite (next));
            EXPECT_GT (next.getRMSLevel (0, 0, 256), 0.01f) << "the chain keeps working";
        }
    }
}

TEST (SignalChain, OverflowingInputRecoversWithinABlock)
{
    VantrelAudioProcessor processor;
    activateEveryStage (processor);
    setParameter (processor, "outputClipMode", 2.0f);
    processor.prepareToPlay (kRate, 256);
    juce::AudioBuffer<float> huge (2, 256);
    // ±3e38 alternates sign at every sample and sits just under the float maximum of about 3.4e38,
    // so almost any gain or sum in a stage overflows to infinity.
    for (int n = 0; n < 256; ++n)
        for (int c = 0; c < 2; ++c)
            huge.setSample (c, n, (n % 2 == 0 ? 1.0f : -1.0f) * 3.0e38f);
    processInBlocks (processor, huge, 256);
    EXPECT_TRUE (allFinite (huge));

    auto next = makeNoise (2, 256);
    processInBlocks (processor, next, 256);
    EXPECT_TRUE (allFinite (next));
    // These checks run after the following normal block, so they test whether each stage
    // recovered, not just whether the overflowing block was filtered out.
    EXPECT_TRUE (processor.getIsolatorEq().hasFiniteState());
    EXPECT_TRUE (processor.getSweepFilter().hasFiniteState());
    EXPECT_TRUE (processor.getAutoGain().hasFiniteState());
}
} // namespace
