#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

struct EngineFixture;

/// The transaction engine as the window drives it, on a virtual clock with an in-memory port:
/// the request goes out on the first tick, the received characters come in through the
/// engine's receive callback, and the 50 ms ticks and the time-out decide. The only place that
/// builds the engine, so a change in how it is put together touches this file alone.
///
/// One engine serves all exchanges, so the low nibble the line decoder keeps carries from one
/// reply to the next as on a real line.
class Rig
{
public:
    Rig();
    ~Rig();

    struct Outcome
    {
        bool accepted = false;
        /// Data bytes the engine took (E, or 1 for a short reply); 0 when too few bytes came
        /// for any check.
        int dataLength = 0;
        /// The stretch the check examined: address, length, data and CRC.
        QByteArray examined;
    };

    /// Sends the request, hands `line` to the receive path in one chunk and lets the engine
    /// decide its try, at the poll after the chunk or at the time-out when too few bytes came.
    Outcome exchange(int expectedDataLength, const QString &payload, const QByteArray &line);

private:
    std::unique_ptr<EngineFixture> m_rig;
};
