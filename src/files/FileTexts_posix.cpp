/*
 * Maps the file type in a mode to a NotRegularKind and leaves the wording to the overload for
 * kinds; an unmatched type becomes Other.
 */
#include "FileTexts.h"

#include <sys/stat.h>

QString FileTexts::NotRegular(mode_t mode, BuildProfile profile)
{
    if (S_ISDIR(mode))
        return NotRegular(NotRegularKind::Folder, profile);
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return NotRegular(NotRegularKind::Device, profile);
    if (S_ISFIFO(mode))
        return NotRegular(NotRegularKind::Fifo, profile);
    if (S_ISSOCK(mode))
        return NotRegular(NotRegularKind::Socket, profile);
    return NotRegular(NotRegularKind::Other, profile);
}
