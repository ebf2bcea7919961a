#pragma once

#include <QDateTime>
#include <QString>

/// Dates and times the user gives on a command line, in the ISO 8601 forms the help shows.
namespace IsoTime {

/// "2026-12-01" (the start of that day, local time), "2026-12-01T08:00", with seconds
/// ("T08:00:30") and their fraction up to milliseconds ("T08:00:30.250"), each local unless
/// followed by "Z" or an offset from UTC ("+01:00", at most 14 hours). The text is taken whole
/// or not at all: anything before, after or between (a blank, a second "T", a week or an
/// ordinal date), a day, hour, minute, second or offset that does not exist, gives an invalid
/// QDateTime.
QDateTime Moment(const QString &text);

} // namespace IsoTime
