/*
 * Puts the reasons a file is refused into words for the user. The texts for file kinds and foreign
 * links are pairs held here, of which the profile picks one; the system's own reasons come from
 * SystemReason and the size limit's text from Wording, looked up by its id.
 */
#include "FileTexts.h"

#include "base/SystemReason.h"
#include "base/Wording.h"

#include <sys/stat.h>

namespace {

/// One text in both languages.
struct Text
{
    // Plain pointers to literals are set before any code runs, so the texts below do not depend on
    // the order of static initialisation.
    const char *english;
    const char *hungarian; ///< UTF-8
    QString in(BuildProfile profile) const
    {
        return QString::fromUtf8(isEnglish(profile) ? english : hungarian);
    }
};

const Text Folder {"it is a folder, not a regular file", "ez egy mappa, nem közönséges fájl"};
const Text Device {"it is a device, not a regular file", "ez egy eszközfájl, nem közönséges fájl"};
const Text Fifo {"it is a FIFO (named pipe), not a regular file",
                 "ez egy FIFO (nevesített csővezeték), nem közönséges fájl"};
const Text Socket {"it is a socket, not a regular file", "ez egy socket, nem közönséges fájl"};
const Text Special {"it is not a regular file", "ez nem közönséges fájl"};
const Text Foreign {
    "it is a symbolic link of another user in a folder that others can write; such a link is "
    "not followed",
    "ez egy másik felhasználó szimbolikus linkje egy mások által is írható mappában; az ilyen "
    "linket a program nem követi"};

} // namespace

QString FileTexts::System(int error, BuildProfile profile)
{
    return SystemReason::Said(error, profile);
}

QString FileTexts::NotRegular(mode_t mode, BuildProfile profile)
{
    if (S_ISDIR(mode))
        return Folder.in(profile);
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return Device.in(profile);
    if (S_ISFIFO(mode))
        return Fifo.in(profile);
    if (S_ISSOCK(mode))
        return Socket.in(profile);
    // Whatever matched no test above, such as the mode of a symbolic link, gets the text that
    // names no kind.
    return Special.in(profile);
}

QString FileTexts::ForeignLink(BuildProfile profile)
{
    return Foreign.in(profile);
}

QString FileTexts::TooLargeForSettings(BuildProfile profile)
{
    //% "it is larger than 1 MB, more than any settings file"
    return Wording::Of(profile).trId("file.tooLargeForSettings");
}
