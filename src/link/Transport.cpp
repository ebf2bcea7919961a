/*
 * Chooses the port class by name and computes the time-out margin of a network link.
 */
#include "Transport.h"

#include "NetworkSerialPort.h"
#include "SystemSerialPort.h"
#include "ports/NetworkPortName.h"

#include <QtGlobal>

std::unique_ptr<SerialPort> MakePort(const QString &portName)
{
    if (NetworkPortName::IsNetworkName(portName))
        return std::make_unique<NetworkSerialPort>();
    return std::make_unique<SystemSerialPort>();
}

int NetworkMargin(int roundTrip)
{
    // A negative roundTrip counts as 0 and gives 40; 15 gives 70.
    return 2 * qMax(roundTrip, 0) + 2 * 20;
}
