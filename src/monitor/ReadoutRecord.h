#pragma once

#include "protocol/PulseReadout.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <optional>

/// A readout as a line of text for logs and scripts. The window's readout log and the
/// command-line tool write the same columns, so a log from either reads the same way.
///
/// Columns: time, counter1..counter8, interval1..interval8, pulse, open, short, timeout,
/// overflow, errors, latched. The time is ISO-8601 with milliseconds and the offset from UTC
/// ("2026-12-16T06:29:06.123+01:00"); counters and intervals are decimal; an input with no
/// measured interval has an empty interval column; the flag bytes are decimal bit masks with
/// input n (or general error bit n-1) in bit n-1.
namespace ReadoutRecord {

/// The header line, without a line ending.
QString CsvHeader();

/// One row for the readout taken at time, without a line ending.
QString CsvRow(const PulseReadout &readout, const QDateTime &time);

/// The time as the rows and the JSON objects show it: local date and time with milliseconds
/// and the offset from UTC in the form "+HH:MM", also for UTC ("+00:00").
QString TimeText(const QDateTime &time);

/// The readout as a JSON object with stable English keys: "time", "counters" (8 numbers),
/// "intervals_ms" (8 numbers, null where none was measured), "pulse", "open", "short",
/// "timeout", "overflow", "errors", "latched_errors" (8 booleans each, index 0 = input 1 or
/// error bit 0) and "data_source" (the start-up data source code).
QJsonObject Json(const PulseReadout &readout, const QDateTime &time);

/// The readout of such an object, as the history keeps it; none when it is not one.
std::optional<PulseReadout> FromJson(const QJsonObject &object);

} // namespace ReadoutRecord
