#pragma once

// What the fuzz targets of the link share: timers, a port and lamps that do nothing by
// themselves, so a target drives the engine step by step.

#include "FuzzCheck.h"
#include "base/Timer.h"
#include "link/Lamp.h"
#include "link/SerialPort.h"
#include "link/TransactionEngine.h"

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
    bool open(const QString &, QString *) override { return m_open = true; }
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

/// A transaction engine on the doubles above.
struct FuzzEngine
{
    FuzzTimer kuldVesz;
    FuzzTimer timeOut;
    FuzzTimer txTimer;
    FuzzTimer rxTimer;
    FuzzPort port;
    Lamp txLamp {txTimer, [](bool) {
                 }};
    Lamp rxLamp {rxTimer, [](bool) {
                 }};
    TransactionEngine engine {kuldVesz, timeOut, port, txLamp, rxLamp};
};
