/*
 * Builds the history's record of a report, outcome Done; the printed variant reuses the PDF one
 * with an empty hash, then adds its mark.
 */
#include "ReportRecord.h"

#include <QJsonArray>

OperationRecord ReportRecord(const ReportContent &content, const QString &pdfSha256)
{
    OperationRecord made;
    made.operation = HistoryOperation::Report;
    made.outcome = HistoryOutcome::Done;
    QJsonObject report {{QStringLiteral("id"), content.identity}};
    // Without a hash the key is absent, not empty.
    if (!pdfSha256.isEmpty())
        report.insert(QStringLiteral("pdf_sha256"), pdfSha256);
    made.extra.insert(QStringLiteral("report"), report);
    if (content.visit)
        made.extra.insert(QStringLiteral("visit_entries"),
                          QJsonArray::fromStringList(content.visit->entryIds));
    return made;
}

OperationRecord PrintedReportRecord(const ReportContent &content)
{
    OperationRecord printed = ReportRecord(content, QString());
    // toObject() gives a copy, so the marked object must be inserted again to replace the old one.
    QJsonObject report = printed.extra.value(QStringLiteral("report")).toObject();
    report.insert(QStringLiteral("printed"), true);
    printed.extra.insert(QStringLiteral("report"), report);
    return printed;
}
