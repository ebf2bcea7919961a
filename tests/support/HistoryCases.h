#pragma once

#include "base/BuildProfile.h"
#include "history/HistoryEntry.h"
#include "history/HistoryStore.h"

#include <QJsonObject>
#include <QList>
#include <QSqlQuery>
#include <QString>

/// Entries for the history's tests, made and read back as the programs do. Header only, so
/// that only the suites that use the history link it.
namespace HistoryCases {

/// A readout of the command line's, at a site, with every field the chain hashes filled in.
inline HistoryEntry Entry(const QString &site,
                          const QString &technician = QStringLiteral("T. Tech"))
{
    HistoryEntry e = HistoryEntry::Make(QJsonObject {{QStringLiteral("status"), 0}});
    e.program = QStringLiteral("travon77-cli");
    e.profile = QStringLiteral("pc-en");
    e.version = QStringLiteral("1.0");
    e.site = site;
    e.technician = technician;
    e.port = QStringLiteral("/dev/ttyUSB0");
    e.operation = QStringLiteral("read-pulses");
    e.outcome = QStringLiteral("done");
    return e;
}

/// Every entry of the history file at path, oldest first; none where it cannot be opened.
inline QList<HistoryEntry> Stored(const QString &path, const HistoryFilter &filter = {})
{
    HistoryStore store(BuildProfile::PcEn);
    QList<HistoryEntry> entries;
    if (store.open(path, nullptr, false))
        store.read(filter, &entries, nullptr);
    return entries;
}

/// Computes the store's chain again from its first entry, as whoever can write its table
/// could after changing or removing entries: numbers without gaps, every link and hash, and
/// the chain's recorded end. False where a statement fails.
inline bool Rechain(HistoryStore &store)
{
    QList<HistoryEntry> entries;
    if (!store.read({}, &entries, nullptr))
        return false;
    QString previous = HistoryEntry::FirstPrevious;
    QSqlQuery q(store.database());
    q.prepare(QStringLiteral(
        "UPDATE history_entry SET seq = ?, previous_hash = ?, hash = ? WHERE id = ?"));
    qint64 sequence = 0;
    for (HistoryEntry &e : entries) {
        e.sequence = ++sequence;
        e.seal(previous);
        previous = e.hash;
        q.addBindValue(e.sequence);
        q.addBindValue(e.previousHash);
        q.addBindValue(e.hash);
        q.addBindValue(e.id);
        if (!q.exec())
            return false;
    }
    q.prepare(QStringLiteral("UPDATE history_head SET seq = ?, hash = ? WHERE id = 1"));
    q.addBindValue(sequence);
    q.addBindValue(previous);
    return q.exec();
}

} // namespace HistoryCases
