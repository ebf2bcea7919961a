#pragma once

#include "HistoryRow.h"

#include <QByteArray>

/// The history listed as JSON lines, written straight from the stored bytes: a long history is
/// listed in the time it takes to read it, not in the time Qt's JSON takes to build and write
/// an object for each entry.
namespace HistoryJson {

/// The entry as one line of compact JSON (without its line end), byte for byte as
/// QJsonDocument writes HistoryEntry::toJson(). Empty where the row holds something that is
/// not certain to come out the same (a text to escape or not in well-formed UTF-8, data not
/// in the compact form Qt writes, a time of another form): such an entry is to be written
/// through HistoryEntry::toJson().
QByteArray Line(const HistoryRow &row);
/// Line() added to out; false, adding nothing, where Line() would be empty.
bool AppendLine(const HistoryRow &row, QByteArray *out);

} // namespace HistoryJson
