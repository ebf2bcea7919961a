/*
 * Turns successive counter readouts into a pulse rate line per input. Each readout is compared
 * with the one before; the differences gather in the input's pulses and spanMs until they make a
 * point, and a break discards the unfinished sum. Readouts must come in time order, since a step
 * of zero or less breaks every line.
 */
#include "PulseRateTrend.h"

PulseRateTrend::PulseRateTrend(qint64 resolutionMs)
    : m_resolutionMs(resolutionMs)
{ }

std::optional<quint64> PulseRateTrend::CounterDelta(quint32 previous, quint32 current,
                                                    bool overflow)
{
    if (current >= previous)
        return quint64(current - previous);
    // The sum needs 64 bits: from 3999999990 to 5 it gives 15.
    if (overflow)
        return quint64(current) + CounterModulus - quint64(previous);
    return std::nullopt;
}

void PulseRateTrend::breakLine(Input &in)
{
    in.pulses = 0;
    in.spanMs = 0;
    in.newSegment = true;
}

void PulseRateTrend::addReadout(qint64 timeMs, const PulseReadout &readout, quint8 writtenMask)
{
    // Copied before m_latest is overwritten, as the loop still needs the old counters.
    const std::optional<PulseReadout> previous = m_latest;
    const qint64 dt = timeMs - m_latestMs;
    m_latest = readout;
    m_latestMs = timeMs;
    const bool usable = previous && dt > 0 && dt <= GapMs;

    for (int i = 0; i < InputCount; ++i) {
        Input &in = m_inputs[size_t(i)];
        const quint8 bit = quint8(1u << i);
        const std::optional<quint64> delta = usable
            ? CounterDelta(previous->Counters[size_t(i)], readout.Counters[size_t(i)],
                           readout.OverflowFlags & bit)
            : std::nullopt;
        // The new counters are already the next baseline, so counting resumes with the following
        // readout.
        if (!delta || (writtenMask & bit)) {
            breakLine(in);
        } else {
            in.pulses += *delta;
            in.spanMs += dt;
            // At a resolution of 1000 ms, five 200 ms steps of 3 pulses make one point of 15 per
            // second.
            if (in.spanMs >= m_resolutionMs && (in.pulses >= MinPulses || in.spanMs >= MaxSpanMs)) {
                in.points.push_back(
                    {timeMs, double(in.pulses) * 1000.0 / double(in.spanMs), in.newSegment});
                in.pulses = 0;
                in.spanMs = 0;
                in.newSegment = false;
            }
        }
        // Runs after a break too, so old points expire while no new ones come.
        while (!in.points.empty() && in.points.front().timeMs < timeMs - WindowMs)
            in.points.pop_front();
    }
}

void PulseRateTrend::clear()
{
    m_latest.reset();
    m_latestMs = 0;
    for (Input &in : m_inputs) {
        breakLine(in);
        in.points.clear();
    }
}

std::optional<double> PulseRateTrend::latestRate(int input) const
{
    const Input &in = m_inputs[size_t(input)];
    // Until the line has a point after its last break there is no present rate, whatever the
    // point before the break said.
    if (in.points.empty() || in.newSegment)
        return std::nullopt;
    return in.points.back().rate;
}
