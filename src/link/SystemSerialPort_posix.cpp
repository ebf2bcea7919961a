#include "SystemSerialPort.h"

#include "ports/PortLock.h"

#include <QFile>
#include <QSocketNotifier>

#include <cerrno>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

/// What tells that the device has gone (an adapter pulled, the far end of a pseudo-terminal
/// closed) rather than a passing refusal.
bool isLoss(int error)
{
    return error == EIO || error == ENXIO || error == ENODEV || error == EBADF;
}

/// 19200 baud, 8 data bits, no parity, one stop bit, no flow control of either kind, every
/// character passed as it is; the modem's carrier ignored (CLOCAL), so a three-wire cable
/// works. One character is enough for a read, and a read with none waits for nothing.
bool makeRaw(int fd)
{
    termios tio {};
    if (::tcgetattr(fd, &tio) != 0)
        return false;
    ::cfmakeraw(&tio);
    tio.c_cflag &= ~tcflag_t(CSIZE | CSTOPB | PARENB | CRTSCTS);
    tio.c_cflag |= CS8 | CLOCAL | CREAD;
    tio.c_iflag &= ~tcflag_t(IXON | IXOFF | IXANY);
    tio.c_cc[VMIN] = 1;
    tio.c_cc[VTIME] = 0;
    ::cfsetispeed(&tio, B19200);
    ::cfsetospeed(&tio, B19200);
    return ::tcsetattr(fd, TCSANOW, &tio) == 0;
}

} // namespace

struct SystemSerialPort::Private
{
    int fd = -1;
    bool lost = false;
    QStringList lockFolders;
    bool lockFoldersSet = false;
    PortLockFile lock;
    QByteArray pending; ///< written by the caller, not yet taken by the system
    termios settings {}; ///< as the port was made raw; VMIN is what awaitCharacters set
    std::unique_ptr<QSocketNotifier> reader;
    std::unique_ptr<QSocketNotifier> writer;
};

SystemSerialPort::SystemSerialPort(QObject *parent)
    : QObject(parent)
    , d(std::make_unique<Private>())
{ }

SystemSerialPort::~SystemSerialPort()
{
    close();
}

void SystemSerialPort::setLockFolders(const QStringList &folders)
{
    d->lockFolders = folders;
    d->lockFoldersSet = true;
}

bool SystemSerialPort::open(const QString &portName, SystemError *error)
{
    if (d->fd >= 0)
        return true;
    auto fail = [&](const SystemError &failure) {
        if (error)
            *error = failure;
        return false;
    };
    // Another program's lock first, as every serial program does, so a port in use is not
    // disturbed by our open (which raises its modem lines).
    const QStringList folders = d->lockFoldersSet ? d->lockFolders : PortLock::Folders();
    QString lockError;
    if (!d->lock.take(folders, portName, &lockError))
        return fail(SystemError::Of(SystemError::Kind::Locked, 0, lockError));
    // Non-blocking: a terminal without carrier, or anything else given as a port, would
    // otherwise hold the open.
    const int fd = ::open(QFile::encodeName(portName).constData(),
                          O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const SystemError failure = SystemError::Last();
        d->lock.release();
        return fail(failure);
    }
    termios probe {};
    if (!::isatty(fd) || ::tcgetattr(fd, &probe) != 0) {
        ::close(fd);
        d->lock.release();
        return fail(SystemError::Of(SystemError::Kind::NotSerialPort, ENOTTY));
    }
    // No other program (but root's) opens it while we have it.
    ::ioctl(fd, TIOCEXCL);
    if (!makeRaw(fd)) {
        const SystemError failure = SystemError::Last();
        ::close(fd);
        d->lock.release();
        return fail(failure);
    }
    d->fd = fd;
    d->lost = false;
    ::tcgetattr(fd, &d->settings);
    d->pending.clear();
    d->reader = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    connect(d->reader.get(), &QSocketNotifier::activated, this, [this] { readAvailable(); });
    d->writer = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Write);
    d->writer->setEnabled(false);
    connect(d->writer.get(), &QSocketNotifier::activated, this, [this] { writePending(); });
    return true;
}

void SystemSerialPort::close()
{
    if (d->fd < 0)
        return;
    // The owner often closes from within onLost or onReceive, that is within a notifier's
    // signal: the notifiers go once it has returned.
    for (std::unique_ptr<QSocketNotifier> *notifier : {&d->reader, &d->writer}) {
        (*notifier)->setEnabled(false);
        notifier->release()->deleteLater();
    }
    // The terminal keeps its settings once we let go of it: it is left as it was made raw, one
    // character enough for a read.
    awaitCharacters(1);
    ::close(d->fd);
    d->fd = -1;
    d->pending.clear();
    d->lost = false;
    d->lock.release();
}

bool SystemSerialPort::isOpen() const
{
    return d->fd >= 0;
}

bool SystemSerialPort::write(const QByteArray &data)
{
    if (d->fd < 0 || d->lost)
        return false;
    d->pending += data;
    writePending();
    return true;
}

void SystemSerialPort::setDtr(bool on)
{
    // Pseudo-terminals have no modem lines; their refusal is harmless and not an error here.
    if (d->fd >= 0) {
        int line = TIOCM_DTR;
        ::ioctl(d->fd, on ? TIOCMBIS : TIOCMBIC, &line);
    }
}

void SystemSerialPort::setRts(bool on)
{
    if (d->fd >= 0) {
        int line = TIOCM_RTS;
        ::ioctl(d->fd, on ? TIOCMBIS : TIOCMBIC, &line);
    }
}

// The line discipline reports a raw terminal readable only once VMIN characters wait (VTIME
// being 0), so the notifier stays quiet while fewer have come; a non-blocking read still
// takes whatever is there.
void SystemSerialPort::awaitCharacters(int count)
{
    const cc_t minimum = cc_t(qBound(1, count, 255));
    if (d->fd < 0 || d->lost || minimum == d->settings.c_cc[VMIN])
        return;
    termios settings = d->settings;
    settings.c_cc[VMIN] = minimum;
    if (::tcsetattr(d->fd, TCSANOW, &settings) == 0)
        d->settings = settings;
}

void SystemSerialPort::receivePending()
{
    readAvailable(false);
}

void SystemSerialPort::readAvailable(bool reportLoss)
{
    char buffer[4096];
    for (;;) {
        if (d->fd < 0 || d->lost)
            return;
        const ssize_t got = ::read(d->fd, buffer, sizeof buffer);
        if (got > 0) {
            if (onReceive)
                onReceive(QByteArray(buffer, qsizetype(got)));
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        if (!reportLoss)
            return;
        // End of file (a hung-up terminal) or an error: the device is gone. A hung-up
        // terminal is said as the system says it of any request made to it then, which the
        // program's language has words for.
        reportLost(SystemError::FromCode(got == 0 ? EIO : errno));
        return;
    }
}

void SystemSerialPort::writePending()
{
    while (d->fd >= 0 && !d->lost && !d->pending.isEmpty()) {
        const ssize_t put = ::write(d->fd, d->pending.constData(), size_t(d->pending.size()));
        if (put > 0) {
            d->pending.remove(0, qsizetype(put));
            continue;
        }
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        const int error = put < 0 ? errno : EIO;
        if (isLoss(error))
            reportLost(SystemError::FromCode(error));
        else
            d->pending.clear();
        return;
    }
    if (d->writer)
        d->writer->setEnabled(!d->pending.isEmpty() && !d->lost);
}

void SystemSerialPort::reportLost(const SystemError &reason)
{
    if (d->lost)
        return;
    // Once: the notifiers would otherwise fire again and again on a vanished device until the
    // owner closes the port.
    d->lost = true;
    d->pending.clear();
    if (d->reader)
        d->reader->setEnabled(false);
    if (d->writer)
        d->writer->setEnabled(false);
    if (onLost)
        onLost(reason);
}
