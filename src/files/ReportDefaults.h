#pragma once

#include <QString>

/// The site and technician of the last commissioning report, offered again in the next one,
/// kept in the program INI file in a section of our own, "Report" (keys "Site" and
/// "Technician"). The file's other sections stay as they are.
namespace ReportDefaults {

inline const QString Section = QStringLiteral("Report");

/// The remembered names; empty where none is stored.
struct Names
{
    QString site;
    QString technician;
};

Names Read(const QString &iniPath);
/// Stores both names; answers whether the file was written.
bool Write(const QString &iniPath, const Names &names);

} // namespace ReportDefaults
