/*
 * Turns the facts recorded about a port into sentences for the user, from a table of paired
 * English and Hungarian templates whose numbered slots are filled at the call. The reason in a
 * PortInfo picks both a short cause and the advice; the explanation joins the two into one line,
 * and the survey-wide hints do so for each port that cannot be opened. A lock file's text is
 * chosen by the state of the lock first and, when that is Refused, by what was found under its
 * name. No function here keeps state between calls.
 */
#include "PortTexts.h"

#include "NetworkPortName.h"
#include "PortFacts.h"
#include "base/SystemReason.h"

namespace {

/// One text in both languages.
struct Text
{
    // Both members point at string literals, so the constants below own nothing and need no set-up
    // at run time.
    const char *english;
    const char *hungarian; ///< UTF-8
    // Decodes a new QString at each call, so a caller fills the slots of its own copy. Any
    // language other than English gets the Hungarian text.
    QString in(Language language) const
    {
        return QString::fromUtf8(language == Language::English ? english : hungarian);
    }
};

// A translation may put its slots in another order, but must give each number the same meaning as
// its partner does, because one call fills both.
const Text SerialNumber {"Serial number: %1", "Sorozatszám: %1"};
const Text UsbId {"USB id: %1", "USB-azonosító: %1"};
const Text StableName {"Stable name: %1", "Állandó név: %1"};
const Text VirtualPort {"Virtual port (pseudo-terminal)", "Virtuális port (pszeudoterminál)"};
const Text SimulatedPort {"Port of the simulated instrument (travon77-sim)",
                          "A szimulált készülék portja (travon77-sim)"};

// Reasons have no full stop of their own: Explanation puts them after "<path>: " and adds ". "
// only when advice follows.
const Text PermissionDenied {"permission denied", "nincs jogosultság"};
const Text InUseBy {"in use by %1", "foglalt, használja: %1"};
const Text InUseUnknown {"in use by another program", "foglalt, egy másik program használja"};
const Text ReasonUnknown {"reason unknown", "ismeretlen ok"};
const Text Absent {"not connected", "nincs csatlakoztatva"};
const Text PlugInAgain {"Plug the adapter in again.", "Dugja be újra az adaptert."};
// The whole message for places where it stands alone. Absent and PlugInAgain hold the same message
// in two halves, which Explanation joins as reason and advice.
const Text NotConnectedLine {"Not connected: plug the adapter in again.",
                             "Nincs csatlakoztatva: dugja be újra az adaptert."};
// The English lead is the bare path: "/dev/ttyUSB0" comes back unchanged.
const Text LostLeadText {"%1", "Elérhetetlenné vált a soros port: %1"};
const Text LostAdviceText {"",
                           "A port bezárult. Ellenőrizze az adapter csatlakozását, majd "
                           "nyissa meg újra a portot."};
const Text NetworkLostAdviceText {
    "The port has closed. Check the network and the serial device server, then open the port "
    "again.",
    "A port bezárult. Ellenőrizze a hálózatot és a soros eszközszervert, majd nyissa meg újra a "
    "portot."};
const Text Pid {"pid %1", "PID %1"};
const Text Console {"the system's console: its messages and logins use it, so it is never "
                    "probed",
                    "a rendszer konzolja: a rendszerüzenetek és a bejelentkezés ezt használják, "
                    "ezért a program nem kérdezi le"};
const Text NotSerial {"not a serial port", "nem soros port"};

const Text LockIsLink {"lock file %1 is a link, not a lock file",
                       "a zárolási fájl (%1) valójában hivatkozás"};
const Text LockIsFolder {"lock file %1 is a folder, not a lock file",
                         "a zárolási fájl (%1) valójában mappa"};
const Text LockIsFifo {"lock file %1 is a FIFO, not a lock file",
                       "a zárolási fájl (%1) valójában FIFO (nevesített csővezeték)"};
const Text LockIsDevice {"lock file %1 is a device, not a lock file",
                         "a zárolási fájl (%1) valójában eszközfájl"};
const Text LockIsOther {"lock file %1 is not a regular file",
                        "a zárolási fájl (%1) nem közönséges fájl"};
const Text LockUnreadable {"lock file %1 cannot be read: %2",
                           "a zárolási fájl (%1) nem olvasható: %2"};
// %2 is filled with PortFacts::LockFileLimit, not with the size of the file.
const Text LockTooBig {"lock file %1 holds more than %2 bytes, more than any lock file",
                       "a zárolási fájl (%1) több mint %2 bájtos, egy valódi zárolási fájl "
                       "ennél jóval kisebb"};
const Text LockNoPid {"lock file %1 holds no process id: \"%2\"",
                      "a zárolási fájlban (%1) nincs folyamatazonosító: „%2”"};
// %1 is the holder and %2 the lock file in both languages, although the Hungarian sentence names
// the file first.
const Text LockHeld {"in use by %1, as its lock file %2 says",
                     "foglalt, a zárolási fájl (%2) szerint használja: %1"};
const Text LockStaleStays {
    "lock file %1 of %2, which has ended, cannot be removed: %3",
    "a zárolási fájl (%1) egy már nem futó programé (%2), de nem törölhető: %3"};
const Text RemoveLock {"If no program uses the port, remove the lock file (rm %1), or ask the "
                       "administrator to.",
                       "Ha egyetlen program sem használja a portot, törölje a zárolási fájlt "
                       "(rm %1), vagy kérje meg erre a rendszergazdát."};
const Text ConsoleAdvice {"Choose another port, or take the console off it (the kernel's "
                          "console= option) and restart.",
                          "Válasszon másik portot, vagy vegye le róla a konzolt (a kernel "
                          "console= kapcsolója), és indítsa újra a rendszert."};
const Text NotSerialAdvice {"Choose the serial port the instrument is connected to.",
                            "Válassza azt a soros portot, amelyre a készülék csatlakozik."};

// One arg() call replaces both places of %1: for the group dialout the command reads "sudo usermod
// -aG dialout $USER". $USER stays as it is, for the shell to fill in.
const Text JoinGroup {
    "Join its group %1: sudo usermod -aG %1 $USER, then log in again.",
    "A port csoportja: %1. Vegye fel magát a csoportba: sudo usermod -aG %1 $USER, majd "
    "jelentkezzen be újra."};
const Text AskAdministrator {"Ask the administrator for access to the device.",
                             "Kérjen hozzáférést a porthoz a rendszergazdától."};
const Text ModemManagerAdvice {
    "ModemManager takes it for a modem: stop it (sudo systemctl stop ModemManager) or keep it "
    "off this adapter with a udev rule (ENV{ID_MM_DEVICE_IGNORE}=\"1\"), then refresh the list.",
    "A ModemManager modemnek nézi: állítsa le (sudo systemctl stop ModemManager), vagy egy "
    "udev-szabállyal (ENV{ID_MM_DEVICE_IGNORE}=\"1\") tartsa távol ettől az adaptertől, majd "
    "frissítse a listát."};
const Text BrlttyAdvice {
    "brltty takes it for a Braille display: if none is used, remove it (sudo apt remove "
    "brltty) and plug the adapter in again.",
    "A brltty Braille-kijelzőnek nézi: ha nem használ ilyet, távolítsa el (sudo apt remove "
    "brltty), és dugja be újra az adaptert."};
const Text CloseHolder {"Close %1, or choose another port.",
                        "Zárja be ezt a programot: %1, vagy válasszon másik portot."};
const Text CloseUnknownHolder {"Close the program that uses it, or choose another port.",
                               "Zárja be a portot használó programot, vagy válasszon másik "
                               "portot."};

// Gives "minicom (pid 4242)", or "pid 4242" alone when the name could not be read.
QString holderText(const PortHolder &holder, Language language)
{
    const QString pid = Pid.in(language).arg(holder.pid);
    if (holder.program.isEmpty())
        return pid;
    // Both values go in through one arg() call, so a program name that contains "%2" is shown as
    // it is. Chained calls would put the pid into the name.
    return QStringLiteral("%1 (%2)").arg(holder.program, pid);
}

// Compares whole names without regard to case: "modemmanager" matches, a longer name that merely
// starts so does not. One match among several holders is enough.
bool heldBy(const PortInfo &port, const QString &program)
{
    for (const PortHolder &holder : port.holders)
        if (holder.program.compare(program, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Keeps the order of the list, as in "minicom (pid 4242), pid 900". No holders give an empty
// string, so callers test for that first and use a text about an unknown program.
QString holdersText(const PortInfo &port, Language language)
{
    QStringList names;
    for (const PortHolder &holder : port.holders)
        names << holderText(holder, language);
    return names.join(QStringLiteral(", "));
}

} // namespace

namespace PortTexts {

// Adds a line only for a fact that is known, so the result has no blank lines. An absent port says
// so first, above what is still known of its adapter.
QString Tooltip(const PortInfo &port, Language language)
{
    QStringList lines;
    if (port.reason == PortReason::Absent)
        lines << NotConnectedLine.in(language);
    QStringList name;
    if (!port.description.isEmpty())
        name << port.description;
    // A manufacturer equal to the product name would only repeat it. Without a product name the
    // manufacturer stands alone, with no dash.
    if (!port.manufacturer.isEmpty() && port.manufacturer != port.description)
        name << port.manufacturer;
    if (!name.isEmpty())
        lines << name.join(QStringLiteral(" \u2014 "));
    if (!port.serialNumber.isEmpty())
        lines << SerialNumber.in(language).arg(port.serialNumber);
    // Each id is padded to four hexadecimal digits: 1027 and 24577 give "0403:6001". One known id
    // is enough for the line, and the other then shows as 0000.
    if (port.hasUsbIds())
        lines << UsbId.in(language).arg(QStringLiteral("%1:%2")
                                            .arg(port.vendorId, 4, 16, QLatin1Char('0'))
                                            .arg(port.productId, 4, 16, QLatin1Char('0')));
    if (!port.byIdPath.isEmpty())
        lines << StableName.in(language).arg(port.byIdPath);
    // Simulated is tested first, so a port with both flags gets the more specific line and not
    // two.
    if (port.isSimulated)
        lines << SimulatedPort.in(language);
    else if (port.isVirtual)
        lines << VirtualPort.in(language);
    return lines.join(QLatin1Char('\n'));
}

QString Reason(const PortInfo &port, Language language)
{
    switch (port.reason) {
    case PortReason::None:
        return QString();
    case PortReason::Permission:
        return PermissionDenied.in(language);
    case PortReason::InUse:
        // Without this test an empty list of holders would leave "in use by " with nothing after
        // it.
        return port.holders.isEmpty() ? InUseUnknown.in(language)
                                      : InUseBy.in(language).arg(holdersText(port, language));
    case PortReason::Other:
        // An error that is not set has no text to show, so the port reads the same as one with
        // reason Unknown.
        return port.systemError.failed() ? SystemText(port.systemError, language)
                                         : ReasonUnknown.in(language);
    case PortReason::Unknown:
        return ReasonUnknown.in(language);
    case PortReason::Absent:
        return Absent.in(language);
    case PortReason::LockFile:
        return PortTexts::LockText(port.lock, language);
    case PortReason::Console:
        return Console.in(language);
    case PortReason::NotSerial:
        return NotSerial.in(language);
    }
    // Reached only by a value outside the enumeration. The switch has no default, so a compiler
    // can warn when a new PortReason has no text.
    return QString();
}

QString Advice(const PortInfo &port, Language language)
{
    switch (port.reason) {
    case PortReason::Permission:
        // Joining root's group would be no answer; that needs the administrator.
        if (port.group.isEmpty() || port.group == QLatin1String("root"))
            return AskAdministrator.in(language);
        return JoinGroup.in(language).arg(port.group);
    case PortReason::InUse:
        // Looked for before brltty and before the general advice, so a port held by ModemManager
        // and another program gets this advice alone.
        if (heldBy(port, QStringLiteral("ModemManager")))
            return ModemManagerAdvice.in(language);
        if (heldBy(port, QStringLiteral("brltty")))
            return BrlttyAdvice.in(language);
        if (port.holders.isEmpty())
            return CloseUnknownHolder.in(language);
        return CloseHolder.in(language).arg(holdersText(port, language));
    case PortReason::Absent:
        return PlugInAgain.in(language);
    case PortReason::LockFile:
        return RemoveLock.in(language).arg(port.lock.file);
    case PortReason::Console:
        return ConsoleAdvice.in(language);
    case PortReason::NotSerial:
        return NotSerialAdvice.in(language);
    // None, Other and Unknown end here. So would a new reason, without a compiler warning, and
    // Explanation would then show it with no advice.
    default:
        return QString();
    }
}

// The first switch answers for Free, Held and Stale; only Refused goes on to the second, which
// tells what was found instead of a usable lock.
QString LockText(const PortLock::State &lock, Language language)
{
    using Kind = SmallFile::Kind;
    // Trimming drops a final line break, which would otherwise split the quoted content over two
    // lines. Content of white space alone is shown as an empty pair of quotes.
    const QString content = QString::fromUtf8(lock.content).trimmed();
    switch (lock.kind) {
    case PortLock::State::Free:
        return QString();
    case PortLock::State::Held:
        return LockHeld.in(language).arg(holderText(PortHolder {lock.program, lock.pid}, language),
                                         lock.file);
    case PortLock::State::Stale:
        // The path, the program's name and the system's text are filled in together, so a percent
        // sign with a digit in one of them is not taken for a slot.
        return LockStaleStays.in(language).arg(
            lock.file, holderText(PortHolder {lock.program, lock.pid}, language),
            SystemText(lock.error, language));
    case PortLock::State::Refused:
        break;
    }
    switch (lock.found) {
    case Kind::Link:
        return LockIsLink.in(language).arg(lock.file);
    case Kind::Folder:
        return LockIsFolder.in(language).arg(lock.file);
    case Kind::Fifo:
        return LockIsFifo.in(language).arg(lock.file);
    case Kind::Device:
        return LockIsDevice.in(language).arg(lock.file);
    case Kind::Unreadable:
        return LockUnreadable.in(language).arg(lock.file, SystemText(lock.error, language));
    case Kind::Regular:
        // Size is tested before content, so an oversized file is never quoted in the message.
        if (lock.tooBig)
            return LockTooBig.in(language).arg(lock.file,
                                               QString::number(PortFacts::LockFileLimit));
        return LockNoPid.in(language).arg(lock.file, content);
    // Named here rather than left to a default, so a compiler can point out a new Kind. Both get
    // the general text below.
    case Kind::Missing:
    case Kind::Other:
        break;
    }
    return LockIsOther.in(language).arg(lock.file);
}

QString NotConnected(Language language)
{
    return NotConnectedLine.in(language);
}

// SystemReason takes a build profile rather than a language, so English maps to PcEn and anything
// else to Pc.
QString SystemText(const SystemError &error, Language language)
{
    return SystemReason::Said(
        error, language == Language::English ? BuildProfile::PcEn : BuildProfile::Pc);
}

QString LostLead(const QString &path, Language language)
{
    return LostLeadText.in(language).arg(path);
}

// Decides by the form of the path alone. For a local port in English the result is empty, which
// the caller has to expect.
QString LostAdvice(const QString &path, Language language)
{
    return (NetworkPortName::IsNetworkName(path) ? NetworkLostAdviceText : LostAdviceText)
        .in(language);
}

// Gives, for example, "/dev/ttyUSB0: not connected. Plug the adapter in again." A port with reason
// None would leave nothing after the colon, so Hint passes on only ports that cannot be opened.
QString Explanation(const PortInfo &port, Language language)
{
    QString text = port.path + QStringLiteral(": ") + Reason(port, language);
    const QString advice = Advice(port, language);
    if (!advice.isEmpty())
        text += QStringLiteral(". ") + advice;
    return text;
}

// Goes by canOpen and not by the reason, so a port kept in the list as absent is explained too.
// Lines follow the order of the survey.
QString Hint(const PortSurvey &survey, Language language)
{
    QStringList lines;
    for (const PortInfo &port : survey.ports)
        if (!port.canOpen)
            lines << Explanation(port, language);
    return lines.join(QLatin1Char('\n'));
}

QString ShortHint(const PortSurvey &survey, Language language)
{
    QStringList lines;
    for (const PortInfo &port : survey.ports)
        if (!port.canOpen)
            lines << port.path + QStringLiteral(": ") + Reason(port, language);
    return lines.join(QLatin1Char('\n'));
}

} // namespace PortTexts
