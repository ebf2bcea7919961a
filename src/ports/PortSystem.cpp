#include "PortSystem.h"

#include "PortOpener.h"
#include "RuntimeFolder.h"

#include <QCoreApplication>
#include <QFileInfo>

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
    system.runtimeFolder = RuntimeFolder::Path();
    system.userId = RuntimeFolder::CurrentUserId();
    system.ownPid = QCoreApplication::applicationPid();
    system.tryOpen = &TryOpenPort;
#ifndef Q_OS_LINUX
    system.systemEnumeration = true;
#endif
    return system;
}
