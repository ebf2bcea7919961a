#pragma once

#include <QString>

/// A port reached over the network through a serial device server: "tcp://HOST:PORT" carries
/// the line's characters as they are (the server sets the line itself), "rfc2217://HOST:PORT"
/// wraps them in telnet with the COM port control option, by which the program sets the line.
/// HOST is a name, an IPv4 address or an IPv6 address in brackets.
struct NetworkPortName
{
    enum class Kind { RawTcp, Rfc2217 };

    Kind kind = Kind::RawTcp;
    QString host; ///< without the brackets of an IPv6 address
    quint16 port = 0;

    /// Whether the name is meant as a network port (its scheme), valid or not: such a name is
    /// never looked for among the system's serial ports.
    static bool IsNetworkName(const QString &name);
    /// The name's parts; false when it is no valid network port name.
    static bool Parse(const QString &name, NetworkPortName *parsed);
    /// The name written back in its usual form.
    QString text() const;
};
