// The one way a port is opened, against a real pseudo-terminal and a lock folder of the test's
// own: whatever lies under the port's lock name, the open ends at once with a clear answer.
#include "link/SystemSerialPort.h"
#include "ports/PortLock.h"
#include "tests/support/TestFiles.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace {

/// A process id no system hands out (beyond the largest pid Linux allows).
constexpr qint64 EndedPid = 2147483000;

/// A pseudo-terminal whose master the test holds, so its terminal can be opened as a port.
class Terminal
{
public:
    Terminal()
    {
        m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
        if (m_master >= 0 && ::grantpt(m_master) == 0 && ::unlockpt(m_master) == 0)
            m_path = QString::fromLocal8Bit(::ptsname(m_master));
    }
    ~Terminal() { closeMaster(); }
    QString path() const { return m_path; }
    int master() const { return m_master; }
    void closeMaster()
    {
        if (m_master >= 0)
            ::close(m_master);
        m_master = -1;
    }

private:
    int m_master = -1;
    QString m_path;
};

/// Waits until the terminal's line discipline holds count characters for its reader, without
/// running the event loop (which would let the port read them).
bool Waiting(int terminalFd, int count)
{
    QDeadlineTimer deadline(5000);
    int waiting = -1;
    while (!deadline.hasExpired()) {
        if (::ioctl(terminalFd, FIONREAD, &waiting) == 0 && waiting == count)
            return true;
        QThread::yieldCurrentThread();
    }
    return false;
}

/// Ends the test (and fails it) should the call under test never return.
struct Watchdog
{
    Watchdog() { ::alarm(20); }
    ~Watchdog() { ::alarm(0); }
};

} // namespace

class tst_SystemSerialPort : public QObject
{
    Q_OBJECT

private slots:
    void lockFolderContents_data();
    void lockFolderContents();
    void talksRawAndLetsGoOfItsLock();
    void deviceThatIsNoTerminal();
    void lossReportedOnce();
    void holdsBackUntilAwaited();
    void lockNames_data();
    void lockNames();
};

void tst_SystemSerialPort::lockFolderContents_data()
{
    QTest::addColumn<QString>("planted");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QString>("said"); ///< in the refusal, after the lock file's path

    QTest::newRow("nothing") << "" << true << "";
    QTest::newRow("lock of a process that ended") << "dead" << true << "";
    QTest::newRow("lock of a running process") << "live" << false << "";
    QTest::newRow("FIFO") << "fifo" << false << " is a FIFO, not a lock file";
    QTest::newRow("link to a file elsewhere") << "link" << false << " is a link, not a lock file";
    QTest::newRow("folder") << "folder" << false << " is a folder, not a lock file";
    QTest::newRow("huge file") << "huge" << false
                               << " holds more than 128 bytes, more than any lock file";
    QTest::newRow("garbage") << "garbage" << false << " holds no process id: \"garbage\x1b]2;x\"";
}

void tst_SystemSerialPort::lockFolderContents()
{
    QFETCH(QString, planted);
    QFETCH(bool, opens);
    QFETCH(QString, said);

    Terminal terminal;
    QVERIFY(!terminal.path().isEmpty());
    QTemporaryDir locks;
    const QString lock = locks.filePath(PortLock::FileName(terminal.path()));
    const QByteArray lockName = QFile::encodeName(lock);
    const qint64 running = ::getppid();
    if (planted == "dead") {
        QFile file(lock);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::number(EndedPid) + "\nminicom\nhost\n");
    } else if (planted == "live") {
        QFile file(lock);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::number(running) + "\nminicom\nhost\n");
    } else if (planted == "fifo") {
        QVERIFY(::mkfifo(lockName.constData(), 0666) == 0);
    } else if (planted == "link") {
        QFile elsewhere(locks.filePath("elsewhere"));
        QVERIFY(elsewhere.open(QIODevice::WriteOnly));
        elsewhere.write(QByteArray::number(running) + "\n");
        elsewhere.close();
        QVERIFY(QFile::link(elsewhere.fileName(), lock));
    } else if (planted == "folder") {
        QVERIFY(QDir().mkdir(lock));
    } else if (planted == "huge") {
        QFile file(lock);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::number(running) + '\n' + QByteArray(1 << 20, 'x'));
    } else if (planted == "garbage") {
        QFile file(lock);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("garbage\x1b]2;x\n");
    }

    SystemSerialPort port;
    port.setLockFolders({locks.path()});
    SystemError error;
    bool opened = false;
    {
        const Watchdog watchdog;
        opened = port.open(terminal.path(), &error);
    }
    QCOMPARE(opened, opens);
    QCOMPARE(port.isOpen(), opens);
    if (opens) {
        // Ours now, in the form other programs read: our pid on the first line.
        QCOMPARE(TestFiles::Read(lock).split('\n').value(0),
                 QByteArray::number(QCoreApplication::applicationPid()));
        port.close();
        QVERIFY(!QFileInfo::exists(lock));
        return;
    }
    QCOMPARE(error.kind, SystemError::Kind::Locked);
    if (planted == "live")
        QCOMPARE(error.systemText,
                 QStringLiteral("in use by minicom (pid %1), as its lock file %2 says")
                     .arg(running)
                     .arg(lock));
    else
        QCOMPARE(error.systemText, QStringLiteral("lock file ") + lock + said);
    // What was there stays as it was.
    QVERIFY(QFileInfo::exists(lock) || QFileInfo(lock).isSymLink());
}

void tst_SystemSerialPort::talksRawAndLetsGoOfItsLock()
{
    Terminal terminal;
    QTemporaryDir locks;
    SystemSerialPort port;
    port.setLockFolders({locks.path()});
    QVERIFY(port.open(terminal.path(), nullptr));
    // A second opener, even of this program, finds the lock.
    SystemSerialPort second;
    second.setLockFolders({locks.path()});
    SystemError error;
    QVERIFY(!second.open(terminal.path(), &error));
    QCOMPARE(error.kind, SystemError::Kind::Locked);
    QVERIFY2(error.systemText.startsWith("in use by"), qPrintable(error.systemText));

    // Every byte value goes through unchanged, both ways (no echo, no line editing).
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all += char(i);
    QByteArray received;
    port.onReceive = [&](const QByteArray &chunk) {
        received += chunk;
    };
    QCOMPARE(::write(terminal.master(), all.constData(), size_t(all.size())), ssize_t(all.size()));
    QTRY_COMPARE(received, all);
    QVERIFY(port.write(all));
    QByteArray sent;
    QTRY_VERIFY([&] {
        char buffer[512];
        const ssize_t got = ::read(terminal.master(), buffer, sizeof buffer);
        if (got > 0)
            sent += QByteArray(buffer, qsizetype(got));
        return sent.size() >= all.size();
    }());
    QCOMPARE(sent, all);
    // The modem lines a pseudo-terminal lacks are refused quietly.
    port.setDtr(true);
    port.setRts(false);
    QVERIFY(port.isOpen());

    port.close();
    QCOMPARE(QDir(locks.path()).entryList(QDir::Files | QDir::System), QStringList());
    QVERIFY(second.open(terminal.path(), &error));
}

void tst_SystemSerialPort::deviceThatIsNoTerminal()
{
    QTemporaryDir locks;
    SystemSerialPort port;
    port.setLockFolders({locks.path()});
    SystemError error;
    QVERIFY(!port.open(QStringLiteral("/dev/null"), &error));
    QCOMPARE(error.kind, SystemError::Kind::NotSerialPort);
    QCOMPARE(QDir(locks.path()).entryList(QDir::Files | QDir::System), QStringList());
}

void tst_SystemSerialPort::lockNames_data()
{
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("lock");
    QTest::newRow("a device of /dev") << "/dev/ttyUSB0"
                                      << "LCK..ttyUSB0";
    QTest::newRow("a link in /dev") << "/dev/ttyV0"
                                    << "LCK..ttyV0";
    QTest::newRow("a pseudo-terminal") << "/dev/pts/3"
                                       << "LCK..pts_3";
    // Two simulated instruments called "sim" in two runtime folders are two ports.
    QTest::newRow("a simulator's port") << "/run/user/1000/travon77/sim"
                                        << "LCK.._run_user_1000_travon77_sim";
    QTest::newRow("another simulator's port") << "/tmp/travon77-0/sim"
                                              << "LCK.._tmp_travon77-0_sim";
}

void tst_SystemSerialPort::lockNames()
{
    QFETCH(QString, port);
    QFETCH(QString, lock);
    QCOMPARE(PortLock::FileName(port), lock);
}

void tst_SystemSerialPort::lossReportedOnce()
{
    Terminal terminal;
    QTemporaryDir locks;
    SystemSerialPort port;
    port.setLockFolders({locks.path()});
    QVERIFY(port.open(terminal.path(), nullptr));
    QList<SystemError> reasons;
    port.onLost = [&](const SystemError &reason) {
        reasons << reason;
    };
    terminal.closeMaster();
    QTRY_COMPARE(reasons.size(), 1);
    // A hung-up terminal says what the system says of any request made to it then.
    QCOMPARE(reasons[0].kind, SystemError::Kind::InputOutput);
    // Nothing more until the owner closes it, however often the system wakes us.
    QTest::qWait(50);
    QCOMPARE(reasons.size(), 1);
    QVERIFY(!port.write("x"));
    port.close();
}

QTEST_GUILESS_MAIN(tst_SystemSerialPort)
#include "tst_systemserialport.moc"

// Fewer characters than awaited stay with the terminal until the owner asks for them or more
// come; a loss is still said while characters are awaited.
void tst_SystemSerialPort::holdsBackUntilAwaited()
{
    Watchdog watchdog;
    Terminal terminal;
    QTemporaryDir locks;
    // Opened before the port takes the terminal exclusively: only asked how much is waiting.
    const int probe = ::open(terminal.path().toLocal8Bit().constData(),
                             O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    QVERIFY(probe >= 0);
    SystemSerialPort port;
    port.setLockFolders({locks.path()});
    QVERIFY(port.open(terminal.path(), nullptr));
    QList<QByteArray> chunks;
    port.onReceive = [&](const QByteArray &chunk) {
        chunks << chunk;
    };
    int lost = 0;
    port.onLost = [&](const SystemError &) {
        ++lost;
    };
    const auto send = [&](const char *text) {
        return ::write(terminal.master(), text, std::strlen(text)) == ssize_t(std::strlen(text));
    };

    port.awaitCharacters(5);
    QVERIFY(send("abc"));
    QVERIFY(Waiting(probe, 3));
    QCoreApplication::processEvents();
    QCOMPARE(chunks, QList<QByteArray>());
    port.receivePending();
    QCOMPARE(chunks, QList<QByteArray> {"abc"});

    // The awaited count reached wakes the port with everything in one chunk.
    port.awaitCharacters(2);
    QVERIFY(send("d"));
    QVERIFY(Waiting(probe, 1));
    QCoreApplication::processEvents();
    QCOMPARE(chunks.size(), 1);
    QVERIFY(send("e"));
    QTRY_COMPARE(chunks, (QList<QByteArray> {"abc", "de"}));

    // Awaiting fewer than are waiting hands them over.
    port.awaitCharacters(3);
    QVERIFY(send("f"));
    QVERIFY(Waiting(probe, 1));
    QCoreApplication::processEvents();
    QCOMPARE(chunks.size(), 2);
    port.awaitCharacters(1);
    QTRY_COMPARE(chunks.size(), 3);
    QCOMPARE(chunks.last(), QByteArray("f"));

    // Nothing held back: the call takes nothing and says no loss.
    port.receivePending();
    QCOMPARE(chunks.size(), 3);
    port.awaitCharacters(200);
    ::close(probe);
    terminal.closeMaster();
    port.receivePending();
    QCOMPARE(lost, 0);
    QTRY_COMPARE(lost, 1);
    port.close();

    // Let go of while characters were awaited, a terminal is left as it was made raw.
    Terminal other;
    const int otherProbe = ::open(other.path().toLocal8Bit().constData(),
                                  O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    QVERIFY(otherProbe >= 0);
    SystemSerialPort let;
    let.setLockFolders({locks.path()});
    QVERIFY(let.open(other.path(), nullptr));
    let.awaitCharacters(7);
    termios settings {};
    QVERIFY(::tcgetattr(otherProbe, &settings) == 0);
    QCOMPARE(int(settings.c_cc[VMIN]), 7);
    let.close();
    QVERIFY(::tcgetattr(otherProbe, &settings) == 0);
    QCOMPARE(int(settings.c_cc[VMIN]), 1);
    ::close(otherProbe);
}
