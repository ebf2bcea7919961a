// The kinds of Windows' error codes: the Win32 codes GetLastError() gives and the Winsock
// codes beside them (WSAGetLastError() gives the same number space).
#include "SystemError.h"

// Winsock before the rest of Windows, which would bring the old socket header otherwise.
#include <winsock2.h>

#include <windows.h>

namespace {

// ERROR_DISK_QUOTA_EXCEEDED, which MinGW's headers lack.
constexpr DWORD DiskQuotaExceeded = 1295;

} // namespace

SystemError::Kind SystemError::KindOfCode(int code)
{
    switch (DWORD(code)) {
    case ERROR_SUCCESS:
        return Kind::None;
    case ERROR_ACCESS_DENIED:
    case ERROR_PRIVILEGE_NOT_HELD:
    case WSAEACCES:
        return Kind::Permission;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_BUSY:
    case WSAEADDRINUSE:
        return Kind::InUse;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_UNIT:
    case ERROR_DEV_NOT_EXIST:
        return Kind::NotFound;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return Kind::NoSpace;
    case DiskQuotaExceeded:
        return Kind::Quota;
    case ERROR_WRITE_PROTECT:
        return Kind::ReadOnly;
    case ERROR_TOO_MANY_OPEN_FILES:
    case WSAEMFILE:
        return Kind::TooManyFiles;
    case ERROR_FILE_TOO_LARGE:
        return Kind::TooBig;
    case ERROR_GEN_FAILURE:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_CRC:
    case ERROR_IO_DEVICE:
        return Kind::InputOutput;
    case ERROR_DEVICE_REMOVED:
    case ERROR_DEVICE_NOT_CONNECTED:
        return Kind::Lost;
    case WSAECONNREFUSED:
        return Kind::Refused;
    case ERROR_SEM_TIMEOUT:
    case WSAETIMEDOUT:
        return Kind::TimedOut;
    case WSAEHOSTUNREACH:
    case WSAENETUNREACH:
        return Kind::Unreachable;
    case WSAHOST_NOT_FOUND:
    case WSANO_DATA:
        return Kind::HostNotFound;
    case WSAECONNRESET:
    case WSAECONNABORTED:
    case WSAENETRESET:
        return Kind::Broken;
    default:
        return Kind::Other;
    }
}

namespace {

QString formatted(DWORD code, DWORD language)
{
    wchar_t *buffer = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, language, reinterpret_cast<LPWSTR>(&buffer), 0, nullptr);
    if (length == 0 || !buffer)
        return QString();
    const QString text = QString::fromWCharArray(buffer, int(length)).trimmed();
    ::LocalFree(buffer);
    return text;
}

} // namespace

QString SystemError::TextOfCode(int code)
{
    // In English where the system has its English texts, as the system's words stand beside the
    // program's own in either language; else in the system's language.
    QString text = formatted(DWORD(code), MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
    if (text.isEmpty())
        text = formatted(DWORD(code), 0);
    if (text.isEmpty())
        text = QStringLiteral("system error %1").arg(code);
    return text;
}

int SystemError::LastCode()
{
    return int(::GetLastError());
}
