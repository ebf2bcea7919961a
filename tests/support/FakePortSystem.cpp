#include "FakePortSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

FakePortSystem::FakePortSystem()
{
    QDir().mkpath(root() + QStringLiteral("/dev"));
    QDir().mkpath(root() + QStringLiteral("/sys/class/tty"));
    QDir().mkpath(root() + QStringLiteral("/proc"));
    QDir().mkpath(root() + QStringLiteral("/run/lock"));
    QDir().mkpath(root() + QStringLiteral("/var/lock"));
    QDir().mkpath(runtimeFolder());
    QFile::setPermissions(runtimeFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

PortSystem FakePortSystem::system() const
{
    PortSystem system;
    system.root = root();
    system.runtimeFolder = runtimeFolder();
    system.userId = QFileInfo(runtimeFolder()).ownerId();
    system.ownPid = 1;
    system.tryOpen = [self = this](const QString &path) {
        self->tried << path;
        return self->outcomes.value(path, PortOpenResult {PortOpenResult::Opened, QString()});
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
}

void FakePortSystem::addTty(const QString &name, const Usb &usb, const QString &uartType)
{
    addFile(QStringLiteral("/dev/") + name, QByteArray());
    const QString classEntry = QStringLiteral("/sys/class/tty/") + name;
    QDir().mkpath(root() + classEntry);
    if (!uartType.isEmpty())
        addFile(classEntry + QStringLiteral("/type"), uartType.toUtf8() + '\n');
    if (usb.vendor.isEmpty()) {
        const QString device = QStringLiteral("/sys/devices/platform/serial8250/") + name;
        QDir().mkpath(root() + device);
        QFile::link(root() + device, root() + classEntry + QStringLiteral("/device"));
        return;
    }
    // As sysfs lays a usb-serial adapter out: the device, its interface, the tty below it.
    const QString usbDevice = QStringLiteral("/sys/devices/pci0000:00/usb1/1-") + name;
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
    int fd = 3;
    for (const QString &device : openDevices)
        QFile::link(device, root() + folder + QStringLiteral("/fd/%1").arg(fd++));
}

void FakePortSystem::remove(const QString &systemPath)
{
    const QString path = root() + systemPath;
    if (QFileInfo(path).isDir() && !QFileInfo(path).isSymLink())
        QDir(path).removeRecursively();
    else
        QFile::remove(path);
}

void FakePortSystem::fail(const QString &path, PortOpenResult::Outcome outcome, const QString &text)
{
    outcomes.insert(path, PortOpenResult {outcome, text});
}
