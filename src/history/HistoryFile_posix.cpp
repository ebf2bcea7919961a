#include "HistoryFile.h"

#include "HistoryTexts.h"
#include "files/FileTexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool refuse(const QString &why, QString *reason)
{
    *reason = why;
    return false;
}

} // namespace

bool HistoryFile::Prepare(const QString &path, bool createIfMissing, bool readOnly,
                          BuildProfile profile, QString *reason, Found *found)
{
    const HistoryTexts &t = HistoryTextsFor(profile);
    const QString folder = QFileInfo(path).absolutePath();
    const QByteArray folderName = QFile::encodeName(folder);
    const QByteArray fileName = QFile::encodeName(path);
    struct stat st
    {
    };
    if (::lstat(folderName.constData(), &st) != 0) {
        if (!createIfMissing)
            return refuse(FileTexts::System(errno, profile), reason);
        if (!QDir().mkpath(folder) || ::lstat(folderName.constData(), &st) != 0)
            return refuse(
                t.noFolder.arg(folder, FileTexts::System(errno ? errno : EACCES, profile)), reason);
        // What the technician did where is nobody else's business on a shared machine.
        ::chmod(folderName.constData(), 0700);
        st.st_mode = (st.st_mode & ~07777) | 0700;
    }
    if (st.st_uid != ::geteuid())
        return refuse(t.foreignFolder, reason);
    // A folder the user made read-only keeps the history as it is: its modes are the user's.
    found->folderReadOnly = (st.st_mode & (S_IWUSR | S_IXUSR)) != (S_IWUSR | S_IXUSR);

    if (::lstat(fileName.constData(), &st) != 0) {
        if (!createIfMissing || readOnly)
            return refuse(FileTexts::System(errno, profile), reason);
        if (found->folderReadOnly)
            return refuse(t.frozen, reason);
        // Made here, not by the database, so that it is the user's alone from its first byte;
        // the database's journals take the file's permissions.
        const int fd = ::open(fileName.constData(),
                              O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0600);
        // Another program may have made it at the same moment: it is then checked as any file
        // found there.
        if (fd >= 0)
            ::close(fd);
        else if (errno != EEXIST)
            return refuse(FileTexts::System(errno, profile), reason);
        if (::lstat(fileName.constData(), &st) != 0)
            return refuse(FileTexts::System(errno, profile), reason);
    }
    if (S_ISLNK(st.st_mode))
        return refuse(t.isLink, reason);
    if (!S_ISREG(st.st_mode))
        return refuse(FileTexts::NotRegular(st.st_mode, profile), reason);
    if (st.st_uid != ::geteuid())
        return refuse(t.foreignFile, reason);
    // A file the user made read-only is read, never written, whoever runs the program (the
    // system's administrator could write it all the same); its modes are never changed.
    found->fileReadOnly = !(st.st_mode & S_IWUSR);
    return true;
}
