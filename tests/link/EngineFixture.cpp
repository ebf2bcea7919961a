/*
 * Builds the bytes that the engine tests inject or compare with: plain lists, reply frames and
 * their line characters.
 */
#include "EngineFixture.h"

#include "protocol/Crc16.h"
#include "protocol/LineCode.h"

QByteArray replyFrame(const QByteArray &data, quint8 address)
{
    QByteArray frame;
    frame.append(char(address));
    frame.append(char(data.size()));
    frame.append(data);
    // The CRC covers address, length and data, and goes out low byte first, outside the counted
    // length.
    const quint16 crc = Crc16(reinterpret_cast<const quint8 *>(frame.constData()), frame.size());
    frame.append(char(crc & 0xFF));
    frame.append(char(crc >> 8));
    return frame;
}

QByteArray lineCoded(const QByteArray &frame)
{
    return LineCode::Encode(reinterpret_cast<const quint8 *>(frame.constData()), frame.size());
}

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b.append(char(v));
    return b;
}
