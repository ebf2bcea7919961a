/*
 * Carries signals from the handler to the event loop through a pipe: the handler sets a flag and
 * writes a byte, and a notifier drains the pipe and calls onSignal. While an ExitOnSignal is
 * armed, the handler ends the process instead. The state is shared by the whole process.
 */
#include "SignalEvents.h"

#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

int signalPipe[2] = {-1, -1};
volatile std::sig_atomic_t signalArrived = 0;

// What ExitOnSignal has the handler say, made before the handler may need it.
char exitMessage[1024];
size_t exitMessageSize = 0;
int exitCode = 0;
volatile std::sig_atomic_t exitArmed = 0;

void exitNow()
{
    // write() and _exit() may be called in a signal handler; _exit() skips exit handlers and stdio
    // flushing.
    [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, exitMessage, exitMessageSize);
    ::_exit(exitCode);
}

void writeToPipe(int)
{
    signalArrived = 1;
    if (exitArmed)
        exitNow();
    // write() may change errno, which the interrupted code may be about to read.
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(signalPipe[1], &byte, 1);
    errno = saved;
}

} // namespace

bool WatchSignals(QObject *owner, std::initializer_list<int> signalNumbers,
                  std::function<void()> onSignal)
{
    if (signalPipe[0] < 0 && ::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    auto *notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, owner);
    QObject::connect(notifier, &QSocketNotifier::activated, owner,
                     [onSignal = std::move(onSignal)] {
                         char buffer[16];
                         // Emptied completely, so several signals at once may give a single
                         // onSignal call.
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

ExitOnSignal::ExitOnSignal(const QByteArray &message, int code)
{
    // Cut to 1023 bytes, so the line end still fits the 1024.
    const QByteArray line = message.left(qsizetype(sizeof exitMessage) - 1) + '\n';
    std::memcpy(exitMessage, line.constData(), size_t(line.size()));
    exitMessageSize = size_t(line.size());
    exitCode = code;
    // The handler reads the message only once it sees the flag.
    std::atomic_signal_fence(std::memory_order_seq_cst);
    exitArmed = 1;
    // Armed first, then checked: a signal at any moment is seen either by the handler or here.
    if (signalArrived)
        exitNow();
}

ExitOnSignal::~ExitOnSignal()
{
    exitArmed = 0;
}
