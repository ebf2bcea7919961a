#pragma once

#include <QtGlobal>

/// One step of the MODBUS CRC-16 (polynomial 0xA001 reflected, initial 0xFFFF, no final XOR).
/// With Reset true it returns the initial value and ignores the other arguments.
quint16 Crc16Update(bool Reset, quint8 Value, quint16 Crc);

/// The CRC-16 of Length bytes starting at Data.
quint16 Crc16(const quint8 *Data, int Length);
