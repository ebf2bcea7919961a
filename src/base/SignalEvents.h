#pragma once

#include <QObject>

#include <functional>
#include <initializer_list>

/// Turns the given process signals into calls on the event loop: a signal handler may do next
/// to nothing itself, so it writes a byte into a pipe that the loop watches, and onSignal runs
/// there. The signals are unblocked, so that a mask inherited from the parent cannot keep them
/// back. A reader of standard output that goes away no longer kills the program (SIGPIPE is
/// ignored); writes then fail and the program ends as it decides. False when the pipe cannot be
/// made.
bool WatchSignals(QObject *owner, std::initializer_list<int> signalNumbers,
                  std::function<void()> onSignal);

/// Whether one of the watched signals has arrived. The handler itself sets this flag, so it
/// holds at once, before the event loop has run onSignal: work that must not begin after a
/// signal (a transmission to the instrument) asks it first.
bool SignalArrived();

/// While it lives, a watched signal ends the program at once: the handler writes message and
/// a line end to standard error and exits with exitCode. For a wait that blocks in a library
/// (a database server's lock, a connection that does not answer), where the event loop cannot
/// run onSignal. A signal that arrived before it was made ends the program as it is made.
class ExitOnSignal
{
public:
    ExitOnSignal(const QByteArray &message, int exitCode);
    ~ExitOnSignal();
    ExitOnSignal(const ExitOnSignal &) = delete;
    ExitOnSignal &operator=(const ExitOnSignal &) = delete;
};
