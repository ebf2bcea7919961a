/*
 * Opens the target through CreateFileW and passes ownership on in steps: the handle goes to a C
 * runtime descriptor, and that to the QFile. What a failure must close changes with it:
 * CloseHandle() until _open_osfhandle() succeeds, then _close(), which closes the handle too.
 */
#include "AppendFile.h"

#include "FileTexts.h"

#include <QDir>
#include <QFileInfo>

#include <windows.h>

#include <fcntl.h>
#include <io.h>

bool OpenForAppend(const FileTarget &target, QFile *file, BuildProfile profile, QString *reason)
{
    const std::wstring name
        = QDir::toNativeSeparators(QString::fromUtf8(target.path)).toStdWString();
    // Others may read the log while it grows.
    const HANDLE h = ::CreateFileW(name.c_str(), GENERIC_READ | FILE_APPEND_DATA, FILE_SHARE_READ,
                                   nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        *reason = FileTexts::System(int(::GetLastError()), profile);
        return false;
    }
    // A device name such as NUL can open without error, so the open handle is asked what it is.
    if (::GetFileType(h) != FILE_TYPE_DISK) {
        ::CloseHandle(h);
        *reason = FileTexts::NotRegular(FileTexts::NotRegularKind::Device, profile);
        return false;
    }
    // _O_BINARY keeps the runtime from turning line feeds into CR LF.
    const int fd = ::_open_osfhandle(intptr_t(h), _O_APPEND | _O_BINARY);
    // The runtime reports this failure in errno, not through GetLastError(), so a fixed Win32 code
    // supplies the reason.
    if (fd < 0) {
        ::CloseHandle(h);
        *reason = FileTexts::System(ERROR_TOO_MANY_OPEN_FILES, profile);
        return false;
    }
    if (!file->open(fd, QIODevice::ReadWrite | QIODevice::Append | QIODevice::Unbuffered,
                    QFileDevice::AutoCloseHandle)) {
        *reason = file->errorString();
        ::_close(fd);
        return false;
    }
    return true;
}

bool OpenFileIsNamed(const QFile &, const QString &path)
{
    // An open file is not removed or replaced under its name here: it is shared for reading only.
    return QFileInfo::exists(path);
}
