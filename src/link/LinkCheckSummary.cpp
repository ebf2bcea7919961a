/*
 * Gathers judged transmissions into counters and three histograms, from which percentiles and
 * findings are worked out on demand. add() feeds them, one line at a time; the query methods only
 * read, so each call reflects what came in so far. add() first takes the request's own sending
 * time off both the reply time and the time-out, so times, margins and shares all count from the
 * request's end.
 */
#include "LinkCheckSummary.h"

#include "ResponseTimeOut.h"

#include <cmath>

void LinkCheckSummary::add(const LinkLine &line)
{
    if (line.tryNumber == 1)
        ++m_transactions;
    ++m_byVerdict[size_t(line.verdict)];
    // An abandoned line counts under its verdict, and as a transaction if it was a first try, but
    // not as a try, so the mean tries per transaction can fall below 1.
    if (line.verdict == LinkVerdict::Abandoned)
        return;
    ++m_tries;
    m_mostTries = qMax(m_mostTries, line.tryNumber);
    m_networkMargin = qMax(m_networkMargin, line.marginMs);
    if (line.echo)
        ++m_echoes;
    if (line.verdict == LinkVerdict::TimedOut)
        ++(line.received.isEmpty() ? m_silent : m_incomplete);
    const bool replied
        = line.verdict == LinkVerdict::Accepted || line.verdict == LinkVerdict::Status129;
    if (!replied || line.replyMs < 0 || line.timeOutMs <= 0)
        return;
    const double requestMs = FrameLineMs(int(line.request.size()));
    const qint64 replyMs = qMax<qint64>(0, std::llround(double(line.replyMs) - requestMs));
    // At least 1, since the share below divides by it. With a reply at 30 ms, a time-out of 100 ms
    // and 4.2 ms for the request, the reply used 26 of 96 ms: margin 70, stored as -70, and share
    // 27 %.
    const qint64 allowance = qMax<qint64>(1, std::llround(double(line.timeOutMs) - requestMs));
    m_shortestTimeOut = m_replies == 0 ? allowance : qMin(m_shortestTimeOut, allowance);
    ++m_replies;
    ++m_replyMs[replyMs];
    ++m_margins[-(allowance - replyMs)];
    ++m_shares[replyMs * 100 / allowance];
}

void LinkCheckSummary::clear()
{
    const int latency = m_latencyMs;
    *this = LinkCheckSummary {};
    m_latencyMs = latency;
}

qint64 LinkCheckSummary::damaged() const
{
    return count(LinkVerdict::BadCrc) + count(LinkVerdict::WrongLengthOrAddress)
        + count(LinkVerdict::GarbageOnly) + m_incomplete;
}

qint64 LinkCheckSummary::unanswered() const
{
    return m_silent + count(LinkVerdict::Echo);
}

double LinkCheckSummary::triesPerTransaction() const
{
    return m_transactions > 0 ? double(m_tries) / double(m_transactions) : 0.0;
}

qint64 LinkCheckSummary::Percentile(const Histogram &histogram, qint64 entries, int percent)
{
    if (entries <= 0)
        return 0;
    // Nearest rank: the first value whose running count reaches percent % of the entries.
    const qint64 rank = qMax<qint64>(1, (entries * percent + 99) / 100);
    // The map runs in rising order of value. For 20 entries and 95 % the rank is 1999 / 100 = 19,
    // so only the largest entry is left out.
    qint64 seen = 0;
    for (const auto &[value, times] : histogram) {
        seen += times;
        if (seen >= rank)
            return value;
    }
    return histogram.empty() ? 0 : histogram.rbegin()->first;
}

qint64 LinkCheckSummary::replyMs(int percent) const
{
    return Percentile(m_replyMs, m_replies, percent);
}

qint64 LinkCheckSummary::marginMs(int percent) const
{
    // Margins 70, 40 and 10 are stored as -70, -40 and -10; 100 % picks -10, the largest, and so
    // gives back the least margin, 10.
    return m_replies > 0 ? -Percentile(m_margins, m_replies, percent) : 0;
}

qint64 LinkCheckSummary::sharePercent(int percent) const
{
    return Percentile(m_shares, m_replies, percent);
}

QList<LinkFinding> LinkCheckSummary::findings() const
{
    // A lost character or an unanswered request now and then is no fault of the line; one
    // in a hundred tries is.
    const auto often = [this](qint64 times) {
        // Compared in whole numbers: 1 in 100 tries counts as often, 1 in 101 does not.
        return times > 0 && times * 100 >= m_tries;
    };
    QList<LinkFinding> found;
    if (often(m_late))
        found << LinkFinding::LateReplies;
    if (m_replies > 0 && sharePercent(NearPercentile) >= NearSharePercent)
        found << LinkFinding::NearTimeOut;
    if (lineEchoes())
        found << LinkFinding::Echoes;
    if (often(damaged()))
        found << LinkFinding::LostCharacters;
    if (often(unanswered()))
        found << LinkFinding::Unanswered;
    if (count(LinkVerdict::Status129) > 0)
        found << LinkFinding::OtherDevice;
    if (m_latencyMs > LatencyAdviceMs)
        found << LinkFinding::LatencyTimer;
    return found;
}
