#pragma once

#include "link/SerialPort.h"

#include <QList>
#include <QSet>

class VirtualClock;

/// An in-memory serial port on the virtual clock. What the program writes is recorded and
/// handed to a responder; the responder's answer arrives replyDelay milliseconds later as
/// one chunk (or as injected chunks, for tests that split them).
class MemoryPort : public SerialPort
{
public:
    explicit MemoryPort(VirtualClock &clock);

    bool open(const QString &portName, QString *errorText) override;
    void close() override;
    bool isOpen() const override { return m_open; }
    bool write(const QByteArray &data) override;
    void setDtr(bool on) override
    {
        dtr = on;
        lineLog << QStringLiteral("DTR %1").arg(int(on));
    }
    void setRts(bool on) override
    {
        rts = on;
        lineLog << QStringLiteral("RTS %1").arg(int(on));
    }

    /// Delivers a chunk now, as the port would.
    void inject(const QByteArray &chunk);
    /// Reports the port lost, as a pulled adapter would.
    void lose(const QString &reason);

    /// Given the characters written, the characters the device sends back (empty: silence).
    std::function<QByteArray(const QByteArray &)> responder;
    qint64 replyDelay = 20;

    QList<QByteArray> written;
    QString openedName;
    QSet<QString> failingNames; ///< ports that refuse to open
    /// What their open says.
    QString failingReason = QStringLiteral("Device or resource busy");
    bool refuseWrites = false;
    bool dtr = false;
    bool rts = true;
    QList<QString> lineLog; ///< "DTR 1", "RTS 0" in the order set

private:
    VirtualClock &m_clock;
    bool m_open = false;
};
