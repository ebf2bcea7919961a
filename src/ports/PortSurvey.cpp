#include "PortSurvey.h"

#include "PortFacts.h"
#include "PortHolders.h"
#include "PortList.h"
#include "RuntimeFolder.h"
#include "SmallFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSerialPortInfo>
#include <QSet>

#include <algorithm>
#include <cerrno>

#ifdef Q_OS_LINUX
#include <sys/stat.h>
#include <sys/sysmacros.h>
#endif

namespace {

bool isPseudoTerminal(const QString &target)
{
    return target.startsWith(QLatin1String("/dev/pts/"));
}

/// A path read from the seam's folder, as the system would name it.
QString logical(const PortSystem &system, const QString &path)
{
    return PortFacts::Logical(system.root, path);
}

/// Where a link leads, as the system names it; empty for anything but a link.
QString linkTarget(const PortSystem &system, const QString &readPath)
{
    QString target = QFile::symLinkTarget(readPath);
    if (target.isEmpty())
        return target;
    target = logical(system, target);
    if (!isPseudoTerminal(target) && system.root.isEmpty()) {
        // A chain of links: follow it to its end where it exists.
        const QString canonical = QFileInfo(readPath).canonicalFilePath();
        if (!canonical.isEmpty())
            target = canonical;
    }
    return target;
}

/// A sysfs attribute as it is written; empty when it cannot be read.
QByteArray readAttribute(const QString &path)
{
    return SmallFile::Read(path, PortFacts::AttributeLimit).value_or(QByteArray());
}

/// A sysfs attribute as text, trimmed; empty when it cannot be read.
QString readSmall(const QString &path)
{
    return PortFacts::AttributeText(readAttribute(path));
}

/// The USB facts of the device behind a tty of the class folder: the USB device is the first
/// folder above the tty's device that has a vendor id (the tty itself for usb-serial, its
/// interface for ACM modems lie below it).
void readUsbFacts(const QString &deviceFolder, const QString &sysRoot, PortInfo &port)
{
    QString folder = QFileInfo(deviceFolder).canonicalFilePath();
    for (int level = 0; level < 5 && folder.size() > sysRoot.size(); ++level) {
        if (QFileInfo::exists(folder + QStringLiteral("/idVendor"))) {
            port.vendorId = PortFacts::UsbId(readAttribute(folder + QStringLiteral("/idVendor")));
            port.productId = PortFacts::UsbId(readAttribute(folder + QStringLiteral("/idProduct")));
            port.manufacturer = readSmall(folder + QStringLiteral("/manufacturer"));
            port.description = readSmall(folder + QStringLiteral("/product"));
            port.serialNumber = readSmall(folder + QStringLiteral("/serial"));
            return;
        }
        folder = QFileInfo(folder).path();
    }
}

/// Stable names under /dev/serial/by-id, by the device path they lead to.
QHash<QString, QString> readByIdNames(const PortSystem &system)
{
    QHash<QString, QString> names;
    const QString folder = QStringLiteral("/dev/serial/by-id");
    QStringList entries
        = QDir(system.at(folder))
              .entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &name : std::as_const(entries)) {
        const QString target
            = logical(system, QFile::symLinkTarget(system.at(folder + QLatin1Char('/') + name)));
        if (!target.isEmpty() && !names.contains(target))
            names.insert(target, folder + QLatin1Char('/') + name);
    }
    return names;
}

/// The serial devices of the tty class: those with a device behind them, without UARTs the
/// serial driver reserved but found not fitted (type 0).
QList<PortInfo> sysfsPorts(const PortSystem &system)
{
    QList<PortInfo> ports;
    const QString sysRoot = system.at(QStringLiteral("/sys"));
    const QString classFolder = system.at(QStringLiteral("/sys/class/tty"));
    const QStringList names
        = QDir(classFolder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        const QString entry = classFolder + QLatin1Char('/') + name;
        const QString device = entry + QStringLiteral("/device");
        if (!QFileInfo::exists(device))
            continue; // virtual consoles, pseudo-terminals, the console
        if (PortFacts::UartNotFitted(readAttribute(entry + QStringLiteral("/type"))))
            continue;
        PortInfo port;
        port.path = QStringLiteral("/dev/") + name;
        readUsbFacts(device, sysRoot, port);
        ports << port;
    }
    return ports;
}

QList<PortInfo> enumeratedPorts()
{
    QList<PortInfo> ports;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts()) {
        PortInfo port;
        port.path = info.systemLocation();
        port.description = info.description();
        port.manufacturer = info.manufacturer();
        port.serialNumber = info.serialNumber();
        if (info.hasVendorIdentifier())
            port.vendorId = info.vendorIdentifier();
        if (info.hasProductIdentifier())
            port.productId = info.productIdentifier();
        ports << port;
    }
    return ports;
}

/// Links to pseudo-terminals in a folder: socat's in /dev (named tty*), the simulated
/// instrument's in the runtime folder.
QList<PortInfo> virtualPorts(const PortSystem &system, const QString &readFolder,
                             const QStringList &filter, bool simulated)
{
    QList<PortInfo> ports;
    const QDir folder(readFolder);
    for (const QString &name : folder.entryList(filter, QDir::System | QDir::Files)) {
        const QString readPath = folder.filePath(name);
        if (!QFileInfo(readPath).isSymLink() || !isPseudoTerminal(linkTarget(system, readPath)))
            continue;
        PortInfo port;
        port.path = simulated ? readPath : logical(system, readPath);
        port.isVirtual = true;
        port.isSimulated = simulated;
        ports << port;
    }
    return ports;
}

QString usableRuntimeFolder(const PortSystem &system)
{
    if (system.runtimeFolder.isEmpty())
        return QString();
    return RuntimeFolder::Usable(system.runtimeFolder, system.userId) ? system.runtimeFolder
                                                                      : QString();
}

/// Where a port's device file is read: the runtime folder is given as it is, the system's
/// paths through the seam's root.
QString readPathOf(const PortSystem &system, const PortInfo &port)
{
    return port.isSimulated ? port.path : system.at(port.path);
}

/// The system's consoles as device paths (/dev/ttyS0), from the seam's list of them.
QStringList consoles(const PortSystem &system)
{
    const std::optional<QByteArray> list = SmallFile::Read(system.ConsolesFile(), 4096);
    return list ? PortFacts::ConsoleDevices(*list) : QStringList();
}

/// Whether the port is one of the consoles, by its own name or the terminal a link leads to.
bool isConsole(const PortSystem &system, const PortInfo &port, const QStringList &consoles)
{
    if (consoles.isEmpty())
        return false;
    if (consoles.contains(port.path))
        return true;
    const QString target = linkTarget(system, readPathOf(system, port));
    return !target.isEmpty() && consoles.contains(target);
}

/// Whether the system says the device file is some other kind of device than a terminal
/// (/dev/null is one of memory's): its class in sysfs, by its device number. Unknown is no.
bool notATerminal(const PortSystem &system, const PortInfo &port)
{
#ifdef Q_OS_LINUX
    struct stat status
    {
    };
    if (::stat(QFile::encodeName(readPathOf(system, port)).constData(), &status) != 0
        || !S_ISCHR(status.st_mode))
        return false;
    const QString subsystem
        = QFile::symLinkTarget(system.at(QStringLiteral("/sys/dev/char/%1:%2/subsystem")
                                             .arg(major(status.st_rdev))
                                             .arg(minor(status.st_rdev))));
    return !subsystem.isEmpty() && QFileInfo(subsystem).fileName() != QLatin1String("tty");
#else
    Q_UNUSED(system);
    Q_UNUSED(port);
    return false;
#endif
}

/// Asks the system whether the port can be used, without opening it: the access rights of its
/// device file and the lock files. Answers false when the port is gone (its device file, or
/// the target of a link).
bool examine(const PortSystem &system, PortInfo &port, const QStringList &consoleList)
{
    const int error = system.access ? system.access(port.path) : 0;
    port.systemError = SystemError::FromCode(error);
    port.group = QFileInfo(readPathOf(system, port)).group();
    switch (error) {
    case 0:
        // Asking a console would write into the system's messages and logins.
        if (isConsole(system, port, consoleList)) {
            port.reason = PortReason::Console;
            return true;
        }
        // The program's own open honours another program's lock file, and refuses what is
        // no lock file under its name.
        port.holders = PortHolders::FromLockFiles(system, port.path, &port.lock);
        port.canOpen = port.holders.isEmpty() && port.lock.kind == PortLock::State::Free;
        port.reason = !port.holders.isEmpty() ? PortReason::InUse
            : port.canOpen                    ? PortReason::None
                                              : PortReason::LockFile;
        return true;
    case EACCES:
    case EPERM:
        port.reason = PortReason::Permission;
        return true;
    case ENOENT:
    case ENOTDIR:
    case ENXIO:
    case ENODEV:
    case ELOOP:
        return false;
    default:
        port.reason = PortReason::Other;
        return true;
    }
}

/// The device files a busy port stands for in the open-file lists: itself, and the terminal
/// a link leads to.
QStringList deviceNames(const PortSystem &system, const PortInfo &port)
{
    QStringList names {port.path};
    const QString target = linkTarget(system, readPathOf(system, port));
    if (!target.isEmpty())
        names << target;
    return names;
}

/// Adds the processes that have a port open, in one pass over the process table, for the
/// ports that could be opened as far as rights and lock files tell: such a port is in use.
void findOpenHolders(const PortSystem &system, const QList<PortInfo *> &ports)
{
    QHash<QString, PortInfo *> byDevice;
    for (PortInfo *port : ports)
        if (port->reason == PortReason::None)
            for (const QString &name : deviceNames(system, *port))
                byDevice.insert(name, port);
    if (byDevice.isEmpty())
        return;
    const QHash<QString, QList<PortHolder>> found
        = PortHolders::FromOpenFiles(system, byDevice.keys());
    for (auto it = found.cbegin(); it != found.cend(); ++it) {
        PortInfo *port = byDevice.value(it.key());
        for (const PortHolder &holder : it.value()) {
            const bool known
                = std::any_of(port->holders.cbegin(), port->holders.cend(),
                              [&](const PortHolder &h) { return h.pid == holder.pid; });
            if (!known)
                port->holders << holder;
        }
        port->canOpen = false;
        port->reason = PortReason::InUse;
    }
}

bool lessNatural(const PortInfo &a, const PortInfo &b)
{
    return PortList::CompareNatural(a.path, b.path) < 0;
}

} // namespace

QStringList PortSurvey::openable() const
{
    QStringList paths;
    for (const PortInfo &port : ports)
        if (port.canOpen)
            paths << port.path;
    return paths;
}

QList<PortInfo> PortSurvey::blocked() const
{
    QList<PortInfo> list;
    for (const PortInfo &port : ports)
        if (!port.canOpen)
            list << port;
    return list;
}

const PortInfo *PortSurvey::find(const QString &path) const
{
    for (const PortInfo &port : ports)
        if (port.path == path)
            return &port;
    return nullptr;
}

const PortInfo *PortSurvey::findIdentity(const QString &identity) const
{
    if (identity.isEmpty())
        return nullptr;
    for (const PortInfo &port : ports)
        if (port.identity() == identity || port.serialNumber == identity)
            return &port;
    return nullptr;
}

void PortSurvey::keepAbsent(PortInfo port)
{
    port.canOpen = false;
    port.reason = PortReason::Absent;
    port.systemError = SystemError();
    port.holders.clear();
    const auto at = std::upper_bound(ports.begin(), ports.end(), port, lessNatural);
    ports.insert(at, port);
}

namespace PortList {

PortSurvey Survey(const PortSystem &system)
{
    QList<PortInfo> candidates = system.systemEnumeration ? enumeratedPorts() : sysfsPorts(system);
    candidates << virtualPorts(system, system.at(QStringLiteral("/dev")), {QStringLiteral("tty*")},
                               false);
    if (const QString runtime = usableRuntimeFolder(system); !runtime.isEmpty())
        candidates << virtualPorts(system, runtime, {}, true);

    const QHash<QString, QString> byId = readByIdNames(system);
    PortSurvey survey;
    QSet<QString> seen;
    for (PortInfo &port : candidates) {
        if (seen.contains(port.path))
            continue;
        seen.insert(port.path);
        port.byIdPath = byId.value(port.path);
        survey.ports << port;
    }
    QList<PortInfo> kept;
    const QStringList consoleList = consoles(system);
    for (PortInfo &port : survey.ports)
        if (examine(system, port, consoleList))
            kept << port;
    survey.ports = kept;
    QList<PortInfo *> all;
    for (PortInfo &port : survey.ports)
        all << &port;
    findOpenHolders(system, all);
    std::stable_sort(survey.ports.begin(), survey.ports.end(), lessNatural);
    return survey;
}

PortInfo Identify(const PortSystem &system, const QString &path)
{
    PortInfo port;
    port.path = path;
    const QString runtime = usableRuntimeFolder(system);
    const bool simulated = !runtime.isEmpty() && QFileInfo(path).path() == runtime;
    const QString readPath = simulated ? path : system.at(path);
    if (QFileInfo(readPath).isSymLink() && isPseudoTerminal(linkTarget(system, readPath))) {
        port.isVirtual = true;
        port.isSimulated = simulated;
    } else if (!system.systemEnumeration) {
        const QString name = QFileInfo(path).fileName();
        const QString device
            = system.at(QStringLiteral("/sys/class/tty/")) + name + QStringLiteral("/device");
        if (QFileInfo::exists(device))
            readUsbFacts(device, system.at(QStringLiteral("/sys")), port);
    } else {
        for (const PortInfo &found : enumeratedPorts())
            if (found.path == path)
                port = found;
    }
    port.byIdPath = readByIdNames(system).value(path);
    return port;
}

PortInfo Explain(const PortSystem &system, const QString &path)
{
    PortInfo port = Identify(system, path);
    if (!examine(system, port, consoles(system))) {
        port.reason = port.systemError.failed() ? PortReason::Other : PortReason::Unknown;
        return port;
    }
    // Other programs' open files of a device that is no terminal (/dev/null) say nothing
    // about a port.
    if (port.reason == PortReason::None && notATerminal(system, port)) {
        port.canOpen = false;
        port.reason = PortReason::NotSerial;
        return port;
    }
    findOpenHolders(system, {&port});
    return port;
}

} // namespace PortList
