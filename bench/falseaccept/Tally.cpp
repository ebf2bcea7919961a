/*
 * Turns trial results into rates: a theoretical pass chance for each corruption, running sums, an
 * interval around the observed rate and a verdict comparing the two. The verdict divides both sums
 * by the same trial count, so each trial must add its chance along with its counts.
 */
#include "Tally.h"

#include <bit>
#include <cmath>

double CrcAlonePasses(const QByteArray &sent, const QByteArray &examined)
{
    if (examined.isEmpty() || examined == sent)
        return 0;
    if (examined.size() != sent.size())
        return std::ldexp(1.0, -16);
    // Bits in the order the CRC takes them: bytes in order, each from its least significant bit.
    int weight = 0;
    int first = -1;
    int last = -1;
    for (qsizetype i = 0; i < sent.size(); ++i) {
        const quint8 error = quint8(sent[i] ^ examined[i]);
        if (!error)
            continue;
        weight += std::popcount(error);
        if (first < 0)
            first = int(8 * i) + std::countr_zero(error);
        last = int(8 * i) + 7 - std::countl_zero(error);
    }
    // Four flipped bits from bit 3 to bit 18 span 18 - 3 + 1 = 16 and give 0; if the last is bit
    // 19 the span is 17 and the result 2^-15.
    if (weight % 2 == 1 || weight == 2 || last - first + 1 <= 16)
        return 0;
    return std::ldexp(1.0, -15);
}

void Tally::add(const Tally &other)
{
    trials += other.trials;
    accepted += other.accepted;
    falseAccepts += other.falseAccepts;
    crcAloneSum += other.crcAloneSum;
}

Interval Confidence(qint64 events, qint64 trials)
{
    Interval interval;
    if (trials <= 0)
        return interval;
    const double n = double(trials);
    // A million trials without an event give 0 to 3e-6.
    if (events == 0) {
        interval.high = 3.0 / n;
        interval.ruleOfThree = true;
        return interval;
    }
    const double z = 1.959963984540054;
    const double p = double(events) / n;
    const double denominator = 1 + z * z / n;
    const double centre = (p + z * z / (2 * n)) / denominator;
    const double half = z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / denominator;
    interval.low = std::max(0.0, centre - half);
    interval.high = std::min(1.0, centre + half);
    return interval;
}

bool MeetsGoal(const Tally &tally)
{
    if (tally.falseAccepts == 0)
        return true;
    const double crc = tally.crcAloneRate();
    return crc > 0 && Confidence(tally.falseAccepts, tally.trials).low <= crc;
}
