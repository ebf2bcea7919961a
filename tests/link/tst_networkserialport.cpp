// A serial device server's port against a small server of the test's own on 127.0.0.1: what
// goes over the wire in both forms, and each way opening fails or a connection is lost.
#include "base/SystemReason.h"
#include "link/MarginTimer.h"
#include "link/NetworkSerialPort.h"
#include "link/PortByName.h"
#include "link/Rfc2217Stream.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

using Kind = SystemError::Kind;

namespace {

/// The far end: answers each new client with the given bytes (and closes it when told).
class Server
{
public:
    explicit Server(const QByteArray &greeting = {}, bool closeAfterGreeting = false)
    {
        QObject::connect(&m_server, &QTcpServer::newConnection, [=, this] {
            client = m_server.nextPendingConnection();
            QObject::connect(client, &QTcpSocket::readyRead,
                             [this] { received += client->readAll(); });
            if (!greeting.isEmpty())
                client->write(greeting);
            if (closeAfterGreeting)
                client->disconnectFromHost();
        });
        m_server.listen(QHostAddress::LocalHost, 0);
    }
    QString name(const char *scheme) const
    {
        return QString::fromLatin1(scheme) + QStringLiteral("://127.0.0.1:")
            + QString::number(m_server.serverPort());
    }
    /// Waits until the bytes received end with what is wanted.
    bool receivedEnds(const QByteArray &wanted)
    {
        return QTest::qWaitFor([&] { return received.endsWith(wanted); }, 5000);
    }

    QTcpSocket *client = nullptr;
    QByteArray received;

private:
    QTcpServer m_server;
};

QByteArray Hex(const char *text)
{
    return QByteArray::fromHex(text);
}

/// ser2net's answers to the program's start and line settings.
QByteArray Accepting()
{
    return Hex("fffb03 fffd2c fffb00 fffd00"
               "fffa2c65 00004b00 fff0 fffa2c66 08 fff0 fffa2c67 01 fff0 fffa2c68 01 fff0");
}

/// A timer that only keeps what is set.
class PlainTimer : public Timer
{
public:
    void setEnabled(bool on) override { m_on = on; }
    bool enabled() const override { return m_on; }
    void setInterval(int ms) override { m_interval = ms; }
    int interval() const override { return m_interval; }
    void setOnTick(std::function<void()>) override { }
    QString name() const override { return QStringLiteral("t"); }
    int m_interval = 0;
    bool m_on = false;
};

} // namespace

class tst_NetworkSerialPort : public QObject
{
    Q_OBJECT

private slots:
    void rawPassesEverythingUnchanged();
    void rfc2217SetsTheLineAndPassesOnlyData();
    void openFails_data();
    void openFails();
    void openIsCancellable();
    void slowToConnect();
    void serverClosing_data();
    void serverClosing();
    void reasonsInHungarian();
    void marginOnlyOnTop();
    void anyPortTakesTheKindOfItsName();
};

void tst_NetworkSerialPort::rawPassesEverythingUnchanged()
{
    Server server;
    NetworkSerialPort port;
    QByteArray got;
    port.onReceive = [&](const QByteArray &chunk) {
        got += chunk;
    };
    SystemError error;
    QVERIFY2(port.open(server.name("tcp"), &error), qPrintable(error.systemText));
    QVERIFY(port.roundTrip() >= 0);
    port.setDtr(true); // nothing to say on a raw connection
    QVERIFY(port.write(Hex("1f02ff41")));
    QVERIFY(server.receivedEnds(Hex("1f02ff41")));
    QCOMPARE(server.received, Hex("1f02ff41"));
    server.client->write(Hex("8fff00fffb01"));
    QVERIFY(QTest::qWaitFor([&] { return got == Hex("8fff00fffb01"); }, 5000));
}

void tst_NetworkSerialPort::rfc2217SetsTheLineAndPassesOnlyData()
{
    Server server(Accepting());
    NetworkSerialPort port;
    QByteArray got;
    port.onReceive = [&](const QByteArray &chunk) {
        got += chunk;
    };
    SystemError error;
    QVERIFY2(port.open(server.name("rfc2217"), &error), qPrintable(error.systemText));
    // The option and binary mode asked for, the line set, go-ahead suppression agreed.
    Rfc2217Stream reference;
    const QByteArray settings = reference.lineSettings();
    QVERIFY(QTest::qWaitFor([&] { return server.received.contains(settings); }, 5000));
    QVERIFY(server.received.startsWith(reference.start()));
    QVERIFY(server.received.contains(Hex("fffd03")));
    server.received.clear();
    port.setDtr(true);
    port.setRts(false);
    QVERIFY(port.write(Hex("1fff41")));
    QVERIFY(server.receivedEnds(Hex("fffa2c0508fff0 fffa2c050cfff0 1fffff41")));
    // A notification and stray commands amid a reply never reach the receiver.
    server.client->write(Hex("8f31 fffa2c6b30fff0 fff1 ffff 02"));
    QVERIFY(QTest::qWaitFor([&] { return got == Hex("8f31ff02"); }, 5000));
}

void tst_NetworkSerialPort::openFails_data()
{
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<QByteArray>("greeting"); // empty: a server that says nothing
    QTest::addColumn<Kind>("reason");

    QTest::newRow("option refused") << "rfc2217" << Hex("fffe2c") << Kind::OptionRefused;
    QTest::newRow("no telnet at all") << "rfc2217" << QByteArray() << Kind::OptionRefused;
    // The option taken up, but the line left at 9600 baud.
    QTest::newRow("another speed")
        << "rfc2217"
        << Hex("fffb03 fffd2c fffb00 fffd00"
               "fffa2c65 00002580 fff0 fffa2c66 08 fff0 fffa2c67 01 fff0 fffa2c68 01 fff0")
        << Kind::SpeedRefused;
}

void tst_NetworkSerialPort::openFails()
{
    QFETCH(QString, scheme);
    QFETCH(QByteArray, greeting);
    QFETCH(Kind, reason);

    Server server(greeting);
    NetworkSerialPort port;
    port.setConnectLimit(300);
    SystemError error;
    QVERIFY(!port.open(server.name(scheme.toLatin1().constData()), &error));
    QCOMPARE(error.kind, reason);
    QVERIFY(!port.isOpen());
    QVERIFY(!port.write("x"));
}

void tst_NetworkSerialPort::openIsCancellable()
{
    // A server that never answers the option: the open waits, and the event loop runs on
    // meanwhile (the cancel comes from a timer).
    Server server;
    NetworkSerialPort port;
    QTimer::singleShot(50, &port, [&] { port.cancelOpen(); });
    SystemError error;
    QVERIFY(!port.open(server.name("rfc2217"), &error));
    QCOMPARE(error.kind, Kind::Cancelled);
}

void tst_NetworkSerialPort::slowToConnect()
{
    // A listener whose queue of connections is full: the system drops further handshakes,
    // as a host that does not answer, so the connection neither comes nor fails by itself.
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    QVERIFY(::bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0);
    QVERIFY(::listen(listener, 0) == 0);
    socklen_t length = sizeof address;
    QVERIFY(::getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length) == 0);
    std::vector<int> queued;
    for (int i = 0; i < 4; ++i) {
        const int client = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        ::connect(client, reinterpret_cast<sockaddr *>(&address), sizeof address);
        queued.push_back(client);
    }
    NetworkSerialPort port;
    port.setConnectLimit(300);
    QElapsedTimer clock;
    clock.start();
    SystemError error;
    const bool opened
        = port.open(QStringLiteral("tcp://127.0.0.1:%1").arg(ntohs(address.sin_port)), &error);
    const qint64 took = clock.elapsed();
    for (const int client : queued)
        ::close(client);
    ::close(listener);
    QVERIFY(!opened);
    QCOMPARE(error.kind, Kind::TimedOut);
    QVERIFY2(took >= 250 && took < 3000, qPrintable(QString::number(took)));
}

void tst_NetworkSerialPort::serverClosing_data()
{
    QTest::addColumn<QString>("name"); // "{port}" for the test server's
    QTest::addColumn<QByteArray>("before"); // what the server says before it closes
    QTest::addColumn<bool>("opens");
    QTest::addColumn<Kind>("reason");

    QTest::newRow("nothing listens")
        << "tcp://127.0.0.1:1" << QByteArray() << false << Kind::Refused;
    QTest::newRow("bad name") << "tcp://127.0.0.1" << QByteArray() << false << Kind::BadName;
    QTest::newRow("name does not resolve")
        << "tcp://no-such-host.invalid:4001" << QByteArray() << false << Kind::HostNotFound;
    QTest::newRow("in use, said as text")
        << "tcp" << QByteArray("Port already in use\r\n") << true << Kind::ClosedByServer;
    QTest::newRow("stopped after a reply") << "tcp" << Hex("cf80") << true << Kind::Closed;
}

void tst_NetworkSerialPort::serverClosing()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, before);
    QFETCH(bool, opens);
    QFETCH(Kind, reason);

    Server server(before, true);
    NetworkSerialPort port;
    int losses = 0;
    SystemError lost;
    port.onLost = [&](const SystemError &why) {
        ++losses;
        lost = why;
    };
    SystemError error;
    const QString portName = name == QLatin1String("tcp") ? server.name("tcp") : name;
    QCOMPARE(port.open(portName, &error), opens);
    if (!opens) {
        QCOMPARE(error.kind, reason);
        return;
    }
    QVERIFY(QTest::qWaitFor([&] { return losses > 0; }, 5000));
    QCOMPARE(lost.kind, reason);
    QTest::qWait(20);
    QCOMPARE(losses, 1);
    QVERIFY(!port.write("x"));
    port.close();
    QVERIFY(!port.isOpen());
}

void tst_NetworkSerialPort::reasonsInHungarian()
{
    // A network port's reasons are sentences of the program's own in either language: the
    // toolkit's English text beside them is kept in the value, not shown.
    for (Kind kind : {Kind::BadName, Kind::HostNotFound, Kind::TimedOut, Kind::Unreachable,
                      Kind::Refused, Kind::ClosedByServer, Kind::Closed, Kind::OptionRefused,
                      Kind::SpeedRefused, Kind::Cancelled, Kind::Broken}) {
        const SystemError error = SystemError::Of(kind, 1, QStringLiteral("toolkit text"));
        const QString english = SystemReason::Said(error, BuildProfile::PcEn);
        const QString hungarian = SystemReason::Said(error, BuildProfile::Pc);
        QCOMPARE(english, SystemReason::Words(kind, Language::English));
        QCOMPARE(hungarian, SystemReason::Words(kind, Language::Hungarian));
        QVERIFY2(english != hungarian, qPrintable(english));
    }
}

void tst_NetworkSerialPort::marginOnlyOnTop()
{
    auto inner = std::make_unique<PlainTimer>();
    PlainTimer &plain = *inner;
    MarginTimer timer(std::move(inner));
    timer.setInterval(122);
    QCOMPARE(plain.m_interval, 122); // a local port: exactly as the engine sets it
    timer.setMargin(40);
    timer.restart(1026);
    QCOMPARE(plain.m_interval, 1066);
    QCOMPARE(timer.interval(), 1026);
    timer.setInterval(0);
    QCOMPARE(plain.m_interval, 0); // never fires, margin or not
}

void tst_NetworkSerialPort::anyPortTakesTheKindOfItsName()
{
    Server server;
    PortByName port;
    QByteArray got;
    SystemError lost;
    port.onReceive = [&](const QByteArray &chunk) {
        got += chunk;
    };
    port.onLost = [&](const SystemError &why) {
        lost = why;
        port.close();
    };
    SystemError error;
    QVERIFY2(port.open(server.name("tcp"), &error), qPrintable(error.systemText));
    QVERIFY(dynamic_cast<NetworkSerialPort *>(port.current()));
    QVERIFY(port.write("ab"));
    QVERIFY(server.receivedEnds("ab"));
    server.client->write("cd");
    QVERIFY(QTest::qWaitFor([&] { return got == "cd"; }, 5000));
    server.client->disconnectFromHost();
    QVERIFY(QTest::qWaitFor([&] { return lost.failed(); }, 5000));
    QVERIFY(!port.isOpen());
    // A device path is the system's serial port, with the system's reason.
    QVERIFY(!port.open(QStringLiteral("/nonexistent/ttyX"), &error));
    QVERIFY(!port.isOpen());
    QCOMPARE(error.kind, Kind::NotFound);
    QCOMPARE(error.code, ENOENT);
}

QTEST_GUILESS_MAIN(tst_NetworkSerialPort)
#include "tst_networkserialport.moc"
