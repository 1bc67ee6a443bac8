/*
 * Checks that the processor's output and published meters match, bit for bit, a plain per-sample
 * reference of the same signal chain over ten seconds of stereo audio with every control moving.
 * MovingSession drives the processor's parameters, EQ settings, automation lanes and play head
 * before each block. ReferenceChain then runs on a copy of the same input, using the controls the
 * processor actually used, with lane values in place of automated parameters. The reference keeps
 * its own ramps, filter states and auto-gain state across blocks. It must therefore be prepared
 * whenever the processor is, and it must process every non-empty block in the same order, right
 * after processBlock.
 */
#include "support/ProcessorHarness.h"

#include "dsp/BandGain.h"
#include "dsp/Biquad.h"
#include "dsp/IsolatorEq.h"
#include "dsp/LevelMeter.h"
#include "dsp/OutputGain.h"
#include "dsp/SweepFilter.h"
#include "params/ParameterRefs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace
{
using namespace vantrel;
using namespace vantrel::test;

using Ramp = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;

// What one block of the chain is given: the parameter values after automation, the EQ settings
// and the two choices.
struct BlockControls
{
    ParameterValues values;
    EqSettings::Values settings;
    int clipMode = 0;
    int autoGainMode = 0;
    // When set, the sweep-filter states are zeroed before the first piece of the block is
    // processed.
    bool clearSweepFilter = false;
};

struct ReferenceMeters
{
    // Overshoot is the largest gained sample magnitude before clipping; overs counts the gained
    // samples whose magnitude exceeds 1.
    Levels input, output;
    float overshoot = 0.0f;
    bool clipped = false;
    int overs = 0;
};

// Replaces NaN and both infinities with the fallback.
float finiteOr (float value, float fallback)
{
    return std::isfinite (value) ? value : fallback;
}

bool isFinite (float value)
{
    // Any comparison with NaN is false, so this is false for NaN and for the infinities and true
    // for every other float.
    return std::abs (value) <= std::numeric_limits<float>::max();
}

// Peak and RMS of two channels: the sum of squares in double precision, in four running sums that
// take sample n in sum n mod 4 and a channel's last few samples in the first.
Levels plainLevels (const float* const* channels, int numSamples)
{
    float peak[4] = {};
    double sum[4] = {};
    for (int c = 0; c < 2; ++c)
        for (int n = 0; n < numSamples; ++n)
        {
            // Samples below the largest multiple of four go to lane n % 4, and the rest go to lane
            // 0. With 7 samples, for example, n = 0 to 3 fill lanes 0 to 3 and n = 4 to 6 all add
            // to lane 0. The summing order fixes the exact double result.
            const auto lane = n < numSamples / 4 * 4 ? static_cast<size_t> (n % 4) : 0;
            const float x = channels[c][n];
            peak[lane] = std::max (peak[lane], std::abs (x));
            sum[lane] += static_cast<double> (x) * static_cast<double> (x);
        }
    // Lanes are combined pairwise in a fixed order, so the total's rounding is reproducible.
    const double sumOfSquares = (sum[0] + sum[1]) + (sum[2] + sum[3]);
    const float largest = std::max (std::max (peak[0], peak[1]), std::max (peak[2], peak[3]));
    // The RMS is taken over both channels together, hence the division by 2 * numSamples. Callers
    // only pass non-empty pieces.
    return { largest, static_cast<float> (std::sqrt (sumOfSquares / (2.0 * numSamples))) };
}

// One transposed-direct-form-II section, as the framework's IIR filter computes it.
struct Section
{
    BiquadCoefficients c;
    float s0 = 0.0f, s1 = 0.0f;

    // The coefficients are used with a0 already normalised to 1; the parentheses fix the
    // evaluation order, which matters for bit-exact output.
    float process (float x)
    {
        const float out = (c.b0 * x) + s0;
        s0 = (c.b1 * x) - (c.a1 * out) + s1;
        s1 = (c.b2 * x) - (c.a2 * out);
        return out;
    }
};

// One state-variable section in trapezoidal form.
struct SvfSection
{
    float ic1 = 0.0f, ic2 = 0.0f;

    // Takes a1, a2, a3 and k from designSweepFilter. Each state is updated as twice the new output
    // minus itself, and the high output is what remains after removing k times band and low.
    void process (float in, float a1, float a2, float a3, float k, float& lowOut, float& highOut)
    {
        const float d = in - ic2;
        const float band = a1 * ic1 + a2 * d;
        const float low = ic2 + a2 * ic1 + a3 * d;
        ic1 = 2.0f * band - ic1;
        ic2 = 2.0f * low - ic2;
        lowOut = low;
        highOut = in - k * band - low;
    }
};

// The signal chain written the plain way: every ramp stepped every sample, one scalar section per
// biquad and channel, one sample at a time through every stage, each channel on its own. The
// processor's faster paths must give exactly these bits.
class ReferenceChain
{
public:
    void prepare (double rate, int maximumBlock, const BlockControls& now)
    {
        // Capacity only ever grows: preparing at 512 and later at 256 leaves pieces of up to 512.
        capacity = std::max (capacity, std::max (1, maximumBlock));
        sampleRate = rate;
        // Ramp lengths are whole samples, rounded down; at 48000 Hz, for example, 0.015 s gives
        // 720 steps.
        const auto steps = [rate] (double seconds) { return static_cast<int> (std::floor (seconds * rate)); };
        // These four only get a new length. reset snaps them to the target they already had, and
        // they are not set from now.
        for (auto* gain : { &lowGain, &midGain, &highGain, &filterPosition })
            gain->reset (gain == &lowGain ? steps (0.015) : gain == &midGain ? steps (0.008) : gain == &highGain ? steps (0.005) : steps (0.020));
        const auto targets = makeTargets (now);
        const auto place = [] (Ramp& ramp, int length, float value) { ramp.reset (length); ramp.setCurrentAndTargetValue (value); };
        for (int b = 0; b < 3; ++b)
        {
            place (open[b], steps (0.018), targets.open[b]);
            place (overlap[b], steps (0.030), targets.overlap[b]);
            place (attenuation[b], steps (0.030), targets.attenuation[b]);
        }
        place (eqPower, steps (0.038), targets.eqPower);
        place (lowMidSplit, steps (0.030), targets.lowMidSplit);
        place (midHighSplit, steps (0.030), targets.midHighSplit);
        place (overlapSlope, steps (0.030), targets.overlapSlope);
        place (filterOn, steps (0.020), targets.filterOn);
        place (filterPower, steps (0.025), targets.filterPower);
        place (lowCurve, steps (0.020), targets.lowCurve);
        place (highCurve, steps (0.020), targets.highCurve);
        place (resonance, steps (0.015), targets.resonance);
        place (outputGain, steps (0.030), targets.outputGain);

        // The crossover states are cleared on every prepare, even when the coefficients are kept.
        for (auto& channel : eq)
            for (auto& section : channel)
                section.s0 = section.s1 = 0.0f;
        // The blend starts fully dry only if all three gain targets carried over are within 0.01
        // of zero.
        const auto neutral = [] (const Ramp& gain) { return std::abs (gain.getTargetValue()) <= 0.01f; };
        flatBlend.reset (steps (0.002));
        flatBlend.setCurrentAndTargetValue (neutral (lowGain) && neutral (midGain) && neutral (highGain) ? 1.0f : 0.0f);

        // The fixed design at prepare: clamped splits, Q 0.707, only when splits or rate changed.
        const float f1 = std::clamp (finiteOr (now.values[Param::lowMidSplit], 300.0f), 70.0f, 2000.0f);
        const float midHigh = finiteOr (now.values[Param::midHighSplit], 3000.0f);
        // Keeps the second split at least 50 Hz above the first and at most 12000 Hz. A mid-high
        // value of 320 with f1 at 300, for example, gives 350.
        const float f2 = midHigh < f1 + 50.0f ? f1 + 50.0f : std::min (midHigh, 12000.0f);
        // preparedF1 starts as NaN, and NaN compares unequal to everything, so the first prepare
        // always designs.
        if (f1 != preparedF1 || f2 != preparedF2 || rate != preparedRate)
        {
            preparedF1 = f1;
            preparedF2 = f2;
            preparedRate = rate;
            assignCrossovers ({ f1, f2, 0.707f, 0.707f });
        }

        for (auto& channel : svf)
            for (auto& section : channel)
                section = {};

        const auto r = static_cast<float> (rate);
        // alpha weights each sample in the mean squares, with a 0.12 s time constant; beta is the
        // peak decay per sample, with a 0.25 s time constant.
        alpha = 1.0f - std::exp (-1.0f / (0.12f * r));
        beta = std::exp (-1.0f / (0.25f * r));
        autoGainRamp.reset (steps (0.070));
        resetAutoGain();

        // Scales a 16-sample interval at 44100 Hz to the current rate. At 48000 Hz that is 17.41,
        // rounded to 17; the result is kept between 4 and 64.
        const double interval = std::nearbyint (rate * 16.0 / 44100.0);
        controlInterval = std::clamp (static_cast<int> (interval), 4, 64);
    }

    ReferenceMeters process (juce::AudioBuffer<float>& buffer, const BlockControls& controls)
    {
        juce::ScopedNoDenormals noDenormals;
        // The levels are the last piece's; clipping counts over all pieces.
        ReferenceMeters meters;
        int overs = 0;
        // Cuts the buffer into pieces of at most capacity samples: 1200 samples at capacity 512
        // run as 512, 512 and 176. Targets are set again for each piece.
        for (int start = 0; start < buffer.getNumSamples(); start += capacity)
        {
            meters = processSegment (buffer, start, std::min (capacity, buffer.getNumSamples() - start), controls, start == 0);
            overs += meters.overs;
        }
        meters.overs = overs;
        meters.clipped = overs > 0;
        return meters;
    }

private:
    struct Targets
    {
        float gain[3], open[3], overlap[3], attenuation[3];
        float eqPower, lowMidSplit, midHighSplit, overlapSlope;
        float filterPosition, filterOn, filterPower, lowCurve, highCurve, resonance, outputGain;
    };

    // Turns the block's controls into ramp targets. Bipolar values are clamped to [-1, 1],
    // switches count as on above 0.5, and a band is open when its kill is off. Non-finite
    // overlaps, attenuations and splits fall back to defaults, and resonance is clamped to [0.1,
    // 2.82].
    static Targets makeTargets (const BlockControls& c)
    {
        const auto& v = c.values;
        const auto bipolar = [&v] (Param p) { return std::clamp (finiteOr (v[p], 0.0f), -1.0f, 1.0f); };
        const auto on = [&v] (Param p) { return v[p] > 0.5f ? 1.0f : 0.0f; };
        Targets t {};
        const Param gains[] = { Param::lowGain, Param::midGain, Param::highGain };
        const Param kills[] = { Param::killLow, Param::killMid, Param::killHigh };
        for (size_t b = 0; b < 3; ++b)
        {
            t.gain[b] = bipolar (gains[b]);
            t.open[b] = 1.0f - on (kills[b]);
            t.overlap[b] = finiteOr (c.settings.overlap[b], EqSettings::kDefaultOverlap);
            t.attenuation[b] = finiteOr (c.settings.attenuation[b], EqSettings::kDefaultAttenuation);
        }
        t.eqPower = on (Param::eqPower);
        t.lowMidSplit = finiteOr (v[Param::lowMidSplit], 300.0f);
        t.midHighSplit = finiteOr (v[Param::midHighSplit], 3000.0f);
        t.overlapSlope = static_cast<float> (c.settings.overlapSlope);
        t.filterPosition = bipolar (Param::filter);
        t.filterOn = on (Param::filterOn);
        t.filterPower = on (Param::filterPower);
        t.lowCurve = bipolar (Param::lowCurve);
        t.highCurve = bipolar (Param::highCurve);
        t.resonance = std::clamp (finiteOr (v[Param::resonance], 0.707f), 0.1f, 2.82f);
        t.outputGain = outputGainToLinear (v[Param::outputGain]);
        return t;
    }

    // The 23 ramps stepped once per sample in this order; flatBlend and autoGainRamp are stepped
    // separately.
    std::array<Ramp*, 23> allRamps()
    {
        return { &lowGain, &midGain, &highGain, &open[0], &open[1], &open[2], &eqPower, &lowMidSplit, &midHighSplit,
                 &overlap[0], &overlap[1], &overlap[2], &overlapSlope, &attenuation[0], &attenuation[1], &attenuation[2],
                 &filterPosition, &filterOn, &filterPower, &lowCurve, &highCurve, &resonance, &outputGain };
    }

    ReferenceMeters processSegment (juce::AudioBuffer<float>& buffer, int start, int numSamples, const BlockControls& c, bool first)
    {
        float* channels[2] = { buffer.getWritePointer (0, start), buffer.getWritePointer (1, start) };
        // Non-finite input is zeroed before the copy, so the input meters and the auto gain see
        // zeros in its place.
        for (auto* samples : channels)
            for (int n = 0; n < numSamples; ++n)
                if (! isFinite (samples[n]))
                    samples[n] = 0.0f;
        if (first && c.clearSweepFilter)
            for (auto& channel : svf)
                for (auto& section : channel)
                    section = {};

        std::vector<float> input[2] = { { channels[0], channels[0] + numSamples }, { channels[1], channels[1] + numSamples } };

        const auto t = makeTargets (c);
        Ramp* gainRamps[] = { &lowGain, &midGain, &highGain };
        for (size_t b = 0; b < 3; ++b)
        {
            gainRamps[b]->setTargetValue (t.gain[b]);
            open[b].setTargetValue (t.open[b]);
            overlap[b].setTargetValue (t.overlap[b]);
            attenuation[b].setTargetValue (t.attenuation[b]);
        }
        eqPower.setTargetValue (t.eqPower);
        lowMidSplit.setTargetValue (t.lowMidSplit);
        midHighSplit.setTargetValue (t.midHighSplit);
        overlapSlope.setTargetValue (t.overlapSlope);
        filterPosition.setTargetValue (t.filterPosition);
        filterOn.setTargetValue (t.filterOn);
        filterPower.setTargetValue (t.filterPower);
        lowCurve.setTargetValue (t.lowCurve);
        highCurve.setTargetValue (t.highCurve);
        resonance.setTargetValue (t.resonance);
        outputGain.setTargetValue (t.outputGain);
        // The cut curve falls back to 2 when non-finite and is clamped to [1, 5].
        tables.setCutCurve (std::clamp (finiteOr (c.values[Param::cutCurve], 2.0f), 1.0f, 5.0f));

        const bool eqSwitchOn = c.values[Param::eqPower] > 0.5f;
        const auto rate = static_cast<float> (sampleRate);
        std::vector<float> gains (static_cast<size_t> (numSamples));
        for (int n = 0; n < numSamples; ++n)
        {
            for (auto* ramp : allRamps())
                ramp->getNextValue();
            // The output gain is saved per sample and applied later, after the auto gain.
            gains[static_cast<size_t> (n)] = outputGain.getCurrentValue();

            // The EQ keeps running while the power ramp fades out after the switch goes off, and
            // only stops once the ramp reaches near zero.
            const bool eqActive = eqSwitchOn || eqPower.getCurrentValue() > 1.0e-9f;
            // Coefficients are redesigned only on every controlInterval-th sample, counted from
            // the start of the piece, using that sample's ramp values. Between designs, and while
            // a stage is off, the previous coefficients stay in place.
            if (n % controlInterval == 0)
            {
                if (filterPower.getCurrentValue() > 1.0e-6f)
                    designSweepFilter (rate);
                if (eqActive)
                    assignCrossovers (designCrossovers ({ lowMidSplit.getCurrentValue(), midHighSplit.getCurrentValue(),
                                                          overlap[0].getCurrentValue(), overlap[1].getCurrentValue(),
                                                          overlap[2].getCurrentValue(), overlapSlope.getCurrentValue() },
                                                        rate));
            }

            float bandGain[3] {};
            if (eqActive)
            {
                bool flat = true;
                for (size_t b = 0; b < 3; ++b)
                {
                    // The EQ counts as flat only when every gain is within 0.01 of zero and every
                    // band is more than 0.99 open. The blend then glides toward the dry signal.
                    flat = flat && std::abs (gainRamps[b]->getCurrentValue()) <= 0.01f && open[b].getCurrentValue() > 0.99f;
                    bandGain[b] = tables.linearGain (gainRamps[b]->getCurrentValue(), attenuation[b].getCurrentValue());
                }
                flatBlend.setTargetValue (flat ? 1.0f : 0.0f);
            }
            else
            {
                flatBlend.setTargetValue (0.0f);
            }
            // The blend is stepped on every sample, whether or not the EQ is active.
            const float blend = flatBlend.getNextValue();

            const float f = filterPosition.getCurrentValue();
            const float power = filterPower.getCurrentValue();
            for (size_t ch = 0; ch < 2; ++ch)
            {
                float y = channels[ch][n];
                if (eqActive)
                {
                    auto& s = eq[ch];
                    // Low runs through the two LP1 sections, and high through the two HP2
                    // sections. Mid interleaves them as HP1 A, LP2 A, HP1 B, LP2 B. Each section
                    // is used once per sample per channel.
                    const float low = s[1].process (s[0].process (y));
                    const float mid = s[5].process (s[3].process (s[4].process (s[2].process (y))));
                    const float high = s[7].process (s[6].process (y));
                    const float bands = low * open[0].getCurrentValue() * bandGain[0] + mid * open[1].getCurrentValue() * bandGain[1]
                                        + high * open[2].getCurrentValue() * bandGain[2];
                    const float eqOut = blend * y + (1.0f - blend) * bands;
                    // The power ramp crossfades between the dry signal and the EQ output.
                    y = y + eqPower.getCurrentValue() * (eqOut - y);
                }
                if (power > 1.0e-6f)
                {
                    float low1, high1, low2, high2, unused;
                    // The first section splits the signal. The second low-passes its low output
                    // and the third high-passes its high output, making a two-stage slope either
                    // way. A negative filter position picks the low side.
                    svf[ch][0].process (y, a1, a2, a3, k, low1, high1);
                    svf[ch][1].process (low1, a1, a2, a3, k, low2, unused);
                    svf[ch][2].process (high1, a1, a2, a3, k, unused, high2);
                    const float filtered = f < 0.0f ? low2 : high2;
                    y = y + power * sweepFilterWet (f, filterOn.getCurrentValue()) * (filtered - y);
                }
                channels[ch][n] = y;
            }
        }

        // The auto gain compares the zeroed input copy with the processed signal, before the
        // output gain and clipping.
        autoGain (c.autoGainMode, input, channels, numSamples);

        ReferenceMeters m;
        const float* copies[2] = { input[0].data(), input[1].data() };
        m.input = plainLevels (copies, numSamples);
        for (auto* samples : channels)
        {
            float peak = 0.0f;
            for (int n = 0; n < numSamples; ++n)
            {
                const float y = samples[n] * gains[static_cast<size_t> (n)];
                const float magnitude = std::fabs (y);
                // A NaN magnitude is not above 1 and not above the peak, so it neither counts as
                // an over nor raises the overshoot.
                m.overs += magnitude > 1.0f ? 1 : 0;
                peak = magnitude > peak ? magnitude : peak;
                const float upper = y < 1.0f ? y : 1.0f; // a NaN product clips to full scale
                // Mode 0 hard-clips to [-1, 1], so 1.3 becomes 1.0. Mode 1 uses softClip, and any
                // other mode leaves the sample as it is.
                samples[n] = c.clipMode == 0 ? (upper > -1.0f ? upper : -1.0f) : c.clipMode == 1 ? softClip (y) : y;
            }
            m.overshoot = std::max (m.overshoot, peak);
        }
        m.clipped = m.overs > 0;
        // Any non-finite result left after clipping is zeroed before the output is measured.
        for (auto* samples : channels)
            for (int n = 0; n < numSamples; ++n)
                if (! isFinite (samples[n]))
                    samples[n] = 0.0f;
        m.output = plainLevels (channels, numSamples);

        // Resets whichever state group went non-finite, so the next piece starts from zeros.
        recoverFromNonFiniteState();
        return m;
    }

    void designSweepFilter (float rate)
    {
        constexpr float pi = 3.14159265358979323846f;
        // g prewarps the cutoff for the trapezoidal form.
        const float fc = sweepFilterCutoff (filterPosition.getCurrentValue(), lowCurve.getCurrentValue(), highCurve.getCurrentValue(), rate);
        const float g = std::tan (pi * fc / rate);
        const float r = resonance.getCurrentValue();
        // k is the inverse of the resonance, with resonance capped at 2.82: 0.707 gives about
        // 1.414. Below 0.1, k is fixed at 10.
        k = r < 0.1f ? 10.0f : 1.0f / std::min (r, 2.82f);
        a1 = 1.0f / (1.0f + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }

    // Sections per channel: LP1 A, B; HP1 A, B; LP2 A, B; HP2 A, B.
    void assignCrossovers (const CrossoverDesign& d)
    {
        const auto rate = static_cast<float> (sampleRate);
        const BiquadCoefficients designs[] = { lowPassBiquad (d.lowMid, d.qB, rate),   lowPassBiquad (d.lowMid, d.qA, rate),
                                               highPassBiquad (d.lowMid, d.qB, rate),  highPassBiquad (d.lowMid, d.qA, rate),
                                               lowPassBiquad (d.midHigh, d.qB, rate),  lowPassBiquad (d.midHigh, d.qA, rate),
                                               highPassBiquad (d.midHigh, d.qB, rate), highPassBiquad (d.midHigh, d.qA, rate) };
        for (auto& channel : eq)
            for (size_t s = 0; s < 8; ++s)
                channel[s].c = designs[s];
    }

    void autoGain (int mode, const std::vector<float>* input, float* const* output, int numSamples)
    {
        // Only modes 1 to 4 apply a gain; any other mode resets the state and leaves the signal
        // unchanged.
        if (mode < 1 || mode > 4)
        {
            resetAutoGain();
            return;
        }
        // A change of mode starts the levels and the gain from scratch.
        if (mode != previousMode)
        {
            resetAutoGain();
            previousMode = mode;
        }
        // Modes 1 and 3 follow the mean square and modes 2 and 4 follow the peak. Modes 1 and 2
        // allow up to 4x gain, 3 and 4 at most 1x.
        const bool rms = mode == 1 || mode == 3;
        const float maxGain = mode <= 2 ? 4.0f : 1.0f;
        for (size_t n = 0; n < static_cast<size_t> (numSamples); ++n)
        {
            const float in0 = input[0][n], in1 = input[1][n], out0 = output[0][n], out1 = output[1][n];
            float inputLevel, outputLevel;
            if (rms)
            {
                inputMeanSquare = inputMeanSquare * (1.0f - alpha) + (in0 * in0 + in1 * in1) / 2.0f * alpha;
                outputMeanSquare = outputMeanSquare * (1.0f - alpha) + (out0 * out0 + out1 * out1) / 2.0f * alpha;
                inputLevel = std::sqrt (inputMeanSquare + 1.0e-12f);
                outputLevel = std::sqrt (outputMeanSquare + 1.0e-12f);
            }
            else
            {
                const float inPeak = std::max (std::abs (in0), std::abs (in1));
                const float outPeak = std::max (std::abs (out0), std::abs (out1));
                // Each peak follower jumps up at once and otherwise decays by beta per sample.
                inputPeak = inPeak > inputPeak ? inPeak : inputPeak * beta;
                outputPeak = outPeak > outputPeak ? outPeak : outputPeak * beta;
                inputLevel = inputPeak;
                outputLevel = outputPeak;
            }
            float target = 1.0f;
            // The target is input level over output level, kept within [0.25, maxGain]. An input
            // of 0.5 against an output of 0.25, for example, gives 2 in mode 1 but 1 in mode 3.
            // When both are silent, the target stays at 1.
            if (inputLevel > 1.0e-10f || outputLevel > 1.0e-10f)
                target = std::clamp (inputLevel / (outputLevel + 1.0e-8f), 0.25f, maxGain);
            autoGainRamp.setTargetValue (target);
            // The gain glides toward each sample's target over a 70 ms ramp.
            const float g = autoGainRamp.getNextValue();
            output[0][n] = out0 * g;
            output[1][n] = out1 * g;
        }
    }

    void resetAutoGain()
    {
        inputMeanSquare = outputMeanSquare = inputPeak = outputPeak = 0.0f;
        autoGainRamp.setCurrentAndTargetValue (1.0f);
        // Setting -1 makes the next active mode count as a change.
        previousMode = -1;
    }

    void recoverFromNonFiniteState()
    {
        const auto finiteSections = [] (const auto& channels, auto finite) {
            for (const auto& channel : channels)
                for (const auto& section : channel)
                    if (! finite (section))
                        return false;
            return true;
        };
        // Each group is reset as a whole when any one of its values is not finite.
        if (! finiteSections (eq, [] (const Section& s) { return isFinite (s.s0) && isFinite (s.s1); }))
            for (auto& channel : eq)
                for (auto& section : channel)
                    section.s0 = section.s1 = 0.0f;
        if (! finiteSections (svf, [] (const SvfSection& s) { return isFinite (s.ic1) && isFinite (s.ic2); }))
            for (auto& channel : svf)
                for (auto& section : channel)
                    section = {};
        if (! (isFinite (inputMeanSquare) && isFinite (outputMeanSquare) && isFinite (inputPeak) && isFinite (outputPeak)
               && isFinite (autoGainRamp.getCurrentValue())))
            resetAutoGain();
    }

    double sampleRate = 44100.0;
    // The piece length; prepare only raises it.
    int capacity = 512;
    int controlInterval = 16;

    Ramp lowGain, midGain, highGain, open[3], eqPower, lowMidSplit, midHighSplit, overlap[3], overlapSlope, attenuation[3];
    Ramp filterPosition, filterOn, filterPower, lowCurve, highCurve, resonance, outputGain;

    BandGainTables tables;
    Ramp flatBlend;
    std::array<std::array<Section, 8>, 2> eq;
    // NaN, so the first prepare always computes a crossover design.
    float preparedF1 = std::nanf (""), preparedF2 = std::nanf ("");
    double preparedRate = 0.0;

    std::array<std::array<SvfSection, 3>, 2> svf;
    float a1 = 0.0f, a2 = 0.0f, a3 = 0.0f, k = 0.707f;

    float alpha = 0.0f, beta = 0.0f;
    float inputMeanSquare = 0.0f, outputMeanSquare = 0.0f, inputPeak = 0.0f, outputPeak = 0.0f;
    int previousMode = -1;
    Ramp autoGainRamp { 1.0f };
};

// Everything moving at once: every parameter and EQ setting on its own sweep or period, now and
// then outside its range, lanes playing and recording, blocks of every size including empty and
// oversized ones, non-finite and overflowing input, a change of sample rate.
class MovingSession
{
public:
    explicit MovingSession (VantrelAudioProcessor& p) : processor (p), refs (p.parameterState)
    {
        processor.setPlayHead (&head);
        // Fills lanes 0 to 4 with continuous curves and state lanes 0, 1, 2 and 5 with on/off
        // runs. Lane 4 rises from 0.3 toward 2.3 and ends up as the resonance.
        auto lanes = MotionRecSnapshot::withDefaults (384, 16.0);
        for (size_t i = 0; i < 384; ++i)
        {
            const auto t = static_cast<float> (i) / 384.0f;
            lanes.values[0][i] = std::sin (18.85f * t);
            lanes.values[1][i] = 0.8f * std::cos (12.57f * t);
            lanes.values[2][i] = 0.9f * std::sin (31.4f * t);
            lanes.values[3][i] = std::sin (6.28f * t);
            lanes.values[4][i] = 0.3f + 2.0f * t;
            // Lane 0, for example, is on for i = 37 to 73, then for each later 37-wide run whose
            // index is 1 mod 4.
            lanes.states[0][i] = (i / 37) % 4 == 1 ? 1.0f : 0.0f;
            lanes.states[1][i] = (i / 53) % 5 == 2 ? 1.0f : 0.0f;
            lanes.states[2][i] = (i / 29) % 3 == 0 ? 1.0f : 0.0f;
            lanes.states[5][i] = (i / 61) % 4 == 3 ? 0.0f : 1.0f;
        }
        processor.applyMotionRecSnapshot (lanes);
    }

    // Moves every control for the block that starts at `frame`.
    void moveControls (int block, int frame)
    {
        // Time is counted at 48000 Hz from the frame index, even after the rate changes.
        const double seconds = frame / 48000.0;
        const auto wave = [seconds] (double hz, double phase) { return static_cast<float> (std::sin (2.0 * juce::MathConstants<double>::pi * hz * seconds + phase)); };
        const auto unit = [&wave] (double hz, double phase) { return 0.5f + 0.5f * wave (hz, phase); };
        // Returns 1 for length blocks out of every count * length. period(90, 5, 1), for example,
        // is on for blocks 90 to 179, 540 to 629, and so on.
        const auto period = [block] (int length, int count, int on) { return (block / length) % count == on ? 1.0f : 0.0f; };

        setParameter (processor, "lowGain", wave (0.31, 0.0));
        setParameter (processor, "midGain", wave (0.23, 1.0));
        setParameter (processor, "highGain", wave (0.41, 2.0));
        setParameter (processor, "killLow", period (90, 5, 1));
        setParameter (processor, "killMid", period (70, 6, 2));
        setParameter (processor, "killHigh", period (110, 4, 3));
        setParameter (processor, "filterOn", 1.0f - period (130, 5, 4));
        setParameter (processor, "eqPower", 1.0f - period (170, 6, 5));
        setParameter (processor, "filterPower", 1.0f - period (190, 7, 6));
        setParameter (processor, "lowCurve", wave (0.17, 0.0));
        setParameter (processor, "highCurve", wave (0.13, 0.5));
        setParameter (processor, "lowMidSplit", 70.0f + 1930.0f * unit (0.07, 0.0));
        setParameter (processor, "midHighSplit", 800.0f + 11200.0f * unit (0.11, 1.3));
        setParameter (processor, "filter", wave (0.29, 0.2));
        setParameter (processor, "cutCurve", 1.0f + 4.0f * unit (0.05, 0.0));
        setParameter (processor, "cutoff", 20.0f + 19980.0f * unit (0.5, 0.0));
        setParameter (processor, "resonance", 0.1f + 2.72f * unit (0.37, 0.0));
        setParameter (processor, "outputGain", wave (0.19, 0.7));
        setParameter (processor, "outputClipMode", static_cast<float> ((block / 150) % 3));
        setParameter (processor, "autoGainMode", static_cast<float> ((block / 230) % 5));

        // The settings are written directly now and then, past the setters' clamps.
        auto& s = processor.eqSettings;
        s.lowOverlap.store (-20.0f + 140.0f * unit (0.09, 0.0));
        s.midOverlap.store (100.0f * unit (0.14, 1.0));
        s.highOverlap.store (100.0f * unit (0.21, 2.0));
        // Every 41st block, at offset 7, stores 30; otherwise the slope steps through 2 to 26,
        // moving on every 60 blocks.
        s.overlapSlope.store (block % 41 == 7 ? 30 : 2 + (block / 60) % 25);
        s.lowAttenuation.store (70.0f * unit (0.12, 0.0));
        s.midAttenuation.store (6.0f + 54.0f * unit (0.16, 1.0));
        // Every 53rd block stores a NaN attenuation, which the chain must replace with the
        // default.
        s.highAttenuation.store (block % 53 == 3 ? std::numeric_limits<float>::quiet_NaN() : 6.0f + 54.0f * unit (0.18, 2.0));

        // The lanes are off for one 400-block span in every four; allowsOversizedBlocks reads this
        // flag.
        automationOn = (block / 400) % 4 != 3;
        processor.setAutomationGlobalPower (automationOn);
        processor.setAutomationLaneSwitches (0, true, true, (block / 250) % 3 == 1);
        processor.setAutomationLaneSwitches (1, true, (block / 180) % 2 == 0, (block / 200) % 3 == 0);
        processor.setAutomationLaneSwitches (2, (block / 320) % 3 != 2, true, false);
        processor.setAutomationLaneSwitches (3, true, true, (block / 270) % 4 == 2);
        // A touch on lane 3 starts at block 5 and ends at block 40 of every 97.
        if (block % 97 == 5)
            processor.beginAutomationTouch (3);
        if (block % 97 == 40)
            processor.endAutomationTouch (3);
    }

    // Lanes play one value per block: a block cut into pieces would play one per piece, so long
    // blocks come only while the lanes are off.
    bool allowsOversizedBlocks() const { return ! automationOn; }

    // The parameters and settings as they stand, as prepareToPlay reads them.
    BlockControls currentControls() const
    {
        BlockControls c;
        c.values = refs.load();
        c.settings = processor.eqSettings.load();
        // Both modes are rounded to the nearest integer from their parameter values.
        c.clipMode = static_cast<int> (std::lround (c.values[Param::outputClipMode]));
        c.autoGainMode = static_cast<int> (std::lround (c.values[Param::autoGainMode]));
        return c;
    }

    // The values the chain used in the block just processed: the lanes' played values in place of
    // the automated parameters.
    BlockControls usedControls (bool clearSweepFilter) const
    {
        // Must be called after processBlock, since the played values belong to the block just
        // processed. Lanes 0 to 4 replace the gains, the filter and the resonance; states 0, 1, 2
        // and 5 replace the kills and filterOn.
        auto c = currentControls();
        const std::pair<Param, int> automated[] = { { Param::lowGain, 0 }, { Param::midGain, 1 }, { Param::highGain, 2 },
                                                    { Param::filter, 3 }, { Param::resonance, 4 } };
        for (const auto& [param, channel] : automated)
            c.values[param] = processor.getAutomationPlayedValue (channel);
        const std::pair<Param, int> switched[] = { { Param::killLow, 0 }, { Param::killMid, 1 }, { Param::killHigh, 2 }, { Param::filterOn, 5 } };
        for (const auto& [param, channel] : switched)
            c.values[param] = processor.getAutomationPlayedState (channel) ? 1.0f : 0.0f;
        c.clearSweepFilter = clearSweepFilter;
        return c;
    }

    // Moves the play head at 123 BPM: 48000 samples at 48000 Hz advance it by 2.05 beats.
    void advance (int numSamples, double rate) { head.ppq += numSamples * 123.0 / (60.0 * rate); }

private:
    // Always playing at 123 BPM, with a loop from 0 to 8.
    struct PlayHead : juce::AudioPlayHead
    {
        double ppq = 0.0;
        juce::Optional<PositionInfo> getPosition() const override
        {
            PositionInfo info;
            info.setPpqPosition (ppq);
            info.setBpm (123.0);
            info.setLoopPoints (LoopPoints { 0.0, 8.0 });
            info.setIsPlaying (true);
            return info;
        }
    };

    VantrelAudioProcessor& processor;
    ParameterRefs refs;
    PlayHead head;
    bool automationOn = false;
};

// The left channel is 110 Hz and the right 3300 Hz, both with noise. The input also carries a NaN,
// a negative infinity, ten samples near the float maximum and 1000 samples scaled below the
// smallest normal float. The noise draws from the same generator as the block sizes, so the
// sequence depends on call order.
juce::AudioBuffer<float> sessionInput (int frame, int numSamples, std::mt19937& rng)
{
    std::uniform_real_distribution<float> noise (-0.4f, 0.4f);
    juce::AudioBuffer<float> buffer (2, numSamples);
    for (int i = 0; i < numSamples; ++i)
    {
        const int k = frame + i;
        const double t = k / 48000.0;
        float left = 0.5f * static_cast<float> (std::sin (2.0 * juce::MathConstants<double>::pi * 110.0 * t)) + noise (rng);
        float right = 0.5f * static_cast<float> (std::sin (2.0 * juce::MathConstants<double>::pi * 3300.0 * t)) + noise (rng);
        if (k == 100003)
            left = std::numeric_limits<float>::quiet_NaN();
        if (k == 200017)
            right = -std::numeric_limits<float>::infinity();
        if (k >= 250000 && k < 250010)
            left = right = 3.0e38f;
        if (k >= 400000 && k < 401000)
        {
            left *= 1.0e-39f;
            right *= 1.0e-39f;
        }
        buffer.setSample (0, i, left);
        buffer.setSample (1, i, right);
    }
    return buffer;
}

bool sameBits (float a, float b)
{
    // Compares the stored bits: identical NaNs match, and +0 differs from -0, which is stricter
    // than ==.
    return std::memcmp (&a, &b, sizeof (float)) == 0;
}

TEST (ChainReference, TenSecondsWithEveryControlMovingMatchTheReferenceBitForBit)
{
    VantrelAudioProcessor processor;
    MovingSession session (processor);
    ReferenceChain reference;

    // The processor and the reference are always prepared together with the same rate and block
    // size.
    const auto prepare = [&] (double rate, int maximumBlock) {
        processor.setRateAndBufferSizeDetails (rate, maximumBlock);
        processor.prepareToPlay (rate, maximumBlock);
        reference.prepare (rate, maximumBlock, session.currentControls());
    };
    double rate = 48000.0;
    prepare (rate, 512);

    constexpr int total = 480000;
    // Includes an empty block and blocks larger than the prepared maximum.
    const int sizes[] = { 1, 7, 17, 64, 128, 333, 512, 700, 0, 256, 511, 3, 1200 };
    std::mt19937 rng (7);
    std::uniform_int_distribution<size_t> pick (0, std::size (sizes) - 1);
    juce::MidiBuffer midi;
    std::uint64_t overs = 0;
    bool rateChanged = false;
    for (int frame = 0, block = 0; frame < total; ++block)
    {
        // The rate changes once, after 300000 frames, to 44100 Hz with a 256-sample maximum block.
        if (! rateChanged && frame > 300000)
        {
            rate = 44100.0;
            prepare (rate, 256);
            rateChanged = true;
        }
        session.moveControls (block, frame);
        int numSamples = std::min (sizes[pick (rng)], total - frame);
        // While the lanes play, blocks are capped at 256.
        if (! session.allowsOversizedBlocks())
            numSamples = std::min (numSamples, 256);

        auto buffer = sessionInput (frame, numSamples, rng);
        auto expected = buffer;
        // Read before processBlock and handed to the reference, so both clear the sweep filter for
        // the same block.
        const bool clearPending = processor.isSweepFilterClearPending();
        processor.processBlock (buffer, midi);
        // Empty blocks skip the reference, so the processor must then publish meters equal to the
        // zeroed defaults.
        const auto meters = numSamples > 0 ? reference.process (expected, session.usedControls (clearPending)) : ReferenceMeters {};
        session.advance (numSamples, rate);

        for (int c = 0; c < 2; ++c)
            for (int n = 0; n < numSamples; ++n)
                ASSERT_TRUE (sameBits (buffer.getSample (c, n), expected.getSample (c, n)))
                    << "block " << block << " channel " << c << " sample " << n << ": " << buffer.getSample (c, n)
                    << " instead of " << expected.getSample (c, n);

        auto& published = processor.meters;
        ASSERT_TRUE (sameBits (published.inputPeak.load(), meters.input.peak)) << "block " << block;
        ASSERT_TRUE (sameBits (published.inputRms.load(), meters.input.rms)) << "block " << block;
        ASSERT_TRUE (sameBits (published.outputPeak.load(), meters.output.peak)) << "block " << block;
        ASSERT_TRUE (sameBits (published.outputRms.load(), meters.output.rms)) << "block " << block;
        ASSERT_TRUE (sameBits (published.outputOvershootPeak.load(), meters.overshoot)) << "block " << block;
        // exchange clears the flag, so each block's clip state is checked on its own.
        ASSERT_EQ (published.outputClipped.exchange (false), meters.clipped) << "block " << block;
        overs += static_cast<std::uint64_t> (meters.overs);
        // The processor's count is cumulative, so it is compared with the running total of overs.
        ASSERT_EQ (processor.clippedSampleCount.load(), overs) << "block " << block;
        frame += numSamples;
    }
}
} // namespace
