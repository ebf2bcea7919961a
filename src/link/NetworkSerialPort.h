#pragma once

#include "SerialPort.h"

#include <QObject>

#include <memory>

/// A serial line at a serial device server, reached over TCP: "tcp://HOST:PORT" (the server
/// sets the line; characters pass as they are) or "rfc2217://HOST:PORT" (telnet with the COM
/// port control option: the line is set to 19200 8N1 and its modem lines are worked as on a
/// local port). The program only connects; it opens no listening socket.
///
/// Opening waits for the connection in an event loop of its own, so the window keeps
/// answering; it gives up after the connect limit, when cancelOpen() is called, or when SIGINT
/// or SIGTERM arrives. A connection that breaks once open is a lost port, said through onLost
/// once. The reasons carry their kind (see PortError).
class NetworkSerialPort : public QObject, public SerialPort
{
    Q_OBJECT

public:
    /// How long connecting (with the name's lookup and the option's negotiation) may take.
    static constexpr int DefaultConnectLimit = 5000;

    explicit NetworkSerialPort(QObject *parent = nullptr);
    ~NetworkSerialPort() override;

    bool open(const QString &portName, SystemError *error) override;
    void close() override;
    bool isOpen() const override;
    bool write(const QByteArray &data) override;
    void setDtr(bool on) override;
    void setRts(bool on) override;

    void setConnectLimit(int milliseconds);
    /// Ends an open() under way as cancelled.
    void cancelOpen() override;
    /// The network's round trip measured while opening, in milliseconds: the TCP handshake,
    /// or the option's negotiation over RFC 2217. -1 before a port was opened.
    int roundTrip() const override;

private:
    void readAvailable();
    void reportLost(const SystemError &reason);
    SystemError closedReason() const;

    struct Private;
    std::unique_ptr<Private> d;
};
