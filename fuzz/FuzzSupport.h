#pragma once

// What the fuzz targets of the link share: timers and a port that do nothing by themselves,
// so a target drives the engine step by step.

#include "FuzzCheck.h"
#include "base/Timer.h"
#include "link/InstrumentLink.h"
#include "link/SerialPort.h"

/// A timer that only records what it is told; nothing fires unless the target calls tick().
class FuzzTimer : public Timer
{
public:
    void setEnabled(bool enabled) override { m_enabled = enabled; }
    bool enabled() const override { return m_enabled; }
    void setInterval(int milliseconds) override { m_interval = milliseconds; }
    int interval() const override { return m_interval; }
    void setOnTick(std::function<void()> onTick) override { m_onTick = std::move(onTick); }
    QString name() const override { return QString(); }

    void tick()
    {
        if (m_onTick)
            m_onTick();
    }

private:
    bool m_enabled = false;
    int m_interval = 0;
    std::function<void()> m_onTick;
};

/// An open port that keeps the last write and can be told to refuse writes.
class FuzzPort : public SerialPort
{
public:
    bool open(const QString &, SystemError *) override { return m_open = true; }
    void close() override { m_open = false; }
    bool isOpen() const override { return m_open; }
    bool write(const QByteArray &data) override
    {
        ++writes;
        lastWrite = data;
        return !refuse;
    }
    void setDtr(bool) override { }
    void setRts(bool) override { }

    bool refuse = false;
    int writes = 0;
    QByteArray lastWrite;

private:
    bool m_open = true;
};

/// Makes FuzzTimers.
class FuzzTimers : public TimerFactory
{
public:
    std::unique_ptr<Timer> create(const QString &) override
    {
        return std::make_unique<FuzzTimer>();
    }
};

/// A transaction engine on the doubles above, built as every program builds it.
struct FuzzEngine
{
    FuzzTimers timers;
    FuzzPort port;
    InstrumentLink link {timers, port};
    TransactionEngine &engine = link.engine();
};
