// The survey's readers of files other users can write or name: lock-file contents, a
// holder's name and fdinfo under /proc, sysfs attribute files and /dev/serial/by-id names, each
// read through the bounded reader and then by a whole survey of a small system folder.
//
// Input: any bytes. They become the lock file of /dev/ttyUSB0, the name of the process its
// lock file names, the adapter's USB attributes, and (where a file name can hold them) the
// name of its by-id link.

#include "FuzzCheck.h"
#include "ports/PortFacts.h"
#include "ports/PortSurvey.h"
#include "ports/SmallFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>

namespace {

void put(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

/// A system folder with one USB adapter, its lock file and a live process; made once.
QString systemRoot()
{
    static QTemporaryDir folder;
    static const bool made = [] {
        const QString r = folder.path();
        const QString usb = r + QStringLiteral("/sys/devices/usb1/1-1");
        QDir().mkpath(usb + QStringLiteral("/1-1:1.0/ttyUSB0"));
        QDir().mkpath(r + QStringLiteral("/sys/class/tty/ttyUSB0"));
        QFile::link(usb + QStringLiteral("/1-1:1.0/ttyUSB0"),
                    r + QStringLiteral("/sys/class/tty/ttyUSB0/device"));
        QDir().mkpath(r + QStringLiteral("/dev/serial/by-id"));
        put(r + QStringLiteral("/dev/ttyUSB0"), QByteArray());
        QDir().mkpath(r + QStringLiteral("/run/lock"));
        QDir().mkpath(r + QStringLiteral("/proc/4242/fd"));
        return true;
    }();
    Q_UNUSED(made);
    return folder.path();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));

    // The readers of contents alone.
    QString program;
    const qint64 pid = PortFacts::LockFilePid(input, &program);
    FUZZ_CHECK(pid >= 0);
    FUZZ_CHECK(program.size() <= input.size());
    FUZZ_CHECK(PortFacts::AttributeText(input).size() <= input.size());
    FUZZ_CHECK(PortFacts::UsbId(input) == 0 || !input.trimmed().isEmpty());
    FUZZ_CHECK(PortFacts::TtyIndex(input) >= -1);
    const QString root = systemRoot();
    const QString named = QLatin1Char('/') + QString::fromUtf8(input);
    FUZZ_CHECK(PortFacts::Logical(root, root + named) == named);

    // The same bytes as files: read no further than the bound.
    const QString lock = root + QStringLiteral("/run/lock/LCK..ttyUSB0");
    put(lock, input);
    const std::optional<QByteArray> read = SmallFile::Read(lock, PortFacts::LockFileLimit);
    FUZZ_CHECK(read && *read == input.left(PortFacts::LockFileLimit));
    put(root + QStringLiteral("/proc/4242/comm"), input);
    // A lock file naming the live process, for the holder's name to be read.
    if (pid != 4242 && input.size() > 1)
        put(lock, "4242\n" + input);
    const QString usb = root + QStringLiteral("/sys/devices/usb1/1-1");
    put(usb + QStringLiteral("/idVendor"), input);
    put(usb + QStringLiteral("/idProduct"), input.left(8));
    put(usb + QStringLiteral("/product"), input);
    put(usb + QStringLiteral("/serial"), input);
    QDir byId(root + QStringLiteral("/dev/serial/by-id"));
    for (const QString &name : byId.entryList(QDir::System | QDir::Files))
        QFile::remove(byId.path() + QLatin1Char('/') + name);
    const QString name = QString::fromUtf8(input.left(200));
    if (!name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QChar(0))
        && name != QLatin1String(".") && name != QLatin1String(".."))
        // Joined by hand: QDir takes a name that starts with a colon for a resource path.
        QFile::link(root + QStringLiteral("/dev/ttyUSB0"), byId.path() + QLatin1Char('/') + name);

    PortSystem system;
    system.root = root;
    system.access = [](const QString &) {
        return 0;
    };
    const PortSurvey survey = PortList::Survey(system);
    FUZZ_CHECK(survey.ports.size() == 1);
    const PortInfo &port = survey.ports.first();
    FUZZ_CHECK(port.path == QLatin1String("/dev/ttyUSB0"));
    FUZZ_CHECK(port.description.size() <= PortFacts::AttributeLimit);
    FUZZ_CHECK(port.serialNumber.size() <= PortFacts::AttributeLimit);
    for (const PortHolder &holder : port.holders)
        FUZZ_CHECK(holder.pid == 4242 && holder.program.size() <= PortFacts::AttributeLimit);
    return 0;
}
