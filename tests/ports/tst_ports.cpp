// The port list: natural order and what is listed on Linux.
#include "ports/PortList.h"

#include <QtTest>

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

// Checks the port list against the machine it runs on. One test sorts device names in place; the
// other publishes links in a temporary runtime folder, one to a live pseudo-terminal and one to
// nothing, and looks for them in the enumerated ports.
class tst_Ports : public QObject
{
    Q_OBJECT

private slots:
    void naturalOrder()
    {
        QStringList names {"/dev/ttyUSB10", "/dev/ttyS2", "/dev/ttyUSB2", "/dev/ttyACM0",
                           "/dev/ttyS10"};
        // Digits compare as numbers: ttyS2 comes before ttyS10, where plain text order would put
        // ttyS10 first.
        PortList::SortNatural(names);
        QCOMPARE(names,
                 (QStringList {"/dev/ttyACM0", "/dev/ttyS2", "/dev/ttyS10", "/dev/ttyUSB2",
                               "/dev/ttyUSB10"}));
    }

    void runtimeFolderPortsListed()
    {
        QTemporaryDir runtime;
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
        QCOMPARE(PortList::RuntimeFolder(), runtime.path() + "/travon77");
        QVERIFY(QDir().mkpath(PortList::RuntimeFolder()));

        int master = -1, slave = -1;
        QVERIFY(::openpty(&master, &slave, nullptr, nullptr, nullptr) == 0);
        const QString target = QString::fromLocal8Bit(::ttyname(slave));
        const QString link = PortList::RuntimeFolder() + "/sim";
        QVERIFY(QFile::link(target, link));
        const QString stale = PortList::RuntimeFolder() + "/gone";
        // Stands for a link whose terminal is gone: being in the folder is not enough to be
        // listed.
        QVERIFY(QFile::link("/dev/pts/99999", stale));

        // Both ends must still be open here, since closing the master would leave the sim link
        // dangling too.
        const QStringList ports = PortList::EnumeratePorts();
        QVERIFY2(ports.contains(link), qPrintable(ports.join(' ')));
        QVERIFY(!ports.contains(stale));
        QVERIFY(!ports.contains("/dev/tty0"));
        QVERIFY(!ports.contains("/dev/tty"));

        ::close(slave);
        ::close(master);
        qunsetenv("XDG_RUNTIME_DIR");
    }
};

QTEST_GUILESS_MAIN(tst_Ports)
#include "tst_ports.moc"
