// Windows: the target is asked of the file system by its attributes. There are no other users'
// links to fear in a folder of one's own profile, and MoveFileEx replaces a name (a link
// included), never what a link leads to; what must be refused are folders and the names the
// system keeps for its devices in every folder (NUL, CON, COM1, …).
#include "FileTarget.h"

#include "FileTexts.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <windows.h>

namespace {

/// Whether the last part of the path is one of the system's device names, which open the
/// device in any folder and with any extension ("nul.txt" is NUL).
bool IsDeviceName(const QString &path)
{
    static const QRegularExpression device(
        QStringLiteral("^(CON|PRN|AUX|NUL|CONIN\\$|CONOUT\\$|COM[0-9¹²³]|LPT[0-9¹²³])"
                       "[ ]*(\\..*)?$"),
        QRegularExpression::CaseInsensitiveOption);
    const QString native = QDir::toNativeSeparators(path);
    if (native.startsWith(QLatin1String("\\\\.\\")))
        return true;
    const QString name = native.mid(native.lastIndexOf(QLatin1Char('\\')) + 1);
    return device.match(name.section(QLatin1Char(':'), -1)).hasMatch();
}

std::wstring Native(const QString &path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

} // namespace

bool FileTarget::Resolve(const QString &path, OwnLink ownLink, BuildProfile profile,
                         FileTarget *target, QString *reason)
{
    if (IsDeviceName(path)) {
        *reason = FileTexts::NotRegular(FileTexts::NotRegularKind::Device, profile);
        return false;
    }
    const DWORD attributes = ::GetFileAttributesW(Native(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = ::GetLastError();
        if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) {
            *reason = FileTexts::System(int(error), profile);
            return false;
        }
        // A missing folder is said by the create, in the system's words.
        *target = FileTarget {path.toUtf8(), false, 0};
        return true;
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        *reason = FileTexts::NotRegular(FileTexts::NotRegularKind::Folder, profile);
        return false;
    }
    if (attributes & FILE_ATTRIBUTE_DEVICE) {
        *reason = FileTexts::NotRegular(FileTexts::NotRegularKind::Device, profile);
        return false;
    }
    // A link written whole gives way to the new file; one appended to leads to its file.
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) && ownLink == OwnLink::Replace) {
        *target = FileTarget {path.toUtf8(), false, 0};
        return true;
    }
    *target = FileTarget {path.toUtf8(), true, 0};
    return true;
}
