#pragma once

#include <QString>

/// The user's runtime folder for TRAVON77, where the simulated instrument publishes its ports:
/// $XDG_RUNTIME_DIR/travon77, else /tmp/travon77-<uid>. The name is predictable, so another
/// local user could make the folder first and fill it with links to terminals of their own;
/// like any runtime folder it is trusted only when it is a real directory (not a link), owned
/// by the current user and not writable by group or others.
namespace RuntimeFolder {

/// What a check of a folder found; only Trusted folders are used.
enum class Trust {
    Trusted,
    Missing,
    NotADirectory,
    Link,
    OtherOwner,
    WritableByOthers,
};

/// The folder's path, whether or not it exists or can be trusted.
QString Path();

/// The id of the user the program runs as; -1 where the system has no such thing.
qint64 CurrentUserId();

/// Checks the folder at path against the ownership rule for a user of id ownerId. Where the
/// system has no user ids (ownerId -1) only the link and directory parts are checked.
Trust Check(const QString &path, qint64 ownerId);

/// Why an untrusted folder is not used, in one English line for standard error; empty for a
/// trusted or missing folder.
QString Describe(Trust trust, const QString &path);

/// Whether the folder at path exists and passes the check for ownerId. An existing folder
/// that fails is reported once per run on standard error, with the reason.
bool Usable(const QString &path, qint64 ownerId);

} // namespace RuntimeFolder
