#pragma once

#include "LinkMonitor.h"

#include <QList>
#include <array>
#include <map>

/// What a link check finds wrong with the line, each with its own advice.
enum class LinkFinding {
    LateReplies, ///< replies come, but after the time-out, and are not taken
    NearTimeOut, ///< replies use most of the time-out: a little more delay makes them fail
    Echoes, ///< every request comes back before its reply
    LostCharacters, ///< replies come back damaged or incomplete
    Unanswered, ///< requests go unanswered
    OtherDevice, ///< another kind of device answers (status 129)
    LatencyTimer, ///< the adapter holds back the end of every reply
};
inline constexpr int LinkFindingCount = 7;

/// The link check over the transmissions it is shown: reply times against the time-out, tries
/// per transaction, every verdict counted, whether the line echoes, and what is wrong. It takes
/// the link monitor's lines with their verdicts as they are, so the window's monitor and the
/// command line's check judge a try alike; it sends nothing and keeps no line.
///
/// A reply time runs from the end of the request to the end of the reply. The request's end is
/// reckoned from its line time at 19200 baud after it was handed to the port (the time-out's own
/// starting point), since the port does not tell when its last character left.
class LinkCheckSummary
{
public:
    /// Share of the time-out (after the request's end) that 95 % of the replies may use before
    /// they count as close to it. The few slowest are left out: a reply is timed when this
    /// program reads it, and a busy computer now and then reads one late on any line.
    static constexpr int NearSharePercent = 80;
    /// The part of the replies that the share is taken over.
    static constexpr int NearPercentile = 95;
    /// A latency timer above this many ms is worth lowering.
    static constexpr int LatencyAdviceMs = 2;

    /// Takes one transmission as the link monitor recorded it.
    void add(const LinkLine &line);
    /// Counts a whole reply that came too late to be taken as an answer.
    void addLate() { ++m_late; }
    /// Forgets everything but the latency timer: the port was opened again.
    void clear();
    /// The adapter's latency timer in ms; -1 when the adapter has none or it cannot be read.
    void setLatencyTimerMs(int ms) { m_latencyMs = ms; }
    int latencyTimerMs() const { return m_latencyMs; }

    qint64 transactions() const { return m_transactions; }
    /// Transmissions that ended with a verdict (abandoned ones are counted apart).
    qint64 tries() const { return m_tries; }
    qint64 count(LinkVerdict verdict) const { return m_byVerdict[size_t(verdict)]; }
    /// Tries whose bytes held our own request.
    qint64 echoes() const { return m_echoes; }
    /// Whole replies that came after their time-out (LinkCounters::late).
    qint64 late() const { return m_late; }
    /// The network margin included in the time-outs, in ms (the largest seen; 0 on a local
    /// port).
    int networkMarginMs() const { return m_networkMargin; }
    /// Tries that came back damaged or cut short: bad CRC, wrong length or address, garbage,
    /// or part of a reply before the time-out.
    qint64 damaged() const;
    /// Tries to which nothing but, at most, our own echo came back.
    qint64 unanswered() const;
    /// Whether every try held our own request.
    bool lineEchoes() const { return m_tries > 0 && m_echoes == m_tries; }

    /// Mean transmissions per transaction; 0 before the first.
    double triesPerTransaction() const;
    /// The most transmissions one transaction took.
    int mostTries() const { return m_mostTries; }

    /// Replies accepted with a time measured.
    qint64 replies() const { return m_replies; }
    /// The reply time that percent % of the replies kept to (nearest rank), in ms; 0 without
    /// replies. 50 gives the median, 100 the longest.
    qint64 replyMs(int percent) const;
    /// The shortest time-out after the request's end among the replies measured, in ms.
    qint64 timeOutMs() const { return m_replies > 0 ? m_shortestTimeOut : 0; }
    /// The time-out left over that percent % of the replies had at least, in ms; 100 gives the
    /// least margin of any reply. Negative for a reply that came after its time-out and was
    /// still taken.
    qint64 marginMs(int percent) const;
    /// The share of its time-out in % that percent % of the replies used at most.
    qint64 sharePercent(int percent) const;

    /// What is wrong, in the order of LinkFinding; empty for a healthy line.
    QList<LinkFinding> findings() const;
    /// Replies came and nothing is wrong.
    bool healthy() const { return m_replies > 0 && findings().isEmpty(); }

private:
    using Histogram = std::map<qint64, qint64>; ///< value → how many times it occurred

    /// The smallest value that at least percent % of the entries are not above.
    static qint64 Percentile(const Histogram &histogram, qint64 entries, int percent);

    qint64 m_transactions = 0;
    qint64 m_tries = 0;
    std::array<qint64, LinkVerdictCount> m_byVerdict {};
    qint64 m_echoes = 0;
    qint64 m_late = 0;
    int m_networkMargin = 0;
    qint64 m_incomplete = 0; ///< timed out after part of a reply
    qint64 m_silent = 0; ///< timed out with nothing at all
    int m_mostTries = 0;
    int m_currentTries = 0; ///< transmissions of the transaction under way
    qint64 m_replies = 0;
    qint64 m_shortestTimeOut = 0;
    Histogram m_replyMs;
    Histogram m_margins; ///< in ms, negated: the percentile of a margin is its lower end
    Histogram m_shares;
    int m_latencyMs = -1;
};
