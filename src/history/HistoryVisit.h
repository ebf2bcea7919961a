#pragma once

#include "HistoryEntry.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

class HistoryStore;

/// What names one visit to an instrument. In the window a visit runs from opening the port to
/// closing it; on the command line, where each command is its own process, it is the commands
/// for the same adapter and site until a report closes the visit.
struct HistoryVisitKey
{
    QString adapter; ///< as HistoryFilter::adapter matches it
    /// The site the commands name; entries of another site end the visit before them. Entries
    /// without a site belong to any visit: the site is often given at the report alone.
    QString site;
    /// When the window opened the port; invalid on the command line.
    QDateTime opened;
};

/// The one rule of which entries belong to a visit: the report's as found, as left and
/// changes, and a settings write's comparison with the settings last read, all take their
/// entries from here.
namespace HistoryVisit {

/// The entries of the visit, oldest first. False with the reason when the store cannot be
/// read.
bool Read(const HistoryStore &store, const HistoryVisitKey &key, QList<HistoryEntry> *entries,
          QString *reason);
/// The newest successful settings read of the visit that carries its block; none when the
/// visit has none.
std::optional<HistoryEntry> LastRead(const HistoryStore &store, const HistoryVisitKey &key);

/// Of entries of the key's adapter that follow its last report, the ones the visit keeps.
QList<HistoryEntry> Cut(const QList<HistoryEntry> &entries, const HistoryVisitKey &key);
/// Whether the entry changed the instrument: a write of settings or counters, errors
/// cleared, a first initialisation (whatever the instrument answered).
bool IsChange(const HistoryEntry &entry);
/// Whether the entry is a successful read of the current settings with their block.
bool IsSettingsRead(const HistoryEntry &entry);
/// Whether the entry carries a readout taken before anything in it was changed by it: a
/// pulse readout or the start or end of a continuous refresh.
bool IsReadout(const HistoryEntry &entry);

} // namespace HistoryVisit
