/*
 * Chooses the port class by name and computes a network port's time-out margin.
 */
#include "NetworkPortHook.h"

#include "NetworkSerialPort.h"
#include "SystemSerialPort.h"
#include "ports/NetworkPortName.h"

std::unique_ptr<SerialPort> SerialPortFor(const QString &portName)
{
    if (NetworkPortName::IsNetworkName(portName))
        return std::make_unique<NetworkSerialPort>();
    return std::make_unique<SystemSerialPort>();
}

int NetworkMargin(int roundTrip)
{
    // A round trip of 30 gives 100; a negative one counts as 0 and gives 40.
    return 2 * qMax(roundTrip, 0) + 2 * 20;
}
