#include "HistoryStore.h"

#include "DatabaseError.h"
#include "HistoryRecord.h"
#include "HistoryServer.h"
#include "HistoryServerTexts.h"
#include "HistoryTexts.h"
#include "Libpq.h"
#include "base/SystemReason.h"
#include "files/FileTexts.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QUrl>
#include <QUuid>
#include <QVariant>

#include <algorithm>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

/// Ends the transaction under way without its changes. A connection the server has ended holds
/// none any more (the server dropped it with the session), and asking the driver would only
/// make it warn on the terminal.
void RollBack(QSqlDatabase &db)
{
    if (db.isOpen())
        db.rollback();
}

const QString Columns = QStringLiteral(
    "id, seq, time_utc, utc_offset, program, profile, version, technician, site, port, "
    "adapter_by_id, adapter_serial, operation, outcome, data, previous_hash, hash");

// The same as their stored bytes: in SQLite a text cast to a blob comes back as it is kept,
// UTF-8, without being turned into UTF-16 on the way.
const QString SqliteRowColumns = QStringLiteral(
    "CAST(id AS BLOB), seq, CAST(time_utc AS BLOB), utc_offset, CAST(program AS BLOB), "
    "CAST(profile AS BLOB), CAST(version AS BLOB), CAST(technician AS BLOB), "
    "CAST(site AS BLOB), CAST(port AS BLOB), CAST(adapter_by_id AS BLOB), "
    "CAST(adapter_serial AS BLOB), CAST(operation AS BLOB), CAST(outcome AS BLOB), "
    "CAST(data AS BLOB), CAST(previous_hash AS BLOB), CAST(hash AS BLOB)");

// Plain SQL types and statements that SQLite and PostgreSQL both take.
const char *const Schema[] = {
    "CREATE TABLE IF NOT EXISTS history_entry ("
    " id VARCHAR(36) PRIMARY KEY,"
    " seq BIGINT NOT NULL UNIQUE,"
    " time_utc VARCHAR(32) NOT NULL,"
    " utc_offset INTEGER NOT NULL,"
    " program TEXT NOT NULL,"
    " profile TEXT NOT NULL,"
    " version TEXT NOT NULL,"
    " technician TEXT NOT NULL,"
    " site TEXT NOT NULL,"
    " port TEXT NOT NULL,"
    " adapter_by_id TEXT NOT NULL,"
    " adapter_serial TEXT NOT NULL,"
    " operation TEXT NOT NULL,"
    " outcome TEXT NOT NULL,"
    " data TEXT NOT NULL,"
    " previous_hash VARCHAR(64) NOT NULL,"
    " hash VARCHAR(64) NOT NULL)",
    // The chain's end: which entry is the last, so that entries cut off the end show too.
    "CREATE TABLE IF NOT EXISTS history_head ("
    " id INTEGER PRIMARY KEY,"
    " seq BIGINT NOT NULL,"
    " hash VARCHAR(64) NOT NULL)",
};

/// A text as a bound value: an empty text, never NULL.
QVariant Text(const QString &text)
{
    return text.isNull() ? QVariant(QStringLiteral("")) : QVariant(text);
}

/// The entry of a row of Columns.
HistoryEntry EntryOf(const QSqlQuery &q)
{
    HistoryEntry e;
    e.id = q.value(0).toString();
    e.sequence = q.value(1).toLongLong();
    e.storedTime = q.value(2).toString();
    e.time = QDateTime::fromString(e.storedTime, Qt::ISODateWithMs);
    e.utcOffset = q.value(3).toInt();
    e.program = q.value(4).toString();
    e.profile = q.value(5).toString();
    e.version = q.value(6).toString();
    e.technician = q.value(7).toString();
    e.site = q.value(8).toString();
    e.port = q.value(9).toString();
    e.adapterById = q.value(10).toString();
    e.adapterSerial = q.value(11).toString();
    e.operation = q.value(12).toString();
    e.outcome = q.value(13).toString();
    e.dataText = q.value(14).toString();
    e.previousHash = q.value(15).toString();
    e.hash = q.value(16).toString();
    return e;
}

/// The server's words as the driver gives them, on one line, without the error code the driver
/// adds in brackets (empty where the connection was lost) and without a closing full stop:
/// they stand inside a sentence of the program's.
QString ServerWords(const QString &said)
{
    static const QRegularExpression code(QStringLiteral("\\s*\\([0-9A-Z]{0,5}\\)\\s*$"));
    QString words = said.simplified();
    words.remove(code);
    while (words.endsWith(QLatin1Char('.')))
        words.chop(1);
    return words;
}

/// Where the server's notes go: nowhere.
void Unheard(void *, const char *) { }

/// The columns RowOf reads: the stored bytes where the database can give them, else the texts
/// (a text as a byte array is its UTF-8).
const QString &RowColumns(const QSqlDatabase &db)
{
    return db.driverName() == QLatin1String("QSQLITE") ? SqliteRowColumns : Columns;
}

/// The stored bytes of a row of RowColumns.
void RowOf(const QSqlQuery &q, HistoryRow *row)
{
    row->id = q.value(0).toByteArray();
    row->sequence = q.value(1).toLongLong();
    row->storedTime = q.value(2).toByteArray();
    row->utcOffset = q.value(3).toInt();
    row->program = q.value(4).toByteArray();
    row->profile = q.value(5).toByteArray();
    row->version = q.value(6).toByteArray();
    row->technician = q.value(7).toByteArray();
    row->site = q.value(8).toByteArray();
    row->port = q.value(9).toByteArray();
    row->adapterById = q.value(10).toByteArray();
    row->adapterSerial = q.value(11).toByteArray();
    row->operation = q.value(12).toByteArray();
    row->outcome = q.value(13).toByteArray();
    row->dataText = q.value(14).toByteArray();
    row->previousHash = q.value(15).toByteArray();
    row->hash = q.value(16).toByteArray();
}

/// Adds what a later entry names for the entry to it.
void Name(const HistoryNames &names, HistoryEntry *entry)
{
    if (const HistoryLaterName *named = names.find(entry->id.toUtf8())) {
        entry->namedBy = QString::fromUtf8(named->by);
        entry->namedSite = QString::fromUtf8(named->site);
        entry->namedTechnician = QString::fromUtf8(named->technician);
    }
}

} // namespace

HistoryStore::HistoryStore(BuildProfile profile)
    : m_profile(profile)
    , m_connection(QStringLiteral("history-") + QUuid::createUuid().toString(QUuid::Id128))
{ }

HistoryStore::~HistoryStore()
{
    if (QSqlDatabase::contains(m_connection)) {
        QSqlDatabase::database(m_connection, false).close();
        QSqlDatabase::removeDatabase(m_connection);
    }
}

QString HistoryStore::DefaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/travon77/history.sqlite");
}

bool HistoryStore::fail(const QString &reason, QString *out) const
{
    if (out)
        *out = reason;
    return false;
}

QString HistoryStore::databaseReason(const QSqlError &error) const
{
    const HistoryTexts &t = HistoryTextsFor(m_profile);
    const QString said = error.databaseText().isEmpty() ? error.driverText() : error.databaseText();
    // The server's words, on one line: its codes are not SQLite's. When no server answered,
    // the words are the database library's, in its English, so our sentence says what happened
    // and theirs follows in brackets.
    if (database().driverName() == QLatin1String("QPSQL")) {
        const HistoryServerTexts &s = HistoryServerTextsFor(m_profile);
        // The waits the program bounds itself are said in its words.
        if (error.nativeErrorCode() == QLatin1String("55P03")) // lock_not_available
            return s.lockHeld.arg(HistoryServer::LockTimeout / 1000);
        if (error.nativeErrorCode() == QLatin1String("57014")) // query_canceled
            return s.tooSlow.arg(HistoryServer::StatementTimeout / 1000);
        return (error.type() == QSqlError::ConnectionError ? s.noConnection : s.serverSaid)
            .arg(ServerWords(said));
    }
    const SystemError failure = DatabaseError::OfSqlite(error.nativeErrorCode().toInt(), said);
    switch (failure.kind) {
    case SystemError::Kind::InUse:
        return t.busy;
    case SystemError::Kind::Damaged:
        return t.notDatabase.arg(said);
    default:
        return SystemReason::Said(failure, m_profile);
    }
}

bool HistoryStore::isOpen() const
{
    return QSqlDatabase::contains(m_connection)
        && QSqlDatabase::database(m_connection, false).isOpen();
}

bool HistoryStore::openReadOnly(const QString &path, QString *reason)
{
    return openFile(path, reason, false, true);
}

bool HistoryStore::open(const QString &path, QString *reason, bool createIfMissing)
{
    return openFile(path, reason, createIfMissing, false);
}

bool HistoryStore::openFile(const QString &path, QString *reason, bool createIfMissing,
                            bool readOnly)
{
    m_readOnly = false;
    m_frozenReason.clear();
    m_names = HistoryNames();
    m_namesUpTo = 0;
    const HistoryTexts &t = HistoryTextsFor(m_profile);
    const QString folder = QFileInfo(path).absolutePath();
    const QByteArray folderName = QFile::encodeName(folder);
    const QByteArray fileName = QFile::encodeName(path);
    struct stat st
    {
    };
    if (::lstat(folderName.constData(), &st) != 0) {
        if (!createIfMissing)
            return fail(FileTexts::System(errno, m_profile), reason);
        if (!QDir().mkpath(folder) || ::lstat(folderName.constData(), &st) != 0)
            return fail(
                t.noFolder.arg(folder, FileTexts::System(errno ? errno : EACCES, m_profile)),
                reason);
        // What the technician did where is nobody else's business on a shared machine.
        ::chmod(folderName.constData(), 0700);
        st.st_mode = (st.st_mode & ~07777) | 0700;
    }
    if (st.st_uid != ::geteuid())
        return fail(t.foreignFolder, reason);
    // A folder the user made read-only keeps the history as it is: its modes are the user's.
    const bool folderReadOnly = (st.st_mode & (S_IWUSR | S_IXUSR)) != (S_IWUSR | S_IXUSR);

    if (::lstat(fileName.constData(), &st) != 0) {
        if (!createIfMissing || readOnly)
            return fail(FileTexts::System(errno, m_profile), reason);
        if (folderReadOnly)
            return fail(t.frozen, reason);
        // Made here, not by the database, so that it is the user's alone from its first byte;
        // the database's journals take the file's permissions.
        const int fd = ::open(fileName.constData(),
                              O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0600);
        // Another program may have made it at the same moment: it is then checked as any file
        // found there.
        if (fd >= 0)
            ::close(fd);
        else if (errno != EEXIST)
            return fail(FileTexts::System(errno, m_profile), reason);
        if (::lstat(fileName.constData(), &st) != 0)
            return fail(FileTexts::System(errno, m_profile), reason);
    }
    if (S_ISLNK(st.st_mode))
        return fail(t.isLink, reason);
    if (!S_ISREG(st.st_mode))
        return fail(FileTexts::NotRegular(st.st_mode, m_profile), reason);
    if (st.st_uid != ::geteuid())
        return fail(t.foreignFile, reason);
    // A file the user made read-only is read, never written, whoever runs the program (the
    // system's administrator could write it all the same); its modes are never changed.
    const bool frozen = folderReadOnly || !(st.st_mode & S_IWUSR);
    m_readOnly = readOnly || frozen;

    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeout);
    if (m_readOnly)
        options += QStringLiteral(";QSQLITE_OPEN_READONLY");
    // In a folder nobody may write to, the log's shared memory beside the file cannot be made:
    // the file is then read as it stands, which is all a frozen history holds.
    if (m_readOnly && folderReadOnly) {
        db.setDatabaseName(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString()
                           + QStringLiteral("?immutable=1"));
        options += QStringLiteral(";QSQLITE_OPEN_URI");
    } else {
        db.setDatabaseName(path);
    }
    db.setConnectOptions(options);
    if (!db.open())
        return fail(databaseReason(db.lastError()), reason);
    if (m_readOnly) {
        // Nothing is made in a store that is only read: a table that is missing is said.
        QSqlQuery tables(db);
        if (!tables.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' "
                                        "AND name = 'history_entry'"))
            || !tables.next()) {
            const QString why = databaseReason(tables.lastError());
            tables.finish();
            db.close();
            return fail(why, reason);
        }
        if (tables.value(0).toInt() == 0) {
            tables.finish();
            db.close();
            return fail(t.missingTable.arg(QStringLiteral("history_entry")), reason);
        }
        if (frozen && !readOnly)
            m_frozenReason = t.frozen;
        return true;
    }
    QSqlQuery q(db);
    // One write to the medium per entry instead of a rollback journal's several, and as safe:
    // a commit is on the medium before it returns. Where the file system cannot share the
    // log's memory, the database keeps its rollback journal.
    q.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
    q.exec(QStringLiteral("PRAGMA synchronous = FULL"));
    return makeTables(db, reason);
}

bool HistoryStore::openServer(const QString &connectOptions, QString *reason)
{
    m_names = HistoryNames();
    m_namesUpTo = 0;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_connection);
    if (!db.isValid())
        return fail(HistoryServerTextsFor(m_profile).noDriver, reason);
    db.setConnectOptions(connectOptions);
    if (!db.open())
        return fail(databaseReason(db.lastError()), reason);
    // The server's notes ("already exists, skipping", a session cut by its shutdown) would
    // reach the terminal past the program: what matters is said through the reasons.
    const QVariant handle = db.driver()->handle();
    // The driver names the handle by the struct behind libpq's typedef.
    if (handle.isValid()
        && (qstrcmp(handle.typeName(), "pg_conn*") == 0
            || qstrcmp(handle.typeName(), "PGconn*") == 0))
        Libpq::SetNoticeProcessor(*static_cast<PGconn *const *>(handle.constData()), Unheard,
                                  nullptr);
    QSqlQuery q(db);
    const auto broken = [&](const QSqlError &error) {
        const QString why = databaseReason(error);
        RollBack(db);
        db.close();
        return fail(why, reason);
    };
    // No wait on the server is without end: a lock another session holds (the tables'
    // making, the chain's end) is waited for a few seconds, the tables' making at most a
    // while. A long listing is not cut: it goes as fast as it is read.
    if (!q.exec(QStringLiteral("SET lock_timeout = %1").arg(HistoryServer::LockTimeout)))
        return broken(q.lastError());
    if (!db.transaction())
        return broken(db.lastError());
    if (!q.exec(QStringLiteral("SET LOCAL statement_timeout = %1")
                    .arg(HistoryServer::StatementTimeout)))
        return broken(q.lastError());
    // Two programs meeting a new server would both make its tables, which the server does not
    // take at the same moment: the first makes them while the second waits.
    if (!q.exec(QStringLiteral("SELECT pg_advisory_xact_lock(77007700)")))
        return broken(q.lastError());
    q.finish();
    bool complete = false;
    if (!checkServerTables(db, &complete, reason))
        return false;
    // Tables the team made beforehand are taken as they are: a role that may only add entries
    // is never asked to make what is there.
    if (!complete && !makeTables(db, reason))
        return false;
    if (!db.commit())
        return broken(db.lastError());
    return true;
}

bool HistoryStore::checkServerTables(QSqlDatabase &db, bool *complete, QString *reason)
{
    const HistoryServerTexts &t = HistoryServerTextsFor(m_profile);
    // The types the history reads its values as; a text column may be either kind of text.
    struct Column
    {
        const char *table;
        const char *name;
        const char *type; ///< "text": text or character varying
    };
    static const Column Expected[] = {
        {"history_entry", "id", "text"},
        {"history_entry", "seq", "bigint"},
        {"history_entry", "time_utc", "text"},
        {"history_entry", "utc_offset", "integer"},
        {"history_entry", "program", "text"},
        {"history_entry", "profile", "text"},
        {"history_entry", "version", "text"},
        {"history_entry", "technician", "text"},
        {"history_entry", "site", "text"},
        {"history_entry", "port", "text"},
        {"history_entry", "adapter_by_id", "text"},
        {"history_entry", "adapter_serial", "text"},
        {"history_entry", "operation", "text"},
        {"history_entry", "outcome", "text"},
        {"history_entry", "data", "text"},
        {"history_entry", "previous_hash", "text"},
        {"history_entry", "hash", "text"},
        {"history_head", "id", "integer"},
        {"history_head", "seq", "bigint"},
        {"history_head", "hash", "text"},
    };
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral(
            "SELECT table_name, column_name, data_type FROM information_schema.columns "
            "WHERE table_schema = current_schema() AND table_name IN "
            "('history_entry', 'history_head')"))) {
        const QString why = databaseReason(q.lastError());
        RollBack(db);
        db.close();
        return fail(why, reason);
    }
    QHash<QString, QString> found; // "table.column": type
    QSet<QString> tables;
    while (q.next()) {
        tables.insert(q.value(0).toString());
        found.insert(q.value(0).toString() + QLatin1Char('.') + q.value(1).toString(),
                     q.value(2).toString());
    }
    q.finish();
    QString refusal;
    for (const Column &column : Expected) {
        const QString table = QString::fromLatin1(column.table);
        if (!tables.contains(table))
            continue;
        const QString name = QString::fromLatin1(column.name);
        const auto type = found.constFind(table + QLatin1Char('.') + name);
        if (type == found.constEnd()) {
            refusal = t.columnMissing.arg(table, name);
            break;
        }
        const bool text
            = *type == QLatin1String("text") || *type == QLatin1String("character varying");
        const bool fits
            = qstrcmp(column.type, "text") == 0 ? text : *type == QLatin1String(column.type);
        if (!fits) {
            refusal = t.columnType.arg(table, name, *type,
                                       qstrcmp(column.type, "text") == 0
                                           ? QStringLiteral("text")
                                           : QString::fromLatin1(column.type));
            break;
        }
    }
    if (!refusal.isEmpty()) {
        RollBack(db);
        db.close();
        return fail(HistoryServerTextsFor(m_profile).tableRefused.arg(refusal), reason);
    }
    *complete = tables.size() == 2;
    if (!*complete)
        return true;
    // Both there: only the chain's start may be missing, in a table made by hand. A role that
    // may not add to the head's table is not asked to where the head is there.
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM history_head")) || !q.next()) {
        const QString why = databaseReason(q.lastError());
        RollBack(db);
        db.close();
        return fail(why, reason);
    }
    const bool headThere = q.value(0).toInt() > 0;
    q.finish();
    if (!headThere
        && !q.exec(QStringLiteral("INSERT INTO history_head (id, seq, hash) VALUES (1, 0, '")
                   + HistoryEntry::FirstPrevious + QStringLiteral("')"))) {
        const QString why = databaseReason(q.lastError());
        RollBack(db);
        db.close();
        return fail(why, reason);
    }
    return true;
}

HistoryStore::Protection HistoryStore::serverProtection() const
{
    // Tried, not read from the catalogue: whatever keeps this role from changing entries (its
    // rights, a trigger, a rule) shows the same way. Each try is undone, whatever it did.
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    if (!db.isOpen() || db.driverName() != QLatin1String("QPSQL"))
        return Protection::Unknown;
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM history_entry LIMIT 1) one"))
        || !q.next())
        return Protection::Unknown;
    if (q.value(0).toInt() == 0)
        return Protection::Unknown; // nothing to try it on
    q.finish();
    Protection protection = Protection::Refused;
    for (const char *change :
         {"UPDATE history_entry SET site = site WHERE seq = (SELECT MIN(seq) FROM history_entry)",
          "DELETE FROM history_entry WHERE seq = (SELECT MIN(seq) FROM history_entry)"}) {
        if (!db.transaction())
            return Protection::Unknown;
        const bool taken = q.exec(QString::fromLatin1(change)) && q.numRowsAffected() > 0;
        q.finish();
        db.rollback();
        if (taken)
            protection = Protection::Taken;
    }
    return protection;
}

QSqlDatabase HistoryStore::database() const
{
    return QSqlDatabase::database(m_connection, false);
}

bool HistoryStore::makeTables(QSqlDatabase &db, QString *reason)
{
    QSqlQuery q(db);
    const auto broken = [&] {
        const QString why = databaseReason(q.lastError());
        RollBack(db);
        db.close();
        return fail(why, reason);
    };
    // A store another program made is read, never rebuilt: tables are only made where missing.
    for (const char *statement : Schema) {
        if (!q.exec(QString::fromLatin1(statement)))
            return broken();
    }
    // The reports found at each listing, for the names they give their visits. A store made
    // before has it made at its first open that may write; until then a listing reads the
    // whole table for them, as slowly as before but as right.
    if (!q.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS history_entry_operation ON "
                               "history_entry (operation)")))
        q.finish();
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM history_head")) || !q.next())
        return broken();
    if (q.value(0).toInt() == 0) {
        // A head removed from a history with entries is put back at its newest entry, so the
        // next entries follow it instead of colliding with it (`history --verify` said the
        // head was missing before). Two programs starting on a new file may both find the head
        // missing; one row is kept.
        QSqlQuery last(db);
        if (!last.exec(QStringLiteral("SELECT seq, hash FROM history_entry ORDER BY seq DESC "
                                      "LIMIT 1")))
            return broken();
        const bool any = last.next();
        const qint64 sequence = any ? last.value(0).toLongLong() : 0;
        const QString hash = any ? last.value(1).toString() : HistoryEntry::FirstPrevious;
        last.finish();
        q.prepare(QStringLiteral("INSERT INTO history_head (id, seq, hash) VALUES (1, ?, ?) "
                                 "ON CONFLICT (id) DO NOTHING"));
        q.addBindValue(sequence);
        q.addBindValue(hash);
        if (!q.exec())
            return broken();
    }
    return true;
}

bool HistoryStore::append(HistoryEntry &entry, QString *reason)
{
    QList<HistoryEntry> one {entry};
    if (!append(one, reason))
        return false;
    entry = one.first();
    return true;
}

bool HistoryStore::append(QList<HistoryEntry> &entries, QString *reason)
{
    if (!m_frozenReason.isEmpty())
        return fail(m_frozenReason, reason);
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    if (!db.isOpen() || !db.transaction())
        return fail(databaseReason(db.lastError()), reason);
    QSqlQuery q(db);
    const auto abandon = [&](const QSqlQuery &failed) {
        const QString why
            = databaseReason(failed.lastError().isValid() ? failed.lastError() : db.lastError());
        RollBack(db);
        return fail(why, reason);
    };
    // On a server, a batch of entries that takes longer than its bound is given up, kept
    // where it came from.
    if (db.driverName() == QLatin1String("QPSQL")
        && !q.exec(QStringLiteral("SET LOCAL statement_timeout = %1")
                       .arg(HistoryServer::StatementTimeout)))
        return abandon(q);
    // The write lock is taken before the chain's end is read, so that two programs never
    // hang their entries on the same predecessor.
    if (!q.exec(QStringLiteral("UPDATE history_head SET seq = seq WHERE id = 1")))
        return abandon(q);
    if (!q.exec(QStringLiteral("SELECT seq, hash FROM history_head WHERE id = 1")) || !q.next())
        return abandon(q);
    qint64 sequence = q.value(0).toLongLong();
    QString previous = q.value(1).toString();
    QSqlQuery known(db);
    known.prepare(QStringLiteral("SELECT 1 FROM history_entry WHERE id = ?"));
    QSqlQuery insert(db);
    insert.prepare(
        QStringLiteral("INSERT INTO history_entry (") + Columns
        + QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (HistoryEntry &entry : entries) {
        known.bindValue(0, entry.id);
        if (!known.exec())
            return abandon(known);
        const bool stored = known.next();
        known.finish();
        if (stored)
            continue;
        entry.sequence = ++sequence;
        entry.seal(previous);
        previous = entry.hash;
        int column = 0;
        for (const QVariant &value :
             {QVariant(entry.id), QVariant(entry.sequence), QVariant(entry.utcText()),
              QVariant(entry.utcOffset), Text(entry.program), Text(entry.profile),
              Text(entry.version), Text(entry.technician), Text(entry.site), Text(entry.port),
              Text(entry.adapterById), Text(entry.adapterSerial), Text(entry.operation),
              Text(entry.outcome), Text(entry.dataText), Text(entry.previousHash),
              Text(entry.hash)})
            insert.bindValue(column++, value);
        if (!insert.exec())
            return abandon(insert);
    }
    q.prepare(QStringLiteral("UPDATE history_head SET seq = ?, hash = ? WHERE id = 1"));
    q.addBindValue(sequence);
    q.addBindValue(previous);
    if (!q.exec())
        return abandon(q);
    q.finish();
    insert.finish();
    if (!db.commit())
        return abandon(q);
    return true;
}

QString HistoryStore::conditions(const HistoryFilter &filter, QVariantList *values) const
{
    QStringList conditions;
    if (!filter.site.isEmpty()) {
        const QByteArray named = m_names.idsForSite(filter.site.toUtf8());
        if (named.isEmpty()) {
            conditions << QStringLiteral("site = ?");
            *values << filter.site;
        } else {
            // The named entries' ids go as one bound JSON list, however many there are.
            const bool sqlite = database().driverName() == QLatin1String("QSQLITE");
            conditions << (sqlite ? QStringLiteral(
                               "(site = ? OR id IN (SELECT value FROM json_each(?)))")
                                  : QStringLiteral("(site = ? OR id IN (SELECT "
                                                   "json_array_elements_text(CAST(? AS json))))"));
            *values << filter.site << QString::fromUtf8(named);
        }
    }
    if (!filter.adapter.isEmpty()) {
        conditions << QStringLiteral("(adapter_by_id = ? OR adapter_serial = ? OR port = ?)");
        *values << filter.adapter << filter.adapter << filter.adapter;
    }
    if (filter.since.isValid()) {
        // The stored times are UTC in one fixed form, so that text order is time order.
        conditions << QStringLiteral("time_utc >= ?");
        *values << filter.since.toUTC().toString(Qt::ISODateWithMs);
    }
    if (filter.afterSequence > 0) {
        conditions << QStringLiteral("seq > ?");
        *values << filter.afterSequence;
    }
    if (!filter.notSentTo.isEmpty()) {
        conditions << QStringLiteral("NOT EXISTS (SELECT 1 FROM history_sent s WHERE s.server = ? "
                                     "AND s.id = history_entry.id)");
        *values << filter.notSentTo;
    }
    return conditions.isEmpty()
        ? QString()
        : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
}

bool HistoryStore::updateNames(QString *reason) const
{
    const QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QSqlQuery last(db);
    if (!last.exec(QStringLiteral("SELECT MAX(seq) FROM history_entry")))
        return fail(databaseReason(last.lastError()), reason);
    const qint64 newest = last.next() ? last.value(0).toLongLong() : 0;
    last.finish();
    if (newest <= m_namesUpTo)
        return true;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // Reports are few, and found by their index: the first look reads them all, later looks
    // only the ones stored since. They are put in order here rather than by the sequence's
    // index, which would have the database fetch every entry in turn.
    q.prepare(QStringLiteral("SELECT seq, id, site, technician, data FROM history_entry "
                             "WHERE operation = ? AND seq <= ?")
              + (m_namesUpTo > 0 ? QStringLiteral(" AND seq > ?") : QString()));
    q.addBindValue(HistoryOperation::Report);
    q.addBindValue(newest);
    if (m_namesUpTo > 0)
        q.addBindValue(m_namesUpTo);
    if (!q.exec())
        return fail(databaseReason(q.lastError()), reason);
    std::vector<std::pair<qint64, std::array<QByteArray, 4>>> reports;
    while (q.next())
        reports.push_back({q.value(0).toLongLong(),
                           {q.value(1).toByteArray(), q.value(2).toByteArray(),
                            q.value(3).toByteArray(), q.value(4).toByteArray()}});
    if (q.lastError().isValid())
        return fail(databaseReason(q.lastError()), reason);
    std::sort(reports.begin(), reports.end(),
              [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &[sequence, report] : reports)
        m_names.take(report[0], report[1], report[2], report[3]);
    m_namesUpTo = newest;
    return true;
}

bool HistoryStore::read(const HistoryFilter &filter, QList<HistoryEntry> *entries,
                        QString *reason) const
{
    return readPage(filter, 0, -1, entries, reason, false);
}

bool HistoryStore::readPage(const HistoryFilter &filter, qint64 before, int limit,
                            QList<HistoryEntry> *entries, QString *reason, bool newestFirst) const
{
    return readEntries(
        filter, before, limit, newestFirst,
        [entries](HistoryEntry &entry) {
            entries->append(std::move(entry));
            return true;
        },
        reason);
}

bool HistoryStore::readEach(const HistoryFilter &filter,
                            const std::function<bool(const HistoryEntry &)> &each,
                            QString *reason) const
{
    return readEntries(
        filter, 0, -1, false, [&each](HistoryEntry &entry) { return each(entry); }, reason);
}

bool HistoryStore::readEntries(const HistoryFilter &filter, qint64 before, int limit,
                               bool newestFirst, const std::function<bool(HistoryEntry &)> &each,
                               QString *reason) const
{
    if (!updateNames(reason))
        return false;
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    QVariantList values;
    QString where = conditions(filter, &values);
    if (before > 0) {
        where += where.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ");
        where += QStringLiteral("seq < ?");
        values << before;
    }
    QString sql = QStringLiteral("SELECT ") + Columns + QStringLiteral(" FROM history_entry")
        + where
        + (newestFirst ? QStringLiteral(" ORDER BY seq DESC") : QStringLiteral(" ORDER BY seq"));
    if (limit >= 0) {
        sql += QStringLiteral(" LIMIT ?");
        values << limit;
    }
    if (!q.prepare(sql))
        return fail(databaseReason(q.lastError()), reason);
    for (const QVariant &value : values)
        q.addBindValue(value);
    if (!q.exec())
        return fail(databaseReason(q.lastError()), reason);
    while (q.next()) {
        HistoryEntry entry = EntryOf(q);
        Name(m_names, &entry);
        if (!each(entry))
            return true;
    }
    if (q.lastError().isValid())
        return fail(databaseReason(q.lastError()), reason);
    return true;
}

bool HistoryStore::readRows(const HistoryFilter &filter,
                            const std::function<bool(const HistoryRow &)> &each,
                            QString *reason) const
{
    if (!updateNames(reason))
        return false;
    const QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    QVariantList values;
    if (!q.prepare(QStringLiteral("SELECT ") + RowColumns(db)
                   + QStringLiteral(" FROM history_entry") + conditions(filter, &values)
                   + QStringLiteral(" ORDER BY seq")))
        return fail(databaseReason(q.lastError()), reason);
    for (const QVariant &value : values)
        q.addBindValue(value);
    if (!q.exec())
        return fail(databaseReason(q.lastError()), reason);
    HistoryRow row;
    const bool named = !m_names.isEmpty();
    while (q.next()) {
        RowOf(q, &row);
        if (named) {
            const HistoryLaterName *later = m_names.find(row.id);
            row.namedBy = later ? later->by : QByteArray();
            row.namedSite = later ? later->site : QByteArray();
            row.namedTechnician = later ? later->technician : QByteArray();
        }
        if (!each(row))
            return true;
    }
    if (q.lastError().isValid())
        return fail(databaseReason(q.lastError()), reason);
    return true;
}

std::optional<HistoryEntry> HistoryStore::entry(qint64 sequence) const
{
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.prepare(QStringLiteral("SELECT ") + Columns
              + QStringLiteral(" FROM history_entry WHERE seq = ?"));
    q.addBindValue(sequence);
    if (!q.exec() || !q.next())
        return std::nullopt;
    HistoryEntry found = EntryOf(q);
    if (updateNames(nullptr))
        Name(m_names, &found);
    return found;
}

std::optional<HistoryEntry> HistoryStore::newest(const QString &adapter,
                                                 const QStringList &operations, qint64 before) const
{
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    QStringList marks;
    for (qsizetype i = 0; i < operations.size(); ++i)
        marks << QStringLiteral("?");
    q.prepare(QStringLiteral("SELECT ") + Columns
              + QStringLiteral(" FROM history_entry WHERE (adapter_by_id = ? OR adapter_serial = ? "
                               "OR port = ?) AND outcome = 'done' AND operation IN (")
              + marks.join(QStringLiteral(", ")) + QStringLiteral(") AND (? = 0 OR seq <= ?)")
              + QStringLiteral(" ORDER BY seq DESC LIMIT 1"));
    q.addBindValue(adapter);
    q.addBindValue(adapter);
    q.addBindValue(adapter);
    for (const QString &operation : operations)
        q.addBindValue(operation);
    q.addBindValue(before);
    q.addBindValue(before);
    if (!q.exec() || !q.next())
        return std::nullopt;
    return EntryOf(q);
}

HistoryVerdict HistoryStore::verify() const
{
    const HistoryTexts &t = HistoryTextsFor(m_profile);
    HistoryVerdict verdict;
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT ") + RowColumns(db)
                + QStringLiteral(" FROM history_entry ORDER BY seq"))) {
        verdict.reason = databaseReason(q.lastError());
        return verdict;
    }
    QByteArray previous = HistoryEntry::FirstPrevious.toLatin1();
    qint64 expected = 1;
    const auto bad = [&verdict](const HistoryRow &e, const QString &why) {
        verdict.badSequence = e.sequence;
        verdict.badId = QString::fromUtf8(e.id);
        verdict.reason = why;
        return verdict;
    };
    // The stored bytes are hashed as they are: what was written as text is the same bytes.
    HistoryRow e;
    while (q.next()) {
        RowOf(q, &e);
        if (e.sequence != expected)
            return bad(e, t.badSequence);
        if (e.previousHash != previous)
            return bad(e, t.badLink);
        if (e.computeHash() != e.hash)
            return bad(e, t.badHash);
        previous = e.hash;
        ++expected;
        ++verdict.entries;
    }
    if (q.lastError().isValid()) {
        verdict.reason = databaseReason(q.lastError());
        return verdict;
    }
    QSqlQuery head(db);
    if (!head.exec(QStringLiteral("SELECT seq, hash FROM history_head WHERE id = 1"))) {
        // A table that is not there is said as such, not as the database's words.
        const bool sqlite = db.driverName() == QLatin1String("QSQLITE");
        QSqlQuery table(db);
        const bool missing = sqlite
            && table.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = "
                                         "'table' AND name = 'history_head'"))
            && table.next() && table.value(0).toInt() == 0;
        verdict.reason = missing ? t.missingTable.arg(QStringLiteral("history_head"))
                                 : databaseReason(head.lastError());
        return verdict;
    }
    if (!head.next()) {
        verdict.reason
            = head.lastError().isValid() ? databaseReason(head.lastError()) : t.missingHead;
        return verdict;
    }
    if (head.value(0).toLongLong() != verdict.entries || head.value(1).toByteArray() != previous) {
        verdict.reason = t.missingTail.arg(verdict.entries);
        return verdict;
    }
    verdict.ok = true;
    verdict.lastHash = QString::fromLatin1(previous);
    return verdict;
}

bool HistoryStore::chainEnd(qint64 *sequence, QString *hash) const
{
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    if (!q.exec(QStringLiteral("SELECT seq, hash FROM history_head WHERE id = 1")) || !q.next())
        return false;
    *sequence = q.value(0).toLongLong();
    *hash = q.value(1).toString();
    return true;
}

HistoryComparison HistoryStore::compareWith(const HistoryStore &local, const QString &server) const
{
    HistoryComparison comparison;
    const QSqlDatabase here = local.database();
    QSqlQuery copy(here);
    copy.setForwardOnly(true);
    if (!copy.prepare(QStringLiteral("SELECT ") + RowColumns(here)
                      + QStringLiteral(" FROM history_entry WHERE id = ?"))) {
        comparison.reason = local.databaseReason(copy.lastError());
        return comparison;
    }
    // Without marks (nothing ever sent from here) no entry is missing.
    QSqlQuery mark(here);
    const bool marks
        = mark.prepare(QStringLiteral("SELECT 1 FROM history_sent WHERE server = ? AND id = ?"));
    qint64 markedThere = 0;
    HistoryRow kept;
    const auto same = [](const HistoryRow &a, const HistoryRow &b) {
        return a.id == b.id && a.storedTime == b.storedTime && a.utcOffset == b.utcOffset
            && a.program == b.program && a.profile == b.profile && a.version == b.version
            && a.technician == b.technician && a.site == b.site && a.port == b.port
            && a.adapterById == b.adapterById && a.adapterSerial == b.adapterSerial
            && a.operation == b.operation && a.outcome == b.outcome && a.dataText == b.dataText;
    };
    QString failure;
    const bool read = readRows(
        {},
        [&](const HistoryRow &row) {
            copy.bindValue(0, QString::fromUtf8(row.id));
            if (!copy.exec()) {
                failure = local.databaseReason(copy.lastError());
                return false;
            }
            if (copy.next()) {
                RowOf(copy, &kept);
                ++comparison.compared;
                if (!same(row, kept)) {
                    comparison.differingId = QString::fromUtf8(row.id);
                    comparison.differingSequence = row.sequence;
                    return false;
                }
            }
            copy.finish();
            if (marks) {
                mark.bindValue(0, server);
                mark.bindValue(1, QString::fromUtf8(row.id));
                if (mark.exec() && mark.next())
                    ++markedThere;
                mark.finish();
            }
            return true;
        },
        &comparison.reason);
    if (!read)
        return comparison;
    if (!failure.isEmpty()) {
        comparison.reason = failure;
        return comparison;
    }
    if (!comparison.differingId.isEmpty())
        return comparison;
    if (marks) {
        QSqlQuery count(here);
        count.prepare(QStringLiteral("SELECT COUNT(*) FROM history_sent WHERE server = ?"));
        count.addBindValue(server);
        if (count.exec() && count.next())
            comparison.missing = std::max<qint64>(0, count.value(0).toLongLong() - markedThere);
    }
    comparison.ok = comparison.missing == 0;
    return comparison;
}
