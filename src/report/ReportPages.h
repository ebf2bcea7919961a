#pragma once

#include "ReportContent.h"

#include <QPageSize>
#include <QSaveFile>
#include <QString>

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
/// is already chosen, with "page / pages" at the foot of each page.
void DrawReport(const ReportContent &content, QPagedPaintDevice &device);

/// A PDF file of the report, written whole or not at all: open() creates a temporary file
/// beside the target, so a folder that cannot be written shows before any reading is taken,
/// and write() replaces the target only when the whole document is drawn. Destroyed without
/// a successful write(), it leaves no file behind.
class ReportPdfFile
{
public:
    /// Opens the temporary file; false with the system's reason when the folder cannot take it.
    bool open(const QString &path, QString *reason);
    /// Draws the report with its title, author (the technician) and creator (the program) and
    /// replaces the target; false with the system's reason when it cannot be written.
    bool write(const ReportContent &content, QString *reason);

private:
    std::unique_ptr<QSaveFile> m_file;
};
