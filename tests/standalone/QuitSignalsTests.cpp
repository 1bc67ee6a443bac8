/*
 * Checks QuitSignals. While an instance exists, each of SIGTERM, SIGHUP and SIGINT calls its
 * callback once on the JUCE message thread. After the instance is destroyed, every signal in
 * kSignals has its earlier handler back.
 */
#include "standalone/QuitSignals.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

namespace
{
using vantrel::QuitSignals;

// Passing null as the new action only reads the installed handler and leaves it unchanged.
void (*currentHandler (int signalNumber)) (int)
{
    struct sigaction action {};
    sigaction (signalNumber, nullptr, &action);
    return action.sa_handler;
}

TEST (QuitSignals, EachEndingSignalArrivesOnTheMessageThreadAndTheOldHandlersComeBack)
{
    void (*before[std::size (QuitSignals::kSignals)]) (int) {};
    for (size_t i = 0; i < std::size (QuitSignals::kSignals); ++i)
        before[i] = currentHandler (QuitSignals::kSignals[i]);

    {
        int calls = 0;
        bool onMessageThread = true;
        QuitSignals signals ([&] {
            ++calls;
            onMessageThread = onMessageThread && juce::MessageManager::getInstance()->isThisTheMessageThread();
        });
        for (const int signalNumber : { SIGTERM, SIGHUP, SIGINT })
        {
            // Taking expected from the current count makes each raise prove exactly one more call.
            const int expected = calls + 1;
            ASSERT_EQ (raise (signalNumber), 0);
            // The callback reaches the message thread only while messages are pumped, so the wait
            // drives the loop until the count moves.
            EXPECT_TRUE (vantrel::test::pumpMessagesUntil ([&] { return calls == expected; })) << strsignal (signalNumber);
        }
        EXPECT_TRUE (onMessageThread);
    }

    for (size_t i = 0; i < std::size (QuitSignals::kSignals); ++i)
        EXPECT_EQ (currentHandler (QuitSignals::kSignals[i]), before[i]) << strsignal (QuitSignals::kSignals[i]);
}
} // namespace
