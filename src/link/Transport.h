#pragma once

#include "SerialPort.h"

#include <QString>
#include <memory>

/// The one place that decides what carries the link to the port of the given name: a serial
/// device server's port for "tcp://HOST:PORT" and "rfc2217://HOST:PORT", the system's serial
/// port (SystemSerialPort) for any other. The port comes closed; the window, the headless
/// session, the finder's probes and the soak all get theirs here.
std::unique_ptr<SerialPort> MakePort(const QString &portName);

/// The margin added to the response time-outs of a network port whose round trip was measured
/// at roundTrip milliseconds: the round trip twice over (request and reply each cross the
/// network, and the first measure is often the quickest), and the device server's wait for
/// more characters before it sends what the line gave (up to 20 ms with ser2net), once each way.
int NetworkMargin(int roundTrip);
