#include "HistoryVisit.h"

#include "HistoryRecord.h"
#include "HistoryStore.h"
#include "operations/SettingsBlock.h"

namespace {

const QStringList SettingsReads {HistoryOperation::ReadSettings, HistoryOperation::CompareSettings};

/// Where the visit may begin: on the command line after the adapter's last report, in the
/// window at the opening of the port. The time narrows the read to the visit's end of a long
/// history.
std::pair<qint64, QDateTime> Beginning(const HistoryStore &store, const HistoryVisitKey &key)
{
    if (key.opened.isValid())
        return {1, key.opened};
    const std::optional<HistoryEntry> report
        = store.newest(key.adapter, {HistoryOperation::Report});
    if (!report)
        return {1, QDateTime()};
    return {report->sequence + 1, report->time};
}

/// Entries of the adapter from sequence first on; the time, where known, narrows the read.
bool ReadFrom(const HistoryStore &store, const HistoryVisitKey &key, qint64 first,
              const QDateTime &since, QList<HistoryEntry> *entries, QString *reason)
{
    HistoryFilter filter;
    filter.adapter = key.adapter;
    filter.since = since;
    QList<HistoryEntry> read;
    if (!store.read(filter, &read, reason))
        return false;
    for (HistoryEntry &entry : read)
        if (entry.sequence >= first)
            entries->append(std::move(entry));
    return true;
}

} // namespace

bool HistoryVisit::IsChange(const HistoryEntry &entry)
{
    return entry.operation == HistoryOperation::WriteSettings
        || entry.operation == HistoryOperation::WriteCounters
        || entry.operation == HistoryOperation::ClearErrors
        || entry.operation == HistoryOperation::FirstInit;
}

bool HistoryVisit::IsSettingsRead(const HistoryEntry &entry)
{
    return SettingsReads.contains(entry.operation) && entry.outcome == HistoryOutcome::Done
        && entry.data().value(QStringLiteral("block")).toString().size() == 2 * SettingsBlockSize;
}

bool HistoryVisit::IsReadout(const HistoryEntry &entry)
{
    return (entry.operation == HistoryOperation::ReadPulses
            || entry.operation == HistoryOperation::WatchStart
            || entry.operation == HistoryOperation::WatchEnd)
        && entry.outcome == HistoryOutcome::Done
        && entry.data().value(QStringLiteral("readout")).isObject();
}

QList<HistoryEntry> HistoryVisit::Cut(const QList<HistoryEntry> &entries,
                                      const HistoryVisitKey &key)
{
    qsizetype first = 0;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const HistoryEntry &e = entries[i];
        if (key.opened.isValid()) {
            // The port was opened before anything of this visit was done.
            if (e.time.isValid() && e.time < key.opened)
                first = i + 1;
        } else if (!key.site.isEmpty() && !e.site.isEmpty() && e.site != key.site) {
            first = i + 1;
        }
    }
    return entries.mid(first);
}

bool HistoryVisit::Read(const HistoryStore &store, const HistoryVisitKey &key,
                        QList<HistoryEntry> *entries, QString *reason)
{
    const auto [first, since] = Beginning(store, key);
    QList<HistoryEntry> read;
    if (!ReadFrom(store, key, first, since, &read, reason))
        return false;
    *entries = Cut(read, key);
    return true;
}

std::optional<HistoryEntry> HistoryVisit::LastRead(const HistoryStore &store,
                                                   const HistoryVisitKey &key)
{
    // The newest read is found by the store; only the entries after it are read to see
    // whether it is still of this visit.
    QStringList operations = SettingsReads;
    if (!key.opened.isValid())
        operations << HistoryOperation::Report;
    const std::optional<HistoryEntry> newest = store.newest(key.adapter, operations);
    if (!newest || !IsSettingsRead(*newest))
        return std::nullopt;
    QList<HistoryEntry> after;
    QString reason;
    if (!ReadFrom(store, key, newest->sequence, newest->time, &after, &reason))
        return std::nullopt;
    const QList<HistoryEntry> kept = Cut(after, key);
    if (kept.isEmpty() || kept.first().id != newest->id)
        return std::nullopt;
    return newest;
}
