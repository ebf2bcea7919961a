#pragma once

#include "TransactionObserver.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <array>
#include <deque>
#include <functional>
#include <memory>

class LinkCheckSummary;

/// What became of one try of a transaction, as a technician names it.
enum class LinkVerdict {
    Accepted, ///< the reply passed the check
    Status129, ///< the reply passed the check and says the device is not a KX7700
    BadCrc, ///< a reply with the right address and length whose CRC is wrong
    WrongLengthOrAddress, ///< the checked bytes do not start as our reply would
    Echo, ///< only our own request came back (an RS-485 adapter that echoes)
    GarbageOnly, ///< bytes came, but none that could start our reply
    TimedOut, ///< nothing came, or too little before the time-out
    Abandoned, ///< the try was cut short (port closed, new operation) before its outcome
};
inline constexpr int LinkVerdictCount = 8;

/// One transmission and what came back.
struct LinkLine
{
    QDateTime time; ///< when the request went out
    int tryNumber = 1; ///< 1 … MaxTries within its transaction
    QByteArray request; ///< the request frame, before line coding
    QByteArray received; ///< the bytes decoded while the try was open
    int expectedLength = 0; ///< data bytes the transaction waited for
    LinkVerdict verdict = LinkVerdict::TimedOut;
    bool echo = false; ///< our own request came back (at the start, or after a late reply's tail)
    qint64 replyMs = -1; ///< from sending to the last chunk of the try; -1 when nothing came
    int replyOffset = -1; ///< where a whole, good reply frame starts in received; -1: none
    int timeOutMs = 0; ///< the time-out of this try from sending, the network margin included
    int marginMs = 0; ///< the network margin in timeOutMs (0 on a local port)
};

/// Counts since the port was opened.
struct LinkCounters
{
    qint64 transactions = 0;
    qint64 tries = 0;
    qint64 echoes = 0; ///< tries whose bytes held our own request
    std::array<qint64, LinkVerdictCount> byVerdict {}; ///< indexed by LinkVerdict
    qint64 replies = 0; ///< accepted tries, whose times follow
    qint64 totalReplyMs = 0;
    qint64 longestReplyMs = 0;
    /// Whole replies that came too late to be an answer: after the time-out of the try they
    /// began in, or dropped by the engine as late.
    qint64 late = 0;

    qint64 count(LinkVerdict v) const { return byVerdict[size_t(v)]; }
    qint64 timeOuts() const { return count(LinkVerdict::TimedOut); }
    /// Tries that came back unusable: every verdict but accepted, status 129, timed out and
    /// abandoned.
    qint64 badReplies() const;
    /// Mean reply time of the accepted tries in ms; 0 when there were none.
    double meanReplyMs() const;
};

/// The facts the verdict of a try rests on.
struct TryFacts
{
    QByteArray request; ///< the request frame
    QByteArray received; ///< the try's bytes before the check
    int requestAddress = 15;
    int expectedLength = 0; ///< E
    int checkedLength = 0; ///< D the engine checked; 0 when too few bytes came to check
    bool timedOut = false;
    bool accepted = false;
    quint8 status = 0; ///< ReplyData[1] when accepted
};

/// Watches the transaction engine and keeps, for the link monitor window and for saving as
/// text, the last MaxLines transmissions with their verdicts and the counters since the port
/// was opened. Time comes from the functions it is given, so tests run it on a virtual clock.
class LinkMonitor : public TransactionObserver
{
public:
    static constexpr int MaxLines = 1000;

    /// elapsedMs: a monotonic millisecond count for reply times; now: the time shown.
    LinkMonitor(std::function<qint64()> elapsedMs, std::function<QDateTime()> now);
    ~LinkMonitor() override;

    /// Clears the counters (the lines stay): the port was opened.
    void portOpened();
    /// The network margin on every response time-out of the port opened (0: a local port).
    void setMarginMs(int milliseconds) { m_marginMs = milliseconds > 0 ? milliseconds : 0; }
    /// Ends a try still open as abandoned: the port was closed.
    void portClosed();
    /// Forgets the lines and the counters.
    void clear();

    const std::deque<LinkLine> &lines() const { return m_lines; }
    const LinkCounters &counters() const { return m_counters; }
    /// The link check over the tries since the port was opened.
    const LinkCheckSummary &summary() const { return *m_summary; }
    LinkCheckSummary &summary() { return *m_summary; }

    /// Called after every new line (the oldest may have gone to make room).
    std::function<void(const LinkLine &)> onLine;
    /// Called whenever the counters change or are cleared, and after clear().
    std::function<void()> onChanged;

    /// The verdict of a try from its facts.
    static LinkVerdict Classify(const TryFacts &facts);
    /// Whether the bytes begin with the request (or with two or more of its first bytes when
    /// they end early).
    static bool StartsWithEcho(const QByteArray &request, const QByteArray &received);
    /// Whether the request came back: at the start of the bytes, or whole after the tail of a
    /// reply that came too late for the try before.
    static bool HoldsEcho(const QByteArray &request, const QByteArray &received);
    /// Where a whole reply frame from the address, with data length expected or 1 and a good
    /// CRC, starts in the bytes; -1 when there is none.
    static int FindReplyFrame(const QByteArray &received, int requestAddress, int expectedLength);

    // TransactionObserver.
    void requestSent(const TransactionEngine &engine, int length) override;
    void chunkReceived(const TransactionEngine &engine, const QByteArray &decoded) override;
    void tryEnded(const TransactionEngine &engine, const QByteArray &received,
                  bool accepted) override;
    void lateReceived(const TransactionEngine &engine, const QByteArray &decoded) override;

private:
    void finish(LinkLine line);
    /// Keeps the bytes as received on the line and counts a reply they complete when it is
    /// late: dropped by the engine, or begun before the try it ends in.
    void track(const TransactionEngine &engine, const QByteArray &decoded, bool dropped);

    std::function<qint64()> m_elapsedMs;
    std::function<QDateTime()> m_now;
    std::deque<LinkLine> m_lines;
    LinkCounters m_counters;
    std::unique_ptr<LinkCheckSummary> m_summary;

    // The try in flight.
    bool m_open = false;
    LinkLine m_pending;
    qint64 m_sentAt = 0;
    qint64 m_lastChunkAt = -1;
    int m_marginMs = 0;
    /// The last bytes received, across tries, each with when it came.
    QByteArray m_recent;
    QList<qint64> m_recentAt;
};
