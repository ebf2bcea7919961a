#pragma once

#include "SerialPort.h"

#include <QString>
#include <memory>

/// The one place that decides what carries the link to the port of the given name: today
/// always the system's serial port (SystemSerialPort). The port comes closed; the window, the
/// headless session, the finder's probes and the soak all get theirs here, so another transport
/// needs to be added only here.
std::unique_ptr<SerialPort> MakePort(const QString &portName);
