#pragma once

#include <QString>
#include <QStringList>
#include <functional>

/// What an attempt to open a port found.
struct PortOpenResult
{
    enum Outcome {
        Opened, ///< it opened (and was closed again)
        Permission, ///< the user may not open the device file
        Busy, ///< another program has it in exclusive use
        Missing, ///< no such device (any more): the port is dropped from the list
        Other, ///< anything else; systemText says what
    };
    Outcome outcome = Other;
    /// The system's words for a failure ("Permission denied"); empty when it opened.
    QString systemText;
};

/// The system side of the port list, as a seam: where the system's folders are read and how a
/// port is tried. Production uses Live(); tests a temporary folder standing for the file
/// system and an opener that answers what the test chooses, so every reason can be shown
/// without root or hardware.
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
    /// Opens the port exclusively and closes it again, as the program would open it.
    std::function<PortOpenResult(const QString &path)> tryOpen;
    /// Whether the ports come from the system's enumeration (QSerialPortInfo) rather than from
    /// the tty folder under root: true where there is no such folder (Windows, macOS).
    bool systemEnumeration = false;

    /// A system path as read through the seam: root + path.
    QString at(const QString &systemPath) const { return root + systemPath; }

    /// The folders whose changes may change the list (the device folder, the stable names and
    /// the runtime folder with its parent, so its creation is seen too), for a file watcher.
    QStringList WatchedFolders() const;

    /// Whether a change seen in one of the watched folders may change the list: in the runtime
    /// folder's parent (/tmp without XDG_RUNTIME_DIR, busy with other programs' files) only the
    /// runtime folder's coming counts.
    bool ChangeMatters(const QString &folder) const;

    /// The real system: no root, the user's runtime folder, the platform's opener.
    static PortSystem Live();
};
