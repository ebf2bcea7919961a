/*
 * Splits frame bytes into nibble characters and joins them again; bit 7 alone tells Decode which
 * half it has.
 */
#include "LineCode.h"

namespace LineCode {

QByteArray Encode(const quint8 *Frame, int Length)
{
    QByteArray line;
    line.reserve(2 * Length);
    for (int i = 0; i < Length; ++i) {
        // Byte 0x1F goes out as 0x4F, 0xC1 at the start of a frame and as 0x0F, 0x81 later.
        const quint8 mark = i == 0 ? 0x40 : 0x00;
        line.append(char((Frame[i] & 0x0F) | mark));
        line.append(char((Frame[i] >> 4) | 0x80 | mark));
    }
    return line;
}

QByteArray Decode(const QByteArray &Data, quint8 &RxLowNibble)
{
    QByteArray bytes;
    bytes.reserve(Data.size() / 2 + 1);
    for (const char ch : Data) {
        const quint8 c = quint8(ch);
        if (c & 0x80)
            bytes.append(char(((c & 0x0F) << 4) | RxLowNibble));
        else
            RxLowNibble = c & 0x0F;
    }
    return bytes;
}

} // namespace LineCode
