#include "PortSystem.h"

#include "PortLock.h"
#include "RuntimeFolder.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

int AccessOf(const QString &path)
{
#ifdef Q_OS_UNIX
    // Effective ids, as the open would be checked (a set-group-id install included).
    return ::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), R_OK | W_OK, AT_EACCESS) == 0
        ? 0
        : errno;
#else
    // The system's enumeration lists what exists; the rights are left to the open.
    Q_UNUSED(path);
    return 0;
#endif
}

} // namespace

QStringList PortSystem::LockFolders() const
{
    if (!lockFolders.isEmpty())
        return lockFolders;
    return {at(QStringLiteral("/var/lock")), at(QStringLiteral("/run/lock"))};
}

QString PortSystem::ConsolesFile() const
{
    return consoles.isEmpty() ? at(QStringLiteral("/proc/consoles")) : consoles;
}

QStringList PortSystem::WatchedFolders() const
{
    QStringList folders;
    for (const QString &folder :
         {at(QStringLiteral("/dev")), at(QStringLiteral("/dev/serial/by-id"))})
        if (QFileInfo(folder).isDir())
            folders << folder;
    if (!runtimeFolder.isEmpty()) {
        // Until the folder exists, its parent tells when it comes.
        const QFileInfo runtime(runtimeFolder);
        if (runtime.isDir())
            folders << runtimeFolder;
        else if (QFileInfo(runtime.path()).isDir())
            folders << runtime.path();
    }
    return folders;
}

bool PortSystem::ChangeMatters(const QString &folder) const
{
    return runtimeFolder.isEmpty() || folder != QFileInfo(runtimeFolder).path()
        || QFileInfo::exists(runtimeFolder);
}

PortSystem PortSystem::Live()
{
    PortSystem system;
    // Tests that run the programs themselves show them a system of their own choosing, so
    // what the machine has attached (another instrument, another program's simulator) does
    // not change what they find.
    system.root = QString::fromLocal8Bit(qgetenv("TRAVON77_SYSTEM_ROOT"));
    system.runtimeFolder = RuntimeFolder::Path();
    system.userId = RuntimeFolder::CurrentUserId();
    system.ownPid = QCoreApplication::applicationPid();
    system.access = &AccessOf;
    // The same folders the open looks at.
    system.lockFolders = PortLock::Folders();
#ifndef Q_OS_LINUX
    system.systemEnumeration = true;
#endif
    return system;
}
