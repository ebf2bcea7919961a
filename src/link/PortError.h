#pragma once

#include "base/SystemError.h"

#include <QAbstractSocket>
#include <QSerialPort>

/// The kinds of the toolkit's socket and serial-port errors, with their codes and texts kept.
namespace PortError {

/// A socket's error as it connects; a connection already made says its loss by the port's
/// own judgement (see NetworkSerialPort).
SystemError OfSocket(QAbstractSocket::SocketError error, const QString &systemText);

SystemError OfSerialPort(QSerialPort::SerialPortError error, const QString &systemText);

} // namespace PortError
