// The ending signals through sigaction(), noted by a handler that only
// sets a flag and writes a byte into a pipe of its own (the self-pipe an
// event loop watches).

#include "platform/signals.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <iterator>
#include <unistd.h>

namespace kv::platform {

namespace {

// SIGPIPE last: only a run that writes to a reader that may go away ends by it.
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};
constexpr int kWithoutBrokenPipe = 3;
int g_handled = kWithoutBrokenPipe;

volatile std::sig_atomic_t g_noted = 0;
int g_notifier[2] = {-1, -1};

// Only what is safe inside a signal handler: a flag and a byte in a pipe.
void note(int signal)
{
    const int savedErrno = errno;
    if (g_noted == 0)
        g_noted = signal;
    if (g_notifier[1] >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t ignored = ::write(g_notifier[1], &byte, 1);
    }
    errno = savedErrno;
}

sigset_t endingSet()
{
    sigset_t set;
    sigemptyset(&set);
    for (int i = 0; i < g_handled; ++i)
        sigaddset(&set, kEndingSignals[i]);
    return set;
}

} // namespace

void installEndingSignals(InterruptedCalls calls, BrokenPipe brokenPipe)
{
    g_handled = brokenPipe == BrokenPipe::Ends ? static_cast<int>(std::size(kEndingSignals)) : kWithoutBrokenPipe;
    if (g_notifier[0] < 0 && ::pipe2(g_notifier, O_CLOEXEC | O_NONBLOCK) != 0)
        g_notifier[0] = g_notifier[1] = -1;
    struct sigaction action {};
    action.sa_handler = note;
    sigemptyset(&action.sa_mask);
    action.sa_flags = calls == InterruptedCalls::Restart ? SA_RESTART : 0;
    for (int i = 0; i < g_handled; ++i)
        ::sigaction(kEndingSignals[i], &action, nullptr);
}

int endingSignal()
{
    return g_noted;
}

int endingSignalNotifier()
{
    return g_notifier[0];
}

void drainEndingSignalNotifier()
{
    if (g_notifier[0] < 0)
        return;
    char bytes[64];
    while (::read(g_notifier[0], bytes, sizeof bytes) > 0) {
    }
}

void holdBackEndingSignals()
{
    const sigset_t set = endingSet();
    ::sigprocmask(SIG_BLOCK, &set, nullptr);
}

void letEndingSignalsThrough()
{
    const sigset_t set = endingSet();
    ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

void endBySignal(int signal)
{
    std::signal(signal, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(signal);
    std::_Exit(128 + signal);
}

void letWritesPastTheSizeLimitFail()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace kv::platform
