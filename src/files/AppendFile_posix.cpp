/*
 * Opens the target as a raw descriptor, checks what was really opened, then hands it to the QFile.
 * The check asks the descriptor, not the path, so renaming or replacing the file in between cannot
 * change what is judged. Until file->open() succeeds the descriptor is closed here on failure;
 * afterwards the QFile closes it.
 */
#include "AppendFile.h"

#include "FileTexts.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool OpenForAppend(const FileTarget &target, QFile *file, BuildProfile profile, QString *reason)
{
    // No link is followed at the open (one planted since the check is refused), and no FIFO
    // made since is waited for.
    const int fd = ::open(target.path.constData(),
                          O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        *reason = FileTexts::System(errno, profile);
        return false;
    }
    struct stat st
    {
    };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        *reason = S_ISREG(st.st_mode) ? FileTexts::System(errno, profile)
                                      : FileTexts::NotRegular(st.st_mode, profile);
        ::close(fd);
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!file->open(fd, QIODevice::ReadWrite | QIODevice::Append | QIODevice::Unbuffered,
                    QFileDevice::AutoCloseHandle)) {
        *reason = file->errorString();
        ::close(fd);
        return false;
    }
    return true;
}

bool OpenFileIsNamed(const QFile &file, const QString &path)
{
    struct stat open
    {
    };
    struct stat named
    {
    };
    if (::fstat(file.handle(), &open) != 0)
        return false;
    // stat() follows links, so a path that is a link to the open file still names it.
    if (::stat(QFile::encodeName(path).constData(), &named) != 0)
        return false;
    // Inode numbers repeat across file systems, so only device and inode together identify a file.
    return open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}
