#pragma once

#include "HistoryRecord.h"
#include "HistoryStore.h"
#include "HistoryVisit.h"
#include "base/BuildProfile.h"

#include <QJsonObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

/// Who did it, where, with which program and through which adapter: the same for every entry
/// of a program run until the host changes it.
struct HistoryContext
{
    QString program;
    QString profileName; ///< "pc-en", "pc", "plain", "plain-rpm"
    QString version;
    QString technician;
    QString site;
    QString port;
    QString adapterById;
    QString adapterSerial;
    /// When the window opened the port, which began the visit; invalid on the command line.
    QDateTime visitOpened;

    /// What names the adapter across program runs: its by-id name, else its serial number,
    /// else the port.
    QString adapterKey() const;
    /// The visit the entries are part of now.
    HistoryVisitKey visitKey() const { return {adapterKey(), site, visitOpened}; }
};

/// Turns ended operations into history entries and stores them. It never holds up the work
/// at the instrument: an entry that cannot be stored is dropped, the host is told once why,
/// and the next entry tries again. Nothing is sent to the instrument for an entry: a write's
/// changes are taken against the settings last read during the visit (HistoryVisit's rule),
/// from this run or from the history.
class HistoryRecorder
{
public:
    /// Texts in the words of profile; the store at path.
    explicit HistoryRecorder(BuildProfile profile,
                             const QString &path = HistoryStore::DefaultPath());
    ~HistoryRecorder();

    HistoryContext context;
    /// Told, once per recorder, the whole sentence that says the history is not kept and why.
    std::function<void(const QString &message)> onUnavailable;
    /// Told after each entry is stored (the shared history's sender sends it on).
    std::function<void()> onStored;
    /// How long a write waits for another program's write, ms.
    int busyTimeout = 5000;

    /// Records one ended operation. During a continuous refresh, readouts are held back: the
    /// first is recorded as the refresh's start, the last at its end.
    void record(const OperationRecord &record);
    /// A continuous refresh begins: its first readout is its start entry.
    void beginWatch();
    /// Whether a continuous refresh is under way.
    bool watching() const { return m_watching; }
    /// As beginWatch(), unless a refresh is already under way.
    void beginWatchOnce()
    {
        if (!m_watching)
            beginWatch();
    }
    /// The continuous refresh ended: its last readout (or its last outcome) as the end entry.
    void endWatch();

    /// The window opened the port at opened: a new visit begins.
    void beginVisit(const QDateTime &opened);
    /// The entries of the visit so far, oldest first; false with the reason when the history
    /// cannot be read.
    bool visitEntries(QList<HistoryEntry> *entries, QString *reason);

    /// The history's chain end now: its last entry's number and hash. False when the history
    /// cannot be read.
    bool chainEnd(qint64 *sequence, QString *hash);

    /// Whether the last entry could not be stored, and why.
    bool failed() const { return !m_reason.isEmpty(); }
    QString reason() const { return m_reason; }

    /// The entry's data for a record: its status, settings (read or written) with the block
    /// they came from, a write's changes, counters written and the readout.
    QJsonObject dataFor(const OperationRecord &record);
    /// The entry the record is stored as under operation, in this recorder's context, not yet
    /// stored.
    HistoryEntry entryFor(const QString &operation, const OperationRecord &record);

private:
    void store(const QString &operation, const OperationRecord &record);
    bool ensureOpen();
    /// The settings block last read from this adapter during the visit, and its entry's id.
    std::optional<std::pair<QByteArray, QString>> lastRead();

    BuildProfile m_profile;
    QString m_path;
    std::unique_ptr<HistoryStore> m_store;
    QString m_reason;
    bool m_told = false;
    // The last read of this run, for the adapter it came from.
    QString m_lastReadAdapter;
    std::optional<std::pair<QByteArray, QString>> m_lastRead;
    bool m_lastReadKnown = false;
    // The continuous refresh.
    bool m_watching = false;
    bool m_watchStarted = false;
    std::optional<OperationRecord> m_watchLast;
};
