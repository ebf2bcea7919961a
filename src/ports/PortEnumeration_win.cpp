#include "PortEnumeration.h"

#include <QSerialPortInfo>

// Windows names a port COM7, as its Device Manager shows it; the device's own name (\\.\COM7)
// is the open's business.
QList<PortInfo> PortEnumeration::Ports()
{
    QList<PortInfo> ports;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts()) {
        PortInfo port;
        port.path = info.portName();
        port.description = info.description();
        port.manufacturer = info.manufacturer();
        port.serialNumber = info.serialNumber();
        if (info.hasVendorIdentifier())
            port.vendorId = info.vendorIdentifier();
        if (info.hasProductIdentifier())
            port.productId = info.productIdentifier();
        ports << port;
    }
    return ports;
}
