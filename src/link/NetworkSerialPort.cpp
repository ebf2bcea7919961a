#include "NetworkSerialPort.h"

#include "PortError.h"
#include "Rfc2217Stream.h"
#ifdef Q_OS_UNIX
#include "base/SignalEvents.h"
#endif
#include "ports/NetworkPortName.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTcpSocket>
#include <QTimer>

namespace {

using Kind = SystemError::Kind;

SystemError Reason(Kind kind)
{
    return SystemError::Of(kind);
}

bool IsText(char c)
{
    return (c >= 0x20 && c < 0x7F) || c == '\r' || c == '\n';
}

} // namespace

struct NetworkSerialPort::Private
{
    std::unique_ptr<QTcpSocket> socket;
    std::unique_ptr<Rfc2217Stream> telnet; ///< set for rfc2217:// only
    bool open = false;
    bool lost = false;
    /// Whether all that arrived since opening was text: nothing, or a server's words such as
    /// ser2net's "Port already in use". The instrument's replies never are (every byte
    /// travels with a character that has bit 7 set).
    bool onlyText = true;
    int connectLimit = DefaultConnectLimit;
    int roundTrip = -1;
    QEventLoop *opening = nullptr;
    SystemError openFault;
};

NetworkSerialPort::NetworkSerialPort(QObject *parent)
    : QObject(parent)
    , d(std::make_unique<Private>())
{ }

NetworkSerialPort::~NetworkSerialPort()
{
    close();
}

void NetworkSerialPort::setConnectLimit(int milliseconds)
{
    d->connectLimit = milliseconds;
}

void NetworkSerialPort::cancelOpen()
{
    if (d->opening) {
        d->openFault = Reason(Kind::Cancelled);
        d->opening->quit();
    }
}

int NetworkSerialPort::roundTrip() const
{
    return d->roundTrip;
}

bool NetworkSerialPort::open(const QString &portName, SystemError *error)
{
    if (d->open)
        return true;
    auto fail = [&](const SystemError &failure) {
        if (error)
            *error = failure;
        return false;
    };
    if (d->opening)
        return fail(Reason(Kind::Cancelled));
    NetworkPortName name;
    if (!NetworkPortName::Parse(portName, &name))
        return fail(Reason(Kind::BadName));

    auto socket = std::make_unique<QTcpSocket>();
    if (name.kind == NetworkPortName::Kind::Rfc2217)
        d->telnet = std::make_unique<Rfc2217Stream>();
    else
        d->telnet.reset();
    QEventLoop loop;
    d->opening = &loop;
    d->openFault = SystemError();
    bool ready = false;
    QElapsedTimer clock;
    auto finish = [&](bool ok, const SystemError &fault = SystemError()) {
        if (!d->opening)
            return;
        ready = ok;
        if (!ok && !d->openFault.failed())
            d->openFault = fault;
        loop.quit();
    };
    QObject::connect(socket.get(), &QTcpSocket::hostFound, &loop, [&] { clock.start(); });
    QObject::connect(socket.get(), &QTcpSocket::connected, &loop, [&] {
        d->roundTrip = int(clock.elapsed());
        // Each request is a few dozen bytes waited for at once: sent without Nagle's delay.
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        if (!d->telnet) {
            finish(true);
            return;
        }
        clock.restart();
        socket->write(d->telnet->start());
    });
    QObject::connect(socket.get(), &QTcpSocket::readyRead, &loop, [&] {
        if (!d->telnet) {
            // The line before the program has said anything: nothing of a reply yet.
            socket->readAll();
            return;
        }
        const Rfc2217Stream::ComPort before = d->telnet->comPort();
        const Rfc2217Stream::Decoded decoded = d->telnet->decode(socket->readAll());
        if (!decoded.answer.isEmpty())
            socket->write(decoded.answer);
        if (d->telnet->comPort() == Rfc2217Stream::ComPort::Refused) {
            finish(false, Reason(Kind::OptionRefused));
            return;
        }
        // A server that sets its line to another speed would leave every request unanswered:
        // it is refused here, with the speed it reported.
        const quint32 baud = d->telnet->reportedBaudRate();
        if (baud != 0 && baud != Rfc2217Stream::BaudRate) {
            finish(false, SystemError::Of(Kind::SpeedRefused, int(baud)));
            return;
        }
        if (before != Rfc2217Stream::ComPort::Accepted
            && d->telnet->comPort() == Rfc2217Stream::ComPort::Accepted) {
            d->roundTrip = int(clock.elapsed());
            socket->write(d->telnet->lineSettings());
        }
        // The line is set once the server has answered the settings: the first request then
        // goes out at 19200 8N1.
        if (d->telnet->comPort() == Rfc2217Stream::ComPort::Accepted
            && d->telnet->settingsAnswered() >= 4)
            finish(true);
    });
    QObject::connect(socket.get(), &QTcpSocket::errorOccurred, &loop,
                     [&](QAbstractSocket::SocketError error) {
                         finish(false, PortError::OfSocket(error, socket->errorString()));
                     });
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, [&] {
        // A server that took the option but never answered the settings is used all the same:
        // the settings went out before any request.
        if (d->telnet && d->telnet->comPort() == Rfc2217Stream::ComPort::Accepted)
            finish(true);
        else if (d->telnet && socket->state() == QAbstractSocket::ConnectedState)
            finish(false, Reason(Kind::OptionRefused));
        else
            finish(false, Reason(Kind::TimedOut));
    });
    // Ctrl+C ends the wait even where the caller's own handler only ends an operation.
    QTimer signalWatch;
    QObject::connect(&signalWatch, &QTimer::timeout, &loop, [&] {
#ifdef Q_OS_UNIX
        if (SignalArrived())
            finish(false, Reason(Kind::Cancelled));
#endif
    });
    clock.start();
    limit.start(d->connectLimit);
    signalWatch.start(50);
    socket->connectToHost(name.host, name.port);
    if (!d->openFault.failed() && !ready)
        loop.exec();
    d->opening = nullptr;
    socket->disconnect(&loop);
    if (!ready) {
        socket->abort();
        d->telnet.reset();
        return fail(!d->openFault.failed() ? Reason(Kind::TimedOut) : d->openFault);
    }

    d->socket = std::move(socket);
    d->open = true;
    d->lost = false;
    d->onlyText = true;
    connect(d->socket.get(), &QTcpSocket::readyRead, this, [this] { readAvailable(); });
    connect(d->socket.get(), &QTcpSocket::errorOccurred, this,
            [this](QAbstractSocket::SocketError error) {
                if (error == QAbstractSocket::RemoteHostClosedError)
                    reportLost(closedReason());
                else
                    reportLost(
                        error == QAbstractSocket::NetworkError
                            ? SystemError::Of(Kind::Broken, int(error), d->socket->errorString())
                            : PortError::OfSocket(error, d->socket->errorString()));
            });
    connect(d->socket.get(), &QTcpSocket::disconnected, this,
            [this] { reportLost(closedReason()); });
    return true;
}

void NetworkSerialPort::close()
{
    if (!d->socket)
        return;
    d->socket->disconnect(this);
    d->socket->abort();
    // The owner often closes from within onLost or onReceive, that is within the socket's
    // signal: it goes once that has returned.
    d->socket.release()->deleteLater();
    d->telnet.reset();
    d->open = false;
    d->lost = false;
}

bool NetworkSerialPort::isOpen() const
{
    return d->open;
}

bool NetworkSerialPort::write(const QByteArray &data)
{
    if (!d->open || d->lost)
        return false;
    const QByteArray bytes = d->telnet ? Rfc2217Stream::encode(data) : data;
    return d->socket->write(bytes) == bytes.size();
}

void NetworkSerialPort::setDtr(bool on)
{
    // A raw connection has no modem lines to work; the server keeps its own.
    if (d->open && !d->lost && d->telnet)
        d->socket->write(Rfc2217Stream::control(on ? Rfc2217Stream::DtrOn : Rfc2217Stream::DtrOff));
}

void NetworkSerialPort::setRts(bool on)
{
    if (d->open && !d->lost && d->telnet)
        d->socket->write(Rfc2217Stream::control(on ? Rfc2217Stream::RtsOn : Rfc2217Stream::RtsOff));
}

void NetworkSerialPort::readAvailable()
{
    if (!d->open || d->lost)
        return;
    const QByteArray chunk = d->socket->readAll();
    QByteArray data = chunk;
    if (d->telnet) {
        const Rfc2217Stream::Decoded decoded = d->telnet->decode(chunk);
        if (!decoded.answer.isEmpty())
            d->socket->write(decoded.answer);
        data = decoded.data;
    }
    if (data.isEmpty())
        return;
    for (const char c : data)
        if (!IsText(c))
            d->onlyText = false;
    if (onReceive)
        onReceive(data);
}

SystemError NetworkSerialPort::closedReason() const
{
    // A server that closes at once, having said at most a sentence, does not take another
    // client; one that closes after the instrument spoke has stopped or lost its line.
    return Reason(d->onlyText ? Kind::ClosedByServer : Kind::Closed);
}

void NetworkSerialPort::reportLost(const SystemError &reason)
{
    if (d->lost || !d->open)
        return;
    d->lost = true;
    if (onLost)
        onLost(reason);
}
