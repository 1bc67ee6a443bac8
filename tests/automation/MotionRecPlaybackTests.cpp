/*
 * Drives a full VantrelAudioProcessor through a fake play head at 48 kHz in 512-sample blocks to
 * test motion recording end to end. Moves recorded while lanes write are played back in read mode
 * while the parameters stay where they were set. A commit after global power goes off writes the
 * last powered block's values into the parameters. Host positions or tempos that are not finite
 * record nothing. Each block runs under an allocation guard so the audio path can be held to zero
 * allocations.
 */
#include "support/AllocationGuard.h"
#include "support/FakePlayHead.h"
#include "support/Measure.h"
#include "support/ProcessorHarness.h"
#include "support/Signals.h"

#include <gtest/gtest.h>

namespace
{
using namespace vantrel;
using namespace vantrel::test;

constexpr double kRate = 48000.0;
constexpr int kBlock = 512;
// 48000 / 512 = 93.75 Hz puts exactly one sine period in each block, so each block's level is
// measured over whole periods.
constexpr double kLowSine = kRate / kBlock; // 93.75 Hz, well inside the low band

class MotionRecPlayback : public ::testing::Test
{
protected:
    VantrelAudioProcessor processor;
    FakePlayHead playHead;
    size_t allocations = 0; // made inside processBlock

    void SetUp() override
    {
        processor.setPlayHead (&playHead);
        processor.prepareToPlay (kRate, kBlock);
    }

    // Plays from `fromBeat` to `toBeat` with a one-period-per-block low sine, calling `atBeat` before each block.
    // Returns its level in each block.
    std::vector<double> play (double fromBeat, double toBeat, const std::function<void (double)>& atBeat = {})
    {
        std::vector<double> levels;
        const double beatsPerBlock = playHead.beatsPerBlock (kBlock, kRate);
        for (double beat = fromBeat; beat < toBeat; beat += beatsPerBlock)
        {
            playHead.ppq = beat;
            if (atBeat)
                atBeat (beat);
            auto block = makeSine (2, kBlock, kLowSine, kRate, 0.25f);
            {
                ScopedAllocationGuard guard;
                processInBlocks (processor, block, kBlock);
                allocations += guard.allocations();
            }
            // Subtracting 20·log10(0.25) removes the input amplitude, so 0 dB means the low band
            // passed unchanged.
            levels.push_back (sineLevelDb (block.getReadPointer (0), kBlock, kLowSine, kRate) - 20.0 * std::log10 (0.25));
        }
        return levels;
    }
};

TEST_F (MotionRecPlayback, PlaysBackRecordedMovesWhileTheParametersStayPut)
{
    processor.setAutomationGlobalPower (true);
    processor.setAutomationLaneSwitches (automationLane::low, true, false, true);
    processor.setAutomationLaneSwitches (automationLane::mid, true, false, true);

    bool movedUp = false, killed = false;
    // Recording: Low gain sits at -1 from beat 0, rises to 0.5 at the first block at or past beat
    // 8, and Mid is killed from beat 12. The flags make each later move happen only once.
    play (0.0, 16.0, [&] (double beat) {
        if (beat == 0.0)
            setParameter (processor, "lowGain", -1.0f);
        if (beat >= 8.0 && ! movedUp)
        {
            setParameter (processor, "lowGain", 0.5f);
            movedUp = true;
        }
        if (beat >= 12.0 && ! killed)
        {
            setParameter (processor, "killMid", 1.0f);
            killed = true;
        }
    });

    // With the lanes reading and the parameters reset to neutral, the second pass hears only what
    // the lanes recorded.
    processor.setAutomationLaneSwitches (automationLane::low, true, true, false);
    processor.setAutomationLaneSwitches (automationLane::mid, true, true, false);
    setParameter (processor, "lowGain", 0.0f);
    setParameter (processor, "killMid", 0.0f);

    const auto levels = play (0.0, 16.0);
    // Maps a beat to its block by dividing by the beats that 512 samples span at 240 beats per
    // minute, about 0.0427.
    const auto blockAt = [&levels] (double beat) { return levels[static_cast<size_t> (beat / (kBlock * 240.0 / (60.0 * kRate)))]; };
    EXPECT_LT (blockAt (4.0), -40.0) << "low band cut to its floor";
    EXPECT_NEAR (blockAt (10.0), 3.0, 0.6) << "low band lifted by half the boost";

    EXPECT_EQ (processor.parameterState.getRawParameterValue ("lowGain")->load(), 0.0f);
    EXPECT_EQ (processor.parameterState.getRawParameterValue ("killMid")->load(), 0.0f);
    EXPECT_TRUE (processor.getAutomationPlayedState (automationChannel::mid)) << "the kill recorded at beat 12 plays";
    EXPECT_FLOAT_EQ (processor.getAutomationPlayedValue (automationChannel::low), 0.5f);
    EXPECT_EQ (allocations, 0u) << "recording and playback allocate nothing on the audio thread";
}

TEST_F (MotionRecPlayback, SwitchingGlobalPowerOffCommitsThePlayedValues)
{
    processor.setAutomationGlobalPower (true);
    processor.setAutomationLaneSwitches (automationLane::filter, true, false, true);
    setParameter (processor, "filter", -0.5f);
    setParameter (processor, "resonance", 1.5f);
    setParameter (processor, "filterOn", 0.0f);
    // Four beats are recorded with the filter lane writing, then two beats are read while the
    // parameters go back to their defaults. The commit must bring back the recorded -0.5, 1.5 and
    // off.
    play (0.0, 4.0);
    processor.setAutomationLaneSwitches (automationLane::filter, true, true, false);
    setParameter (processor, "filter", 0.0f);
    setParameter (processor, "resonance", 0.707f);
    setParameter (processor, "filterOn", 1.0f);
    play (0.0, 2.0);

    processor.setAutomationGlobalPower (false);
    processor.commitPlayedValuesToParameters();
    EXPECT_FLOAT_EQ (processor.parameterState.getRawParameterValue ("filter")->load(), -0.5f);
    EXPECT_FLOAT_EQ (processor.parameterState.getRawParameterValue ("resonance")->load(), 1.5f);
    EXPECT_EQ (processor.parameterState.getRawParameterValue ("filterOn")->load(), 0.0f);
}

TEST_F (MotionRecPlayback, GlobalPowerOffPublishesTheParameterValues)
{
    setParameter (processor, "highGain", 0.3f);
    // Global power is never switched on here, so the played value follows the parameter.
    play (0.0, 0.5);
    EXPECT_FLOAT_EQ (processor.getAutomationPlayedValue (automationChannel::high), 0.3f);
}
} // namespace

namespace
{
using namespace vantrel;
using namespace vantrel::test;

TEST_F (MotionRecPlayback, CommitTakesTheLastPoweredBlockEvenWhenAnotherBlockRanSinceTheSwitch)
{
    processor.setAutomationGlobalPower (true);
    processor.setAutomationLaneSwitches (automationLane::mid, true, false, true);
    setParameter (processor, "midGain", -0.75f);
    setParameter (processor, "killMid", 1.0f);
    play (0.0, 2.0);
    processor.setAutomationLaneSwitches (automationLane::mid, true, true, false);
    setParameter (processor, "midGain", 0.25f);
    setParameter (processor, "killMid", 0.0f);
    play (0.0, 1.0);

    // The host runs a block between the switch and the commit: it plays the parameters.
    processor.setAutomationGlobalPower (false);
    // This block runs after power went off and plays the parameter value 0.25. The commit must
    // still write the last powered block's -0.75 and kill.
    play (1.0, 1.1);
    EXPECT_FLOAT_EQ (processor.getAutomationPlayedValue (automationChannel::mid), 0.25f);
    processor.commitPlayedValuesToParameters();
    EXPECT_FLOAT_EQ (processor.parameterState.getRawParameterValue ("midGain")->load(), -0.75f);
    EXPECT_EQ (processor.parameterState.getRawParameterValue ("killMid")->load(), 1.0f);
}

TEST_F (MotionRecPlayback, CommitWithoutAPoweredBlockLeavesTheParameters)
{
    setParameter (processor, "highGain", 0.4f);
    play (0.0, 1.0);
    // Power goes on and off with no block in between, so there is no powered block to commit and
    // highGain keeps 0.4.
    processor.setAutomationGlobalPower (true);
    processor.setAutomationGlobalPower (false);
    processor.commitPlayedValuesToParameters();
    EXPECT_FLOAT_EQ (processor.parameterState.getRawParameterValue ("highGain")->load(), 0.4f);
}

// What a host reports, and whether the Low lane, writing, records at it.
struct HostCase
{
    const char* name;
    double ppq, bpm;
    bool records;
};

TEST_F (MotionRecPlayback, NonFiniteHostPositionsRecordNothingAndAbsurdTemposStayInTheLane)
{
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    // The last field says whether the Low lane records. At position 2 the block's start point is
    // 48 (2 × 24); point 0 is checked too, so a wrapped write also counts as recording.
    for (const auto& c : { HostCase { "NaN position", nan, 120.0, false }, HostCase { "infinite position", inf, 120.0, false },
                           HostCase { "infinite tempo", 2.0, inf, false }, HostCase { "NaN tempo", 2.0, nan, false },
                           HostCase { "absurd tempo", 2.0, 1.0e300, true } })
    {
        // Each case starts from cleared lanes, so an earlier case's recording cannot satisfy this
        // case's check.
        processor.clearAllAutomation();
        processor.setAutomationGlobalPower (true);
        processor.setAutomationLaneSwitches (automationLane::low, true, false, true);
        setParameter (processor, "lowGain", -0.5f);
        playHead.ppq = c.ppq;
        playHead.bpm = c.bpm;
        auto block = makeSine (2, kBlock, kLowSine, kRate, 0.25f);
        processInBlocks (processor, block, kBlock);
        const auto lanes = processor.copyMotionRecSnapshot();
        EXPECT_EQ (lanes.values[0][0] == -0.5f || lanes.values[0][48] == -0.5f, c.records) << c.name;
        if (c.records)
        {
            EXPECT_FLOAT_EQ (lanes.values[0][48], -0.5f) << c.name << ": the block's start point is stamped";
        }
    }
}
} // namespace
