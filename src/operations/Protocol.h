#pragma once

#include "link/TransactionEngine.h"
#include "protocol/Command.h"

#include <QString>
#include <QtGlobal>

/// Reading the engine's reply buffers through the protocol's offsets.
namespace Protocol {

using ReplyBytes = decltype(TransactionEngine::ReplyData);
using RequestBytes = decltype(TransactionEngine::RequestBuffer);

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
