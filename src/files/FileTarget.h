#pragma once

#include "base/BuildProfile.h"

#include <QByteArray>
#include <QString>

#include <sys/types.h>

/// The file a write to a path lands in, found without trusting links that another user may
/// have planted. A link is followed only in a folder that no one else can write; in a shared
/// folder (sticky, writable by others, or owned by another user, as the system's temporary
/// folder is) a link of someone else is refused, and the user's own link is either replaced
/// itself (a file written whole) or followed (a file appended to). A target that exists and
/// is no regular file (a folder, a device, a FIFO, a socket) is refused, so a device node is
/// never replaced by a file, nor a FIFO waited for.
struct FileTarget
{
    enum class OwnLink {
        Replace, ///< the file is written whole: the link itself gives way to the new file
        Follow, ///< the file is appended to: the link leads to it
    };

    QByteArray path; ///< the name to write, in the system's encoding; no link
    bool exists = false; ///< a regular file is there now
    mode_t mode = 0; ///< its permission bits, when it exists

    /// Resolves path. False with the reason in *reason, in the profile's words, when the
    /// target is refused or the system cannot tell what it is.
    static bool Resolve(const QString &path, OwnLink ownLink, BuildProfile profile,
                        FileTarget *target, QString *reason);
};
