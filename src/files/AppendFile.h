#pragma once

#include "FileTarget.h"
#include "base/BuildProfile.h"

#include <QFile>
#include <QString>

/// Opens a resolved target (FileTarget::Resolve with OwnLink::Follow) to be appended to,
/// unbuffered, so each write reaches the system whole. No link planted since the check is
/// followed, no FIFO made since is waited for, and what is no regular file by the time of the
/// open is refused. False with the reason in *reason, in the profile's words.
bool OpenForAppend(const FileTarget &target, QFile *file, BuildProfile profile, QString *reason);

/// Whether path still names the file that is open (not removed or replaced under its name).
bool OpenFileIsNamed(const QFile &file, const QString &path);
