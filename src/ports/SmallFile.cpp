/*
 * Reads a limited number of bytes from a path that may hold anything, without waiting for a FIFO's
 * writer or following a link at the path's end. On Unix the path is opened first and the
 * descriptor then tells its kind, so kind and content belong to the same file even if the name is
 * replaced meanwhile; elsewhere QFileInfo is asked before the open.
 */
#include "SmallFile.h"

#include <QFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QFileInfo>
#endif

namespace SmallFile {

#ifdef Q_OS_UNIX

namespace {

Found unreadable(int error)
{
    return Found {Kind::Unreadable, QByteArray(), false, SystemError::FromCode(error)};
}

Kind kindOf(mode_t mode)
{
    if (S_ISREG(mode))
        return Kind::Regular;
    if (S_ISDIR(mode))
        return Kind::Folder;
    if (S_ISFIFO(mode))
        return Kind::Fifo;
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return Kind::Device;
    if (S_ISLNK(mode))
        return Kind::Link;
    return Kind::Other;
}

} // namespace

Found Look(const QString &path, qsizetype limit)
{
    const QByteArray name = QFile::encodeName(path);
    // Non-blocking: opening a FIFO for reading would otherwise wait for a writer for ever.
    const int fd
        = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // Kept at once, because the lstat below may overwrite errno and the open's own error is
        // the one to report.
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            return Found {};
        // What refused the open (a link, a socket, no right to read) is told by its status,
        // which names it and never follows it.
        struct stat status
        {
        };
        // A regular file falls through to the open's error, as does a path that lstat cannot read
        // either.
        if (::lstat(name.constData(), &status) == 0) {
            const Kind kind = kindOf(status.st_mode);
            if (kind != Kind::Regular)
                return Found {kind, QByteArray(), false, {}};
        }
        return unreadable(error);
    }
    struct stat status
    {
    };
    if (::fstat(fd, &status) != 0) {
        const int error = errno;
        ::close(fd);
        return unreadable(error);
    }
    const Kind kind = kindOf(status.st_mode);
    if (kind != Kind::Regular) {
        ::close(fd);
        return Found {kind, QByteArray(), false, {}};
    }
    // One byte beyond the limit tells whether the file goes on.
    QByteArray content(limit + 1, Qt::Uninitialized);
    qsizetype filled = 0;
    while (filled < content.size()) {
        const ssize_t got = ::read(fd, content.data() + filled, size_t(content.size() - filled));
        // A signal interrupted the read before any data came; nothing is lost, so it is tried
        // again.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            const int error = errno;
            ::close(fd);
            return unreadable(error);
        }
        if (got == 0)
            break;
        filled += got;
    }
    ::close(fd);
    // With a limit of 64 the buffer holds 65 bytes: a file of 64 fills 64 and is whole, a longer
    // one fills 65 and is cut to 64. Cutting also drops the buffer's unfilled, uninitialized end.
    const bool truncated = filled > limit;
    content.truncate(qMin(filled, limit));
    return Found {Kind::Regular, content, truncated, {}};
}

#else

Found Look(const QString &path, qsizetype limit)
{
    const QFileInfo info(path);
    // Asked before exists(), which follows links and would report one with no target as missing.
    if (info.isSymLink())
        return Found {Kind::Link, QByteArray(), false, {}};
    if (!info.exists())
        return Found {};
    if (info.isDir())
        return Found {Kind::Folder, QByteArray(), false, {}};
    if (!info.isFile())
        return Found {Kind::Other, QByteArray(), false, {}};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Found {Kind::Unreadable, QByteArray(), false, SystemError::Last(file.errorString())};
    QByteArray content = file.read(limit + 1);
    const bool truncated = content.size() > limit;
    content.truncate(limit);
    return Found {Kind::Regular, content, truncated, {}};
}

#endif

// Returns the first bytes of a longer file without saying that it goes on; a caller that must know
// uses Look.
std::optional<QByteArray> Read(const QString &path, qsizetype limit)
{
    Found found = Look(path, limit);
    if (found.kind != Kind::Regular)
        return std::nullopt;
    return std::move(found.content);
}

} // namespace SmallFile
