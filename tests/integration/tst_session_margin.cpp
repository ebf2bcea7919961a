// The margin on the reply time-outs: none on a local port, whatever was asked for; on a
// network port the technician's, else one from the round trip measured when connecting.
#include "link/Transport.h"
#include "operations/MessageTexts.h"
#include "session/InstrumentSession.h"

#include <QTcpServer>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

// Opens a real session for each row, on a loopback TCP server or on the slave side of a
// pseudo-terminal, and checks the margin it settles on. The asked-for value goes in before the
// port is opened, and the margin is read while the session is still open. The server never accepts
// explicitly, as the system completes the connection from the listen backlog.
class tst_SessionMargin : public QObject
{
    Q_OBJECT

private slots:
    void margin_data();
    void margin();
};

void tst_SessionMargin::margin_data()
{
    QTest::addColumn<bool>("network");
    QTest::addColumn<int>("asked"); // -1: not asked for
    QTest::addColumn<int>("margin"); // -1: the measured one

    QTest::newRow("local port") << false << -1 << 0;
    QTest::newRow("local port, margin asked for") << false << 500 << 0;
    QTest::newRow("network port, measured") << true << -1 << -1;
    QTest::newRow("network port, asked for") << true << 250 << 250;
    QTest::newRow("network port, none asked for") << true << 0 << 0;
}

void tst_SessionMargin::margin()
{
    QFETCH(bool, network);
    QFETCH(int, asked);
    QFETCH(int, margin);

    QString name;
    QTcpServer server;
    int master = -1;
    if (network) {
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        name = QStringLiteral("tcp://127.0.0.1:%1").arg(server.serverPort());
    } else {
        master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
        // The slave can be opened by name only after both grantpt and unlockpt have succeeded on
        // the master.
        QVERIFY(master >= 0 && ::grantpt(master) == 0 && ::unlockpt(master) == 0);
        name = QString::fromLocal8Bit(::ptsname(master));
    }
    {
        // The inner block ends the session before the master is closed below.
        InstrumentSession session(MessageTextsFor(BuildProfile::PcEn));
        session.setExtraTimeout(asked);
        SystemError reason;
        QVERIFY2(session.open(name, &reason), qPrintable(reason.systemText));
        // A measured round trip differs from run to run, so only a range is checked.
        if (margin < 0) {
            QVERIFY(session.networkMargin() >= NetworkMargin(0));
            QVERIFY(session.networkMargin() < NetworkMargin(0) + 1000);
        } else {
            QCOMPARE(session.networkMargin(), margin);
        }
    }
    if (master >= 0)
        ::close(master);
}

QTEST_GUILESS_MAIN(tst_SessionMargin)
#include "tst_session_margin.moc"
