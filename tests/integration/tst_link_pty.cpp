// One transaction over a real pseudo-terminal: the port is listed, opens, a request goes out,
// a small responder answers on the other side, the engine accepts the reply, the port closes.
#include "base/QtTimer.h"
#include "link/InstrumentLink.h"
#include "link/SystemSerialPort.h"
#include "link/TransactionEngine.h"
#include "ports/PortList.h"
#include "protocol/Crc16.h"
#include "protocol/LineCode.h"

#include <QSocketNotifier>
#include <QtTest>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

class tst_LinkPty : public QObject
{
    Q_OBJECT

private slots:
    void transactionOverPseudoTerminal()
    {
        QTemporaryDir runtime;
        // Set before the runtime folder is asked for, and unset again as the last step of the
        // test.
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
        QVERIFY(QDir().mkpath(PortList::RuntimeFolder()));

        int master = -1, slave = -1;
        // The responder holds the master side, while the port opens the slave by its link. The
        // slave descriptor stays open here too, so the master does not report a hang-up before or
        // after the port has it open.
        QVERIFY(::openpty(&master, &slave, nullptr, nullptr, nullptr) == 0);
        // In the terminal's default mode input would be held back until a newline, echoed, and
        // carriage returns changed; raw mode passes the bytes unaltered.
        termios raw {};
        ::tcgetattr(slave, &raw);
        ::cfmakeraw(&raw);
        ::tcsetattr(slave, TCSANOW, &raw);
        const QString link = PortList::RuntimeFolder() + "/responder";
        QVERIFY(QFile::link(QString::fromLocal8Bit(::ttyname(slave)), link));
        QVERIFY(PortList::EnumeratePorts().contains(link));

        // The responder answers every complete request with status 0 and one more byte.
        QByteArray request;
        // Fires only while the event loop runs, which is during the QTRY_ wait below.
        QSocketNotifier notifier(master, QSocketNotifier::Read);
        connect(&notifier, &QSocketNotifier::activated, this, [&] {
            char buf[256];
            const ssize_t n = ::read(master, buf, sizeof buf);
            if (n <= 0)
                return;
            request.append(buf, int(n));
            // A request may arrive in pieces, so bytes are gathered up to 16. They are never
            // cleared: the comparison at the end needs them.
            if (request.size() < 16)
                return;
            // The length is given because the zero byte would otherwise end the literal. 0x02
            // counts the data bytes, 0x00 and 0x2A.
            QByteArray frame("\x8F\x02\x00\x2A", 4);
            const quint16 crc = Crc16(reinterpret_cast<const quint8 *>(frame.constData()), 4);
            // The checksum goes low byte first, 0x1234 as 34 12, and makes the frame the 6 bytes
            // encoded next.
            frame.append(char(crc & 0xFF)).append(char(crc >> 8));
            const QByteArray line
                = LineCode::Encode(reinterpret_cast<const quint8 *>(frame.constData()), 6);
            // Inside the lambda a failed check marks the test as failed but leaves only the
            // lambda.
            QVERIFY(::write(master, line.constData(), line.size()) == line.size());
        });

        QtTimerFactory timers;
        // Remembers that the lamp was lit at some time, since it may be dark again when checked.
        bool rxSeen = false;
        SystemSerialPort port;
        InstrumentLink instrument(timers, port, {{}, [&](bool lit) {
                                                     rxSeen = rxSeen || lit;
                                                 }});
        TransactionEngine &engine = instrument.engine();

        SystemError error;
        QVERIFY2(port.open(link, &error), qPrintable(error.systemText));
        port.setDtr(true);
        port.setRts(false);
        // Matches the two data bytes of the responder's frame and is set before the transaction
        // starts.
        engine.ExpectedDataLength = 2;
        engine.StartKuldVesz(15, "4,1");
        // Any result but 0 ends the wait; the next line then insists on 2.
        QTRY_VERIFY_WITH_TIMEOUT(engine.KuldVeszResult != 0, 10000);
        QCOMPARE(engine.KuldVeszResult, quint8(2));
        // The second data byte of the reply is found at index 2.
        QCOMPARE(engine.ReplyData[2], quint8(0x2A));
        QVERIFY(rxSeen);
        // The two literals join before decoding, so the split in mid-byte is harmless: 32 digits,
        // 16 bytes.
        QCOMPARE(request.left(16),
                 QByteArray::fromHex("4fc1028008880184048001800"
                                     "28c008b"));
        port.close();
        QVERIFY(!port.isOpen());

        ::close(slave);
        ::close(master);
        qunsetenv("XDG_RUNTIME_DIR");
    }

    void openFailureGivesReason()
    {
        SystemSerialPort port;
        SystemError error;
        QVERIFY(!port.open("/dev/ttyDoesNotExist9", &error));
        QCOMPARE(error.kind, SystemError::Kind::NotFound);
        // The C library's English wording for a missing file.
        QCOMPARE(error.systemText, QStringLiteral("No such file or directory"));
        QVERIFY(!port.isOpen());
    }
};

QTEST_GUILESS_MAIN(tst_LinkPty)
#include "tst_link_pty.moc"
