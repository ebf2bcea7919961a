#pragma once

#include "base/BuildProfile.h"

#include <QString>

/// The history's database file, made and checked before the database opens it.
namespace HistoryFile {

/// What the checks found of a file that may be used.
struct Found
{
    bool folderReadOnly = false; ///< the user made the folder read-only
    bool fileReadOnly = false; ///< the user made the file read-only
};

/// Makes the folder and the file where they are missing and createIfMissing (and not readOnly),
/// the user's alone where the system has owners and modes, and refuses what is no regular file
/// of the user's. Modes the user set are never changed: a read-only file or folder is said in
/// *found. False with the reason in *reason, in the profile's words.
bool Prepare(const QString &path, bool createIfMissing, bool readOnly, BuildProfile profile,
             QString *reason, Found *found);

} // namespace HistoryFile
