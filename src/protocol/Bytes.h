#pragma once

#include <QtGlobal>

namespace Protocol {

/// The 32-bit value in four bytes, least significant first, as the instrument sends it.
inline quint32 UInt32At(const quint8 *bytes)
{
    return quint32(bytes[0]) | quint32(bytes[1]) << 8 | quint32(bytes[2]) << 16
        | quint32(bytes[3]) << 24;
}

/// Writes the 32-bit value into four bytes, least significant first.
inline void PutUInt32(quint8 *bytes, quint32 value)
{
    for (int k = 0; k < 4; ++k)
        bytes[k] = quint8(value >> (8 * k));
}

} // namespace Protocol
