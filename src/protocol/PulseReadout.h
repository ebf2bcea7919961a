#pragma once

#include <QtGlobal>
#include <array>

/// The 73 data bytes the instrument answers to the readout, the clearing of the latched errors
/// and the counter write. Flag bytes hold input n in bit n-1.
struct PulseReadout
{
    static constexpr int Length = 73;
    /// The interval of an input on which no interval was measured ("-" on the pulse page).
    static constexpr quint32 NoInterval = 0xFFFFFFFFu;

    // Where each field sits in the record.
    static constexpr int StatusAt = 0;
    static constexpr int PulseFlagsAt = 1;
    static constexpr int OpenFlagsAt = 2;
    static constexpr int ShortFlagsAt = 3;
    static constexpr int TimeOutFlagsAt = 4;
    static constexpr int OverflowFlagsAt = 5;
    static constexpr int CountersAt = 6; ///< 8 × 4 bytes, least significant first
    static constexpr int IntervalsAt = 38; ///< 8 × 4 bytes, least significant first
    static constexpr int ErrorBitsAt = 70;
    static constexpr int LatchedErrorBitsAt = 71;
    static constexpr int DataSourceAt = 72;

    quint8 Status = 0; ///< 0 done, 129 not a KX7700
    quint8 PulseFlags = 0; ///< a pulse arrived: light the activity lamp
    quint8 OpenFlags = 0; ///< NAMUR open circuit
    quint8 ShortFlags = 0; ///< NAMUR short circuit
    quint8 TimeOutFlags = 0; ///< no pulse within the maximum time between pulses
    quint8 OverflowFlags = 0; ///< the counter passed 4 000 000 000 and restarted from zero
    std::array<quint32, 8> Counters {};
    std::array<quint32, 8> Intervals {}; ///< ms between the last two pulses
    quint8 ErrorBits = 0; ///< general errors present now
    quint8 LatchedErrorBits = 0; ///< general errors since the last clearing
    quint8 DataSource = 0; ///< where the instrument took its data at start

    /// Reads the record from the Length bytes at record (the status first).
    static PulseReadout FromBytes(const quint8 *record);

    bool operator==(const PulseReadout &) const = default;
};
