#pragma once

#include <QList>
#include <QString>

/// The network ports the technician added to the window's port list, kept in the program INI
/// file in a section of our own, "TRAVON77 Network Ports": "Port1", "Port2", … hold the names
/// in the list's order, "Margin1", … the response time-out's margin set for that port in
/// milliseconds, where one was set. The file's other sections stay as they are.
namespace NetworkPortsIni {

inline const QString Section = QStringLiteral("TRAVON77 Network Ports");

/// The largest margin kept: a minute, as the command line allows.
constexpr int MaxMargin = 60000;

/// One added port.
struct Entry
{
    QString name;
    /// The margin the technician set, in milliseconds; -1: measured when the port opens.
    int margin = -1;

    bool operator==(const Entry &other) const
    {
        return name == other.name && margin == other.margin;
    }
};

/// The entries in their order. An empty name, a name met before (letter case ignored) and a
/// margin that is no number in range are left out or unset; the names are not judged here.
QList<Entry> Read(const QString &iniPath);
/// Replaces the stored entries with these; answers whether the file was written.
bool Write(const QString &iniPath, const QList<Entry> &entries);

} // namespace NetworkPortsIni
