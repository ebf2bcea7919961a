#pragma once

#include "HistoryEntry.h"
#include "base/BuildProfile.h"

#include <QString>
#include <QStringList>

/// The history as people and spreadsheets read it; the window's view, its export and the
/// command line share these.
namespace HistoryView {

/// The outcome in words; "status N" where the instrument answered with a status alone.
QString OutcomeText(const HistoryEntry &entry, BuildProfile profile);
/// What an entry changed, one part a line: a settings write's fields with their values before
/// and after (or that nothing was read before it), the counters written; empty for the others.
QStringList ChangeLines(const HistoryEntry &entry, BuildProfile profile);
/// The change lines in one text, "; " between them.
QString ChangesText(const HistoryEntry &entry, BuildProfile profile);
/// The adapter as the table shows it: its identity, else the port.
QString AdapterText(const HistoryEntry &entry);
/// The site as the table shows it: the entry's own, else the one a later entry named for it,
/// marked as named later.
QString SiteText(const HistoryEntry &entry, BuildProfile profile);
/// The technician the same way.
QString TechnicianText(const HistoryEntry &entry, BuildProfile profile);
/// The local time as the table shows it.
QString TimeText(const HistoryEntry &entry);

/// The CSV header and a row of every stored field (the data as its JSON text), with stable
/// English column names, then what a later entry named for it (named_by, named_site,
/// named_technician; empty where nothing did). Fields are cells as CsvText::Cell() makes
/// them: one that a spreadsheet would run as a formula begins with an apostrophe, and one
/// holding a separator, a quote or a line break is quoted; nothing else is changed.
QString CsvHeader();
QString CsvRow(const HistoryEntry &entry);

} // namespace HistoryView
