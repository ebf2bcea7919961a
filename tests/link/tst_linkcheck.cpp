// The link check's judgement over recorded transmissions: reply times against the time-out,
// tries per transaction, and which finding each kind of trouble raises, with the thresholds at
// their edges; the latency timer read from a stood-in sysfs.
#include "link/LinkCheckSummary.h"
#include "link/LinkCheckText.h"
#include "ports/LatencyTimer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

/// A readout's try as the link monitor records it: an 8-byte request, a 73-byte reply awaited,
/// a time-out of 170 ms from sending; the request's line time is 8.33 ms, so a reply time of
/// t ms from the end of the request is recorded as t + 8 ms from sending.
LinkLine Try(LinkVerdict verdict, qint64 replyTime = -1, int tryNumber = 1)
{
    LinkLine line;
    line.tryNumber = tryNumber;
    line.request = QByteArray(8, '\x1f');
    line.expectedLength = 73;
    line.timeOutMs = 170;
    line.verdict = verdict;
    // Without a reply time the line keeps its default replyMs and holds no received characters, as
    // a try that got nothing does; Incomplete() starts from such a line.
    if (replyTime >= 0) {
        line.replyMs = replyTime + 8;
        line.received = QByteArray(77, '\x8f');
    }
    return line;
}

struct Tries
{
    QList<LinkLine> lines;

    // Returns the object itself so that calls chain on a temporary; a row copies the lines before
    // that temporary goes at the end of the statement.
    Tries &add(int times, const LinkLine &line)
    {
        for (int i = 0; i < times; ++i)
            lines << line;
        return *this;
    }
    // Takes the line by value, so the echo mark goes on a copy and the caller's good line can
    // still be added plain, as the row with 99 echoed and one not needs.
    Tries &echoed(int times, LinkLine line)
    {
        line.echo = true;
        return add(times, line);
    }
};

// A try that ran out of time with 40 characters of a reply in hand. It differs from
// Try(LinkVerdict::TimedOut) in received alone, and that turns the expected finding from
// Unanswered to LostCharacters.
LinkLine Incomplete()
{
    LinkLine line = Try(LinkVerdict::TimedOut);
    line.received = QByteArray(40, '\x8f');
    return line;
}

using Findings = QList<LinkFinding>;

} // namespace

class tst_LinkCheck : public QObject
{
    Q_OBJECT

private slots:
    void findings_data();
    void findings();
    void replyTimesAndMargins();
    void latencyTimerFromSysfs_data();
    void latencyTimerFromSysfs();
};

void tst_LinkCheck::findings_data()
{
    QTest::addColumn<QList<LinkLine>>("lines");
    QTest::addColumn<int>("latencyMs");
    QTest::addColumn<Findings>("expected");

    const LinkLine good = Try(LinkVerdict::Accepted, 80);
    QTest::newRow("healthy") << Tries().add(100, good).lines << -1 << Findings {};
    // The time-out after the request's end is 162 ms; 80 % of it is 129.6 ms.
    QTest::newRow("replies at 79 % of the time-out")
        << Tries().add(94, good).add(6, Try(LinkVerdict::Accepted, 129)).lines << -1 << Findings {};
    // With 94 good replies and 6 late, the 95th of the hundred in ascending order is a late one:
    // 130 ms, just over the 129.6. The row above has the same split at 129 ms, just under.
    QTest::newRow("replies at 80 % of the time-out")
        << Tries().add(94, good).add(6, Try(LinkVerdict::Accepted, 130)).lines << -1
        << Findings {LinkFinding::NearTimeOut};
    // Now the 95th in order is still a good reply of 80 ms, so even 160 of 162 ms in the last five
    // raises nothing.
    QTest::newRow("five late replies in a hundred are left out")
        << Tries().add(95, good).add(5, Try(LinkVerdict::Accepted, 160)).lines << -1 << Findings {};
    QTest::newRow("every request echoed")
        << Tries().echoed(100, good).lines << -1 << Findings {LinkFinding::Echoes};
    // One plain line among a hundred is enough to keep Echoes away; the rows that expect it have
    // the echo on all their lines.
    QTest::newRow("one request not echoed")
        << Tries().echoed(99, good).add(1, good).lines << -1 << Findings {};
    QTest::newRow("bad CRC in one try of a hundred")
        << Tries().add(99, good).add(1, Try(LinkVerdict::BadCrc, 80)).lines << -1
        << Findings {LinkFinding::LostCharacters};
    // 1 in 201 is just under 0.5 %, while the row above has 1 % and raises the finding: a rare bad
    // try is tolerated.
    QTest::newRow("bad CRC in one try of two hundred and one")
        << Tries().add(200, good).add(1, Try(LinkVerdict::BadCrc, 80)).lines << -1 << Findings {};
    QTest::newRow("part of a reply before the time-out")
        << Tries().add(50, good).add(1, Incomplete()).lines << -1
        << Findings {LinkFinding::LostCharacters};
    QTest::newRow("wrong length and garbage")
        << Tries()
               .add(50, good)
               .add(1, Try(LinkVerdict::WrongLengthOrAddress, 80))
               .add(1, Try(LinkVerdict::GarbageOnly, 80))
               .lines
        << -1 << Findings {LinkFinding::LostCharacters};
    QTest::newRow("nothing came") << Tries().add(50, good).add(1, Try(LinkVerdict::TimedOut)).lines
                                  << -1 << Findings {LinkFinding::Unanswered};
    // All 51 lines carry the echo, so Echoes stands beside Unanswered: a try whose verdict is Echo
    // counts as one without a reply.
    QTest::newRow("only the echo came")
        << Tries().echoed(50, good).echoed(1, Try(LinkVerdict::Echo)).lines << -1
        << Findings {LinkFinding::Echoes, LinkFinding::Unanswered};
    QTest::newRow("abandoned tries are no fault")
        << Tries().add(50, good).add(5, Try(LinkVerdict::Abandoned)).lines << -1 << Findings {};
    QTest::newRow("status 129") << Tries().add(1, Try(LinkVerdict::Status129, 5)).lines << -1
                                << Findings {LinkFinding::OtherDevice};
    QTest::newRow("latency timer 16 ms")
        << Tries().add(10, good).lines << 16 << Findings {LinkFinding::LatencyTimer};
    QTest::newRow("latency timer 2 ms") << Tries().add(10, good).lines << 2 << Findings {};
    // The hundred lines raise all the findings together: 150 of 162 ms is about 93 %, the single
    // bad CRC is 1 %, and the echo is on all of them. The expected list also fixes the order of
    // the findings, since two lists are compared place by place.
    QTest::newRow("everything at once")
        << Tries()
               .echoed(97, Try(LinkVerdict::Accepted, 150))
               .echoed(1, Try(LinkVerdict::BadCrc, 80))
               .echoed(1, Try(LinkVerdict::Echo))
               .echoed(1, Try(LinkVerdict::Status129, 150))
               .lines
        << 16 << Findings {LinkFinding::NearTimeOut,    LinkFinding::Echoes,
                           LinkFinding::LostCharacters, LinkFinding::Unanswered,
                           LinkFinding::OtherDevice,    LinkFinding::LatencyTimer};
}

void tst_LinkCheck::findings()
{
    QFETCH(QList<LinkLine>, lines);
    QFETCH(int, latencyMs);
    QFETCH(Findings, expected);

    LinkCheckSummary summary;
    summary.setLatencyTimerMs(latencyMs);
    for (const LinkLine &line : lines)
        summary.add(line);
    QCOMPARE(summary.findings(), expected);
    QCOMPARE(summary.healthy(), expected.isEmpty());

    // Every finding is said with its advice, the healthy line in one word.
    const LinkCheckTexts &english = LinkCheckTextsFor(BuildProfile::PcEn);
    const QStringList words
        = LinkCheckLines(summary, english, LinkMonitorTextsFor(BuildProfile::PcEn));
    const QString said = words.join(QLatin1Char('\n'));
    if (expected.isEmpty())
        QVERIFY2(words.last() == QStringLiteral("Verdict: healthy"), qPrintable(said));
    for (const LinkFinding finding : expected)
        QVERIFY2(said.contains(FindingText(finding, summary, english, QString())),
                 qPrintable(said));
}

void tst_LinkCheck::replyTimesAndMargins()
{
    LinkCheckSummary summary;
    // Fed from longest to shortest, so a percentile read off in order of arrival would come out
    // wrong: the 51st to arrive is 50 ms, the 51st in size 51 ms.
    for (int time = 100; time >= 1; --time)
        summary.add(Try(LinkVerdict::Accepted, time));
    // A transaction that needed three tries.
    summary.add(Try(LinkVerdict::BadCrc, 80, 1));
    summary.add(Try(LinkVerdict::TimedOut, -1, 2));
    summary.add(Try(LinkVerdict::Accepted, 100, 3));

    // The bad CRC came with a time of 80 ms yet is not among the replies: 100 from the loop and
    // the accepted third try make 101.
    QCOMPARE(summary.replies(), 101);
    // The sorted times are 1 to 100 with 100 twice. Half of 101 rounds up to the 51st, 95 % is
    // 95.95 and so the 96th, 99 % is 99.99 and so the 100th.
    QCOMPARE(summary.replyMs(50), 51);
    QCOMPARE(summary.replyMs(95), 96);
    QCOMPARE(summary.replyMs(99), 100);
    QCOMPARE(summary.replyMs(100), 100);
    // 170 ms from sending less the 8 ms of the request. A margin is this less the reply time: 162
    // - 100 = 62.
    QCOMPARE(summary.timeOutMs(), 162);
    QCOMPARE(summary.marginMs(99), 62);
    QCOMPARE(summary.marginMs(100), 62);
    QCOMPARE(summary.transactions(), 101);
    QCOMPARE(summary.tries(), 103);
    QCOMPARE(summary.mostTries(), 3);
    QCOMPARE(summary.count(LinkVerdict::Accepted), 101);
    QCOMPARE(summary.count(LinkVerdict::BadCrc), 1);
    QCOMPARE(summary.count(LinkVerdict::TimedOut), 1);

    // A reply taken after its time-out (the engine looks on its next tick) leaves less than
    // nothing.
    summary.add(Try(LinkVerdict::Accepted, 170));
    QCOMPARE(summary.marginMs(100), -8);

    // clear() drops the tries but keeps the latency timer, so it need not be set again afterwards.
    summary.setLatencyTimerMs(16);
    summary.clear();
    QCOMPARE(summary.tries(), 0);
    QCOMPARE(summary.replies(), 0);
    QCOMPARE(summary.latencyTimerMs(), 16);
}

void tst_LinkCheck::latencyTimerFromSysfs_data()
{
    QTest::addColumn<QString>("port");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QString>("file");

    const QString ftdi = QStringLiteral("/sys/bus/usb-serial/devices/ttyUSB0/latency_timer");
    QTest::newRow("FTDI default") << "/dev/ttyUSB0" << QByteArray("16\n") << 16 << ftdi;
    QTest::newRow("lowered") << "/dev/ttyUSB0" << QByteArray("1\n") << 1 << ftdi;
    QTest::newRow("through a stable name")
        << "/dev/serial/by-id/usb-FTDI_FT232R-if00-port0" << QByteArray("16\n") << 16 << ftdi;
    QTest::newRow("adapter without a timer") << "/dev/ttyACM0" << QByteArray() << -1 << QString();
    // A value that cannot be used gives -1, but the file is still named, unlike the adapter
    // without a timer, whose file comes back empty.
    QTest::newRow("garbled") << "/dev/ttyUSB0" << QByteArray("x\xff") << -1 << ftdi;
    QTest::newRow("out of range") << "/dev/ttyUSB0" << QByteArray("4096\n") << -1 << ftdi;
}

void tst_LinkCheck::latencyTimerFromSysfs()
{
    QFETCH(QString, port);
    QFETCH(QByteArray, content);
    QFETCH(int, expected);
    QFETCH(QString, file);

    QTemporaryDir root;
    const QDir dir(root.path());
    QVERIFY(dir.mkpath(QStringLiteral("dev/serial/by-id")));
    QVERIFY(dir.mkpath(QStringLiteral("sys/bus/usb-serial/devices/ttyUSB0")));
    QFile device(dir.filePath(QStringLiteral("dev/ttyUSB0")));
    QVERIFY(device.open(QIODevice::WriteOnly));
    // The target is relative so that it stays inside the temporary root: from dev/serial/by-id two
    // steps up lead to dev/ttyUSB0. An absolute one would lead to the machine's own /dev.
    QVERIFY(QFile::link(QStringLiteral("../../ttyUSB0"),
                        dir.filePath(QStringLiteral("dev/serial/by-id/"
                                                    "usb-FTDI_FT232R-if00-port0"))));
    // Empty content means the file is not made at all. The QFile lives in this block alone: its
    // end closes the file and writes out what is buffered, before the value is read back below.
    if (!content.isEmpty()) {
        QFile timer(
            dir.filePath(QStringLiteral("sys/bus/usb-serial/devices/ttyUSB0/latency_timer")));
        QVERIFY(timer.open(QIODevice::WriteOnly));
        timer.write(content);
    }
    PortSystem system;
    system.root = root.path();
    QCOMPARE(LatencyTimer::Milliseconds(system, port), expected);
    QCOMPARE(LatencyTimer::File(system, port), file);
}

QTEST_GUILESS_MAIN(tst_LinkCheck)
#include "tst_linkcheck.moc"
