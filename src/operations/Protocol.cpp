#include "Protocol.h"

namespace Protocol {

namespace {
// Reply data: the status, then the command's data.
constexpr int StatusAt = 1;
constexpr int SettingsBlockAt = 2;
constexpr int StartupDataSourceAt = 49;
// Request frame: address, length, header CRC (two bytes), then the payload "4, command, ...".
constexpr int PayloadAt = 5;
constexpr int CounterMaskInPayload = 2;
} // namespace

qint32 ReplyLength(Command command)
{
    switch (command) {
    case Command::ReadSettings:
        return 49; // status, block, start-up data source
    case Command::ReadFactoryDefaults:
        return 48; // status, block
    case Command::ReadPulses:
    case Command::ClearLatchedErrors:
    case Command::WriteCounters:
        return 73; // status and the pulse readout
    case Command::WriteSettings:
    case Command::FirstInitialisation:
        return 1; // the status alone
    }
    return 1;
}

bool ChangesInstrument(Command command)
{
    switch (command) {
    case Command::WriteSettings:
    case Command::ClearLatchedErrors:
    case Command::WriteCounters:
    case Command::FirstInitialisation:
        return true;
    case Command::ReadSettings:
    case Command::ReadFactoryDefaults:
    case Command::ReadPulses:
        return false;
    }
    return false;
}

QString PlainPayload(Command command)
{
    return QStringLiteral("4,%1").arg(int(command));
}

quint8 StatusByte(const ReplyBytes &reply)
{
    return reply[StatusAt];
}

bool IsStatus(const ReplyBytes &reply, Status status)
{
    return StatusByte(reply) == quint8(status);
}

const quint8 *SettingsBlock(const ReplyBytes &reply)
{
    return &reply[SettingsBlockAt];
}

quint8 StartupDataSource(const ReplyBytes &reply)
{
    return reply[StartupDataSourceAt];
}

quint8 CounterWriteMask(const RequestBytes &request, qint32 payloadLength)
{
    if (payloadLength <= CounterMaskInPayload)
        return 0;
    return request[PayloadAt + CounterMaskInPayload];
}

} // namespace Protocol
