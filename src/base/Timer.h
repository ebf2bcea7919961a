#pragma once

#include <QString>
#include <functional>
#include <memory>

/// A periodic timer as the window uses it: enabled, interval in milliseconds, a tick handler.
/// Enabling a disabled timer or setting the interval of an enabled one restarts its
/// countdown; an interval of 0 never fires.
class Timer
{
public:
    virtual ~Timer() = default;
    virtual void setEnabled(bool enabled) = 0;
    virtual bool enabled() const = 0;
    virtual void setInterval(int milliseconds) = 0;
    virtual int interval() const = 0;
    virtual void setOnTick(std::function<void()> onTick) = 0;
    /// The component name, which shared handlers use to tell timers apart.
    virtual QString name() const = 0;

    /// Disable, set the interval, enable: the countdown starts afresh.
    void restart(int milliseconds)
    {
        setEnabled(false);
        setInterval(milliseconds);
        setEnabled(true);
    }
};

/// Makes the timers of one window: QTimer in production, a virtual clock in tests.
class TimerFactory
{
public:
    virtual ~TimerFactory() = default;
    virtual std::unique_ptr<Timer> create(const QString &name) = 0;
};
