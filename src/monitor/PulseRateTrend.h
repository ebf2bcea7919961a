#pragma once

#include "protocol/PulseReadout.h"

#include <QtGlobal>
#include <array>
#include <deque>
#include <optional>

/// Pulses per second of one input over the span that ends at timeMs.
struct RatePoint
{
    qint64 timeMs = 0;
    double rate = 0;
    /// The line does not join this point to the one before: a gap or a counter write lies
    /// between them.
    bool newSegment = false;

    bool operator==(const RatePoint &) const = default;
};

/// The pulse rate of the eight inputs over the last ten minutes, from the counter differences
/// between readouts. A counter that wrapped past 3 999 999 999 counts on across the wrap; a
/// counter written in between, a counter that went back without an overflow, and a pause
/// between readouts longer than GapMs break the line instead of showing a spike. Spans between
/// readouts are summed into one point until they cover the resolution and hold MinPulses
/// pulses, or cover MaxSpanMs: a count of one or two pulses in a 200 ms span says little about
/// a rate, and a slow input would zigzag between zero and twice its rate.
class PulseRateTrend
{
public:
    static constexpr int InputCount = 8;
    /// How far back the points reach.
    static constexpr qint64 WindowMs = 10 * 60 * 1000;
    /// A longer pause between two readouts breaks the line.
    static constexpr qint64 GapMs = 10 * 1000;
    /// A counter that reaches this value restarts from zero.
    static constexpr quint64 CounterModulus = 4000000000u;
    /// Pulses a point should count (within one in ten of the rate) ...
    static constexpr quint64 MinPulses = 10;
    /// ... unless its span has grown this long: slow and stopped inputs get a point too.
    static constexpr qint64 MaxSpanMs = 10 * 1000;

    explicit PulseRateTrend(qint64 resolutionMs = 1000);

    /// A good readout taken at timeMs (a monotonic millisecond count). writtenMask holds the
    /// inputs (bit n - 1 for input n) whose counters the readout's own request wrote.
    void addReadout(qint64 timeMs, const PulseReadout &readout, quint8 writtenMask = 0);
    /// Forgets every readout and point.
    void clear();

    /// The points of input 0 … 7 (input 1 … 8), oldest first, none older than WindowMs before
    /// the last readout.
    const std::deque<RatePoint> &points(int input) const { return m_inputs[size_t(input)].points; }
    /// The last readout, if any came.
    const std::optional<PulseReadout> &latestReadout() const { return m_latest; }
    qint64 latestTimeMs() const { return m_latestMs; }
    /// The newest rate of input 0 … 7 while its line goes on; none after a break.
    std::optional<double> latestRate(int input) const;

    /// Pulses counted from previous to current: across a wrap when the input's overflow flag
    /// is set, none when the counter went back without one.
    static std::optional<quint64> CounterDelta(quint32 previous, quint32 current, bool overflow);

private:
    struct Input
    {
        quint64 pulses = 0; ///< summed since the last point
        qint64 spanMs = 0;
        bool newSegment = true;
        std::deque<RatePoint> points;
    };

    void breakLine(Input &in);

    qint64 m_resolutionMs;
    std::optional<PulseReadout> m_latest;
    qint64 m_latestMs = 0;
    std::array<Input, InputCount> m_inputs;
};
