/*
 * Sorts the toolkit's socket and serial port errors into the program's own kinds. Two overloads of
 * kindOf, one per error type, choose the kind, and the public functions pass it on with the
 * numeric code and the text. Values without a case of their own become Other.
 */
#include "PortError.h"

namespace {

using Kind = SystemError::Kind;

Kind kindOf(QAbstractSocket::SocketError error)
{
    switch (error) {
    // Failures at a proxy share the kind of the same failure at the server itself.
    case QAbstractSocket::HostNotFoundError:
    case QAbstractSocket::ProxyNotFoundError:
        return Kind::HostNotFound;
    case QAbstractSocket::ConnectionRefusedError:
    case QAbstractSocket::ProxyConnectionRefusedError:
        return Kind::Refused;
    case QAbstractSocket::SocketTimeoutError:
    case QAbstractSocket::ProxyConnectionTimeoutError:
        return Kind::TimedOut;
    case QAbstractSocket::NetworkError:
        return Kind::Unreachable;
    case QAbstractSocket::RemoteHostClosedError:
    case QAbstractSocket::ProxyConnectionClosedError:
        return Kind::ClosedByServer;
    case QAbstractSocket::SocketAccessError:
        return Kind::Permission;
    case QAbstractSocket::AddressInUseError:
        return Kind::InUse;
    default:
        return Kind::Other;
    }
}

Kind kindOf(QSerialPort::SerialPortError error)
{
    switch (error) {
    case QSerialPort::NoError:
        return Kind::None;
    case QSerialPort::DeviceNotFoundError:
        return Kind::NotFound;
    case QSerialPort::PermissionError:
        return Kind::Permission;
    case QSerialPort::ResourceError:
        return Kind::Lost;
    case QSerialPort::WriteError:
    case QSerialPort::ReadError:
        return Kind::InputOutput;
    case QSerialPort::TimeoutError:
        return Kind::TimedOut;
    default:
        return Kind::Other;
    }
}

} // namespace

namespace PortError {

SystemError OfSocket(QAbstractSocket::SocketError error, const QString &systemText)
{
    // The code keeps apart errors that share a kind. Qt numbers ConnectionRefusedError 0, so a
    // zero code here does not mean success; the kind tells.
    return SystemError::Of(kindOf(error), int(error), systemText);
}

SystemError OfSerialPort(QSerialPort::SerialPortError error, const QString &systemText)
{
    return SystemError::Of(kindOf(error), int(error), systemText);
}

} // namespace PortError
