/*
 * Finds the processes that hold serial ports, from two independent sources. One looks for a port's
 * lock file in each lock folder and keeps those whose process is alive; the other walks the
 * descriptors of the processes under /proc and matches their targets against the given devices.
 * Both leave out the program's own process, name a process at most once for a port, and take the
 * program's name from /proc.
 */
#include "PortHolders.h"

#include "PortFacts.h"
#include "SmallFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

bool alive(const PortSystem &system, qint64 pid)
{
    // A process exists as long as its folder under /proc does, whoever owns it.
    return QFileInfo::exists(system.at(QStringLiteral("/proc/%1").arg(pid)));
}

QString programOf(const PortSystem &system, qint64 pid)
{
    const std::optional<QByteArray> comm = SmallFile::Read(
        system.at(QStringLiteral("/proc/%1/comm").arg(pid)), PortFacts::AttributeLimit);
    return comm ? PortFacts::AttributeText(*comm) : QString();
}

/// Whether an open file is the master side of a pseudo-terminal.
bool isMaster(const QString &target)
{
    return target == QLatin1String("/dev/ptmx") || target == QLatin1String("/dev/pts/ptmx");
}

/// The terminal whose master an open file is, from its fdinfo ("tty-index: 5" for
/// /dev/pts/5); empty where the system does not tell.
QString terminalOfMaster(const PortSystem &system, const QString &fdInfo)
{
    Q_UNUSED(system);
    const std::optional<QByteArray> info = SmallFile::Read(fdInfo, PortFacts::AttributeLimit);
    if (!info)
        return QString();
    const qint64 index = PortFacts::TtyIndex(*info);
    return index < 0 ? QString() : QStringLiteral("/dev/pts/%1").arg(index);
}

} // namespace

namespace PortHolders {

QList<PortHolder> FromLockFiles(const PortSystem &system, const QString &path,
                                PortLock::State *refused)
{
    QList<PortHolder> holders;
    const QString name = QLatin1Char('/') + PortLock::FileName(path);
    for (const QString &folder : system.LockFolders()) {
        // The test answers no for the program's own id, so its own lock does not count as having a
        // live owner.
        const PortLock::State lock = PortLock::Judge(
            folder + name, [&](qint64 pid) { return pid != system.ownPid && alive(system, pid); });
        // Only the first refusal is kept: once *refused is no longer Free, later folders do not
        // replace it.
        if (lock.kind == PortLock::State::Refused && refused
            && refused->kind == PortLock::State::Free)
            *refused = lock;
        if (lock.kind != PortLock::State::Held)
            continue; // none, or stale: its process is gone (the open removes it)
        // /var/lock is often a link to /run/lock, so the same lock can turn up in both folders.
        if (std::any_of(holders.cbegin(), holders.cend(),
                        [&](const PortHolder &h) { return h.pid == lock.pid; }))
            continue;
        const QString running = programOf(system, lock.pid);
        // The running process's name comes before the one written in the lock file, which serves
        // only when /proc gives none.
        holders << PortHolder {running.isEmpty() ? lock.program : running, lock.pid};
    }
    return holders;
}

// The devices must be spelled as the descriptor links give them, since the targets are compared as
// exact strings. A device that nobody holds has no key in the result.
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
        // Folders such as /proc/sys are no processes; only names that are whole numbers are taken.
        const qint64 pid = entry.toLongLong(&numeric);
        if (!numeric || pid == system.ownPid)
            continue;
        // Another user's descriptors cannot be read: they are simply not seen.
        const QString fdFolder = proc + QLatin1Char('/') + entry + QStringLiteral("/fd");
        // QDir::System is needed to list links that lead to devices, sockets or pipes, or to
        // nothing that exists.
        const QStringList fds
            = QDir(fdFolder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
        QString program;
        // Matches are collected first and judged after the loop, because the master's descriptor
        // may be listed after the one for its terminal.
        QList<QPair<QString, QString>> held; // fd, device
        QStringList ownTerminals;
        for (const QString &fd : fds) {
            const QString target = QFile::symLinkTarget(fdFolder + QLatin1Char('/') + fd);
            if (isMaster(target)) {
                const QString terminal = terminalOfMaster(
                    system, proc + QLatin1Char('/') + entry + QStringLiteral("/fdinfo/") + fd);
                if (!terminal.isEmpty())
                    ownTerminals << terminal;
            } else if (!target.isEmpty() && devices.contains(target)) {
                held << qMakePair(fd, target);
            }
        }
        for (const auto &[fd, target] : std::as_const(held)) {
            // The other end of a pseudo-terminal (the simulated instrument, socat) keeps its
            // terminal open too: that is the device, not a rival.
            if (ownTerminals.contains(target))
                continue;
            QList<PortHolder> &holders = found[target];
            // A process may have the same device open through several descriptors; it is listed
            // once.
            if (std::any_of(holders.cbegin(), holders.cend(),
                            [pid](const PortHolder &h) { return h.pid == pid; }))
                continue;
            // The name is read only when a holder is found, and then kept for the process's other
            // devices, which spares a read for the processes that hold nothing.
            if (program.isEmpty())
                program = programOf(system, pid);
            holders << PortHolder {program, pid};
        }
    }
    return found;
}

} // namespace PortHolders
