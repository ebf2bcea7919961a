#pragma once

#include <QString>
#include <QtGlobal>

/// What a file is at one moment, enough to tell that it has been written since: a reader that
/// keeps what it parsed compares stamps instead of reading the file again. The one safe writer
/// replaces a file by a new one, so its identity changes with every write, however quickly
/// writes follow each other.
struct FileStamp
{
    bool exists = false;
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;

    /// The file's stamp now; an absent or unreadable file has the default one.
    static FileStamp Of(const QString &path);

    bool operator==(const FileStamp &other) const
    {
        return exists == other.exists && device == other.device && inode == other.inode
            && size == other.size && modifiedNs == other.modifiedNs;
    }
    bool operator!=(const FileStamp &other) const { return !(*this == other); }
};
