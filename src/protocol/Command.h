#pragma once

#include <QtGlobal>

/// The instrument's side of the conversation: its bus address, the commands it knows, the
/// statuses it answers and the lengths of its replies.
namespace Protocol {

/// The instrument's bus address in every request.
constexpr int DeviceAddress = 15;

/// The first byte of every request's payload; the command code follows it.
constexpr quint8 PayloadLead = 4;

/// The command byte that follows the payload's leading 4.
enum class Command : quint8 {
    ReadSettings = 1,
    ReadFactoryDefaults = 2,
    WriteSettings = 3,
    ReadPulses = 4,
    ClearLatchedErrors = 5,
    WriteCounters = 6,
    FirstInitialisation = 7,
};

/// The first byte of every reply's data.
enum class Status : quint8 {
    Done = 0,
    WriteRefused = 1, ///< only a settings write answers it
    WriteNotStored = 2, ///< only a settings write answers it
    WrongDevice = 129, ///< the instrument at this address is not one of ours
};

/// Data bytes of a whole reply to the command (the status included).
qint32 ReplyLength(Command command);
/// Whether the command changes the instrument, so that it may have carried it out whatever
/// became of its reply.
bool ChangesInstrument(Command command);

} // namespace Protocol
