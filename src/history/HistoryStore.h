#pragma once

#include "HistoryEntry.h"
#include "HistoryNames.h"
#include "HistoryRow.h"
#include "base/BuildProfile.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>

class QSqlDatabase;
class QSqlError;

/// Which entries to read; empty texts and an invalid time take everything.
struct HistoryFilter
{
    /// The site exactly as stored, or as a later entry (the visit's report) names it for an
    /// entry (HistoryNames)
    QString site;
    QString adapter; ///< matches the by-id name, the serial number or the port
    QDateTime since; ///< entries at or after this time
    /// Only entries not yet marked as sent to this server (HistorySender's marks); empty: all.
    QString notSentTo;
    qint64 afterSequence = 0; ///< only entries after this one in the chain; 0: from the first
};

/// What checking the chain found.
struct HistoryVerdict
{
    bool ok = false;
    qint64 entries = 0; ///< how many entries were checked
    qint64 badSequence = 0; ///< the first entry that does not fit; 0 when ok or none
    QString badId;
    QString reason; ///< why it does not fit, or why the store could not be read
    QString lastHash; ///< the hash of the chain's last entry (entries), when ok
};

/// What comparing the shared history with the copies kept here found.
struct HistoryComparison
{
    bool ok = false;
    qint64 compared = 0; ///< entries found in both
    /// The first entry the server holds otherwise than the copy here; empty when none.
    QString differingId;
    qint64 differingSequence = 0; ///< its number on the server
    qint64 missing = 0; ///< entries marked here as sent that the server does not hold
    QString reason; ///< why a store could not be read
};

/// The history in a SQLite database through Qt SQL. Every statement is plain SQL that
/// PostgreSQL takes too, and every entry has a unique identity, so that the same code can keep
/// a shared copy on a server.
///
/// The file is the user's alone: a folder made for it is made 0700 and the file 0600, and a
/// file that is a link, not a plain file, or another user's is refused, never opened or
/// replaced. What is found keeps its modes: a history the user made read-only stays so. Each
/// entry goes in one transaction, so a crash or a pulled plug loses no finished entry, and a
/// store that cannot be written is left as it was. Two programs writing at once wait for each
/// other up to the busy time-out.
class HistoryStore
{
public:
    /// Reasons are given in the words of profile.
    explicit HistoryStore(BuildProfile profile);
    ~HistoryStore();
    HistoryStore(const HistoryStore &) = delete;
    HistoryStore &operator=(const HistoryStore &) = delete;

    /// The user's history file: $XDG_DATA_HOME/travon77/history.sqlite.
    static QString DefaultPath();

    /// How long a write waits for another program's write, ms.
    int busyTimeout = 5000;

    /// Opens the file, creating it and its last folder where missing. With createIfMissing
    /// false a missing file is not made (reading an empty history creates nothing). False with
    /// the reason.
    bool open(const QString &path, QString *reason, bool createIfMissing = true);
    /// Opens the file only to read it (the listings, the check of the chain): no table, index
    /// or row is made or changed in it, nor its modes. False with the reason, also when the
    /// file or its entries' table is missing.
    bool openReadOnly(const QString &path, QString *reason);
    /// Whether the store is only read: opened so, or made read-only by the user (the file or
    /// its folder without the owner's write permission), where append() refuses with that
    /// reason.
    bool isReadOnly() const { return m_readOnly; }
    /// Opens the team's shared copy on a PostgreSQL server through the driver's connection
    /// options (HistoryServer::options), making its tables where missing. False with the
    /// reason.
    bool openServer(const QString &connectOptions, QString *reason);
    bool isOpen() const;

    /// Whether the shared history's table takes changes and deletions from the role it is
    /// used with, as found by trying them (each try undone): Refused where the role's rights,
    /// a trigger or a rule keep every entry as it was sent; Unknown where there is no entry to
    /// try it on, or for a local file.
    enum class Protection { Refused, Taken, Unknown };
    Protection serverProtection() const;
    /// The store's connection, for the tables its neighbours keep beside it (what was sent).
    QSqlDatabase database() const;

    /// Adds the entry at the end of the chain: gives it its sequence and hashes, in one
    /// transaction. An entry whose id is already stored is not stored again (true). False
    /// with the reason; then nothing was stored.
    bool append(HistoryEntry &entry, QString *reason);
    /// The same for several entries in one transaction, in their order: all are stored or
    /// none (entries taken from another copy of the history, a large import).
    bool append(QList<HistoryEntry> &entries, QString *reason);

    // Every entry read carries what a later entry names for it (HistoryEntry::namedBy…).

    /// The entries that pass the filter, oldest first. False with the reason.
    bool read(const HistoryFilter &filter, QList<HistoryEntry> *entries, QString *reason) const;
    /// Up to limit entries (-1: all) that pass the filter and come before sequence `before`
    /// (0: from the end), newest first unless newestFirst is false: a long history a page at
    /// a time. False with the reason.
    bool readPage(const HistoryFilter &filter, qint64 before, int limit,
                  QList<HistoryEntry> *entries, QString *reason, bool newestFirst = true) const;
    /// The entries that pass the filter, oldest first, each handed to each in turn until it
    /// returns false: a long history listed in the memory of one entry. False with the reason.
    bool readEach(const HistoryFilter &filter,
                  const std::function<bool(const HistoryEntry &)> &each, QString *reason) const;
    /// The entries that pass the filter, oldest first, as their stored bytes, each handed to
    /// each in turn until it returns false. False with the reason.
    bool readRows(const HistoryFilter &filter, const std::function<bool(const HistoryRow &)> &each,
                  QString *reason) const;
    /// The entry with this sequence number, as read() gives it.
    std::optional<HistoryEntry> entry(qint64 sequence) const;

    /// The newest entry at or before sequence `before` (0: the newest of all) for the adapter
    /// (HistoryFilter::adapter) whose operation is one of operations.
    std::optional<HistoryEntry> newest(const QString &adapter, const QStringList &operations,
                                       qint64 before = 0) const;

    /// Checks the chain from its first entry: each entry's hash over its content, its link to
    /// the one before, the sequence without gaps, and the chain's recorded end.
    HistoryVerdict verify() const;
    /// The chain's recorded end: the last entry's number (0 for none) and hash. False when
    /// it cannot be read.
    bool chainEnd(qint64 *sequence, QString *hash) const;
    /// Compares this shared copy's entries with the entries of local that have the same ids
    /// (every stored field but the chain's own: number and hashes), and counts the entries
    /// local marks as sent to server that are not here. Reads local as it reads this one, a
    /// query on each connection at a time.
    HistoryComparison compareWith(const HistoryStore &local, const QString &server) const;

private:
    bool fail(const QString &reason, QString *out) const;
    bool openFile(const QString &path, QString *reason, bool createIfMissing, bool readOnly);
    /// readPage() handing each entry over as it is read.
    bool readEntries(const HistoryFilter &filter, qint64 before, int limit, bool newestFirst,
                     const std::function<bool(HistoryEntry &)> &each, QString *reason) const;
    bool makeTables(QSqlDatabase &db, QString *reason);
    /// Checks the server's tables that are there against the columns the history reads, in
    /// the transaction under way; complete when both are there (the chain's start is added
    /// where missing). False with the reason, the transaction ended.
    bool checkServerTables(QSqlDatabase &db, bool *complete, QString *reason);
    QString databaseReason(const QSqlError &error) const;
    /// Brings the later names up to the newest entry: reads the entries that name others
    /// stored since the last look. False with the reason.
    bool updateNames(QString *reason) const;
    /// The WHERE clause of a filter and its values; "" for none.
    QString conditions(const HistoryFilter &filter, QVariantList *values) const;

    BuildProfile m_profile;
    QString m_connection;
    bool m_readOnly = false;
    QString m_frozenReason; ///< why append() refuses: the user made the history read-only
    mutable HistoryNames m_names;
    mutable qint64 m_namesUpTo = 0; ///< the last naming entry read into m_names
};
