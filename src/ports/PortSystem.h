#pragma once

#include <QString>
#include <QStringList>
#include <functional>

/// The system side of the port list, as a seam: where the system's folders are read and how the
/// user's access to a device file is asked. Production uses Live(); tests a temporary folder
/// standing for the file system and an access check that answers what the test chooses, so
/// every reason can be shown without root or hardware.
///
/// A survey never opens a port: on most systems an open raises DTR and RTS and the close drops
/// them, which resets boards that restart on DTR and disturbs what other programs do with
/// them. What the system tells without an open (access rights, lock files, the open files of
/// processes, sysfs) decides; the rest is left to the open the technician asks for.
struct PortSystem
{
    /// Put before every system path read (/dev, /dev/serial/by-id, /sys/class/tty, /proc and the
    /// lock folders); empty for the real system. Port paths stay as the user types them.
    QString root;
    /// Where the simulated instrument publishes its ports; used only when it passes the
    /// ownership rule for userId (see RuntimeFolder). Empty: none.
    QString runtimeFolder;
    /// The user who must own the runtime folder; -1 where the system has no user ids.
    qint64 userId = -1;
    /// The program's own process id, which never counts as holding a port.
    qint64 ownPid = -1;
    /// Whether the user may read and write the device file of a port (given as the user types
    /// it), following links: 0, else the system's error number (ENOENT where it or a link's
    /// target is gone). Asks, never opens (access(2)).
    std::function<int(const QString &path)> access;
    /// Whether the ports come from the system's enumeration (QSerialPortInfo) rather than from
    /// the tty folder under root: true where there is no such folder (Windows, macOS).
    bool systemEnumeration = false;

    /// Where lock files of ports are read, as paths to read; empty: the system's lock folders
    /// under root.
    QStringList lockFolders;
    /// The file listing the system's consoles (/proc/consoles), as a path to read; empty: the
    /// system's under root.
    QString consoles;

    /// The lock folders to read (lockFolders, else the system's under root).
    QStringList LockFolders() const;
    /// The file listing the consoles to read.
    QString ConsolesFile() const;

    /// A system path as read through the seam: root + path.
    QString at(const QString &systemPath) const { return root + systemPath; }

    /// The folders whose changes may change the list (the device folder, the stable names and
    /// the runtime folder with its parent, so its creation is seen too), for a file watcher.
    QStringList WatchedFolders() const;

    /// Whether a change seen in one of the watched folders may change the list: in the runtime
    /// folder's parent (/tmp without XDG_RUNTIME_DIR, busy with other programs' files) only the
    /// runtime folder's coming counts.
    bool ChangeMatters(const QString &folder) const;

    /// The real system: the user's runtime folder, the system's access check, and no root
    /// unless the environment's TRAVON77_SYSTEM_ROOT names one (a test's stand-in for the
    /// system's folders).
    static PortSystem Live();
};
