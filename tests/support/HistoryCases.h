#pragma once

#include "base/BuildProfile.h"
#include "history/HistoryEntry.h"
#include "history/HistoryStore.h"

#include <QJsonObject>
#include <QList>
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

} // namespace HistoryCases
