/*
 * Keeps a simulated time that moves when a test asks, and runs repeating timers and one-shot calls
 * at their due moments. advance() and advanceUntil() loop over runNextDue(), which picks the
 * earliest due item, sets the time to its due moment and runs it, so a callback sees the right
 * now() and may schedule more work. Timers and calls draw their order numbers from one counter,
 * which settles ties between them. A timer holds a reference to the clock and unlists itself when
 * destroyed, so the clock must outlive its timers.
 */
#include "VirtualClock.h"

#include <limits>

struct VirtualClock::Event
{
    qint64 due;
    quint64 sequence;
    std::function<void()> fn;
};

class VirtualClock::VirtualTimer : public Timer
{
public:
    VirtualTimer(VirtualClock &clock, const QString &name)
        : m_clock(clock)
        , m_name(name)
    { }
    ~VirtualTimer() override { m_clock.m_timers.removeOne(this); }

    void setEnabled(bool enabled) override
    {
        if (enabled == m_enabled)
            return;
        m_enabled = enabled;
        schedule();
    }
    bool enabled() const override { return m_enabled; }
    void setInterval(int milliseconds) override
    {
        m_interval = milliseconds;
        if (m_enabled)
            schedule();
    }
    int interval() const override { return m_interval; }
    void setOnTick(std::function<void()> onTick) override { m_onTick = std::move(onTick); }
    QString name() const override { return m_name; }

    // A zero interval must not count: fire() would set the due time to the present again, and
    // advance() would never run out of due items.
    bool armed() const { return m_enabled && m_interval > 0; }
    void schedule()
    {
        due = m_clock.m_now + m_interval;
        sequence = ++m_clock.m_sequence;
    }
    void fire()
    {
        // Rearms before the callback, so a callback that changes the interval or disables the
        // timer has the last word. Fired at 1000 with an interval of 1000, the timer is next due
        // at 2000.
        schedule();
        if (m_onTick)
            m_onTick();
    }

    qint64 due = 0;
    quint64 sequence = 0;

private:
    VirtualClock &m_clock;
    QString m_name;
    bool m_enabled = false;
    int m_interval = 1000;
    std::function<void()> m_onTick;
};

VirtualClock::VirtualClock() = default;

VirtualClock::~VirtualClock()
{
    qDeleteAll(m_calls);
}

std::unique_ptr<Timer> VirtualClock::create(const QString &name)
{
    auto timer = std::make_unique<VirtualTimer>(*this, name);
    m_timers.append(timer.get());
    return timer;
}

void VirtualClock::schedule(qint64 delay, std::function<void()> fn)
{
    m_calls.append(new Event {m_now + delay, ++m_sequence, std::move(fn)});
}

bool VirtualClock::runNextDue(qint64 until)
{
    VirtualTimer *timer = nullptr;
    for (VirtualTimer *t : std::as_const(m_timers)) {
        if (t->armed() && t->due <= until
            && (!timer || t->due < timer->due
                || (t->due == timer->due && t->sequence < timer->sequence)))
            timer = t;
    }
    Event *call = nullptr;
    for (Event *e : std::as_const(m_calls)) {
        if (e->due <= until
            && (!call || e->due < call->due
                || (e->due == call->due && e->sequence < call->sequence)))
            call = e;
    }
    if (call
        && (!timer || call->due < timer->due
            || (call->due == timer->due && call->sequence < timer->sequence))) {
        // Unlisted before it runs, so that fn can schedule further calls without this one being
        // picked again.
        m_calls.removeOne(call);
        m_now = std::max(m_now, call->due);
        auto fn = std::move(call->fn);
        delete call;
        fn();
        return true;
    }
    if (timer) {
        m_now = std::max(m_now, timer->due);
        timer->fire();
        return true;
    }
    return false;
}

void VirtualClock::advance(qint64 milliseconds)
{
    const qint64 until = m_now + milliseconds;
    while (runNextDue(until)) { }
    m_now = until;
}

bool VirtualClock::advanceUntil(const std::function<bool()> &pred, qint64 limitMilliseconds)
{
    const qint64 until = m_now + limitMilliseconds;
    while (!pred() && runNextDue(until)) { }
    if (!pred())
        m_now = until;
    return pred();
}
