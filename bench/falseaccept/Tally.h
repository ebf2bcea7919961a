#pragma once

#include <QByteArray>
#include <QtGlobal>

/// What CRC-16/MODBUS on its own lets through when `examined` arrives for `sent`: the chance
/// that the corruption passes a CRC check, before any address or length test.
/// - Nothing examined, or the frame as sent: 0, there is nothing to catch.
/// - The same length with an error of odd weight (the generator has the factor x + 1), of two
///   bits (its other factor is primitive of degree 15, so two bits less than 32 767 apart), or
///   within a burst of 16 bits: 0, always caught.
/// - Any other error of the same length has even weight; of those the CRC passes 1 in 2^15.
/// - Another length (a frame byte gained or lost, the stretch shifted, a short reply taken for
///   a full one): the stretch is a different frame altogether, which passes 1 in 2^16.
double CrcAlonePasses(const QByteArray &sent, const QByteArray &examined);

/// Counts of one kind of corruption.
struct Tally
{
    qint64 trials = 0;
    qint64 accepted = 0;
    qint64 falseAccepts = 0; ///< accepted although not the reply sent
    double crcAloneSum = 0; ///< the CRC's own pass chances, summed over the trials

    void add(const Tally &other);
    double rate() const { return trials ? double(falseAccepts) / double(trials) : 0; }
    /// The rate the CRC alone would let through for the same corruptions.
    double crcAloneRate() const { return trials ? crcAloneSum / double(trials) : 0; }
};

/// A 95 % confidence interval of a rate: Wilson's, and for no events at all the rule of three
/// (0 to 3 / n).
struct Interval
{
    double low = 0;
    double high = 0;
    bool ruleOfThree = false;
};
Interval Confidence(qint64 events, qint64 trials);

/// At or below the CRC's own rate: no event where the CRC alone catches every one of them,
/// otherwise a rate not significantly above the CRC's (the interval reaches down to it).
bool MeetsGoal(const Tally &tally);
