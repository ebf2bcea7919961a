#pragma once

#include "Timer.h"

/// Production timers: QTimer with Qt::PreciseTimer, because the intervals are part of the
/// behaviour (a 1 ms start tick, 50 ms polling, 500 ms lamps).
class QtTimerFactory : public TimerFactory
{
public:
    std::unique_ptr<Timer> create(const QString &name) override;
};
