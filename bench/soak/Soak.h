#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

/// A long run of transactions against the simulated instrument on a real pseudo-terminal,
/// with faults on the line: the production engine, port and timers, and the simulator as a
/// program of its own.
struct SoakOptions
{
    int count = 10000; ///< transactions
    QString simProgram; ///< the travon77-sim program
    quint32 seed = 1; ///< seed of the simulator's faults
    // Chances per answered request (drop: per reply character), enough to make roughly one
    // transmission in six fail while nearly every transaction still succeeds.
    double noise = 0.05;
    double garbage = 0.03;
    double badCrc = 0.05;
    double drop = 0.0005;
    double bursts = 0.01; ///< a burst silences five requests in a row
    bool echo = true;
    /// The simulator sends at the line's speed instead of all at once, so replies arrive in
    /// pieces, behind their echo and noise, as from an instrument.
    bool paced = false;
    /// The engine's step also runs on a received chunk once the reply has arrived whole and
    /// passes its check, as the command-line tool drives it; else only on its 50 ms tick, as
    /// the window drives it.
    bool stepOnReply = false;
    /// Allowed growth of the resident set between 10 % of the run and its end.
    qint64 rssBoundKiB = 1024;
    /// Share of transactions that may fail after all their tries.
    double maxFailedShare = 0.01;
};

struct SoakReport
{
    QString setupError; ///< why the run could not start or went on no further
    int done = 0; ///< transactions that ended with a valid reply
    int failed = 0; ///< transactions that gave up after all their tries
    qint64 transmissions = 0; ///< requests sent, retries included
    int matched = 0; ///< accepted replies equal to one the simulator sent intact
    /// Accepted replies equal to one the simulator sent with characters lost: a lost low-nibble
    /// character that repeats the one before it leaves every decoded byte as it was.
    int matchedAfterLoss = 0;
    QList<QByteArray> unmatched; ///< accepted replies the simulator never sent (the first 100)
    qint64 rssAtTenthKiB = 0;
    qint64 rssAtEndKiB = 0;
    bool rssChecked = true; ///< false where the allocator makes the figure meaningless
    bool simulatorEndedNormally = false;
    QString simulatorEnd; ///< how the simulator ended

    /// Every accepted reply is one the simulator sent (with its right CRC), memory stayed flat, the
    /// simulator lived to the end, the faults caused retries and few transactions failed.
    bool passed(const SoakOptions &options) const;
    /// The report as lines of text.
    QString text(const SoakOptions &options) const;
};

/// Runs the soak on the current thread's event loop. progress gets a line every 10 %.
SoakReport RunSoak(const SoakOptions &options,
                   const std::function<void(const QString &)> &progress = {});

/// The resident set of this process in KiB, from /proc/self/status (0 if unknown).
qint64 ResidentKiB();
