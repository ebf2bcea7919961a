#pragma once

#include "SerialPort.h"

#include <functional>
#include <memory>

/// One port object for a holder that opens one port after another (the window, the headless
/// session): each open makes the transport the name calls for (MakePort) and passes through
/// to it; received chunks and a loss come back through this object's callbacks.
class PortByName : public SerialPort
{
public:
    using Maker = std::function<std::unique_ptr<SerialPort>(const QString &portName)>;

    /// maker: what makes the transport for a name; MakePort unless given.
    explicit PortByName(Maker maker = {});
    ~PortByName() override;

    /// Closes the port open before, then makes the new one and opens it. On failure the new
    /// port is dropped and the reason is the transport's.
    bool open(const QString &portName, SystemError *error) override;
    void close() override;
    bool isOpen() const override;
    bool write(const QByteArray &data) override;
    void setDtr(bool on) override;
    void setRts(bool on) override;
    /// Passes to the port being opened.
    void cancelOpen() override;
    /// The round trip of the open port; -1 when none is open.
    int roundTrip() const override;
    void awaitCharacters(int count) override;
    void receivePending() override;

    /// The transport of the last open that succeeded (closed since, perhaps), or nullptr before
    /// the first.
    SerialPort *current() const { return m_port.get(); }

private:
    Maker m_maker;
    std::unique_ptr<SerialPort> m_port;
    SerialPort *m_opening = nullptr; ///< the port whose open is under way
};
