/*
 * Turns signals into event loop calls: the handler sets a flag and writes a byte to a pipe, whose
 * notifier then runs onSignal. SignalArrived() reads the flag directly, without waiting for the
 * loop.
 */
#include "SignalEvents.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

int signalPipe[2] = {-1, -1};
volatile std::sig_atomic_t signalArrived = 0;

void writeToPipe(int)
{
    // The flag comes first, so it is set even if the pipe is full and the write fails.
    signalArrived = 1;
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(signalPipe[1], &byte, 1);
    errno = saved;
}

} // namespace

bool WatchSignals(QObject *owner, std::initializer_list<int> signalNumbers,
                  std::function<void()> onSignal)
{
    // The pipe is made once and reused by later calls. Being non-blocking, it can neither stall
    // the handler nor hang the draining loop below.
    if (signalPipe[0] < 0 && ::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    auto *notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, owner);
    QObject::connect(notifier, &QSocketNotifier::activated, owner,
                     [onSignal = std::move(onSignal)] {
                         char buffer[16];
                         while (::read(signalPipe[0], buffer, sizeof buffer) > 0) { }
                         onSignal();
                     });
    struct sigaction action
    {
    };
    action.sa_handler = writeToPipe;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigset_t watched;
    sigemptyset(&watched);
    for (int sig : signalNumbers) {
        ::sigaction(sig, &action, nullptr);
        sigaddset(&watched, sig);
    }
    // A signal that came while blocked is delivered here, to the handler just set.
    ::sigprocmask(SIG_UNBLOCK, &watched, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    return true;
}

bool SignalArrived()
{
    return signalArrived != 0;
}
