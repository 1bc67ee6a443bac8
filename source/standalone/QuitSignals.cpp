/*
 * Routes the signals in kSignals to the message thread. The handler only writes the signal number
 * as one byte into a non-blocking pipe. The message loop watches the read end, drains it and runs
 * the stored callback. The destructor restores the saved handlers before it closes the pipe.
 */
#include "standalone/QuitSignals.h"

#include <juce_events/juce_events.h>

#include <fcntl.h>
#include <unistd.h>

namespace vantrel
{
namespace
{
// Written by the constructor and destructor on the message thread, read by the signal handler.
volatile std::sig_atomic_t writeEnd = -1;

void onSignal (int signalNumber)
{
    const auto byte = static_cast<char> (signalNumber);
    // When the pipe is full this write fails at once instead of blocking, and nothing is lost
    // because a byte is already waiting to be read.
    [[maybe_unused]] const auto written = ::write (writeEnd, &byte, 1);
}
} // namespace

QuitSignals::QuitSignals (std::function<void()> onQuitSignal) : callback (std::move (onQuitSignal))
{
    jassert (writeEnd < 0);
    if (::pipe2 (pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    writeEnd = pipeEnds[1];
    juce::LinuxEventLoop::registerFdCallback (pipeEnds[0], [this] (int fd) {
        char bytes[16];
        while (::read (fd, bytes, sizeof (bytes)) > 0)
        {
        }
        callback();
    });

    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset (&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < std::size (kSignals); ++i)
        sigaction (kSignals[i], &action, &previous[i]);
}

QuitSignals::~QuitSignals()
{
    if (pipeEnds[0] < 0)
        return;
    for (size_t i = 0; i < std::size (kSignals); ++i)
        sigaction (kSignals[i], &previous[i], nullptr);
    writeEnd = -1;
    juce::LinuxEventLoop::unregisterFdCallback (pipeEnds[0]);
    ::close (pipeEnds[0]);
    ::close (pipeEnds[1]);
}
} // namespace vantrel
