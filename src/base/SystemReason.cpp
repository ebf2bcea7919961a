#include "SystemReason.h"

#include "Wording.h"

namespace {

using Kind = SystemError::Kind;

} // namespace

namespace SystemReason {

QString Words(Kind kind, Language language)
{
    const Wording &w = Wording::Of(language);
    // "bemenet" is kept for the instrument's inputs, hence "írási/olvasási hiba".
    switch (kind) {
    case Kind::None:
        //% "reason unknown"
        return w.trId("reason.unknown");
    case Kind::Permission:
        //% "permission denied"
        return w.trId("reason.permission");
    case Kind::InUse:
        //% "in use by another program"
        return w.trId("reason.inUse");
    case Kind::NotFound:
        //% "no such file or folder"
        return w.trId("reason.notFound");
    case Kind::NoSpace:
        //% "no space left"
        return w.trId("reason.noSpace");
    case Kind::Quota:
        //% "the user's disk quota is used up"
        return w.trId("reason.quota");
    case Kind::ReadOnly:
        //% "read-only file system"
        return w.trId("reason.readOnly");
    case Kind::TooManyFiles:
        //% "too many open files"
        return w.trId("reason.tooManyFiles");
    case Kind::TooBig:
        //% "the file is too big"
        return w.trId("reason.tooBig");
    case Kind::InputOutput:
        //% "input/output error"
        return w.trId("reason.inputOutput");
    case Kind::Lost:
        //% "the port has gone from the system"
        return w.trId("reason.lost");
    case Kind::NotSerialPort:
        //% "not a serial port"
        return w.trId("reason.notSerialPort");
    case Kind::Locked:
        //% "held by another program's lock file"
        return w.trId("reason.locked");
    case Kind::LockDenied:
        //% "no permission to create the lock file"
        return w.trId("reason.lockDenied");
    case Kind::LockFailed:
        //% "the lock file cannot be created"
        return w.trId("reason.lockFailed");
    case Kind::PartialWrite:
        //% "not all data was written; is the medium full?"
        return w.trId("reason.partialWrite");
    case Kind::Damaged:
        //% "the file is damaged"
        return w.trId("reason.damaged");
    case Kind::BadName:
        //% "not a network port name; write tcp://HOST:PORT or rfc2217://HOST:PORT"
        return w.trId("reason.network.badName");
    case Kind::HostNotFound:
        //% "the host name does not resolve to an address"
        return w.trId("reason.network.hostNotFound");
    case Kind::TimedOut:
        //% "the device server did not answer in time: the host is unreachable or slow"
        return w.trId("reason.network.timedOut");
    case Kind::Unreachable:
        //% "the host cannot be reached over the network"
        return w.trId("reason.network.unreachable");
    case Kind::Refused:
        //% "the connection was refused: nothing listens on that port, or the device "
        //% "server's port is in use by another client"
        return w.trId("reason.network.refused");
    case Kind::ClosedByServer:
        //% "the device server closed the connection; its port may be in use by another "
        //% "client"
        return w.trId("reason.network.closedByServer");
    case Kind::Closed:
        //% "the device server closed the connection"
        return w.trId("reason.network.closed");
    case Kind::OptionRefused:
        //% "the device server does not take up the COM port control option (RFC 2217): "
        //% "set its port to telnet with RFC 2217, or use tcp://"
        return w.trId("reason.network.optionRefused");
    case Kind::SpeedRefused:
        //% "the device server does not set its line to 19200 baud: set its port to 19200 "
        //% "baud, or let the client set the speed"
        return w.trId("reason.network.speedRefused");
    case Kind::Cancelled:
        //% "connecting was cancelled"
        return w.trId("reason.network.cancelled");
    case Kind::Broken:
        //% "the network connection to the device server broke off"
        return w.trId("reason.network.broken");
    case Kind::Other:
        break;
    }
    //% "system error"
    return w.trId("reason.other");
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
    case Kind::SpeedRefused:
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
