/*
 * Converts the settings block between bytes and struct, field by field at the same offsets, so
 * ToBytes gives back the bytes FromBytes read. Values are not checked: a code out of range passes
 * through unchanged.
 */
#include "InstrumentSettings.h"

#include "Bytes.h"

namespace Protocol {

InstrumentSettings InstrumentSettings::FromBytes(const quint8 *block)
{
    InstrumentSettings s;
    for (int n = 0; n < 8; ++n) {
        s.inputFlags[n] = block[InputFlagsAt + n];
        s.maxIntervals[n] = UInt32At(block + MaxIntervalsAt + 4 * n);
    }
    s.parity = block[ParityAt];
    s.baud = block[BaudAt];
    s.address = block[AddressAt];
    s.line = block[LineAt];
    // The second byte is the high one: 44 and 1 give 300, which is 3000 ms.
    s.timeOut = quint16(block[TimeOutAt] | block[TimeOutAt + 1] << 8);
    s.replyDelay = block[ReplyDelayAt];
    return s;
}

QByteArray InstrumentSettings::ToBytes() const
{
    QByteArray block(Size, '\0');
    auto *b = reinterpret_cast<quint8 *>(block.data());
    for (int n = 0; n < 8; ++n) {
        b[InputFlagsAt + n] = inputFlags[n];
        PutUInt32(b + MaxIntervalsAt + 4 * n, maxIntervals[n]);
    }
    b[ParityAt] = parity;
    b[BaudAt] = baud;
    b[AddressAt] = address;
    b[LineAt] = line;
    b[TimeOutAt] = quint8(timeOut);
    b[TimeOutAt + 1] = quint8(timeOut >> 8);
    b[ReplyDelayAt] = replyDelay;
    return block;
}

} // namespace Protocol
