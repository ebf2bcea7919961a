/*
 * Simulates a serial line without real time passing: write() asks the responder at once and
 * schedules its answer on the virtual clock, from where inject() and deliver() bring it to
 * onReceive. Characters held back gather in m_held until enough have come for awaitCharacters() or
 * receivePending() takes them.
 */
#include "MemoryPort.h"

#include "VirtualClock.h"

#include <utility>

MemoryPort::MemoryPort(VirtualClock &clock)
    : m_clock(clock)
{ }

bool MemoryPort::open(const QString &portName, SystemError *error)
{
    if (m_open)
        return true;
    if (failingNames.contains(portName)) {
        if (error)
            *error = failingReason;
        return false;
    }
    openedName = portName;
    m_open = true;
    return true;
}

void MemoryPort::close()
{
    m_open = false;
    m_held.clear();
    m_awaited = 1;
}

bool MemoryPort::write(const QByteArray &data)
{
    if (refuseWrites)
        return false;
    written.append(data);
    if (responder) {
        const QByteArray reply = responder(data);
        // Unpaced, the whole reply is one step. At 4 characters a millisecond, a reply of 10 goes
        // out as 4, 4 and 2, at replyDelay and 1 and 2 ms after it. An empty reply schedules
        // nothing.
        const int step = charactersPerMs > 0 ? charactersPerMs : int(reply.size());
        for (int at = 0; at < reply.size(); at += step) {
            const QByteArray chunk = reply.mid(at, step);
            m_clock.schedule(replyDelay + (charactersPerMs > 0 ? at / step : 0), [this, chunk] {
                if (m_open)
                    inject(chunk);
            });
        }
    }
    return true;
}

void MemoryPort::inject(const QByteArray &chunk)
{
    if (!holdsBack) {
        deliver(chunk);
        return;
    }
    m_held += chunk;
    // The exchange empties m_held before onReceive runs, so a receiver that calls back into the
    // port does not get the same characters twice.
    if (m_held.size() >= m_awaited)
        deliver(std::exchange(m_held, QByteArray()));
}

void MemoryPort::awaitCharacters(int count)
{
    m_awaited = qMax(1, count);
    // As a terminal whose VMIN is lowered: readable now, read on the event loop's next turn.
    if (holdsBack && !m_held.isEmpty() && m_held.size() >= m_awaited)
        m_clock.schedule(0, [this] {
            // Tested again, since by this turn the port may have closed, the characters been taken
            // or the count been raised.
            if (m_open && !m_held.isEmpty() && m_held.size() >= m_awaited)
                deliver(std::exchange(m_held, QByteArray()));
        });
}

void MemoryPort::receivePending()
{
    if (!m_held.isEmpty())
        deliver(std::exchange(m_held, QByteArray()));
}

void MemoryPort::deliver(const QByteArray &chunk)
{
    ++chunksDelivered;
    if (onReceive)
        onReceive(chunk);
}

void MemoryPort::lose(const SystemError &reason)
{
    if (onLost)
        onLost(reason);
}
