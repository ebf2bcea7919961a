// Windows has no signals between processes: Ctrl+C and Ctrl+Break come to a console program
// as control events, on a thread the system makes for them, as do the closing of its console
// window, the user's logging off and the system's shutdown. SIGINT stands for the first two,
// SIGTERM for the others. The handler sets the flag and an event that the loop watches.
#include "SignalEvents.h"

#include <QWinEventNotifier>

#include <atomic>
#include <csignal>

#include <windows.h>

namespace {

HANDLE controlEvent = nullptr;
std::atomic<bool> interruptWatched {false};
std::atomic<bool> endWatched {false};
std::atomic<bool> signalArrived {false};

// What ExitOnSignal has the handler say, made before the handler may need it.
QByteArray exitMessage;
int exitCode = 0;
std::atomic<bool> exitArmed {false};

[[noreturn]] void exitNow()
{
    DWORD written = 0;
    ::WriteFile(::GetStdHandle(STD_ERROR_HANDLE), exitMessage.constData(),
                DWORD(exitMessage.size()), &written, nullptr);
    ::ExitProcess(UINT(exitCode));
}

BOOL WINAPI onControl(DWORD type)
{
    const bool interrupt = type == CTRL_C_EVENT || type == CTRL_BREAK_EVENT;
    if (!(interrupt ? interruptWatched : endWatched))
        return FALSE;
    signalArrived = true;
    if (exitArmed)
        exitNow();
    ::SetEvent(controlEvent);
    return TRUE;
}

} // namespace

bool WatchSignals(QObject *owner, std::initializer_list<int> signalNumbers,
                  std::function<void()> onSignal)
{
    if (!controlEvent)
        controlEvent = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (!controlEvent)
        return false;
    for (int sig : signalNumbers) {
        if (sig == SIGINT)
            interruptWatched = true;
        else if (sig == SIGTERM)
            endWatched = true;
    }
    auto *notifier = new QWinEventNotifier(controlEvent, owner);
    QObject::connect(notifier, &QWinEventNotifier::activated, owner,
                     [onSignal = std::move(onSignal)] { onSignal(); });
    // Ctrl+C may have been turned off by the parent (a process started without one).
    ::SetConsoleCtrlHandler(nullptr, FALSE);
    return ::SetConsoleCtrlHandler(onControl, TRUE) != 0;
}

bool SignalArrived()
{
    return signalArrived;
}

ExitOnSignal::ExitOnSignal(const QByteArray &message, int code)
{
    exitMessage = message + '\n';
    exitCode = code;
    exitArmed = true;
    if (signalArrived)
        exitNow();
}

ExitOnSignal::~ExitOnSignal()
{
    exitArmed = false;
}
