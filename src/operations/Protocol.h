#pragma once

#include "link/TransactionEngine.h"

#include <QString>
#include <QtGlobal>

/// The instrument's side of the conversation: the commands it knows, the statuses it answers,
/// the lengths of its replies and where each part sits in them. Everything above the link
/// reads a reply through these, so a layout is written down once.
namespace Protocol {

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

using ReplyBytes = decltype(TransactionEngine::ReplyData);
using RequestBytes = decltype(TransactionEngine::RequestBuffer);

/// Data bytes of a whole reply to the command (the status included).
qint32 ReplyLength(Command command);
/// Whether the command changes the instrument, so that it may have carried it out whatever
/// became of its reply.
bool ChangesInstrument(Command command);
/// The payload text of a command that carries nothing but its code ("4,N").
QString PlainPayload(Command command);

/// The reply's status byte as it came (an unknown value stays what it is).
quint8 StatusByte(const ReplyBytes &reply);
bool IsStatus(const ReplyBytes &reply, Status status);
/// The 47 bytes of the settings block in a settings reply (current or factory).
const quint8 *SettingsBlock(const ReplyBytes &reply);
/// The start-up data source, which only the current settings' reply carries, after the block.
quint8 StartupDataSource(const ReplyBytes &reply);
/// The counters a counter write sets, one bit each, taken from the request as it went out;
/// 0 when its payload was too short to name any.
quint8 CounterWriteMask(const RequestBytes &request, qint32 payloadLength);

} // namespace Protocol
