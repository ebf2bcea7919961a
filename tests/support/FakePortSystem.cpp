/*
 * Builds a small imitation of /dev, /sys, /proc and the lock folders below a temporary root and
 * hands out a PortSystem that points at it. The add functions write plain files and links there,
 * while pseudo-terminals are real ones outside the root. An access check first consults the errors
 * set by the test, then the closed terminals, then the file system. An inotify watch on the
 * imitated /dev records opens until opened() collects them. The PortSystem refers back to the
 * fake, which must outlive it.
 */
#include "FakePortSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/inotify.h>
#include <unistd.h>

FakePortSystem::FakePortSystem()
{
    QDir().mkpath(root() + QStringLiteral("/dev"));
    QDir().mkpath(root() + QStringLiteral("/sys/class/tty"));
    QDir().mkpath(root() + QStringLiteral("/proc"));
    QDir().mkpath(root() + QStringLiteral("/run/lock"));
    QDir().mkpath(root() + QStringLiteral("/var/lock"));
    QDir().mkpath(runtimeFolder());
    QFile::setPermissions(runtimeFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Non-blocking, so that the loop in opened() ends once the queue is empty instead of waiting
    // for another event. The watched folder has to exist by now, which is why the folders are made
    // first.
    m_watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_watch >= 0)
        ::inotify_add_watch(m_watch, QFile::encodeName(root() + QStringLiteral("/dev")).constData(),
                            IN_OPEN);
}

FakePortSystem::~FakePortSystem()
{
    for (const int master : std::as_const(m_terminals))
        ::close(master);
    if (m_watch >= 0)
        ::close(m_watch);
}

QStringList FakePortSystem::opened()
{
    QStringList files;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(m_watch, buffer, sizeof buffer);
        if (got <= 0)
            break;
        for (ssize_t at = 0; at < got;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
            // The folder's own opens (a listing) carry no name.
            if (event->len > 0 && !(event->mask & IN_ISDIR))
                files << QStringLiteral("/dev/") + QFile::decodeName(event->name);
            // Events vary in length because the name is padded with zero bytes. For ttyUSB0 the 7
            // characters and their terminator are padded to 16, which with the 16-byte header
            // makes a step of 32.
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
    return files;
}

QString FakePortSystem::pseudoTerminal()
{
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    // The terminal side can be opened only after grantpt() and unlockpt() have succeeded. An empty
    // path tells the caller that no terminal could be had.
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0)
        return QString();
    const QString path = QString::fromLocal8Bit(::ptsname(master));
    m_terminals.insert(path, master);
    m_closed.remove(path); // a number freed earlier, given to this fake again
    return path;
}

void FakePortSystem::closePseudoTerminal(const QString &path)
{
    // Unknown or already closed paths are ignored, so a descriptor is not closed twice.
    if (m_terminals.contains(path)) {
        ::close(m_terminals.take(path));
        m_closed.insert(path);
    }
}

PortSystem FakePortSystem::system() const
{
    PortSystem system;
    system.root = root();
    system.runtimeFolder = runtimeFolder();
    system.userId = QFileInfo(runtimeFolder()).ownerId();
    system.ownPid = 1;
    system.access = [self = this](const QString &path) {
        // Noted before any answer is chosen, so denied and vanished ports are listed too.
        self->asked << path;
        if (self->errors.contains(path))
            return self->errors.value(path);
        // Existence only: the tests run as root as well, who may open anything.
        const QString read = path.startsWith(self->root() + QLatin1Char('/'))
                || path.startsWith(QLatin1String("/dev/pts/"))
            ? path
            : self->root() + path;
        // Tested ahead of the real file, because the number may belong to someone else's terminal
        // by now. The link's target is compared as well, so a link to a closed terminal counts as
        // gone.
        if (self->m_closed.contains(path) || self->m_closed.contains(QFile::symLinkTarget(read)))
            return ENOENT;
        return ::access(QFile::encodeName(read).constData(), F_OK) == 0 ? 0 : errno;
    };
    return system;
}

void FakePortSystem::addFile(const QString &systemPath, const QByteArray &content)
{
    const QString path = root() + systemPath;
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
    file.close();
    // This empties the whole queue, so opens by the program that a test wants to see must be
    // collected before the next file is added.
    opened(); // the fake's own writing is no open by the program
}

void FakePortSystem::addTty(const QString &name, const Usb &usb, const QString &uartType)
{
    addFile(QStringLiteral("/dev/") + name, QByteArray());
    const QString classEntry = QStringLiteral("/sys/class/tty/") + name;
    QDir().mkpath(root() + classEntry);
    if (!uartType.isEmpty())
        addFile(classEntry + QStringLiteral("/type"), uartType.toUtf8() + '\n');
    // No vendor means a port that is not USB: its device link leads to a platform folder without
    // any USB facts.
    if (usb.vendor.isEmpty()) {
        const QString device = QStringLiteral("/sys/devices/platform/serial8250/") + name;
        QDir().mkpath(root() + device);
        QFile::link(root() + device, root() + classEntry + QStringLiteral("/device"));
        return;
    }
    // As sysfs lays a usb-serial adapter out: the device, its interface, the tty below it.
    const QString usbDevice = QStringLiteral("/sys/devices/pci0000:00/usb1/1-") + name;
    // For ttyUSB0 this ends in /usb1/1-ttyUSB0/1-1:1.0/ttyUSB0. The device link leads there, so
    // the USB facts are found two folders further up.
    const QString tty = usbDevice + QStringLiteral("/1-1:1.0/") + name;
    QDir().mkpath(root() + tty);
    addFile(usbDevice + QStringLiteral("/idVendor"), usb.vendor.toUtf8() + '\n');
    addFile(usbDevice + QStringLiteral("/idProduct"), usb.product.toUtf8() + '\n');
    if (!usb.manufacturer.isEmpty())
        addFile(usbDevice + QStringLiteral("/manufacturer"), usb.manufacturer.toUtf8() + '\n');
    if (!usb.description.isEmpty())
        addFile(usbDevice + QStringLiteral("/product"), usb.description.toUtf8() + '\n');
    if (!usb.serial.isEmpty())
        addFile(usbDevice + QStringLiteral("/serial"), usb.serial.toUtf8() + '\n');
    QFile::link(root() + tty, root() + classEntry + QStringLiteral("/device"));
}

void FakePortSystem::addLink(const QString &systemPath, const QString &target)
{
    const QString path = root() + systemPath;
    QDir().mkpath(QFileInfo(path).path());
    // Pseudo-terminals are real and keep their path; any other target is moved below the root and
    // must start with a slash.
    QFile::link(target.startsWith(QLatin1String("/dev/pts/")) ? target : root() + target, path);
}

void FakePortSystem::addSimulated(const QString &name, const QString &target)
{
    QFile::link(target, runtimeFolder() + QLatin1Char('/') + name);
}

void FakePortSystem::addProcess(qint64 pid, const QString &comm, const QStringList &openDevices)
{
    const QString folder = QStringLiteral("/proc/%1").arg(pid);
    addFile(folder + QStringLiteral("/comm"), comm.toUtf8() + '\n');
    QDir().mkpath(root() + folder + QStringLiteral("/fd"));
    // Numbering starts after the three standard streams, so two devices become fd/3 and fd/4. The
    // links carry the device paths as given, without the root.
    int fd = 3;
    for (const QString &device : openDevices)
        QFile::link(device, root() + folder + QStringLiteral("/fd/%1").arg(fd++));
}

void FakePortSystem::remove(const QString &systemPath)
{
    const QString path = root() + systemPath;
    // isDir() follows links, so links are excluded here; a link to a folder is removed itself and
    // its target stays.
    if (QFileInfo(path).isDir() && !QFileInfo(path).isSymLink())
        QDir(path).removeRecursively();
    else
        QFile::remove(path);
}

void FakePortSystem::deny(const QString &path, int error)
{
    // The path must be spelled as the access check will be asked for it, since the lookup is by
    // exact text.
    errors.insert(path, error);
}
