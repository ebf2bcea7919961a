#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

/// Reads the small files of the system that the survey looks at (lock files, /proc and sysfs
/// entries). Lock folders are writable by every user, so a file there may be a FIFO that
/// blocks an open for good, a link to anything, or a huge file: the file is opened without
/// blocking and without following a link, taken only when it is a regular file, and read no
/// further than the limit.
namespace SmallFile {

/// Up to limit bytes from the start of a regular file; nothing when it is missing, not a
/// regular file (a FIFO, a device, a folder, a link) or cannot be read.
std::optional<QByteArray> Read(const QString &path, qsizetype limit);

} // namespace SmallFile
