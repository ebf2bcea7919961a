#pragma once

#include "SerialPort.h"

#include <QString>
#include <memory>

/// The port object for a port name: a serial device server's for "tcp://" and "rfc2217://"
/// names, the system's serial port for any other.
std::unique_ptr<SerialPort> SerialPortFor(const QString &portName);

/// The margin added to the response time-outs of a network port whose round trip was measured
/// at roundTrip milliseconds: the round trip twice over (request and reply each cross the
/// network, and the first measure is often the quickest), and the device server's wait for
/// more characters before it sends what the line gave (up to 20 ms with ser2net), once each way.
int NetworkMargin(int roundTrip);
