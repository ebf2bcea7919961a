#pragma once

#include "base/Timer.h"

#include <QLatin1String>
#include <memory>

/// The response time-out's timer with a margin for a network port's round trip: every
/// interval set is longer by the margin. A margin of 0 (every local port) leaves the timing
/// exactly as set.
class MarginTimer : public Timer
{
public:
    explicit MarginTimer(std::unique_ptr<Timer> inner)
        : m_inner(std::move(inner))
    { }

    void setMargin(int milliseconds) { m_margin = milliseconds > 0 ? milliseconds : 0; }
    int margin() const { return m_margin; }

    void setEnabled(bool enabled) override { m_inner->setEnabled(enabled); }
    bool enabled() const override { return m_inner->enabled(); }
    /// An interval of 0 never fires, and stays so.
    void setInterval(int milliseconds) override
    {
        m_inner->setInterval(milliseconds > 0 ? milliseconds + m_margin : milliseconds);
    }
    int interval() const override
    {
        const int inner = m_inner->interval();
        return inner > 0 ? inner - m_margin : inner;
    }
    void setOnTick(std::function<void()> onTick) override { m_inner->setOnTick(std::move(onTick)); }
    QString name() const override { return m_inner->name(); }

private:
    std::unique_ptr<Timer> m_inner;
    int m_margin = 0;
};

/// Makes its timers through another factory and gives the response time-out's timer
/// (Timer_KuldVesz_TimeOut) a margin, so that a link built through it can be given the round
/// trip of a network port while its engine sets the specified intervals unchanged.
class MarginTimerFactory : public TimerFactory
{
public:
    explicit MarginTimerFactory(TimerFactory &inner)
        : m_inner(inner)
    { }

    std::unique_ptr<Timer> create(const QString &name) override
    {
        std::unique_ptr<Timer> timer = m_inner.create(name);
        if (name != QLatin1String("Timer_KuldVesz_TimeOut"))
            return timer;
        auto margin = std::make_unique<MarginTimer>(std::move(timer));
        m_timeOut = margin.get();
        return margin;
    }

    /// The response time-out's timer once it is made; it lives as long as its link.
    MarginTimer *timeOut() const { return m_timeOut; }

private:
    TimerFactory &m_inner;
    MarginTimer *m_timeOut = nullptr;
};
