#pragma once

#include "PortSurvey.h"

#include <QList>

/// The system's own list of serial ports (QSerialPortInfo), where there is no tty folder to
/// read: each port under the name a user types, with its adapter's description, maker, serial
/// number and USB ids. Reason and holders stay unknown.
namespace PortEnumeration {

QList<PortInfo> Ports();

} // namespace PortEnumeration
