#include "SystemSerialPort.h"

#include "PortError.h"

#include <QSerialPort>

// Where there are no POSIX terminals, Qt's serial port opens the port; its locking is the
// system's own there (an open port is exclusive), with no lock folder to plant anything in.

struct SystemSerialPort::Private
{
    QSerialPort *port = nullptr;
    bool lost = false;
};

SystemSerialPort::SystemSerialPort(QObject *parent)
    : QObject(parent)
    , d(std::make_unique<Private>())
{
    d->port = new QSerialPort(this);
    connect(d->port, &QSerialPort::readyRead, this, [this] {
        const QByteArray chunk = d->port->readAll();
        if (onReceive)
            onReceive(chunk);
    });
    connect(d->port, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError error) {
        if (!d->port->isOpen() || error != QSerialPort::ResourceError)
            return;
        reportLost(PortError::OfSerialPort(error, d->port->errorString()));
    });
}

SystemSerialPort::~SystemSerialPort() = default;

void SystemSerialPort::setLockFolders(const QStringList &folders)
{
    Q_UNUSED(folders);
}

bool SystemSerialPort::open(const QString &portName, SystemError *error)
{
    if (d->port->isOpen())
        return true;
    d->port->setPortName(portName);
    d->port->setBaudRate(QSerialPort::Baud19200);
    d->port->setDataBits(QSerialPort::Data8);
    d->port->setParity(QSerialPort::NoParity);
    d->port->setStopBits(QSerialPort::OneStop);
    d->port->setFlowControl(QSerialPort::NoFlowControl);
    if (!d->port->open(QIODevice::ReadWrite)) {
        if (error)
            *error = PortError::OfSerialPort(d->port->error(), d->port->errorString());
        d->port->clearError();
        return false;
    }
    d->lost = false;
    return true;
}

void SystemSerialPort::close()
{
    if (d->port->isOpen())
        d->port->close();
    d->port->clearError();
}

bool SystemSerialPort::isOpen() const
{
    return d->port->isOpen();
}

bool SystemSerialPort::write(const QByteArray &data)
{
    return d->port->write(data) == data.size();
}

void SystemSerialPort::setDtr(bool on)
{
    if (!d->port->setDataTerminalReady(on))
        d->port->clearError();
}

void SystemSerialPort::setRts(bool on)
{
    if (!d->port->setRequestToSend(on))
        d->port->clearError();
}

// Qt's serial port reads on its own and gives no way to hold characters back.
void SystemSerialPort::awaitCharacters(int) { }

void SystemSerialPort::receivePending() { }

void SystemSerialPort::readAvailable(bool) { }

void SystemSerialPort::writePending() { }

void SystemSerialPort::reportLost(const SystemError &reason)
{
    // Once; the owner closes the port.
    if (d->lost)
        return;
    d->lost = true;
    if (onLost)
        onLost(reason);
}
