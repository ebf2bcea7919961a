/*
 * Builds request frames, checks reply frames and converts payloads to and from decimal text. It
 * works on plain frame bytes, before the line code is applied or after it is removed.
 */
#include "Frame.h"

#include "Crc16.h"

namespace Frame {

namespace {

void AppendCrc(QByteArray &frame, qsizetype from)
{
    // Covers the bytes from the given offset to the current end, so the second call leaves out the
    // header and its CRC.
    const quint16 crc = Crc16(reinterpret_cast<const quint8 *>(frame.constData()) + from,
                              int(frame.size() - from));
    frame.append(char(quint8(crc)));
    frame.append(char(quint8(crc >> 8)));
}

} // namespace

QByteArray EncodeRequest(int address, const QByteArray &payload)
{
    const QByteArray data = payload.left(MaxPayload);
    QByteArray frame;
    frame.reserve(RequestLength(int(data.size())));
    frame.append(char(quint8(address + RequestAddressMark)));
    frame.append(char(quint8(data.size())));
    AppendCrc(frame, 0);
    if (data.isEmpty())
        return frame;
    frame.append(data);
    AppendCrc(frame, RequestHeader);
    return frame;
}

QByteArray PayloadOfText(const QString &text)
{
    QByteArray payload;
    if (text.isEmpty())
        return payload;
    quint32 v = 0;
    const auto endByte = [&] {
        // Past the limit the byte is dropped, but the value is still reset for the next number.
        if (payload.size() < MaxPayload)
            payload.append(char(quint8(v)));
        v = 0;
    };
    for (const QChar ch : text) {
        // Overflow wraps modulo 2^32, which leaves the low byte right; "300" gives 44.
        if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))
            v = v * 10u + quint32(ch.unicode() - '0');
        else
            endByte();
    }
    endByte();
    return payload;
}

QString TextOfPayload(const QByteArray &payload)
{
    QString text;
    text.reserve(4 * payload.size());
    for (qsizetype i = 0; i < payload.size(); ++i) {
        if (i > 0)
            text += QLatin1Char(',');
        text += QString::number(quint8(payload.at(i)));
    }
    return text;
}

Verdict CheckReply(const quint8 *stretch, int D, int address, int expectedData)
{
    if (int(stretch[0]) - ReplyAddressMark != address)
        return Verdict::WrongAddress;
    // D is bounded before the CRC is computed, because it decides how far stretch is read.
    if (D < 0 || D > MaxData || stretch[1] != D)
        return Verdict::WrongLength;
    const quint16 crc = Crc16(stretch, ReplyDataAt + D);
    if (stretch[ReplyDataAt + D] != quint8(crc) || stretch[ReplyDataAt + D + 1] != quint8(crc >> 8))
        return Verdict::BadCrc;
    return D < expectedData ? Verdict::StatusOnly : Verdict::Accepted;
}

} // namespace Frame
