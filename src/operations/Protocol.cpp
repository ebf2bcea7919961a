/*
 * Picks single fields out of the engine's raw buffers; the reply's status sits at index 1, and
 * Reply's offsets are likewise counted from there.
 */
#include "Protocol.h"

#include "protocol/Frame.h"
#include "protocol/Reply.h"
#include "protocol/Request.h"

namespace Protocol {

QString PlainPayload(Command command)
{
    return Request::Plain(command).Text();
}

quint8 StatusByte(const ReplyBytes &reply)
{
    return reply[1];
}

bool IsStatus(const ReplyBytes &reply, Status status)
{
    return StatusByte(reply) == quint8(status);
}

// The pointer leads into reply itself, so it is valid only while that buffer lives.
const quint8 *SettingsBlock(const ReplyBytes &reply)
{
    return &reply[1 + Reply::SettingsAt];
}

quint8 StartupDataSource(const ReplyBytes &reply)
{
    return reply[1 + Reply::StartupDataSourceAt];
}

quint8 CounterWriteMask(const RequestBytes &request, qint32 payloadLength)
{
    if (payloadLength <= Request::DataAt)
        return 0;
    return request[Frame::RequestHeader + 1 + Request::DataAt];
}

} // namespace Protocol
