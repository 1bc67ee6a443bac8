/*
 * Maps each MIDI channel and controller to the learn index of one kLearnable parameter, kept in a
 * 16 by 128 table where -1 means unbound. Every read and write takes the spin lock. setMapping
 * first erases the learn index from the whole table, so each index sits in at most one cell and
 * snapshot never finds more bindings than kLearnable has entries.
 */
#include "midi/MidiLearnMap.h"

namespace vantrel
{
int learnIndexOf (const juce::String& parameterId) noexcept
{
    for (size_t i = 0; i < kLearnable.size(); ++i)
        if (parameterId == kLearnable[i])
            return static_cast<int> (i);
    return -1;
}

bool matchesLearnable (const juce::String& parameterId) noexcept
{
    return learnIndexOf (parameterId) >= 0;
}

MidiLearnMap::MidiLearnMap() noexcept
{
    // Without this fill, the zero-initialised table would bind learn index 0 (autoGainMode) to
    // every key.
    for (auto& row : table)
        row.fill (-1);
}

void MidiLearnMap::setMapping (int channel, int controller, const juce::String& parameterId) noexcept
{
    const int index = learnIndexOf (parameterId);
    if (index >= 0)
        setMapping (channel, controller, index);
}

void MidiLearnMap::setMapping (int channel, int controller, int learnIndex) noexcept
{
    // Checked before locking; -1, or any index of 21 or more, leaves the table untouched.
    if (learnIndex < 0 || learnIndex >= static_cast<int> (kLearnable.size()))
        return;
    const juce::SpinLock::ScopedLockType scoped (lock);
    // Scanning all 2048 cells drops the parameter's old key, which keeps a snapshot within its 21
    // slots.
    for (auto& row : table)
        for (auto& entry : row)
            if (entry == learnIndex)
                entry = -1;
    // Channel 20 with controller -5 is stored at channel 15, controller 0, replacing whatever that
    // cell held.
    table[static_cast<size_t> (clampChannel (channel))][static_cast<size_t> (clampController (controller))]
        = static_cast<signed char> (learnIndex);
}

int MidiLearnMap::findMappedLearnIndex (int channel, int controller) const noexcept
{
    // Lookups raise the channel to 0 and lower the controller to 127, as the keys were stored.
    const auto ch = static_cast<size_t> (juce::jlimit (0, 15, channel));
    const auto cc = static_cast<size_t> (std::min (std::max (controller, 0), 127));
    const juce::SpinLock::ScopedLockType scoped (lock);
    return table[ch][cc];
}

juce::String MidiLearnMap::findMappedParameterId (int channel, int controller) const
{
    const int index = findMappedLearnIndex (channel, controller);
    return index >= 0 ? juce::String (kLearnable[static_cast<size_t> (index)]) : juce::String();
}

void MidiLearnMap::clearMappings() noexcept
{
    const juce::SpinLock::ScopedLockType scoped (lock);
    for (auto& row : table)
        row.fill (-1);
}

MidiLearnMap::Snapshot MidiLearnMap::snapshot() const noexcept
{
    Snapshot s;
    const juce::SpinLock::ScopedLockType scoped (lock);
    for (int ch = 0; ch < 16; ++ch)
        for (int cc = 0; cc < 128; ++cc)
            if (const int index = table[static_cast<size_t> (ch)][static_cast<size_t> (cc)]; index >= 0)
                s.entries[static_cast<size_t> (s.size++)] = { ch, cc, index };
    return s;
}
} // namespace vantrel
