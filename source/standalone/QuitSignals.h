#pragma once

#include <csignal>
#include <iterator>
#include <functional>

namespace vantrel
{
// Turns the signals that end a desktop program (SIGINT from a terminal, SIGTERM when the session
// logs out, SIGHUP when its terminal closes) into one call on the message thread, where the
// application can save its state and quit in order. The handler itself only writes a byte into a
// pipe that the message loop watches. One instance at a time; the previous handlers come back
// when it is destroyed.
class QuitSignals
{
public:
    explicit QuitSignals (std::function<void()> onQuitSignal);
    ~QuitSignals();

    QuitSignals (const QuitSignals&) = delete;
    QuitSignals& operator= (const QuitSignals&) = delete;

    static constexpr int kSignals[] = { SIGINT, SIGTERM, SIGHUP };

private:
    std::function<void()> callback;
    int pipeEnds[2] = { -1, -1 };
    struct sigaction previous[std::size (kSignals)] {};
};
} // namespace vantrel
