// The test-open where there is no POSIX open: QSerialPort's own, with its error kinds.
#include "PortOpener.h"

#include <QSerialPort>

PortOpenResult TryOpenPort(const QString &path)
{
    QSerialPort port(path);
    if (port.open(QIODevice::ReadWrite)) {
        port.close();
        return {PortOpenResult::Opened, QString()};
    }
    PortOpenResult result {PortOpenResult::Other, port.errorString()};
    switch (port.error()) {
    case QSerialPort::PermissionError:
#ifdef Q_OS_WIN
        // A COM port is refused this way when another program has it open.
        result.outcome = PortOpenResult::Busy;
#else
        result.outcome = PortOpenResult::Permission;
#endif
        break;
    case QSerialPort::DeviceNotFoundError:
        result.outcome = PortOpenResult::Missing;
        break;
    default:
        break;
    }
    return result;
}
