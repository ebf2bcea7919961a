#pragma once

#include "PortSurvey.h"

#include <QHash>
#include <QList>
#include <QStringList>

/// Who holds a port, where the system tells: the lock file a serial program leaves in
/// /var/lock or /run/lock (LCK..<name> holding a process id), and the open files of the
/// processes under /proc. Lock files of dead processes and unreadable process folders are passed
/// over; what lies under a lock's name and is no lock file (PortLock) is told apart.
namespace PortHolders {

/// The live process named by a lock file of the port, other than the program itself. Where
/// something that is no lock file lies under the lock's name, refused tells what (the open
/// refuses it as well).
QList<PortHolder> FromLockFiles(const PortSystem &system, const QString &path,
                                PortLock::State *refused = nullptr);

/// The processes that have one of the devices open, by device path, in one pass over /proc;
/// the process at a pseudo-terminal's master end does not count as holding its terminal.
QHash<QString, QList<PortHolder>> FromOpenFiles(const PortSystem &system,
                                                const QStringList &devices);

} // namespace PortHolders
