#include "Rig.h"

#include "protocol/Command.h"
#include "tests/link/EngineFixture.h"

Rig::Rig()
    : m_rig(std::make_unique<EngineFixture>())
{
    // Every try is one trial: what a rejected try leads to (the request sent again) is the
    // same whatever the corruption was.
    m_rig->engine.MaxTries = 1;
}

Rig::~Rig() = default;

Rig::Outcome Rig::exchange(int expectedDataLength, const QString &payload, const QByteArray &line)
{
    TransactionEngine &engine = m_rig->engine;
    engine.ExpectedDataLength = expectedDataLength;
    engine.ExtraTimeout = 0;
    engine.StartKuldVesz(Protocol::DeviceAddress, payload);
    m_rig->clock.advance(1); // the first tick sends the request
    m_rig->port.written.clear();
    m_rig->port.inject(line);
    // The time-out is at most 2 * (256 + 254) ms; the poll after it comes within 50 ms more.
    m_rig->clock.advanceUntil([&] { return engine.KuldVeszResult != 0; }, 2000);

    Outcome outcome;
    outcome.accepted = engine.KuldVeszResult == 2;
    outcome.dataLength = engine.ReplyDataLength;
    if (outcome.dataLength > 0)
        outcome.examined = QByteArray(reinterpret_cast<const char *>(&engine.ReplyBuffer[1]),
                                      outcome.dataLength + 4);
    return outcome;
}
