#pragma once

#include "base/Timer.h"

#include <QList>
#include <functional>

/// Virtual time for tests: timers made here fire only when the test advances the clock, in
/// the order they fall due (ties in the order they were scheduled), so timing rules are
/// checked exactly and without sleeping.
class VirtualClock : public TimerFactory
{
public:
    VirtualClock();
    ~VirtualClock() override;

    std::unique_ptr<Timer> create(const QString &name) override;

    /// Moves time forward by the given milliseconds, firing every timer and scheduled call
    /// that falls due on the way, each at its own moment.
    void advance(qint64 milliseconds);
    /// Advances until pred() holds or the limit passes; returns pred().
    bool advanceUntil(const std::function<bool()> &pred, qint64 limitMilliseconds);
    /// Milliseconds since the clock was made.
    qint64 now() const { return m_now; }

    /// Runs fn once, delay milliseconds from now.
    void schedule(qint64 delay, std::function<void()> fn);

    class VirtualTimer;

private:
    friend class VirtualTimer;
    struct Event;
    bool runNextDue(qint64 until);

    qint64 m_now = 0;
    quint64 m_sequence = 0;
    QList<VirtualTimer *> m_timers;
    QList<Event *> m_calls;
};
