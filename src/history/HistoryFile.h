#pragma once

#include "base/BuildProfile.h"

#include <QString>

/// The history's database file, made and checked before the database opens it.
namespace HistoryFile {

/// Makes the folder and the file where they are missing and createIfMissing, the user's alone
/// where the system has owners and modes, and refuses what is no regular file of the user's.
/// False with the reason in *reason, in the profile's words.
bool Prepare(const QString &path, bool createIfMissing, BuildProfile profile, QString *reason);

} // namespace HistoryFile
