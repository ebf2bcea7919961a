/*
 * Computes the CRC bit by bit, without a table: Crc16 takes the seed from the Reset step, then
 * feeds the bytes in order.
 */
#include "Crc16.h"

quint16 Crc16Update(bool Reset, quint8 Value, quint16 Crc)
{
    if (Reset)
        return 0xFFFF;
    Crc ^= Value;
    for (int bit = 0; bit < 8; ++bit) {
        const bool carry = Crc & 1;
        Crc >>= 1;
        if (carry)
            Crc ^= 0xA001;
    }
    return Crc;
}

quint16 Crc16(const quint8 *Data, int Length)
{
    quint16 crc = Crc16Update(true, 0, 0);
    for (int i = 0; i < Length; ++i)
        crc = Crc16Update(false, Data[i], crc);
    return crc;
}
