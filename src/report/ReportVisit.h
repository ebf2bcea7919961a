#pragma once

#include "base/BuildProfile.h"
#include "files/SettingsPage.h"
#include "history/HistoryEntry.h"
#include "protocol/PulseReadout.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

/// What the history holds of the visit a report closes: the instrument as it was found
/// (the first settings and readout read before anything was changed) and every change made
/// to it, worded in the report's language. The report's own readings are the instrument as
/// left.
struct ReportVisit
{
    /// Settings read from the instrument, when.
    struct Settings
    {
        QDateTime time; ///< local time where it was read
        SettingsPage page;
        std::optional<quint8> dataSource;
    };
    /// A pulse readout, when.
    struct Readout
    {
        QDateTime time;
        PulseReadout readout;
    };
    /// One thing that changed the instrument.
    struct Change
    {
        QDateTime time;
        QString operation; ///< in words
        QString outcome; ///< in words
        QStringList details; ///< the fields written with before and after, the counters
    };

    QDateTime began; ///< the visit's first entry; invalid when it has none
    QDateTime firstChange; ///< invalid when nothing was changed
    std::optional<Settings> foundSettings;
    std::optional<Readout> foundReadout;
    QList<Change> changes;
    /// Every entry of the visit, for the report's own entry, which names its site and
    /// technician for them.
    QStringList entryIds;

    /// The visit of the entries (HistoryVisit::Read's), oldest first, in profile's words.
    static ReportVisit FromHistory(const QList<HistoryEntry> &entries, BuildProfile profile);
};
