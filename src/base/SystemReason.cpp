#include "SystemReason.h"

#include <iterator>

namespace {

using Kind = SystemError::Kind;

struct Words
{
    Kind kind;
    const char *english;
    const char *hungarian; ///< UTF-8
};

// "bemenet" is kept for the instrument's inputs, hence "írási/olvasási hiba".
const Words All[] = {
    {Kind::None, "reason unknown", "ismeretlen ok"},
    {Kind::Permission, "permission denied", "nincs jogosultság"},
    {Kind::InUse, "in use by another program", "foglalt, egy másik program használja"},
    {Kind::NotFound, "no such file or folder", "nincs ilyen fájl vagy mappa"},
    {Kind::NoSpace, "no space left", "nincs elég szabad hely"},
    {Kind::Quota, "the user's disk quota is used up", "elfogyott a felhasználó lemezkvótája"},
    {Kind::ReadOnly, "read-only file system", "írásvédett fájlrendszer"},
    {Kind::TooManyFiles, "too many open files", "túl sok a megnyitott fájl"},
    {Kind::TooBig, "the file is too big", "túl nagy a fájl"},
    {Kind::InputOutput, "input/output error", "írási/olvasási hiba"},
    {Kind::Lost, "the port has gone from the system", "a port eltűnt a rendszerből"},
    {Kind::NotSerialPort, "not a serial port", "nem soros port"},
    {Kind::Locked, "held by another program's lock file",
     "egy másik program zárolási fájlja foglalja"},
    {Kind::LockDenied, "no permission to create the lock file",
     "nincs jogosultság a zárolófájl létrehozásához"},
    {Kind::LockFailed, "the lock file cannot be created", "a zárolófájl nem hozható létre"},
    {Kind::PartialWrite, "not all data was written; is the medium full?",
     "nem íródott ki minden adat; megtelt a háttértár?"},
    {Kind::Damaged, "the file is damaged", "a fájl sérült"},
    {Kind::BadName, "not a network port name; write tcp://HOST:PORT or rfc2217://HOST:PORT",
     "nem hálózati portnév; így írja: tcp://GÉP:PORT vagy rfc2217://GÉP:PORT"},
    {Kind::HostNotFound, "the host name does not resolve to an address",
     "a gép neve nem oldható fel hálózati címre"},
    {Kind::TimedOut, "the device server did not answer in time: the host is unreachable or slow",
     "az eszközszerver nem válaszolt időben: a gép nem érhető el, vagy lassú"},
    {Kind::Unreachable, "the host cannot be reached over the network",
     "a gép nem érhető el a hálózaton"},
    {Kind::Refused,
     "the connection was refused: nothing listens on that port, or the device server's port is "
     "in use by another client",
     "a kapcsolatot elutasították: azon a porton semmi sem figyel, vagy az eszközszerver "
     "portját egy másik kliens használja"},
    {Kind::ClosedByServer,
     "the device server closed the connection; its port may be in use by another client",
     "az eszközszerver bontotta a kapcsolatot; lehet, hogy a portját egy másik kliens "
     "használja"},
    {Kind::Closed, "the device server closed the connection",
     "az eszközszerver bontotta a kapcsolatot"},
    {Kind::OptionRefused,
     "the device server does not take up the COM port control option (RFC 2217): set its port "
     "to telnet with RFC 2217, or use tcp://",
     "az eszközszerver nem vállalja a COM-port-vezérlést (RFC 2217): állítsa a portját telnet "
     "RFC 2217 módra, vagy használja a tcp:// alakot"},
    {Kind::Cancelled, "connecting was cancelled", "a kapcsolódás megszakítva"},
    {Kind::Broken, "the network connection to the device server broke off",
     "megszakadt a hálózati kapcsolat az eszközszerverrel"},
    {Kind::Other, "system error", "rendszerhiba"},
};

const Words &wordsOf(Kind kind)
{
    for (const Words &words : All)
        if (words.kind == kind)
            return words;
    return All[std::size(All) - 1];
}

} // namespace

namespace SystemReason {

QString Words(Kind kind, Language language)
{
    const ::Words &words = wordsOf(kind);
    return QString::fromUtf8(language == Language::English ? words.english : words.hungarian);
}

bool IsSentence(Kind kind)
{
    switch (kind) {
    case Kind::BadName:
    case Kind::HostNotFound:
    case Kind::TimedOut:
    case Kind::Unreachable:
    case Kind::Refused:
    case Kind::ClosedByServer:
    case Kind::Closed:
    case Kind::OptionRefused:
    case Kind::Cancelled:
    case Kind::Broken:
        return true;
    default:
        return false;
    }
}

QString Said(const SystemError &error, BuildProfile profile)
{
    const Language language = LanguageOf(profile);
    const QString text = error.systemText.trimmed();
    // A failure without a kind but with the system's text is one the program cannot name.
    const Kind kind = error.kind == Kind::None && !text.isEmpty() ? Kind::Other : error.kind;
    if (IsSentence(kind) || text.isEmpty())
        return Words(kind, language);
    if (language == Language::English)
        return text;
    return Words(kind, language) + QStringLiteral(" (") + text + QLatin1Char(')');
}

QString Said(int code, BuildProfile profile)
{
    return Said(SystemError::FromCode(code), profile);
}

} // namespace SystemReason
