/*
 * Turns a reply's data bytes into values in stages: the status, whether all data came, then the
 * part the command defines.
 */
#include "Reply.h"

namespace Protocol {

Reply Reply::Decode(Command command, const QByteArray &data)
{
    Reply reply;
    if (data.isEmpty())
        return reply;
    const auto *bytes = reinterpret_cast<const quint8 *>(data.constData());
    reply.status = bytes[0];
    reply.whole = data.size() >= ReplyLength(command);
    // Past this test the buffer holds at least ReplyLength bytes, so the fixed offsets below stay
    // inside it.
    if (!reply.whole || *reply.status != quint8(Status::Done))
        return reply;
    switch (command) {
    case Command::ReadSettings:
        // Byte 48, right after the block.
        reply.dataSource = bytes[StartupDataSourceAt];
        [[fallthrough]];
    case Command::ReadFactoryDefaults:
        reply.data = InstrumentSettings::FromBytes(bytes + SettingsAt);
        break;
    case Command::ReadPulses:
    case Command::ClearLatchedErrors:
    case Command::WriteCounters:
        reply.data = PulseReadout::FromBytes(bytes);
        break;
    case Command::WriteSettings:
    case Command::FirstInitialisation:
        break;
    }
    return reply;
}

} // namespace Protocol
