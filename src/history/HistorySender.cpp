#include "HistorySender.h"

#include "HistoryServerTexts.h"
#include "HistoryStore.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMutex>
#include <QObject>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThreadPool>
#include <QVariant>

#include <algorithm>
#include <atomic>

namespace {

// Beside the local entries: which entry went to which server. The entries themselves are
// never touched, so the local chain holds as it was.
const char *const SentTable = "CREATE TABLE IF NOT EXISTS history_sent ("
                              " server TEXT NOT NULL,"
                              " id VARCHAR(36) NOT NULL,"
                              " PRIMARY KEY (server, id))";

HistorySendResult Failed(const QString &reason, int sent = 0)
{
    HistorySendResult result;
    result.sent = sent;
    result.reason = reason;
    return result;
}

HistorySendResult LocalFault(const QString &reason)
{
    HistorySendResult result = Failed(reason);
    result.localFault = true;
    return result;
}

HistorySendResult Sent(int sent, int heldBack = 0)
{
    HistorySendResult result;
    result.ok = true;
    result.sent = sent;
    result.heldBack = heldBack;
    return result;
}

/// Whether the server can hold the entry: its texts cannot hold a NUL character.
bool ServerCanHold(const HistoryEntry &e)
{
    for (const QString *text :
         {&e.program, &e.profile, &e.version, &e.technician, &e.site, &e.port, &e.adapterById,
          &e.adapterSerial, &e.operation, &e.outcome, &e.dataText})
        if (text->contains(QChar(0)))
            return false;
    return true;
}

QString ReasonOf(const QSqlError &error)
{
    return error.databaseText().isEmpty() ? error.driverText() : error.databaseText();
}

/// Marks the entries as sent to server, in one transaction.
bool Mark(QSqlDatabase db, const QString &server, const QList<HistoryEntry> &entries,
          QString *reason)
{
    if (!db.transaction()) {
        *reason = ReasonOf(db.lastError());
        return false;
    }
    QSqlQuery q(db);
    q.prepare(QStringLiteral(
        "INSERT INTO history_sent (server, id) VALUES (?, ?) ON CONFLICT DO NOTHING"));
    for (const HistoryEntry &entry : entries) {
        q.bindValue(0, server);
        q.bindValue(1, entry.id);
        if (!q.exec()) {
            *reason = ReasonOf(q.lastError());
            db.rollback();
            return false;
        }
    }
    q.finish();
    if (!db.commit()) {
        *reason = ReasonOf(db.lastError());
        db.rollback();
        return false;
    }
    return true;
}

/// How many entries of the local history are not yet marked as sent to server.
qint64 Waiting(const QSqlDatabase &db, const QString &server)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT (SELECT COUNT(*) FROM history_entry) - "
                             "(SELECT COUNT(*) FROM history_sent WHERE server = ?)"));
    q.addBindValue(server);
    if (!q.exec() || !q.next())
        return -1;
    return std::max<qint64>(0, q.value(0).toLongLong());
}

} // namespace

struct HistorySender::State
{
    QMutex mutex;
    QObject *relay = nullptr; ///< where results are told; null once the sender is gone
    bool queued = false; ///< a send waits to start
    std::atomic<bool> stop {false}; ///< sends end after the batch under way
};

HistorySender::HistorySender(BuildProfile profile, const QString &localPath,
                             const HistoryServer &server)
    : m_profile(profile)
    , m_localPath(localPath)
    , m_server(server)
    , m_state(std::make_shared<State>())
    , m_pool(std::make_unique<QThreadPool>())
    , m_relay(std::make_unique<QObject>())
{
    // One send at a time, in the order asked, on connections of the worker's own.
    m_pool->setMaxThreadCount(1);
    m_state->relay = m_relay.get();
}

HistorySender::~HistorySender()
{
    {
        QMutexLocker lock(&m_state->mutex);
        m_state->relay = nullptr;
    }
    m_state->stop = true;
    // A server that holds a send longer is not waited for: the thread is left to end with the
    // program, and what it did not send goes out the next time.
    if (!m_pool->waitForDone(stopWait))
        (void)m_pool.release();
}

void HistorySender::send()
{
    if (!m_server.usable()) {
        if (m_server.named())
            tell(HistoryServerTextsFor(m_profile).unusable.arg(m_server.refusal));
        return;
    }
    {
        QMutexLocker lock(&m_state->mutex);
        if (m_state->queued)
            return;
        m_state->queued = true;
    }
    const std::shared_ptr<State> state = m_state;
    m_pool->start([this, state, profile = m_profile, path = m_localPath, server = m_server,
                   batch = batch] {
        {
            QMutexLocker lock(&state->mutex);
            state->queued = false;
        }
        const HistorySendResult result
            = SendPending(profile, path, server, batch, [&state] { return state->stop.load(); });
        // The sender is touched only through its relay, and only while it lives.
        QMutexLocker lock(&state->mutex);
        if (state->relay)
            QMetaObject::invokeMethod(
                state->relay, [this, result] { ended(result); }, Qt::QueuedConnection);
    });
}

bool HistorySender::wait(int ms)
{
    const bool all = m_pool->waitForDone(ms);
    QCoreApplication::sendPostedEvents(m_relay.get(), QEvent::MetaCall);
    return all;
}

void HistorySender::finish(int ms, int lastBatch)
{
    if (wait(ms))
        return;
    m_state->stop = true;
    if (wait(lastBatch))
        return;
    // Still connecting, or a server that holds a batch: said, and left to end with the program.
    tell(HistoryServerTextsFor(m_profile).notSent.arg(
        HistoryServerTextsFor(m_profile).noAnswer.arg((ms + lastBatch + 999) / 1000)));
}

void HistorySender::ended(const HistorySendResult &result)
{
    const HistoryServerTexts &t = HistoryServerTextsFor(m_profile);
    if (result.heldBack > 0 && !m_toldHeldBack && onUnavailable) {
        m_toldHeldBack = true;
        onUnavailable(t.heldBack.arg(result.heldBack));
    }
    if (result.ok && result.stopped && result.waiting > result.heldBack && !m_toldWaiting
        && onUnavailable) {
        m_toldWaiting = true;
        onUnavailable(t.waiting.arg(result.waiting));
    }
    if (result.ok) {
        m_told = false;
        if (onSent)
            onSent(result.sent);
        return;
    }
    // A local history that cannot be read is said by its recorder, once.
    if (!result.localFault)
        tell(t.notSent.arg(result.reason));
}

void HistorySender::tell(const QString &message)
{
    if (m_told)
        return;
    m_told = true;
    if (onUnavailable)
        onUnavailable(message);
}

HistorySendResult HistorySender::SendPending(BuildProfile profile, const QString &localPath,
                                             const HistoryServer &server, int batch,
                                             const std::function<bool()> &stop)
{
    const HistoryServerTexts &t = HistoryServerTextsFor(profile);
    if (!server.usable())
        return Failed(server.named() ? t.unusable.arg(server.refusal) : t.noServer);
    // No local history yet: nothing to send, and nothing is made for it.
    if (!QFileInfo::exists(localPath))
        return Sent(0);
    QString reason;
    HistoryStore local(profile);
    if (!local.open(localPath, &reason, false))
        return LocalFault(reason);
    QSqlQuery make(local.database());
    if (!make.exec(QString::fromLatin1(SentTable)))
        return LocalFault(ReasonOf(make.lastError()));
    make.finish();

    HistoryStore shared(profile);
    HistoryFilter pending;
    pending.notSentTo = server.address;
    int sent = 0;
    int heldBack = 0;
    // A batch at a time, oldest first: what waits is read as it goes out, never all at once.
    for (;;) {
        if (stop && stop()) {
            HistorySendResult result = Sent(sent, heldBack);
            result.stopped = true;
            result.waiting = Waiting(local.database(), server.address);
            return result;
        }
        QList<HistoryEntry> part;
        if (!local.readPage(pending, 0, batch, &part, &reason, false))
            return sent > 0 ? Failed(reason, sent) : LocalFault(reason);
        if (part.isEmpty())
            break;
        pending.afterSequence = part.last().sequence;
        // An entry the server cannot hold stays pending here and never holds up the others.
        const qsizetype found = part.size();
        part.removeIf([](const HistoryEntry &e) { return !ServerCanHold(e); });
        heldBack += int(found - part.size());
        if (part.isEmpty())
            continue;
        if (!shared.isOpen() && !shared.openServer(server.options, &reason))
            return Failed(reason, sent);
        if (!shared.append(part, &reason))
            return Failed(reason, sent);
        // Marked after the server has them: a mark lost here only sends them again, and the
        // server keeps each entry once.
        if (!Mark(local.database(), server.address, part, &reason))
            return Failed(reason, sent);
        sent += int(part.size());
    }
    HistorySendResult result = Sent(sent, heldBack);
    result.waiting = heldBack;
    return result;
}
