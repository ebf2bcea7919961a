#include "MemoryPort.h"

#include "VirtualClock.h"

MemoryPort::MemoryPort(VirtualClock &clock)
    : m_clock(clock)
{ }

bool MemoryPort::open(const QString &portName, QString *errorText)
{
    if (m_open)
        return true;
    if (failingNames.contains(portName)) {
        if (errorText)
            *errorText = failingReason;
        return false;
    }
    openedName = portName;
    m_open = true;
    return true;
}

void MemoryPort::close()
{
    m_open = false;
}

bool MemoryPort::write(const QByteArray &data)
{
    if (refuseWrites)
        return false;
    written.append(data);
    if (responder) {
        const QByteArray reply = responder(data);
        if (!reply.isEmpty())
            m_clock.schedule(replyDelay, [this, reply] {
                if (m_open)
                    inject(reply);
            });
    }
    return true;
}

void MemoryPort::inject(const QByteArray &chunk)
{
    if (onReceive)
        onReceive(chunk);
}

void MemoryPort::lose(const QString &reason)
{
    if (onLost)
        onLost(reason);
}
