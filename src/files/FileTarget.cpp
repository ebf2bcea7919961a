#include "FileTarget.h"

#include "FileTexts.h"

#include <QFile>

#include <cerrno>
#include <climits>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

/// Links nested deeper than this are a loop, as the system counts them.
constexpr int MaxLinks = 40;

QByteArray FolderOf(const QByteArray &path)
{
    const int slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    if (slash == 0)
        return QByteArrayLiteral("/");
    return path.left(slash);
}

/// A group of the user's own, as a system with a private group per user gives each user: a
/// folder writable by it is writable by no one else.
bool IsPrivateGroup(gid_t gid)
{
    if (gid != ::getegid())
        return false;
    const passwd *user = ::getpwuid(::geteuid());
    const group *g = ::getgrgid(gid);
    return user && g && qstrcmp(user->pw_name, g->gr_name) == 0
        && (g->gr_mem == nullptr || g->gr_mem[0] == nullptr);
}

/// Whether another user can put a name into the folder: sticky, writable by others or by a
/// shared group, or owned by someone other than the user and the system. A folder that
/// cannot be examined counts as shared.
bool IsShared(const QByteArray &folder)
{
    struct stat st
    {
    };
    if (::stat(folder.constData(), &st) != 0)
        return true;
    if (st.st_mode & (S_ISVTX | S_IWOTH))
        return true;
    if ((st.st_mode & S_IWGRP) && !IsPrivateGroup(st.st_gid))
        return true;
    return st.st_uid != ::geteuid() && st.st_uid != 0;
}

} // namespace

bool FileTarget::Resolve(const QString &path, OwnLink ownLink, BuildProfile profile,
                         FileTarget *target, QString *reason)
{
    QByteArray name = QFile::encodeName(path);
    for (int links = 0;; ++links) {
        struct stat st
        {
        };
        if (::lstat(name.constData(), &st) != 0) {
            if (errno != ENOENT) {
                *reason = FileTexts::System(errno, profile);
                return false;
            }
            *target = FileTarget {name, false, 0};
            return true;
        }
        if (!S_ISLNK(st.st_mode)) {
            if (!S_ISREG(st.st_mode)) {
                *reason = FileTexts::NotRegular(st.st_mode, profile);
                return false;
            }
            *target = FileTarget {name, true, mode_t(st.st_mode & 07777)};
            return true;
        }
        const QByteArray folder = FolderOf(name);
        if (IsShared(folder)) {
            if (st.st_uid != ::geteuid()) {
                *reason = FileTexts::ForeignLink(profile);
                return false;
            }
            // Renaming over the link replaces the link and leaves what it leads to alone.
            if (ownLink == OwnLink::Replace) {
                *target = FileTarget {name, false, 0};
                return true;
            }
        }
        if (links >= MaxLinks) {
            *reason = FileTexts::System(ELOOP, profile);
            return false;
        }
        char buffer[PATH_MAX];
        const ssize_t n = ::readlink(name.constData(), buffer, sizeof buffer);
        if (n < 0 || n >= ssize_t(sizeof buffer)) {
            *reason = FileTexts::System(n < 0 ? errno : ENAMETOOLONG, profile);
            return false;
        }
        const QByteArray next(buffer, n);
        name = next.startsWith('/') ? next : folder + '/' + next;
    }
}
