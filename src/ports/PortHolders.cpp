#include "PortHolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>

namespace {

// Both folders are searched: on many systems one is a link to the other, on some not.
const char *const LockFolders[] = {"/var/lock", "/run/lock"};

/// The process id in a lock file: ten ASCII digits and a newline (the usual form, with the
/// program's name on the next line where Qt wrote it), or four binary bytes (the old form).
qint64 lockPid(const QByteArray &content, QString *program)
{
    const QList<QByteArray> lines = content.split('\n');
    bool ok = false;
    const qint64 pid = lines.value(0).trimmed().toLongLong(&ok);
    if (ok && pid > 0) {
        if (lines.size() > 1)
            *program = QString::fromUtf8(lines[1].trimmed());
        return pid;
    }
    if (content.size() == 4) {
        const qint32 binary = qFromUnaligned<qint32>(content.constData());
        return binary > 0 ? binary : 0;
    }
    return 0;
}

bool alive(const PortSystem &system, qint64 pid)
{
    return QFileInfo::exists(system.at(QStringLiteral("/proc/%1").arg(pid)));
}

QString programOf(const PortSystem &system, qint64 pid)
{
    QFile comm(system.at(QStringLiteral("/proc/%1/comm").arg(pid)));
    if (!comm.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(comm.read(64)).trimmed();
}

} // namespace

namespace PortHolders {

QList<PortHolder> FromLockFiles(const PortSystem &system, const QString &path)
{
    QList<PortHolder> holders;
    const QString name = QStringLiteral("/LCK..") + QFileInfo(path).fileName();
    for (const char *folder : LockFolders) {
        QFile lock(system.at(QString::fromLatin1(folder) + name));
        if (!lock.open(QIODevice::ReadOnly))
            continue; // none, vanished meanwhile, or not ours to read
        QString program;
        const qint64 pid = lockPid(lock.read(128), &program);
        if (pid <= 0 || pid == system.ownPid || !alive(system, pid))
            continue; // garbled, or stale: its process is gone
        if (std::any_of(holders.cbegin(), holders.cend(),
                        [pid](const PortHolder &h) { return h.pid == pid; }))
            continue;
        const QString running = programOf(system, pid);
        holders << PortHolder {running.isEmpty() ? program : running, pid};
    }
    return holders;
}

QHash<QString, QList<PortHolder>> FromOpenFiles(const PortSystem &system,
                                                const QStringList &devices)
{
    QHash<QString, QList<PortHolder>> found;
    if (devices.isEmpty())
        return found;
    const QString proc = system.at(QStringLiteral("/proc"));
    const QStringList entries = QDir(proc).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool numeric = false;
        const qint64 pid = entry.toLongLong(&numeric);
        if (!numeric || pid == system.ownPid)
            continue;
        // Another user's descriptors cannot be read: they are simply not seen.
        const QString fdFolder = proc + QLatin1Char('/') + entry + QStringLiteral("/fd");
        const QStringList fds
            = QDir(fdFolder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
        QString program;
        for (const QString &fd : fds) {
            const QString target = QFile::symLinkTarget(fdFolder + QLatin1Char('/') + fd);
            if (target.isEmpty() || !devices.contains(target))
                continue;
            QList<PortHolder> &holders = found[target];
            if (std::any_of(holders.cbegin(), holders.cend(),
                            [pid](const PortHolder &h) { return h.pid == pid; }))
                continue;
            if (program.isEmpty())
                program = programOf(system, pid);
            holders << PortHolder {program, pid};
        }
    }
    return found;
}

} // namespace PortHolders
