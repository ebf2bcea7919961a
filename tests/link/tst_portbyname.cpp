// One port object over several opens: each open makes the transport for its name, and what
// that transport hears comes back through the one object.
#include "link/PortByName.h"
#include "tests/support/MemoryPort.h"
#include "tests/support/VirtualClock.h"

#include <QtTest>
#include <cerrno>

namespace {

/// A PortByName whose transports are memory ports, kept visible to the test.
struct Rig
{
    // Members are destroyed in reverse order, so the port and the transports it owns go before
    // this clock, which those transports were built with.
    VirtualClock clock;
    // The factory hands this set to a transport as it makes it, so a name must be added before the
    // open that is to fail.
    QSet<QString> failing;
    QStringList made;
    QList<MemoryPort *> ports; ///< owned by the PortByName
    // The lambda captures this, as the callbacks below do, so a Rig must stay where it was built
    // and not be copied or moved.
    PortByName port {[this](const QString &name) {
        made << name;
        auto memory = std::make_unique<MemoryPort>(clock);
        memory->failingNames = failing;
        // The plain pointer has to be taken here, because returning the unique_ptr gives the
        // transport away.
        ports << memory.get();
        return memory;
    }};
    QList<QByteArray> received;
    QList<SystemError> lost;

    Rig()
    {
        port.onReceive = [this](const QByteArray &chunk) {
            received << chunk;
        };
        port.onLost = [this](const SystemError &reason) {
            lost << reason;
        };
    }
};

} // namespace

// Each test function builds its own Rig, so no open port or recorded call carries over to the
// next.
class tst_PortByName : public QObject
{
    Q_OBJECT

private slots:
    void passesThrough()
    {
        Rig rig;
        QVERIFY(rig.port.open(QStringLiteral("/dev/ttyUSB0"), nullptr));
        QCOMPARE(rig.made, QStringList {"/dev/ttyUSB0"});
        // There is no transport to look at before the open, since the factory runs as part of it.
        MemoryPort &memory = *rig.ports.last();
        QCOMPARE(memory.openedName, QStringLiteral("/dev/ttyUSB0"));
        QVERIFY(rig.port.isOpen());
        rig.port.setDtr(true);
        rig.port.setRts(false);
        QVERIFY(rig.port.write("ab"));
        QCOMPARE(memory.lineLog, (QStringList {"DTR 1", "RTS 0"}));
        QCOMPARE(memory.written, QList<QByteArray> {"ab"});
        memory.inject("cd");
        QCOMPARE(rig.received, QList<QByteArray> {"cd"});
        const SystemError gone = SystemError::FromCode(ENODEV);
        memory.lose(gone);
        QCOMPARE(rig.lost, QList<SystemError> {gone});
        rig.port.close();
        QVERIFY(!rig.port.isOpen());
        QVERIFY(!memory.isOpen());
    }

    void failedOpen_data()
    {
        QTest::addColumn<bool>("openBefore");
        QTest::newRow("nothing open before") << false;
        QTest::newRow("another port open before") << true;
    }
    void failedOpen()
    {
        QFETCH(bool, openBefore);
        Rig rig;
        rig.failing << QStringLiteral("/dev/ttyS1");
        if (openBefore)
            QVERIFY(rig.port.open(QStringLiteral("/dev/ttyS0"), nullptr));
        SystemError reason;
        QVERIFY(!rig.port.open(QStringLiteral("/dev/ttyS1"), &reason));
        QCOMPARE(reason, SystemError::FromCode(EBUSY));
        // A failed open does not fall back to the port open before it: that one is closed too, and
        // the object is left with nothing open.
        QVERIFY(!rig.port.isOpen());
        if (openBefore)
            QVERIFY(!rig.ports.first()->isOpen());
    }

    void nextOpenClosesTheLast()
    {
        Rig rig;
        QVERIFY(rig.port.open(QStringLiteral("/dev/ttyS0"), nullptr));
        QVERIFY(rig.port.open(QStringLiteral("/dev/ttyS1"), nullptr));
        // Two names give two entries, so the second open gets a new transport and does not reuse
        // the first.
        QCOMPARE(rig.made, (QStringList {"/dev/ttyS0", "/dev/ttyS1"}));
        QVERIFY(rig.port.isOpen());
        QVERIFY(rig.port.write("ab"));
        QCOMPARE(rig.ports.last()->written, QList<QByteArray> {"ab"});
    }
};

QTEST_GUILESS_MAIN(tst_PortByName)
#include "tst_portbyname.moc"
