#include "QtSerialPort.h"

#include <QSerialPort>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <termios.h>
#endif

namespace {

/// A terminal whose far end went away (the master of a pseudo-terminal closed, a USB adapter
/// pulled) is hung up: it reads as end of file, which QSerialPort reports as a mere read error
/// carrying a stale reason, again on every poll, and nothing else fails until the next write.
/// Terminal requests on it fail, so asking for its attributes tells the loss apart.
template<typename Handle>
bool HungUp(Handle descriptor, QString *reason)
{
#ifdef Q_OS_UNIX
    termios attributes {};
    if (::tcgetattr(descriptor, &attributes) == 0)
        return false;
    *reason = qt_error_string(errno);
    return true;
#else
    // Elsewhere a pulled adapter comes as a resource error, handled by the caller.
    Q_UNUSED(descriptor);
    Q_UNUSED(reason);
    return false;
#endif
}

} // namespace

QtSerialPort::QtSerialPort(QObject *parent)
    : QObject(parent)
    , m_port(new QSerialPort(this))
{
    connect(m_port, &QSerialPort::readyRead, this, [this] {
        const QByteArray chunk = m_port->readAll();
        if (onReceive)
            onReceive(chunk);
    });
    connect(m_port, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError error) {
        if (!m_port->isOpen() || m_lost)
            return;
        QString reason;
        if (error == QSerialPort::ResourceError)
            reason = m_port->errorString();
        else if (error != QSerialPort::ReadError || !HungUp(m_port->handle(), &reason))
            return;
        // Report once; the owner closes the port, which also stops the notifier that would
        // otherwise fire again and again on a vanished device.
        m_lost = true;
        if (onLost)
            onLost(reason);
    });
}

QtSerialPort::~QtSerialPort() = default;

bool QtSerialPort::open(const QString &portName, QString *errorText)
{
    if (m_port->isOpen())
        return true;
    m_port->setPortName(portName);
    m_port->setBaudRate(QSerialPort::Baud19200);
    m_port->setDataBits(QSerialPort::Data8);
    m_port->setParity(QSerialPort::NoParity);
    m_port->setStopBits(QSerialPort::OneStop);
    m_port->setFlowControl(QSerialPort::NoFlowControl);
    if (!m_port->open(QIODevice::ReadWrite)) {
        if (errorText)
            *errorText = m_port->errorString();
        m_port->clearError();
        return false;
    }
    m_lost = false;
    return true;
}

void QtSerialPort::close()
{
    if (m_port->isOpen())
        m_port->close();
    m_port->clearError();
}

bool QtSerialPort::isOpen() const
{
    return m_port->isOpen();
}

bool QtSerialPort::write(const QByteArray &data)
{
    return m_port->write(data) == data.size();
}

void QtSerialPort::setDtr(bool on)
{
    // Pseudo-terminals have no modem lines; the refusal is harmless and not an error here.
    if (!m_port->setDataTerminalReady(on))
        m_port->clearError();
}

void QtSerialPort::setRts(bool on)
{
    if (!m_port->setRequestToSend(on))
        m_port->clearError();
}
