#pragma once

#include "Lamp.h"
#include "TransactionEngine.h"
#include "base/Timer.h"

#include <QByteArray>
#include <functional>
#include <memory>

class SerialPort;

/// The instrument at the other end of one port: the transaction engine with its two timers
/// (Timer_KuldVesz, Timer_KuldVesz_TimeOut), the TX and RX lamps with theirs (Timer_TX,
/// Timer_RX), and the port's received chunks wired into ComPort1ReceiveCallBack. Every program
/// that talks to the instrument (the window, the headless session, the finder's probes, the
/// soak) builds it this one way, so they all decide, time and light alike. The port is the
/// caller's and outlives the link; who opens and closes it, and what a lost port means, stays
/// the caller's too.
class InstrumentLink
{
public:
    /// How the lamps are shown; either may be empty, and the lamps keep their state anyway.
    struct LampPaint
    {
        std::function<void(bool lit)> tx;
        std::function<void(bool lit)> rx;
    };

    /// Makes the four timers in the order the window makes them: Timer_TX, Timer_RX,
    /// Timer_KuldVesz, Timer_KuldVesz_TimeOut; then Timer_LineTime, which only a network port
    /// runs (setNetworkLine).
    InstrumentLink(TimerFactory &timers, SerialPort &port, LampPaint paint = {});
    ~InstrumentLink();
    InstrumentLink(const InstrumentLink &) = delete;
    InstrumentLink &operator=(const InstrumentLink &) = delete;

    TransactionEngine &engine() { return *m_engine; }
    const TransactionEngine &engine() const { return *m_engine; }
    SerialPort &port() { return m_port; }

    Timer &txTimer() { return *m_txTimer; }
    Timer &rxTimer() { return *m_rxTimer; }
    Timer &kuldVeszTimer() { return *m_kuldVesz; }
    Timer &timeOutTimer() { return *m_timeOut; }
    Lamp &txLamp() { return m_txLamp; }
    Lamp &rxLamp() { return m_rxLamp; }

    /// Stops a running transaction where it is, with both engine timers.
    void stop();
    /// Whether the port just opened has a network between the program and the line: a late
    /// reply is then never taken as an answer (TransactionEngine::UseNetworkLine).
    void setNetworkLine(bool network) { m_engine->UseNetworkLine(network, *m_lineTime); }
    /// One tick of Timer_KuldVesz: the engine's step (TransactionEngine::Timer_KuldVeszTimer),
    /// then afterStep.
    void step();
    /// Tells observer (nullptr: none) of every transmission and its outcome.
    void setObserver(TransactionObserver *observer) { m_engine->Observer = observer; }

    /// Runs the engine's step as soon as a received chunk completes a reply that passes its
    /// check (TransactionEngine::ReplyArrived), instead of on the next tick: for a program
    /// that waits on nothing else. The step decides as the tick would.
    bool stepOnReply = false;
    /// Called after every step that a tick of Timer_KuldVesz or a reply (stepOnReply) ran.
    std::function<void()> afterStep;
    /// Told of every received chunk as it came, before the engine decodes it: characters the
    /// line code drops still show that something is on the line.
    std::function<void(const QByteArray &chunk)> onChunk;

private:
    void receive(const QByteArray &chunk);

    SerialPort &m_port;
    std::unique_ptr<Timer> m_txTimer;
    std::unique_ptr<Timer> m_rxTimer;
    std::unique_ptr<Timer> m_kuldVesz;
    std::unique_ptr<Timer> m_timeOut;
    std::unique_ptr<Timer> m_lineTime;
    Lamp m_txLamp;
    Lamp m_rxLamp;
    std::unique_ptr<TransactionEngine> m_engine;
};
