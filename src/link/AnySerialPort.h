#pragma once

#include "SerialPort.h"

#include <memory>

/// One port object for any port name, for a holder that keeps one port for its life (the
/// window): each open makes the kind the name calls for (SerialPortFor), a local serial port
/// or a serial device server's, and passes everything on to it.
class AnySerialPort : public SerialPort
{
public:
    AnySerialPort() = default;
    ~AnySerialPort() override;

    bool open(const QString &portName, QString *errorText) override;
    void close() override;
    bool isOpen() const override;
    bool write(const QByteArray &data) override;
    void setDtr(bool on) override;
    void setRts(bool on) override;

    /// The port of the last open, or nullptr before the first.
    SerialPort *current() const { return m_port.get(); }

private:
    std::unique_ptr<SerialPort> m_port;
};
