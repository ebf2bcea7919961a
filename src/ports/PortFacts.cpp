/*
 * Parses the raw bytes of lock files, sysfs attributes and /proc entries into numbers, names and
 * paths. The functions hold no state and read no files; content that does not fit gives 0, -1,
 * false or an empty result.
 */
#include "PortFacts.h"

#include <QList>
#include <QtEndian>

namespace PortFacts {

qint64 LockFilePid(const QByteArray &content, QString *program)
{
    const QList<QByteArray> lines = content.split('\n');
    bool ok = false;
    const qint64 pid = lines.value(0).trimmed().toLongLong(&ok);
    if (ok && pid > 0) {
        if (lines.size() > 1 && program)
            *program = AttributeText(lines[1]);
        return pid;
    }
    // Text is tried first, so the four bytes "1234" mean process 1234. Only four bytes that are no
    // positive number are read as a binary id, in the machine's byte order.
    if (content.size() == 4) {
        const qint32 binary = qFromUnaligned<qint32>(content.constData());
        return binary > 0 ? binary : 0;
    }
    return 0;
}

QString AttributeText(const QByteArray &content)
{
    return QString::fromUtf8(content).trimmed();
}

quint16 UsbId(const QByteArray &content)
{
    bool ok = false;
    const uint value = content.trimmed().toUInt(&ok, 16);
    return ok && value <= 0xFFFF ? quint16(value) : 0;
}

bool UartNotFitted(const QByteArray &content)
{
    return content.trimmed() == "0";
}

qint64 TtyIndex(const QByteArray &fdInfo)
{
    for (const QByteArray &line : fdInfo.split('\n')) {
        if (!line.startsWith("tty-index:"))
            continue;
        bool ok = false;
        const qint64 index = line.mid(10).trimmed().toLongLong(&ok);
        return ok && index >= 0 ? index : -1;
    }
    return -1;
}

QStringList ConsoleDevices(const QByteArray &content)
{
    QStringList devices;
    for (const QByteArray &line : content.split('\n')) {
        const QByteArray name = line.simplified().split(' ').value(0);
        // A name, never a path out of /dev.
        if (name.isEmpty() || name.contains('/') || name.startsWith('.'))
            continue;
        devices << QStringLiteral("/dev/") + QString::fromUtf8(name);
    }
    return devices;
}

QString Logical(const QString &root, const QString &path)
{
    // The slash keeps a root of /tmp/a from matching /tmp/ab/dev; /tmp/a/dev/ttyS0 becomes
    // /dev/ttyS0.
    if (!root.isEmpty() && path.startsWith(root + QLatin1Char('/')))
        return path.mid(root.size());
    return path;
}

} // namespace PortFacts
