#pragma once

#include "PortLock.h"
#include "PortSystem.h"
#include "base/SystemError.h"

#include <QList>
#include <QString>
#include <QStringList>

/// Why a port that exists cannot be opened now.
enum class PortReason {
    None, ///< it can be opened
    Permission, ///< the user is not allowed to open the device file
    InUse, ///< another program holds it
    Other, ///< anything else: PortInfo::systemError says what
    Unknown, ///< it failed, and the system did not say why
    Absent, ///< the chosen port, kept in the list after it vanished (PortSurvey::keepAbsent)
    LockFile, ///< something that is no lock file lies under its lock's name: PortInfo::lock
    Console, ///< the system's console: its messages and logins use it
    NotSerial, ///< the device is no terminal at all (/dev/null)
};

/// A program holding a port, as found in a lock file or among the open files of processes.
struct PortHolder
{
    QString program; ///< its name (/proc/<pid>/comm); empty where it cannot be read
    qint64 pid = 0;
};

/// One serial port as the system shows it: its path, whether it can be opened now and why
/// not, and what identifies the adapter behind it.
struct PortInfo
{
    QString path; ///< as the user types it: /dev/ttyUSB0, a link in /dev or the runtime folder
    bool canOpen = false;
    PortReason reason = PortReason::Unknown;
    SystemError systemError; ///< why an open would fail, as the system said it
    QList<PortHolder> holders; ///< for InUse, where the system tells; lock-file holder first
    QString group; ///< the group owning the device file (read from the file)
    PortLock::State lock; ///< for LockFile: what lies under the lock's name

    QString description; ///< the adapter's product name (USB "product")
    QString manufacturer;
    QString serialNumber;
    quint16 vendorId = 0; ///< USB ids; both 0 when not a USB adapter
    quint16 productId = 0;
    QString byIdPath; ///< its stable name under /dev/serial/by-id/, full path; empty if none
    bool isVirtual = false; ///< a link to a pseudo-terminal
    bool isSimulated = false; ///< a port of the simulated instrument (in the runtime folder)

    /// Whether a USB vendor:product id is known.
    bool hasUsbIds() const { return vendorId != 0 || productId != 0; }
    /// Something that stays the same when the adapter comes back under another number: its
    /// by-id name, else its serial number; empty when neither is known.
    QString identity() const { return byIdPath.isEmpty() ? serialNumber : byIdPath; }
};

/// Every port found in one look at the system, in ascending natural order of path.
struct PortSurvey
{
    QList<PortInfo> ports;

    /// The paths of the ports that can be opened now, ascending.
    QStringList openable() const;
    /// The ports that exist but cannot be opened now.
    QList<PortInfo> blocked() const;
    /// The port with this path, or nullptr.
    const PortInfo *find(const QString &path) const;
    /// The first port whose identity (PortInfo::identity) or serial number matches; nullptr
    /// when the identity is empty or nothing matches.
    const PortInfo *findIdentity(const QString &identity) const;

    /// Keeps a port the technician chose after it vanished, with what was known of its
    /// adapter, as absent (reason Absent, cannot be opened), in its place in the order: so
    /// the choice is not moved to another port that happens to be there.
    void keepAbsent(PortInfo port);
};

namespace PortList {

/// Looks at the system once: the serial devices of the tty class (or the system's enumeration
/// where there is none), links named tty* in /dev that lead to a pseudo-terminal, and the
/// simulated instrument's links in a trusted runtime folder. None is opened: the access rights,
/// lock files and open files of processes tell which can be used; ports that vanished
/// meanwhile, links whose target is gone, and UARTs that are not fitted drop out. Unreadable,
/// garbled or planted system files never fail or hold up the survey: what cannot be told
/// stays empty or Unknown.
PortSurvey Survey(const PortSystem &system);

/// What identifies the adapter behind one port (its names, USB ids, by-id name, whether it is
/// virtual or simulated), read from the system's files alone: the port is not tried, so this
/// suits a port the program holds open. Reason and holders stay unknown.
PortInfo Identify(const PortSystem &system, const QString &path);

/// The same look for one port, as when an open has just failed: its reason, holders, group and
/// adapter names, again without opening it. A port that does not exist comes back with reason Other
/// and the system's text.
PortInfo Explain(const PortSystem &system, const QString &path);

} // namespace PortList
