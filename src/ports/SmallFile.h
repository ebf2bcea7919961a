#pragma once

#include "base/SystemError.h"

#include <QByteArray>
#include <QString>

#include <optional>

/// Reads the small files of the system that the survey looks at (lock files, /proc and sysfs
/// entries). Lock folders are writable by every user, so a file there may be a FIFO that
/// blocks an open for good, a link to anything, or a huge file: the file is opened without
/// blocking and without following a link, taken only when it is a regular file, and read no
/// further than the limit.
namespace SmallFile {

/// What was found under a name, told apart so a refusal can say what it found.
enum class Kind {
    Missing, ///< nothing under the name
    Regular, ///< a regular file: content holds its start
    Link, ///< a symbolic link (never followed)
    Folder,
    Fifo,
    Device, ///< a character or block device
    Other, ///< a socket, or anything else that is no regular file
    Unreadable, ///< there, but the system refused the open or the read (content: its reason)
};

struct Found
{
    Kind kind = Kind::Missing;
    QByteArray content; ///< Regular: up to the limit
    bool truncated = false; ///< Regular: the file goes on beyond the limit
    SystemError error; ///< Unreadable: why
};

/// Looks under a name without blocking and without following a link, reading up to limit bytes
/// of a regular file.
Found Look(const QString &path, qsizetype limit);

/// Up to limit bytes from the start of a regular file; nothing when it is missing, not a
/// regular file (a FIFO, a device, a folder, a link) or cannot be read.
std::optional<QByteArray> Read(const QString &path, qsizetype limit);

} // namespace SmallFile
