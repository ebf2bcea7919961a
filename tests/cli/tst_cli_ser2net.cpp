// travon77-cli through a real serial device server: ser2net on 127.0.0.1 in front of the
// simulated instrument's pseudo-terminal, once raw and once with RFC 2217. The commands give
// what they give on the terminal itself, the line settings the program asks for reach the
// terminal, and the device server's faults end a command with their own words.
#include "CliFixture.h"
#include "link/LinkCheckText.h"
#include "tests/support/Ser2net.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <QFileInfo>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace {

/// The terminal behind the simulator's link.
QString Terminal(const CliSim &sim)
{
    return QFileInfo(sim.port()).canonicalFilePath();
}

/// The terminal's line settings now, as "19200 8N1" (its speed, data bits, parity, stop bits).
QString LineSettings(const QString &terminal)
{
    const int fd = ::open(terminal.toLocal8Bit().constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return QStringLiteral("cannot open");
    termios tio {};
    const bool ok = ::tcgetattr(fd, &tio) == 0;
    ::close(fd);
    if (!ok)
        return QStringLiteral("cannot read");
    const speed_t speed = ::cfgetospeed(&tio);
    const QString baud = speed == B19200 ? QStringLiteral("19200")
        : speed == B9600                 ? QStringLiteral("9600")
                                         : QStringLiteral("other");
    const int bits = (tio.c_cflag & CSIZE) == CS8 ? 8 : (tio.c_cflag & CSIZE) == CS7 ? 7 : 0;
    const QChar parity = !(tio.c_cflag & PARENB) ? QLatin1Char('N')
        : (tio.c_cflag & PARODD)                 ? QLatin1Char('O')
                                                 : QLatin1Char('E');
    return QStringLiteral("%1 %2%3%4")
        .arg(baud)
        .arg(bits)
        .arg(parity)
        .arg((tio.c_cflag & CSTOPB) ? 2 : 1);
}

Ser2net::Mode ModeOf(const QString &mode)
{
    return mode == QLatin1String("raw") ? Ser2net::Mode::Raw : Ser2net::Mode::Rfc2217;
}

} // namespace

class TestCliSer2net : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void commandsAsOnTheTerminal_data();
    void commandsAsOnTheTerminal();
    void lineSettingsReachTheTerminal_data();
    void lineSettingsReachTheTerminal();
    void serverStoppedMidRefresh_data();
    void serverStoppedMidRefresh();
    void secondClientRefused_data();
    void secondClientRefused();
    void nothingListens_data();
    void nothingListens();
    void extraTimeoutOption_data();
    void extraTimeoutOption();
    void interruptedWhileConnecting_data();
    void interruptedWhileConnecting();
    void linkCheckCountsTheMargin();
    void lostAfterAWrite();
};

void TestCliSer2net::initTestCase()
{
    QVERIFY2(!Ser2net::Program().isEmpty(), "ser2net is not installed (scripts/setup.sh)");
}

void TestCliSer2net::commandsAsOnTheTerminal_data()
{
    QTest::addColumn<QString>("mode");
    QTest::newRow("raw") << "raw";
    QTest::newRow("rfc2217") << "rfc2217";
}

void TestCliSer2net::commandsAsOnTheTerminal()
{
    QFETCH(QString, mode);
    CliFixture f;
    f.startSim({}, true);
    const CliRun direct = f.run({"--port", "{port}", "read-settings"});
    QCOMPARE(direct.code, 0);
    Ser2net server(Terminal(*f.sims.back()), ModeOf(mode));
    QVERIFY2(server.listening(), qPrintable(server.log()));

    const CliRun settings = f.run({"--port", server.portName(), "read-settings"});
    QVERIFY2(settings.code == 0, qPrintable(settings.err + server.log()));
    QCOMPARE(settings.out, direct.out);
    // The port named by the environment, a watch of readouts back to back.
    const CliRun watch
        = f.run({"read-pulses", "--watch", "--count", "3", "--interval", "0", "--json"},
                {QStringLiteral("TRAVON77_PORT=") + server.portName()});
    QVERIFY2(watch.code == 0, qPrintable(watch.err + server.log()));
    QCOMPARE(watch.outLines().size(), 3);
    // A change and its check.
    const CliRun clear = f.run({"--port", server.portName(), "clear-errors"});
    QVERIFY2(clear.code == 0, qPrintable(clear.err));
}

void TestCliSer2net::lineSettingsReachTheTerminal_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("serverSettings"); // what ser2net opens the line with
    QTest::addColumn<QString>("line"); // the terminal's settings while connected

    // Raw, the server's own settings stay; over RFC 2217 the program's replace them. A
    // pseudo-terminal keeps the speed and the stop bits asked for, but always has 8 data bits
    // without parity.
    QTest::newRow("raw keeps the server's") << "raw"
                                            << "9600n82"
                                            << "9600 8N2";
    QTest::newRow("rfc2217 sets 19200 8N1") << "rfc2217"
                                            << "9600e72"
                                            << "19200 8N1";
}

void TestCliSer2net::lineSettingsReachTheTerminal()
{
    QFETCH(QString, mode);
    QFETCH(QString, serverSettings);
    QFETCH(QString, line);
    CliFixture f;
    f.startSim({}, true);
    const QString terminal = Terminal(*f.sims.back());
    Ser2net server(terminal, ModeOf(mode), serverSettings);
    QVERIFY2(server.listening(), qPrintable(server.log()));
    // The simulated line carries characters whatever its settings, so the command works
    // either way. The settings are read while the connection lasts: ser2net puts the
    // terminal's own back when it closes.
    auto cli = f.start(
        {"--port", server.portName(), "read-pulses", "--watch", "--interval", "100", "--json"});
    QByteArray out;
    QTRY_VERIFY_WITH_TIMEOUT((out += cli->readAllStandardOutput()).count('\n') >= 1, Patience);
    QCOMPARE(LineSettings(terminal), line);
    cli->terminate();
    QVERIFY(cli->waitForFinished(Patience));
}

void TestCliSer2net::serverStoppedMidRefresh_data()
{
    commandsAsOnTheTerminal_data();
}

void TestCliSer2net::serverStoppedMidRefresh()
{
    QFETCH(QString, mode);
    CliFixture f;
    f.startSim({}, true);
    Ser2net server(Terminal(*f.sims.back()), ModeOf(mode));
    QVERIFY2(server.listening(), qPrintable(server.log()));
    auto cli = f.start(
        {"--port", server.portName(), "read-pulses", "--watch", "--interval", "50", "--json"});
    QByteArray out;
    QTRY_VERIFY_WITH_TIMEOUT((out += cli->readAllStandardOutput()).count('\n') >= 1, Patience);
    server.stop();
    QVERIFY(cli->waitForFinished(Patience));
    QCOMPARE(cli->exitCode(), 4);
    const QString err = QString::fromUtf8(cli->readAllStandardError());
    QVERIFY2(err
                 == QStringLiteral("travon77-cli: %1: the port was lost: the device server "
                                   "closed the connection\n")
                        .arg(server.portName()),
             qPrintable(err));
}

void TestCliSer2net::secondClientRefused_data()
{
    commandsAsOnTheTerminal_data();
}

void TestCliSer2net::secondClientRefused()
{
    QFETCH(QString, mode);
    CliFixture f;
    f.startSim({}, true);
    Ser2net server(Terminal(*f.sims.back()), ModeOf(mode));
    QVERIFY2(server.listening(), qPrintable(server.log()));
    auto first = f.start(
        {"--port", server.portName(), "read-pulses", "--watch", "--interval", "100", "--json"});
    QByteArray out;
    QTRY_VERIFY_WITH_TIMEOUT((out += first->readAllStandardOutput()).count('\n') >= 1, Patience);

    const CliRun second = f.run({"--port", server.portName(), "read-settings"});
    QCOMPARE(second.code, 4);
    QVERIFY2(second.err.contains(QStringLiteral("in use by another client")),
             qPrintable(second.err));
    // The first client is not disturbed.
    const qsizetype before = out.count('\n');
    QTRY_VERIFY_WITH_TIMEOUT((out += first->readAllStandardOutput()).count('\n') > before,
                             Patience);
    QCOMPARE(first->state(), QProcess::Running);
    first->terminate();
    QVERIFY(first->waitForFinished(Patience));
}

void TestCliSer2net::nothingListens_data()
{
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("words");
    QTest::newRow("raw") << "tcp"
                         << "en"
                         << "the connection was refused: nothing listens on";
    QTest::newRow("rfc2217, Hungarian")
        << "rfc2217"
        << "hu"
        << "a kapcsolatot elutasították: azon a porton semmi sem figyel";
}

void TestCliSer2net::nothingListens()
{
    QFETCH(QString, scheme);
    QFETCH(QString, lang);
    QFETCH(QString, words);
    CliFixture f;
    const QString name = QStringLiteral("%1://127.0.0.1:%2").arg(scheme).arg(Ser2net::FreePort());
    const CliRun r = f.run({"--lang", lang, "--port", name, "read-settings"});
    QCOMPARE(r.code, 4);
    QVERIFY2(r.err.startsWith(QStringLiteral("travon77-cli: ") + name + QStringLiteral(": ")),
             qPrintable(r.err));
    QVERIFY2(r.err.contains(words), qPrintable(r.err));
}

void TestCliSer2net::extraTimeoutOption_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("code");
    QTest::newRow("a margin") << "2000" << 0;
    QTest::newRow("none") << "0" << 0;
    QTest::newRow("negative") << "-1" << 2;
    QTest::newRow("over a minute") << "60001" << 2;
    QTest::newRow("no number") << "2s" << 2;
}

void TestCliSer2net::extraTimeoutOption()
{
    QFETCH(QString, value);
    QFETCH(int, code);
    CliFixture f;
    f.startSim({}, true);
    Ser2net server(Terminal(*f.sims.back()), Ser2net::Mode::Raw);
    QVERIFY2(server.listening(), qPrintable(server.log()));
    const CliRun r = f.run({"--extra-timeout", value, "--port", server.portName(), "read-pulses"});
    QVERIFY2(r.code == code, qPrintable(r.err));
    if (code == 2)
        QCOMPARE(r.err,
                 QStringLiteral("travon77-cli: --extra-timeout wants a whole number from 0 "
                                "to 60000.\n"));
}

// A device server that takes the connection but never answers the option: Ctrl+C ends the
// wait at once, as it ends any other.
// Ctrl+C while connecting ends the command as interrupted, also while a flood keeps the
// connection's event loop busy, so that the port's own look at the signal ends the wait first.
void TestCliSer2net::interruptedWhileConnecting_data()
{
    QTest::addColumn<bool>("flood");
    QTest::newRow("silent server") << false;
    QTest::newRow("flooding server") << true;
}

void TestCliSer2net::interruptedWhileConnecting()
{
    QFETCH(bool, flood);
    CliFixture f;
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    QList<QTcpSocket *> clients;
    QTimer pour;
    pour.setInterval(0);
    connect(&pour, &QTimer::timeout, [&] {
        for (QTcpSocket *client : std::as_const(clients))
            if (client->bytesToWrite() < (1 << 20))
                client->write(QByteArray(1 << 16, char(0x80)));
    });
    connect(&server, &QTcpServer::newConnection, [&] {
        clients << server.nextPendingConnection();
        if (flood)
            pour.start();
    });
    // The race was lost in about two runs of three.
    for (int run = 0; run < (flood ? 4 : 1); ++run) {
        auto cli
            = f.start({"--port", QStringLiteral("rfc2217://127.0.0.1:%1").arg(server.serverPort()),
                       "read-settings"});
        const int before = clients.size();
        QTRY_VERIFY_WITH_TIMEOUT(clients.size() > before, Patience);
        QTest::qWait(200);
        ::kill(pid_t(cli->processId()), SIGINT);
        QTRY_VERIFY_WITH_TIMEOUT(cli->state() == QProcess::NotRunning, Patience);
        QCOMPARE(cli->exitCode(), 130);
        QCOMPARE(
            QString::fromUtf8(cli->readAllStandardError()),
            QStringLiteral("travon77-cli: Interrupted; nothing was sent to the instrument.\n"));
    }
    pour.stop();
    qDeleteAll(clients);
}

// The link check judges a network port against the time-out the engine waits: the margin asked
// for is part of it, said in words and in JSON, and a line that keeps to it is healthy.
void TestCliSer2net::linkCheckCountsTheMargin()
{
    CliFixture f;
    f.startSim({}, true);
    Ser2net server(Terminal(*f.sims.back()), Ser2net::Mode::Raw);
    QVERIFY2(server.listening(), qPrintable(server.log()));
    const QStringList check {
        "--port", server.portName(), "--extra-timeout", "2000", "linkcheck", "--count", "5"};
    const CliRun json = f.run(check + QStringList {"--json"});
    QVERIFY2(json.code == 0, qPrintable(json.out + json.err + server.log()));
    const QJsonObject summary
        = QJsonDocument::fromJson(json.out.toUtf8()).object()["linkcheck"].toObject();
    QCOMPARE(summary["timeOutMs"].toInt(), 162 + 2000);
    QCOMPARE(summary["networkMarginMs"].toInt(), 2000);
    QVERIFY(summary["marginMs"]["least"].toInt() > 2000);
    const CliRun words = f.run(check);
    QVERIFY2(words.code == 0, qPrintable(words.out + words.err));
    QVERIFY2(words.out.contains(LinkCheckTextsFor(BuildProfile::PcEn).networkMargin.arg(2000)),
             qPrintable(words.out));
}

// A connection that breaks once the write went out: the instrument may have taken it, so the
// message says how to check, and the history keeps what was sent with the lost port.
void TestCliSer2net::lostAfterAWrite()
{
    CliFixture f;
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    connect(&server, &QTcpServer::newConnection, [&] {
        QTcpSocket *client = server.nextPendingConnection();
        connect(client, &QTcpSocket::readyRead, client, [client] { client->abort(); });
    });
    const QString port = QStringLiteral("tcp://127.0.0.1:%1").arg(server.serverPort());
    auto cli = f.start({"--port", port, "write-counters", "3=77"});
    QTRY_VERIFY_WITH_TIMEOUT(cli->state() == QProcess::NotRunning, Patience);
    QCOMPARE(cli->exitCode(), 4);
    const QString err = QString::fromUtf8(cli->readAllStandardError());
    const QString check = QStringLiteral("travon77-cli --port %1 read-pulses").arg(port);
    QVERIFY2(err.contains("the port was lost") && err.contains("the instrument may have stored it")
                 && err.contains("Check with: " + check),
             qPrintable(err));

    const CliRun history = f.run({"history", "--json"});
    QCOMPARE(history.code, 0);
    const QJsonObject entry = QJsonDocument::fromJson(history.outLines().last().toUtf8()).object();
    QCOMPARE(entry["operation"].toString(), QString("write-counters"));
    QCOMPARE(entry["outcome"].toString(), QString("port-lost"));
    QCOMPARE(entry["data"]["counters_written"]["values"]["3"].toInt(), 77);
}

QTEST_GUILESS_MAIN(TestCliSer2net)
#include "tst_cli_ser2net.moc"
