#pragma once

#include <juce_events/juce_events.h>

namespace juce
{
// The framework's own step of its Linux message loop: handles one pending message, or returns
// false when none is waiting.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace vantrel::test
{
// Runs the message loop for a while, so that timers, asynchronous calls and deferred callbacks of
// the code under test get their turn.
inline void pumpMessages (int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;
    while (juce::Time::getMillisecondCounter() < end)
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
}

// Runs the message loop as an application does, sleeping until each next event, for at least the
// given time (it returns at the first event after it).
inline void runMessageLoopFor (int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;
    while (juce::Time::getMillisecondCounter() < end)
        juce::dispatchNextMessageOnSystemQueue (false);
}

// Runs the message loop until `done` holds or the time is up; returns `done()`.
template <typename Predicate>
bool pumpMessagesUntil (Predicate done, int timeoutMilliseconds = 5000)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMilliseconds;
    while (! done() && juce::Time::getMillisecondCounter() < end)
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
    return done();
}
} // namespace vantrel::test
