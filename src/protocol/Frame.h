#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

/// The frames of the instrument link, before line code. A request is the address byte
/// (address + 16), the payload length n, the CRC of those two bytes and, when n > 0, the
/// payload and its CRC. A reply is the address byte (address + 128), the data length D, the D
/// data bytes (the status first) and the CRC of all before it. CRCs go low byte first.
namespace Frame {

/// Payload bytes a request can carry (n + 6 <= 256).
constexpr int MaxPayload = 250;
/// Data bytes a reply can carry.
constexpr int MaxData = 250;
/// Added to the address in a request's first byte.
constexpr int RequestAddressMark = 16;
/// Added to the address in a reply's first byte.
constexpr int ReplyAddressMark = 128;
/// A request's header: address, length and header CRC; the payload starts after it.
constexpr int RequestHeader = 4;
/// What a reply holds besides its data: address, length and CRC.
constexpr int ReplyOverhead = 4;
/// Where a reply's data start.
constexpr int ReplyDataAt = 2;

/// Length of the request frame for a payload of n bytes: 4 without a payload, else n + 6.
constexpr int RequestLength(int payloadLength)
{
    return payloadLength == 0 ? RequestHeader : payloadLength + RequestHeader + 2;
}

/// The request frame for the address and payload (at most MaxPayload bytes are taken).
QByteArray EncodeRequest(int address, const QByteArray &payload);

/// The payload bytes a payload text gives: every digit adds to the running value, every other
/// character ends one byte (the value modulo 256), and the text is read as if one more comma
/// followed it, so "4,1" gives 4 and 1, "4, 1" gives 4, 0 and 1, and an empty text gives no
/// byte. Bytes past MaxPayload are dropped.
QByteArray PayloadOfText(const QString &text);
/// The payload text of payload bytes: their decimal values joined by commas.
QString TextOfPayload(const QByteArray &payload);

/// What a stretch of received bytes taken as a reply with D data bytes is.
enum class Verdict {
    Accepted, ///< the reply expected, whole
    StatusOnly, ///< a valid reply of one data byte where more were expected: its status alone
    WrongAddress, ///< the first byte is not the address + 128 (an echo of the request's, say)
    WrongLength, ///< the length byte is not D, or D is more than MaxData
    BadCrc, ///< address and length hold, the CRC does not
};

/// Whether a verdict is a valid reply (whole, or its status alone).
constexpr bool IsValid(Verdict verdict)
{
    return verdict == Verdict::Accepted || verdict == Verdict::StatusOnly;
}

/// Checks D + 4 bytes at stretch as the reply of the instrument at address to a request that
/// expects expectedData data bytes. The address is tested first, then the length, then the CRC.
Verdict CheckReply(const quint8 *stretch, int D, int address, int expectedData);

} // namespace Frame
