#pragma once

#include "link/SerialPort.h"

#include <QList>
#include <QSet>
#include <cerrno>

class VirtualClock;

/// An in-memory serial port on the virtual clock. What the program writes is recorded and
/// handed to a responder; the responder's answer arrives replyDelay milliseconds later as
/// one chunk (or as injected chunks, for tests that split them).
class MemoryPort : public SerialPort
{
public:
    explicit MemoryPort(VirtualClock &clock);

    bool open(const QString &portName, SystemError *error) override;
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

    /// Holds characters back while fewer than asked for have come, as a terminal with VMIN
    /// does when holdsBack is set; otherwise delivers every chunk at once.
    void awaitCharacters(int count) override;
    void receivePending() override;

    /// Delivers a chunk now, as the port would (or holds it back, see holdsBack).
    void inject(const QByteArray &chunk);
    /// Reports the port lost, as a pulled adapter would.
    void lose(const SystemError &reason);

    /// Given the characters written, the characters the device sends back (empty: silence).
    std::function<QByteArray(const QByteArray &)> responder;
    qint64 replyDelay = 20;
    /// When above 0, the answer comes this many characters a millisecond, as the line paces
    /// it, rather than as one chunk.
    int charactersPerMs = 0;
    bool holdsBack = false;
    int chunksDelivered = 0;

    QList<QByteArray> written;
    QString openedName;
    QSet<QString> failingNames; ///< ports that refuse to open
    /// What their open says.
    SystemError failingReason = SystemError::FromCode(EBUSY);
    bool refuseWrites = false;
    bool dtr = false;
    bool rts = true;
    QList<QString> lineLog; ///< "DTR 1", "RTS 0" in the order set

private:
    void deliver(const QByteArray &chunk);

    VirtualClock &m_clock;
    bool m_open = false;
    int m_awaited = 1;
    QByteArray m_held;
};
