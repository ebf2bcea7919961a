#pragma once

#include "ReportContent.h"
#include "files/SafeFile.h"

#include <QPageSize>
#include <QString>
#include <memory>

class QPagedPaintDevice;
class QTextDocument;

/// The paper of the report for a locale: Letter where the locale's territory uses it (the
/// Americas that keep US paper, the Philippines), A4 elsewhere.
QPageSize::PageSizeId ReportPaper(const QLocale &locale);

/// Sets the device's page to the paper of the system's locale, portrait, with 15 mm margins.
void SetReportPage(QPagedPaintDevice &device);

/// The report as a document: the content's HTML in Arial (Liberation Sans through fontconfig)
/// at 9 points.
void LayOutReport(const ReportContent &content, QTextDocument &document);

/// Draws the report on a paged device (a PDF writer, a printer, the print preview) whose page
/// is already chosen, with the report's identity and "page n of m" at the foot of each page.
void DrawReport(const ReportContent &content, QPagedPaintDevice &device);

/// A PDF file of the report, written whole or not at all through SafeFile: open() checks the
/// target and creates a temporary file beside it, so a folder that cannot be written or a
/// target that is refused shows before any reading is taken, and write() replaces the target
/// only when the whole document has reached the medium. Destroyed without a successful
/// write(), it leaves no file behind and the old one as it was.
class ReportPdfFile
{
public:
    /// Opens the temporary file; false with the reason, in the words of profile, when the
    /// target is refused or its folder cannot take the file.
    bool open(const QString &path, BuildProfile profile, QString *reason);
    /// Draws the report with its title, author (the technician) and creator (the program) and
    /// replaces the target; false with the system's reason when it cannot be written whole.
    /// The file is PDF/A-1b, for keeping.
    bool write(const ReportContent &content, QString *reason);
    /// The SHA-256 of the file written last, in hex; empty when none was.
    QString sha256() const { return m_sha256; }

private:
    std::unique_ptr<SafeFile> m_file;
    QString m_sha256;
};
