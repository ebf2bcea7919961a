#pragma once

#include "base/Timer.h"
#include "link/InstrumentLink.h"
#include "link/SerialPort.h"
#include "link/TransactionObserver.h"

#include <QString>
#include <functional>
#include <memory>

/// What a port said when asked whether the instrument is on it.
enum class ProbeVerdict {
    Instrument, ///< a valid pulse readout with status 0
    OtherDevice, ///< a valid reply with status 129: another kind of device at the address
    InvalidReply, ///< bytes came, but no valid reply
    Silent, ///< nothing came within the reply's time-out
    CannotOpen, ///< not asked: the survey or the open said it cannot be used
};

/// One port asked once for a pulse readout (command 4) through its own port and transaction
/// engine, with the window's frame checks and line settings (19200 8N1, DTR on, RTS off): one
/// transmission and the reply's time-out, never a blocking wait. The port is closed as soon
/// as the try has ended.
class PortProbe : private TransactionObserver
{
public:
    PortProbe(const QString &path, std::unique_ptr<SerialPort> port, TimerFactory &timers);
    ~PortProbe() override;

    /// Opens the port and sends the request. False when the port cannot be opened (the
    /// probe has then ended with CannotOpen and the system's reason).
    bool start();
    /// Closes the port; the verdict stays as it is.
    void stop();

    QString path() const { return m_path; }
    bool ended() const { return m_ended; }
    ProbeVerdict verdict() const { return m_verdict; }
    /// The system's reason for CannotOpen (or for a port lost while asked).
    SystemError reason() const { return m_reason; }

    /// Called once when the probe has ended, from the event loop; the probe may not be
    /// destroyed inside it.
    std::function<void()> onEnded;

private:
    void requestSent(const TransactionEngine &, int) override { }
    void chunkReceived(const TransactionEngine &, const QByteArray &) override { }
    void tryEnded(const TransactionEngine &engine, const QByteArray &received,
                  bool accepted) override;
    void end(ProbeVerdict verdict, const SystemError &reason = SystemError());

    QString m_path;
    std::unique_ptr<SerialPort> m_port;
    std::unique_ptr<InstrumentLink> m_link;
    bool m_heard = false; ///< any character came since the request
    bool m_ended = false;
    ProbeVerdict m_verdict = ProbeVerdict::Silent;
    SystemError m_reason;
};
