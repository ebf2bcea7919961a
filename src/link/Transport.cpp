#include "Transport.h"

#include "SystemSerialPort.h"

std::unique_ptr<SerialPort> MakePort(const QString &)
{
    return std::make_unique<SystemSerialPort>();
}
