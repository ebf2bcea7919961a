// The test-open on POSIX systems: the system call's error number tells the reasons apart,
// which QSerialPort folds into one "permission" error.
#include "PortOpener.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

PortOpenResult TryOpenPort(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    // Non-blocking: a port waiting for carrier would otherwise hold the open up.
    const int fd = ::open(name.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        PortOpenResult result;
        result.systemText = QString::fromLocal8Bit(std::strerror(error));
        switch (error) {
        case EACCES:
        case EPERM:
            result.outcome = PortOpenResult::Permission;
            break;
        case EBUSY:
            result.outcome = PortOpenResult::Busy;
            break;
        case ENOENT:
        case ENXIO:
        case ENODEV:
            result.outcome = PortOpenResult::Missing;
            break;
        default:
            result.outcome = PortOpenResult::Other;
        }
        return result;
    }
#ifdef TIOCGEXCL
    // Root opens a terminal another program holds exclusively; the serial-port open that
    // follows would take it from under that program, so it counts as busy here.
    int exclusive = 0;
    if (::ioctl(fd, TIOCGEXCL, &exclusive) == 0 && exclusive) {
        ::close(fd);
        return {PortOpenResult::Busy, QString::fromLocal8Bit(std::strerror(EBUSY))};
    }
#endif
    ::close(fd);
    return {PortOpenResult::Opened, QString()};
}
