#pragma once

#include <QObject>

#include <functional>
#include <initializer_list>

/// Turns the given process signals into calls on the event loop: a signal handler may do next
/// to nothing itself, so it writes a byte into a pipe that the loop watches, and onSignal runs
/// there. A reader of standard output that goes away no longer kills the program (SIGPIPE is
/// ignored); writes then fail and the program ends as it decides. False when the pipe cannot be
/// made.
bool WatchSignals(QObject *owner, std::initializer_list<int> signalNumbers,
                  std::function<void()> onSignal);
