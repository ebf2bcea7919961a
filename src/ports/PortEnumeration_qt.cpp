/*
 * Copies what Qt reports of each available serial port into a PortInfo, using the system location
 * as the path.
 */
#include "PortEnumeration.h"

#include <QSerialPortInfo>

// The device's path (/dev/cu.usbserial-1410), as a user types it there.
QList<PortInfo> PortEnumeration::Ports()
{
    QList<PortInfo> ports;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts()) {
        PortInfo port;
        port.path = info.systemLocation();
        port.description = info.description();
        port.manufacturer = info.manufacturer();
        port.serialNumber = info.serialNumber();
        // An adapter without USB ids leaves the fields at PortInfo's defaults, so unknown is not
        // mistaken for a reported number.
        if (info.hasVendorIdentifier())
            port.vendorId = info.vendorIdentifier();
        if (info.hasProductIdentifier())
            port.productId = info.productIdentifier();
        ports << port;
    }
    return ports;
}
