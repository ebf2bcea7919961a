#pragma once

#include "base/Timer.h"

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
