#include "LatencyTimer.h"

#include "PortFacts.h"
#include "SmallFile.h"

#include <QFileInfo>

namespace LatencyTimer {

namespace {

QString FileOf(const QString &name)
{
    return QStringLiteral("/sys/bus/usb-serial/devices/") + name + QStringLiteral("/latency_timer");
}

} // namespace

QString File(const PortSystem &system, const QString &path)
{
    // A stable name (by-id) or a link of the technician's leads to the device whose name the
    // driver's folder bears; the port's own name is tried first, as the system shows it.
    QStringList names {QFileInfo(path).fileName()};
    for (const QString &link : {system.at(path), path}) {
        const QFileInfo info(link);
        if (info.isSymLink())
            names << QFileInfo(info.canonicalFilePath()).fileName();
    }
    for (const QString &name : names) {
        if (!name.isEmpty() && QFileInfo::exists(system.at(FileOf(name))))
            return FileOf(name);
    }
    return QString();
}

int Milliseconds(const PortSystem &system, const QString &path)
{
    const QString file = File(system, path);
    if (file.isEmpty())
        return -1;
    const QString text = PortFacts::AttributeText(
        SmallFile::Read(system.at(file), PortFacts::AttributeLimit).value_or(QByteArray()));
    bool ok = false;
    const int ms = text.toInt(&ok);
    return ok && ms >= 0 && ms <= 255 ? ms : -1;
}

} // namespace LatencyTimer
