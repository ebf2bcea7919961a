#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <array>

namespace Protocol {

/// The instrument's settings block of 47 bytes, as a settings read answers it and a settings
/// write sends it: per input its flags and its maximum time between pulses, then the MODBUS
/// module's parameters. Multi-byte values go least significant byte first.
struct InstrumentSettings
{
    static constexpr int Size = 47;

    // Where each part sits in the block.
    static constexpr int InputFlagsAt = 0; ///< 8 bytes, input n at n - 1
    static constexpr int MaxIntervalsAt = 8; ///< 8 × 4 bytes, ms
    static constexpr int ParityAt = 40; ///< 1 none, 2 even, 3 odd
    static constexpr int BaudAt = 41; ///< 1 … 9: 300 … 38400 bit/s
    static constexpr int AddressAt = 42;
    static constexpr int LineAt = 43; ///< the line resistors' bits
    static constexpr int TimeOutAt = 44; ///< 2 bytes, units of 10 ms
    static constexpr int ReplyDelayAt = 46; ///< ms

    // The bits of an input's flags.
    static constexpr quint8 CountOpenings = 0x01; ///< clear: closings are counted
    static constexpr quint8 DebounceOff = 0x02;
    static constexpr quint8 ContactInput = 0x04; ///< clear: a NAMUR sensor
    // The bits of the line byte.
    static constexpr quint8 Termination = 0x01;
    static constexpr quint8 Bias = 0x02; ///< the pull-up and pull-down resistors

    std::array<quint8, 8> inputFlags {};
    std::array<quint32, 8> maxIntervals {};
    quint8 parity = 0;
    quint8 baud = 0;
    quint8 address = 0;
    quint8 line = 0;
    quint16 timeOut = 0;
    quint8 replyDelay = 0;

    /// The block in the Size bytes at block.
    static InstrumentSettings FromBytes(const quint8 *block);
    /// The Size bytes of the block.
    QByteArray ToBytes() const;

    bool operator==(const InstrumentSettings &) const = default;
};

} // namespace Protocol
