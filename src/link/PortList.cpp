/*
 * Finds the serial ports that can be opened now and lists them in natural order. Candidates come
 * from Qt's own list, then from links to pseudo-terminals in /dev and in the runtime folder. Each
 * distinct path is tried by opening it, and those that open are sorted.
 */
#include "PortList.h"

#include <QDir>
#include <QFileInfo>
#include <QSerialPortInfo>
#include <QSet>

#include <QSerialPort>

#include <algorithm>
#include <unistd.h>

namespace PortList {

QString RuntimeFolder()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty())
        return QString::fromLocal8Bit(runtime) + QStringLiteral("/travon77");
    // The user id keeps the folders of several users apart in the shared /tmp: user 1000 gets one
    // ending in -1000.
    return QStringLiteral("/tmp/travon77-%1").arg(::getuid());
}

namespace {

bool isPseudoTerminal(const QString &target)
{
    return target.startsWith(QLatin1String("/dev/pts/"));
}

// Walks both names together, comparing runs of digits as numbers and other characters by code, so
// ttyS2 comes before ttyS10. Negative, zero or positive as a sorts before, with or after b.
int compareNatural(const QString &a, const QString &b)
{
    int i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            int ei = i, ej = j;
            while (ei < a.size() && a[ei].isDigit())
                ++ei;
            while (ej < b.size() && b[ej].isDigit())
                ++ej;
            const QString na = a.mid(i, ei - i), nb = b.mid(j, ej - j);
            // Compare by value: strip leading zeros, then by length, then digit by digit.
            QString va = na, vb = nb;
            while (va.size() > 1 && va[0] == QLatin1Char('0'))
                va.remove(0, 1);
            while (vb.size() > 1 && vb[0] == QLatin1Char('0'))
                vb.remove(0, 1);
            // With leading zeros gone, the longer run is the larger number, and no conversion can
            // overflow.
            if (va.size() != vb.size())
                return va.size() < vb.size() ? -1 : 1;
            if (const int c = va.compare(vb))
                return c;
            // Equal values may differ in length, as 7 and 007 do, so each index skips its own run.
            i = ei;
            j = ej;
        } else {
            if (a[i] != b[j])
                return a[i] < b[j] ? -1 : 1;
            ++i;
            ++j;
        }
    }
    // At least one name is used up here; the one with characters left sorts later. ttyS against
    // ttyS1 gives 0 - 1 = -1.
    return int(a.size() - i) - int(b.size() - j);
}

} // namespace

void SortNatural(QStringList &names)
{
    std::sort(names.begin(), names.end(),
              [](const QString &a, const QString &b) { return compareNatural(a, b) < 0; });
}

bool CanOpen(const QString &path)
{
    // The same open the program uses later: QSerialPort takes the port's lock file and
    // exclusive use, so a port held by another program fails here as it would there.
    QSerialPort port(path);
    if (!port.open(QIODevice::ReadWrite))
        return false;
    port.close();
    return true;
}

QStringList EnumeratePorts()
{
    QStringList candidates;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts())
        candidates << info.systemLocation();

    const QDir dev(QStringLiteral("/dev"));
    for (const QFileInfo &entry :
         dev.entryInfoList({QStringLiteral("tty*")}, QDir::System | QDir::Files)) {
        // A dangling link has an empty canonical path and fails this test. The link's own path is
        // listed, not its target's.
        if (entry.isSymLink() && isPseudoTerminal(entry.canonicalFilePath()))
            candidates << entry.absoluteFilePath();
    }
    const QDir runtime(RuntimeFolder());
    for (const QFileInfo &entry : runtime.entryInfoList(QDir::System | QDir::Files)) {
        if (entry.isSymLink() && isPseudoTerminal(entry.canonicalFilePath()))
            candidates << entry.absoluteFilePath();
    }

    QStringList ports;
    QSet<QString> seen;
    for (const QString &path : std::as_const(candidates)) {
        // Skipped before the trial open, so a path found twice is opened once. Two links to one
        // terminal differ in path and are both tried.
        if (seen.contains(path))
            continue;
        seen.insert(path);
        if (CanOpen(path))
            ports << path;
    }
    SortNatural(ports);
    return ports;
}

} // namespace PortList
