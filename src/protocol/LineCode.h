#pragma once

#include <QByteArray>

/// Line code of the instrument link: every frame byte travels as two characters, the low
/// nibble first (bit 7 clear) and the high nibble second (bit 7 set). The pair that opens a
/// frame also carries bit 6. Pure functions over bytes; no I/O.
namespace LineCode {

/// The 2 * Length characters of a frame of Length bytes.
QByteArray Encode(const quint8 *Frame, int Length);

/// Decodes one received chunk and returns the bytes it completes. RxLowNibble carries the last
/// low nibble across chunks and frames and is never cleared: a high-nibble character always
/// yields a byte, paired with whatever low nibble came last.
QByteArray Decode(const QByteArray &Data, quint8 &RxLowNibble);

} // namespace LineCode
