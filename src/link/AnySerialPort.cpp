#include "AnySerialPort.h"

#include "NetworkPortHook.h"

AnySerialPort::~AnySerialPort()
{
    close();
}

bool AnySerialPort::open(const QString &portName, QString *errorText)
{
    if (isOpen())
        return true;
    // The previous port is closed: it goes only now, never within its own callbacks (the
    // holder closes the port from within onLost).
    m_port = SerialPortFor(portName);
    m_port->onReceive = [this](const QByteArray &chunk) {
        if (onReceive)
            onReceive(chunk);
    };
    m_port->onLost = [this](const QString &reason) {
        if (onLost)
            onLost(reason);
    };
    return m_port->open(portName, errorText);
}

void AnySerialPort::close()
{
    if (m_port)
        m_port->close();
}

bool AnySerialPort::isOpen() const
{
    return m_port && m_port->isOpen();
}

bool AnySerialPort::write(const QByteArray &data)
{
    return m_port && m_port->write(data);
}

void AnySerialPort::setDtr(bool on)
{
    if (m_port)
        m_port->setDtr(on);
}

void AnySerialPort::setRts(bool on)
{
    if (m_port)
        m_port->setRts(on);
}
