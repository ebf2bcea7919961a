#pragma once

// What every fuzz target shares: a check that stops the run with a message, and timers, a
// port and lamps that do nothing by themselves, so a target drives the engine step by step.

#include "Lamp.h"
#include "SerialPort.h"
#include "Timer.h"
#include "TransactionEngine.h"

#include <cstdio>
#include <cstdlib>

// A property that fails is a finding like a crash: libFuzzer keeps the input that broke it.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);     \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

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
