// The kinds of the C library's error numbers.
#include "SystemError.h"

#include <QtGlobal>

#include <cerrno>

SystemError::Kind SystemError::KindOfCode(int code)
{
    // A number may stand in one case only, so adding a name that the platform defines as another
    // spelling of one listed here does not compile.
    switch (code) {
    case 0:
        return Kind::None;
    case EACCES:
    case EPERM:
        return Kind::Permission;
    case EBUSY:
    case ETXTBSY:
        return Kind::InUse;
    case ENOENT:
    case ENOTDIR:
        return Kind::NotFound;
    case ENOSPC:
        return Kind::NoSpace;
    case EDQUOT:
        return Kind::Quota;
    case EROFS:
        return Kind::ReadOnly;
    case EMFILE:
    case ENFILE:
        return Kind::TooManyFiles;
    case EFBIG:
        return Kind::TooBig;
    case EIO:
        return Kind::InputOutput;
    case ENOTTY:
        return Kind::NotSerialPort;
    case ECONNREFUSED:
        return Kind::Refused;
    case ETIMEDOUT:
        return Kind::TimedOut;
    case EHOSTUNREACH:
    case ENETUNREACH:
        return Kind::Unreachable;
    case ECONNRESET:
    case EPIPE:
        return Kind::Broken;
    // Numbers without a case, ENODEV and EINTR among them, become Other; the code kept beside the
    // kind still tells them apart.
    default:
        return Kind::Other;
    }
}

QString SystemError::TextOfCode(int code)
{
    // The toolkit's own, which is what its files say for the same number.
    return qt_error_string(code);
}

int SystemError::LastCode()
{
    // errno belongs to the calling thread and later library calls may overwrite it, so ask right
    // after the failed call, before any cleanup.
    return errno;
}
