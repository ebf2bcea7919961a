#pragma once

#include "ReportContent.h"
#include "history/HistoryRecord.h"

#include <QString>

/// The history's record of a report made: its identity, the SHA-256 of its PDF, and the
/// entries of the visit it closes, which the entry names its site and technician for: those
/// entries took the names known when they were made.
OperationRecord ReportRecord(const ReportContent &content, const QString &pdfSha256);
/// The same for a report printed: no file, so no hash, and "printed": true in its place.
OperationRecord PrintedReportRecord(const ReportContent &content);
