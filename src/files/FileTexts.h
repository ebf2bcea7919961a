#pragma once

#include "base/BuildProfile.h"

#include <QString>

#include <sys/types.h>

/// Why a file cannot be written, in the words of a profile: English in pc-en, Hungarian in
/// the others. Each text is a reason that follows "<file>: cannot be written: ".
namespace FileTexts {

/// The system's reason for an errno value, as the system says it.
QString System(int error, BuildProfile profile);
/// The target exists and is no regular file: a folder, a device, a FIFO or a socket, named by
/// the kind its mode shows.
QString NotRegular(mode_t mode, BuildProfile profile);
/// The target is a link that another user may have planted: it lies in a folder others can
/// write and belongs to someone else, so it is not followed.
QString ForeignLink(BuildProfile profile);
/// The file is larger than any settings file, so it is some other file.
QString TooLargeForSettings(BuildProfile profile);

} // namespace FileTexts
