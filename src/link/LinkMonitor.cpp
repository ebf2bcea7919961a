/*
 * Records each request with its outcome as a LinkLine, counts the outcomes and spots replies that
 * come too late. requestSent() opens a pending line, chunkReceived() notes when bytes arrive, and
 * tryEnded() classifies the try; a new request or portClosed() ends an open one as abandoned. All
 * these paths meet in finish(), which updates the counters and the summary, stores the line and
 * runs the callbacks. Beside this, track() searches the raw byte stream for whole replies to
 * earlier requests.
 */
#include "LinkMonitor.h"

#include "LinkCheckSummary.h"
#include "ResponseTimeOut.h"
#include "TransactionEngine.h"
#include "protocol/Crc16.h"

namespace {

// The frame starts at index 1 of the engine's buffer. The bytes are copied, so the recorded line
// keeps them when the engine reuses the buffer.
QByteArray RequestFrame(const TransactionEngine &engine, int length)
{
    return QByteArray(reinterpret_cast<const char *>(&engine.RequestBuffer[1]), length);
}

} // namespace

qint64 LinkCounters::badReplies() const
{
    return count(LinkVerdict::BadCrc) + count(LinkVerdict::WrongLengthOrAddress)
        + count(LinkVerdict::Echo) + count(LinkVerdict::GarbageOnly);
}

double LinkCounters::meanReplyMs() const
{
    return replies > 0 ? double(totalReplyMs) / double(replies) : 0.0;
}

LinkMonitor::LinkMonitor(std::function<qint64()> elapsedMs, std::function<QDateTime()> now)
    : m_elapsedMs(std::move(elapsedMs))
    , m_now(std::move(now))
    , m_summary(std::make_unique<LinkCheckSummary>())
{ }

// Defined here because the unique_ptr needs the complete LinkCheckSummary to delete it, and that
// type's header itself includes LinkMonitor.h.
LinkMonitor::~LinkMonitor() = default;

// Only the counts start afresh; the recorded lines stay, unlike in clear().
void LinkMonitor::portOpened()
{
    m_counters = LinkCounters {};
    m_summary->clear();
    if (onChanged)
        onChanged();
}

void LinkMonitor::portClosed()
{
    if (!m_open)
        return;
    // Marked closed before finish() runs the callbacks, so one that closes the port again finds no
    // open try to count twice.
    m_open = false;
    m_pending.verdict = LinkVerdict::Abandoned;
    finish(m_pending);
}

void LinkMonitor::clear()
{
    m_lines.clear();
    m_counters = LinkCounters {};
    m_summary->clear();
    if (onChanged)
        onChanged();
}

bool LinkMonitor::StartsWithEcho(const QByteArray &request, const QByteArray &received)
{
    if (request.isEmpty() || received.isEmpty())
        return false;
    if (received.size() >= request.size())
        return received.startsWith(request);
    // One byte alone says little; two that match the request's start are its echo cut short.
    return received.size() >= 2 && request.startsWith(received);
}

bool LinkMonitor::HoldsEcho(const QByteArray &request, const QByteArray &received)
{
    return StartsWithEcho(request, received) || (!request.isEmpty() && received.contains(request));
}

int LinkMonitor::FindReplyFrame(const QByteArray &received, int requestAddress, int expectedLength)
{
    const quint8 address = quint8(requestAddress + 128);
    const auto *bytes = reinterpret_cast<const quint8 *>(received.constData());
    // The shortest reply has 5 bytes: address, length, one data byte and the CRC, low byte first.
    // For request address 5 a frame must start with 133; with a data length of 10 it takes 14
    // bytes, and one that would run past the end is passed over.
    for (int at = 0; at + 5 <= received.size(); ++at) {
        const int d = bytes[at + 1];
        if (bytes[at] != address || (d != expectedLength && d != 1) || at + d + 4 > received.size())
            continue;
        const quint16 crc = Crc16(bytes + at, 2 + d);
        if (bytes[at + 2 + d] == quint8(crc) && bytes[at + 3 + d] == quint8(crc >> 8))
            return at;
    }
    return -1;
}

// The order of the tests decides the verdict: acceptance by the engine outranks all else, then
// come silence, echo and garbage, and only bytes that hold the reply address are looked at as a
// damaged reply.
LinkVerdict LinkMonitor::Classify(const TryFacts &f)
{
    if (f.accepted)
        return f.status == 129 ? LinkVerdict::Status129 : LinkVerdict::Accepted;
    if (f.received.isEmpty())
        return LinkVerdict::TimedOut;
    const bool echo = StartsWithEcho(f.request, f.received);
    // For an echo cut short, mid() starts past the end and gives nothing, so that try also counts
    // as an echo.
    const QByteArray rest = echo ? f.received.mid(f.request.size()) : f.received;
    if (rest.isEmpty())
        return LinkVerdict::Echo;
    const char replyAddress = char(quint8(f.requestAddress + 128));
    if (!rest.contains(replyAddress))
        return echo ? LinkVerdict::Echo : LinkVerdict::GarbageOnly;
    if (f.checkedLength > 0 && f.received.size() >= f.checkedLength + 4) {
        // The engine checked the last D + 4 bytes: with address and length right, only the
        // CRC can have failed.
        const QByteArray checked = f.received.right(f.checkedLength + 4);
        if (checked[0] == replyAddress && quint8(checked[1]) == f.checkedLength)
            return LinkVerdict::BadCrc;
    }
    // With 10 data bytes awaited a whole reply has 14; if 6 bytes were there at the time-out, the
    // reply was cut short. LinkCheckSummary tells this from silence by the bytes kept in the line.
    if (f.timedOut && f.received.size() < f.expectedLength + 4)
        return LinkVerdict::TimedOut;
    return LinkVerdict::WrongLengthOrAddress;
}

void LinkMonitor::requestSent(const TransactionEngine &engine, int length)
{
    if (m_open) {
        // The engine moved on without an outcome for the try before.
        m_pending.verdict = LinkVerdict::Abandoned;
        finish(m_pending);
    }
    // TryCount is 0 for the first transmission of a transaction, so repeats do not count as new
    // ones, and the recorded try number starts at 1.
    if (engine.TryCount == 0)
        ++m_counters.transactions;
    m_pending = LinkLine {};
    m_pending.time = m_now();
    m_pending.tryNumber = engine.TryCount + 1;
    m_pending.request = RequestFrame(engine, length);
    m_pending.expectedLength = engine.ExpectedDataLength;
    m_pending.timeOutMs
        = ResponseTimeOutMs(length, engine.ExpectedDataLength, engine.ExtraTimeout) + m_marginMs;
    m_pending.marginMs = m_marginMs;
    m_sentAt = m_elapsedMs();
    // Means that no bytes have come for this try; tryEnded() then sets no reply time.
    m_lastChunkAt = -1;
    m_open = true;
}

void LinkMonitor::chunkReceived(const TransactionEngine &engine, const QByteArray &decoded)
{
    // Each chunk overwrites the time, so the last one before the outcome marks the end of the
    // reply.
    if (m_open && !decoded.isEmpty())
        m_lastChunkAt = m_elapsedMs();
    track(engine, decoded, false);
}

void LinkMonitor::lateReceived(const TransactionEngine &engine, const QByteArray &decoded)
{
    track(engine, decoded, true);
}

void LinkMonitor::track(const TransactionEngine &engine, const QByteArray &decoded, bool dropped)
{
    if (decoded.isEmpty())
        return;
    const qint64 now = m_elapsedMs();
    // m_recentAt holds one arrival time per byte of m_recent, so the two must grow, shrink and be
    // cleared together.
    m_recent += decoded;
    for (qsizetype i = 0; i < decoded.size(); ++i)
        m_recentAt << now;
    // A reply frame is at most 254 bytes; what lies further back can end none.
    constexpr qsizetype Kept = 512;
    // Cut back to 512 bytes only once there are more than 1024: at 1030 bytes the oldest 518 go.
    if (m_recent.size() > 2 * Kept) {
        const qsizetype gone = m_recent.size() - Kept;
        m_recent.remove(0, gone);
        m_recentAt.remove(0, gone);
    }
    // A whole reply that ends here, from the address asked, with the data length awaited or a
    // status reply's one byte.
    const quint8 address = quint8(engine.RequestAddress + 128);
    const auto *bytes = reinterpret_cast<const quint8 *>(m_recent.constData());
    const int size = int(m_recent.size());
    for (int at = 0; at + 5 <= size; ++at) {
        const int d = bytes[at + 1];
        if (bytes[at] != address || at + d + 4 != size
            || (d != engine.ExpectedDataLength && d != 1))
            continue;
        const quint16 crc = Crc16(bytes + at, 2 + d);
        if (bytes[at + 2 + d] != quint8(crc) || bytes[at + 3 + d] != quint8(crc >> 8))
            continue;
        // Begun before the request now open went out, it answers an earlier one.
        if (dropped || m_recentAt[at] < m_sentAt) {
            ++m_counters.late;
            m_summary->addLate();
            if (onChanged)
                onChanged();
        }
        // A reply in time is not counted as late, but its bytes are dropped as well, so no later
        // search can match them again.
        m_recent.clear();
        m_recentAt.clear();
        return;
    }
}

void LinkMonitor::tryEnded(const TransactionEngine &engine, const QByteArray &received,
                           bool accepted)
{
    if (!m_open)
        return;
    m_open = false;
    TryFacts facts;
    facts.request = m_pending.request;
    facts.received = received;
    facts.requestAddress = engine.RequestAddress;
    facts.expectedLength = m_pending.expectedLength;
    // With 10 data bytes awaited, 14 or more received bytes give a checked length of 10, 5 to 13
    // give 1, and fewer give 0, which makes Classify() skip its CRC step.
    const int r = int(received.size());
    // The same choice of D as the engine's.
    facts.checkedLength = r - 4 >= facts.expectedLength ? facts.expectedLength : r >= 5 ? 1 : 0;
    facts.timedOut = engine.ReplyTimedOut;
    facts.accepted = accepted;
    facts.status = engine.ReplyData[1];

    LinkLine line = m_pending;
    line.received = received;
    line.verdict = Classify(facts);
    line.echo = HoldsEcho(line.request, received);
    line.replyOffset = FindReplyFrame(received, engine.RequestAddress, line.expectedLength);
    // Runs from the call of requestSent(), so it still includes the time the request takes on the
    // line; LinkCheckSummary takes that off.
    if (m_lastChunkAt >= 0)
        line.replyMs = m_lastChunkAt - m_sentAt;
    finish(line);
}

void LinkMonitor::finish(LinkLine line)
{
    LinkCounters &c = m_counters;
    if (line.verdict != LinkVerdict::Abandoned)
        ++c.tries;
    // Abandoned tries are counted here though not in tries, so the verdict counts can add up to
    // more than the tries.
    ++c.byVerdict[size_t(line.verdict)];
    if (line.echo)
        ++c.echoes;
    if ((line.verdict == LinkVerdict::Accepted || line.verdict == LinkVerdict::Status129)
        && line.replyMs >= 0) {
        ++c.replies;
        c.totalReplyMs += line.replyMs;
        c.longestReplyMs = qMax(c.longestReplyMs, line.replyMs);
    }
    // The summary must see the line before the next step moves it into the list.
    m_summary->add(line);
    m_lines.push_back(std::move(line));
    // Only the oldest lines go; what they added to the counters and the summary stays.
    while (m_lines.size() > size_t(MaxLines))
        m_lines.pop_front();
    if (onLine)
        onLine(m_lines.back());
    if (onChanged)
        onChanged();
}
