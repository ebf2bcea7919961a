/*
 * Forwards the serial port interface to a transport made afresh at each open. The new port moves
 * into m_port only once its open succeeds; until then m_opening lets cancelOpen reach it. With no
 * port held, write returns false and the other commands do nothing.
 */
#include "PortByName.h"

#include "Transport.h"

PortByName::PortByName(Maker maker)
    : m_maker(maker ? std::move(maker) : Maker(MakePort))
{ }

PortByName::~PortByName()
{
    close();
}

bool PortByName::open(const QString &portName, SystemError *error)
{
    close();
    std::unique_ptr<SerialPort> port = m_maker(portName);
    // Callbacks are looked up when they fire, so that a holder may set them at any time.
    port->onReceive = [this](const QByteArray &chunk) {
        if (onReceive)
            onReceive(chunk);
    };
    port->onLost = [this](const SystemError &reason) {
        if (onLost)
            onLost(reason);
    };
    // The local pointer owns the port here and m_opening only borrows it, so it is cleared before
    // either return.
    m_opening = port.get();
    const bool opened = port->open(portName, error);
    m_opening = nullptr;
    if (!opened)
        return false;
    // Destroys the earlier transport. After a failed open that one stays here, closed.
    m_port = std::move(port);
    return true;
}

void PortByName::close()
{
    if (m_port)
        m_port->close();
}

bool PortByName::isOpen() const
{
    return m_port && m_port->isOpen();
}

bool PortByName::write(const QByteArray &data)
{
    return m_port && m_port->write(data);
}

void PortByName::setDtr(bool on)
{
    if (m_port)
        m_port->setDtr(on);
}

void PortByName::setRts(bool on)
{
    if (m_port)
        m_port->setRts(on);
}

void PortByName::cancelOpen()
{
    if (m_opening)
        m_opening->cancelOpen();
}

int PortByName::roundTrip() const
{
    return isOpen() ? m_port->roundTrip() : -1;
}

void PortByName::awaitCharacters(int count)
{
    if (m_port)
        m_port->awaitCharacters(count);
}

void PortByName::receivePending()
{
    if (m_port)
        m_port->receivePending();
}
