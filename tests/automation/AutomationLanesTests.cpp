/*
 * Exercises AutomationLanes through a fixture that switches global power on and runs each block as
 * process followed by publish, so a test can feed a host position and live control values, then
 * read back both the lane contents and the played values. The cases pin down how the length
 * follows host loops and clamps, how many points a length gives, when writing records and latches,
 * how switch changes fill, read-mode holds, touch overrides, clearing, snapshots, and an import
 * racing a running audio thread.
 */
#include "automation/AutomationLanes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <thread>

namespace
{
using namespace vantrel;

constexpr int low = automationChannel::low, mid = automationChannel::mid;

// A block of 1/96 beat (a quarter point) starting at `beat`.
BlockPosition at (double beat, double span = 1.0 / 96.0)
{
    // At 24 points per beat (16 beats give 384 below), the default span is a quarter of one point,
    // so each call touches a single point; at (2.0) lands on point 48.
    return { true, beat, beat + span, 0.0, 0.0 };
}

AutomatedControls withLowGain (float value)
{
    AutomatedControls controls;
    controls.value[0] = value;
    return controls;
}

class Lanes : public ::testing::Test
{
protected:
    AutomationLanes lanes;

    void SetUp() override { lanes.setGlobalPower (true); }

    AutomatedControls run (const BlockPosition& position, AutomatedControls controls = {})
    {
        // Every block is processed and then published with true; the returned controls are what
        // process left in them, so in read mode they show the lane rather than the input.
        lanes.process (position, controls);
        lanes.publish (controls, true);
        return controls;
    }
};

TEST_F (Lanes, HostLoopsOnlyLengthenTheLanes)
{
    struct Case { double loopBeats, length; int points; };
    // Each case resets the length first: a 2-beat loop leaves the default 16 beats (384 points), a
    // 32-beat loop lengthens it to 32 (768), and 2000 beats clamps to 1024 beats, 24576 points.
    for (const auto& c : { Case { 2, 16, 384 }, Case { 32, 32, 768 }, Case { 2000, 1024, 24576 } })
    {
        lanes.resetLength();
        run ({ true, 0.0, 0.01, 0.0, c.loopBeats });
        EXPECT_EQ (lanes.lengthBeats(), c.length) << c.loopBeats;
        EXPECT_EQ (lanes.pointCount(), c.points) << c.loopBeats;
    }
}

TEST (AutomationPoints, OneBeatStillGivesNinetySixPoints)
{
    // Points run at 24 per beat with a floor of 96: 16 beats give 384, 10 + 1/48 beats give 240.5,
    // which rounds to 241, and 5000 beats cap at 24576, the count for 1024 beats.
    EXPECT_EQ (automationPointCount (1.0), 96);
    EXPECT_EQ (automationPointCount (16.0), 384);
    EXPECT_EQ (automationPointCount (10.0 + 1.0 / 48.0), 241) << "halves round away from zero";
    EXPECT_EQ (automationPointCount (5000.0), 24576);
}

TEST_F (Lanes, WriteWithNothingTouchedRecordsNothing)
{
    lanes.setLaneSwitches (automationLane::low, true, false, true);
    for (int block = 0; block < 200; ++block)
        run (at (block / 24.0), withLowGain (0.7f));
    for (int point = 0; point < lanes.pointCount(); ++point)
        ASSERT_EQ (lanes.valueAt (low, point), 0.0f) << point;
}

TEST_F (Lanes, OneMoveRecordsFor48BlocksThenLatchesUntilWriteGoesOff)
{
    lanes.setLaneSwitches (automationLane::low, true, false, true);
    // One noted change opens recording. Blocks start at block/24 beats, so block n writes point n;
    // blocks 0 to 47 record 0.00 to 0.47, and then the lane latches 0.47 from point 48 onward.
    lanes.noteContinuousChange (low);
    // One block per point; the control keeps moving without reporting changes.
    for (int block = 0; block < 100; ++block)
        run (at (block / 24.0), withLowGain (block * 0.01f));

    EXPECT_FLOAT_EQ (lanes.valueAt (low, 46), 0.46f);
    EXPECT_FLOAT_EQ (lanes.valueAt (low, 47), 0.47f) << "the 48th block records live";
    EXPECT_FLOAT_EQ (lanes.valueAt (low, 48), 0.47f) << "then the last written value is latched";
    EXPECT_FLOAT_EQ (lanes.valueAt (low, 99), 0.47f);
    EXPECT_TRUE (lanes.isLatched (low));

    // Turning the third switch off drops the latch. After it comes back on, the control at 0.9 is
    // never noted as changed, so it records nothing and point 120 keeps its zero.
    lanes.setLaneSwitches (automationLane::low, true, false, false);
    EXPECT_FALSE (lanes.isLatched (low));
    lanes.setLaneSwitches (automationLane::low, true, false, true);
    for (int block = 100; block < 150; ++block)
        run (at (block / 24.0), withLowGain (0.9f));
    EXPECT_EQ (lanes.valueAt (low, 120), 0.0f) << "Write off and on again ends the latch";
}

TEST_F (Lanes, SwitchChangeFillsTheStateToTheLaneEndWhenTheLaneWrites)
{
    // The switch change at beat 4 waits until Mid writes. Then the state fills from point 96 (4 ×
    // 24) to the last point, 383, and the change back to off at beat 10 fills from point 240.
    lanes.noteSwitchChange (mid, true);
    run (at (4.0));
    EXPECT_EQ (lanes.stateAt (mid, 200), 0.0f) << "waits while the Mid lane does not write";

    lanes.setLaneSwitches (automationLane::mid, true, false, true);
    run (at (4.0));
    EXPECT_EQ (lanes.stateAt (mid, 95), 0.0f);
    EXPECT_EQ (lanes.stateAt (mid, 96), 1.0f);
    EXPECT_EQ (lanes.stateAt (mid, 383), 1.0f);

    lanes.noteSwitchChange (mid, false);
    run (at (10.0));
    EXPECT_EQ (lanes.stateAt (mid, 239), 1.0f);
    EXPECT_EQ (lanes.stateAt (mid, 240), 0.0f);
}

TEST_F (Lanes, ReadingHoldsTheLastPlayedValuesWithoutAPosition)
{
    lanes.setLaneSwitches (automationLane::low, true, false, true);
    lanes.noteContinuousChange (low);
    // Records -0.6 at beat 1 and then switches to read. The live 0.3 is ignored both in a block
    // with a position and in one with an empty BlockPosition, which holds the last played value.
    run (at (1.0), withLowGain (-0.6f));
    lanes.setLaneSwitches (automationLane::low, true, true, false);

    EXPECT_FLOAT_EQ (run (at (1.0), withLowGain (0.3f)).value[0], -0.6f);
    const auto held = run ({}, withLowGain (0.3f));
    EXPECT_FLOAT_EQ (held.value[0], -0.6f);
    EXPECT_FLOAT_EQ (lanes.playedValue (low), -0.6f);
}

TEST_F (Lanes, ABlockAcrossTheLoopEndStampsTheLaneStartToo)
{
    lanes.setLaneSwitches (automationLane::low, true, false, true);
    lanes.noteContinuousChange (low);
    // The block starts in point 383 (15.99 × 24 = 383.76) and runs past the 16-beat end. Its
    // 0.03-beat overrun reaches only point 0, so point 2 stays untouched.
    run ({ true, 15.99, 16.03, 0.0, 0.0 }, withLowGain (0.4f));
    EXPECT_FLOAT_EQ (lanes.valueAt (low, 383), 0.4f);
    EXPECT_FLOAT_EQ (lanes.valueAt (low, 0), 0.4f);
    EXPECT_EQ (lanes.valueAt (low, 2), 0.0f);
}

TEST_F (Lanes, TouchOverridesPlaybackWithTheLiveValue)
{
    lanes.setLaneSwitches (automationLane::low, true, true, false);
    EXPECT_EQ (run (at (2.0), withLowGain (0.5f)).value[0], 0.0f) << "plays the lane";
    lanes.beginTouch (low);
    EXPECT_EQ (run (at (2.0), withLowGain (0.5f)).value[0], 0.5f);
    lanes.endTouch (low);
}

TEST_F (Lanes, ClearingTheFilterLaneRestoresItsDefaults)
{
    // Resonance at 2.0 and filter-on off are recorded over two blocks before the clear. The clear
    // must restore 0.707 and on in the played values, the points and the states, and leave the
    // lane unpowered.
    lanes.setLaneSwitches (automationLane::filter, true, true, true);
    lanes.noteContinuousChange (automationChannel::resonance);
    lanes.noteSwitchChange (automationChannel::filterOn, false);
    AutomatedControls controls;
    controls.value[4] = 2.0f;
    controls.state[5] = false;
    run (at (0.0), controls);
    run (at (0.0), controls);
    EXPECT_FALSE (lanes.playedState (automationChannel::filterOn));

    lanes.clearLane (automationLane::filter);
    EXPECT_FLOAT_EQ (lanes.playedValue (automationChannel::resonance), 0.707f);
    EXPECT_TRUE (lanes.playedState (automationChannel::filterOn));
    EXPECT_FLOAT_EQ (lanes.valueAt (automationChannel::resonance, 0), 0.707f);
    EXPECT_EQ (lanes.stateAt (automationChannel::filterOn, 100), 1.0f);
    EXPECT_FALSE (lanes.isLanePowered (automationLane::filter));
    EXPECT_FALSE (lanes.isChannelReading (automationChannel::filter));
}

TEST_F (Lanes, ClearAllSwitchesEverythingOffAndKeepsTheLength)
{
    // The 64-beat host loop lengthens the lanes first, so the check that clearAll keeps the length
    // sees 64 rather than the default 16.
    run ({ true, 0.0, 0.01, 0.0, 64.0 });
    lanes.setLaneSwitches (automationLane::mid, true, true, true);
    lanes.noteContinuousChange (mid);
    run (at (3.0));
    AutomatedControls resonant;
    resonant.value[automationChannel::resonance] = 2.0f;
    run (at (3.5), resonant);
    lanes.clearAll();
    EXPECT_FLOAT_EQ (lanes.playedValue (automationChannel::resonance), 0.707f) << "played values go back to the defaults";
    EXPECT_FALSE (lanes.isGlobalPowerOn());
    EXPECT_FALSE (lanes.isLaneWriting (automationLane::mid));
    EXPECT_EQ (lanes.lengthBeats(), 64.0);
    EXPECT_FALSE (lanes.playedState (mid));
    EXPECT_TRUE (lanes.playedState (automationChannel::filterOn));
}

TEST_F (Lanes, SnapshotsRoundTripAndImportsClampTheLength)
{
    lanes.setLaneSwitches (automationLane::low, true, false, true);
    lanes.noteContinuousChange (low);
    run (at (2.0), withLowGain (0.25f));
    auto snapshot = lanes.copySnapshot();
    EXPECT_EQ (snapshot.pointCount, 384);
    EXPECT_FLOAT_EQ (snapshot.values[0][48], 0.25f);

    snapshot.values[0][10] = 0.5f;
    // On import, a length below 1 beat rises to 1 and one above 1024 falls to 1024; applying a
    // snapshot also ends any latch.
    snapshot.lengthBeats = 0.5;
    lanes.applySnapshot (snapshot);
    EXPECT_FLOAT_EQ (lanes.valueAt (low, 10), 0.5f);
    EXPECT_EQ (lanes.lengthBeats(), 1.0);
    EXPECT_FALSE (lanes.isLatched (low));
    EXPECT_EQ (lanes.valueAt (low, 384), 0.0f) << "points past the snapshot take defaults";

    snapshot.lengthBeats = 5000.0;
    lanes.applySnapshot (snapshot);
    EXPECT_EQ (lanes.lengthBeats(), 1024.0);
}
TEST_F (Lanes, InfiniteLengthsClampToTheLongestLane)
{
    const double inf = std::numeric_limits<double>::infinity();
    // An infinite length, whether set directly or reported as the host loop, clamps to 1024 beats
    // (24576 points); NaN falls back to the default 16.
    lanes.setLengthBeats (inf);
    EXPECT_EQ (lanes.lengthBeats(), 1024.0);
    lanes.resetLength();
    run ({ true, 0.0, 0.01, 0.0, inf });
    EXPECT_EQ (lanes.lengthBeats(), 1024.0);
    EXPECT_EQ (lanes.pointCount(), 24576);
    lanes.setLengthBeats (std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ (lanes.lengthBeats(), 16.0);
}

// An import applied while blocks run keeps its length: a block that read the length before the
// import must not write it back after.
TEST_F (Lanes, ImportRacingBlocksKeepsTheImportedLength)
{
    // The audio thread keeps reporting a 32-beat host loop. Each round resets the length, waits
    // two blocks so the loop has lengthened it, applies the 512-beat import, waits two more
    // blocks, and counts a loss if the length has left 512.
    auto snapshot = lanes.copySnapshot();
    snapshot.lengthBeats = 512.0;
    std::atomic<bool> stop { false };
    std::atomic<long> blocks { 0 };
    std::thread audio ([&]
    {
        double beat = 0.0;
        while (! stop.load())
        {
            AutomatedControls controls;
            lanes.process ({ true, beat, beat + 0.05, 0.0, 32.0 }, controls);
            beat += 0.05;
            ++blocks;
        }
    });

    int lost = 0;
    for (int i = 0; i < 3000 && lost == 0; ++i)
    {
        lanes.resetLength();
        const long before = blocks.load();
        while (blocks.load() < before + 2) // the host loop has lengthened the lanes to 32 beats
            std::this_thread::yield();
        lanes.applySnapshot (snapshot);
        const long applied = blocks.load();
        while (blocks.load() < applied + 2)
            std::this_thread::yield();
        lost += lanes.lengthBeats() != 512.0 ? 1 : 0;
    }
    stop.store (true);
    audio.join();
    EXPECT_EQ (lost, 0);
}
} // namespace
