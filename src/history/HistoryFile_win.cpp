#include "HistoryFile.h"

#include "HistoryTexts.h"
#include "files/FileTexts.h"

#include <QDir>
#include <QFileInfo>

#include <windows.h>

// The history lies in the user's own local application data, which other users cannot read:
// no owner or mode to set. What is checked is that the name is a file.
bool HistoryFile::Prepare(const QString &path, bool createIfMissing, bool readOnly,
                          BuildProfile profile, QString *reason, Found *found)
{
    const HistoryTexts &t = HistoryTextsFor(profile);
    const QString folder = QFileInfo(path).absolutePath();
    if (!QFileInfo(folder).isDir()) {
        if (!createIfMissing) {
            *reason = FileTexts::System(ERROR_PATH_NOT_FOUND, profile);
            return false;
        }
        if (!QDir().mkpath(folder)) {
            *reason = t.noFolder.arg(folder, FileTexts::System(ERROR_ACCESS_DENIED, profile));
            return false;
        }
    }
    const std::wstring name = QDir::toNativeSeparators(path).toStdWString();
    DWORD attributes = ::GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        if (!createIfMissing || readOnly) {
            *reason = FileTexts::System(int(::GetLastError()), profile);
            return false;
        }
        const HANDLE h = ::CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                       FILE_ATTRIBUTE_NORMAL, nullptr);
        // Another program may have made it at the same moment: it is then checked as any file
        // found there.
        if (h != INVALID_HANDLE_VALUE)
            ::CloseHandle(h);
        else if (::GetLastError() != ERROR_FILE_EXISTS) {
            *reason = FileTexts::System(int(::GetLastError()), profile);
            return false;
        }
        attributes = ::GetFileAttributesW(name.c_str());
    }
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
        *reason = t.isLink;
        return false;
    }
    if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) {
        *reason = FileTexts::NotRegular(attributes & FILE_ATTRIBUTE_DIRECTORY
                                            ? FileTexts::NotRegularKind::Folder
                                            : FileTexts::NotRegularKind::Device,
                                        profile);
        return false;
    }
    // A file the user marked read-only stays so: it is read, never written.
    found->fileReadOnly = (attributes & FILE_ATTRIBUTE_READONLY) != 0;
    return true;
}
