// The link monitor beside the engine: the verdict of every try for each fault the simulated
// instrument can inject, its counters, its cap on lines, and proof that watching changes
// nothing the engine does.
#include "EngineFixture.h"
#include "link/LinkMonitor.h"
#include "link/LinkMonitorText.h"
#include "sim/SimLink.h"

#include <QtTest>

namespace {

using Verdicts = QList<LinkVerdict>;

/// An engine wired to the in-memory instrument, with the monitor watching on the same clock.
struct MonitorFixture : EngineFixture
{
    Instrument instrument;
    // Hides the link of EngineFixture, which must be named in full where it is meant, as
    // holdingBackChangesNothing() does. The instrument is declared first because members are built
    // in that order and this one is built from it.
    SimLink link {instrument};
    // Both functions read the fixture's simulated clock: the first in milliseconds, the second as
    // a date that starts at 10:00 and moves with it, so the time cell in text() is the same on
    // each run. The lambdas keep this, so the fixture must stay where it was made.
    LinkMonitor monitor {
        [this] { return clock.now(); },
        [this] {
            return QDateTime(QDate(2024, 3, 15), QTime(10, 0)).addMSecs(clock.now());
        }};
    QList<qint64> writeTimes;

    explicit MonitorFixture(bool watch = true)
    {
        if (watch)
            engine.Observer = &monitor;
        auto respond = MakeResponder(link, [this] { return clock.now(); });
        // Stands before the simulator's answer to note when each write was made; a test that sets
        // port.responder itself, as garbageOnly() does, gets no writeTimes.
        port.responder = [this, respond](const QByteArray &chars) {
            writeTimes << clock.now();
            return respond(chars);
        };
    }

    /// Runs one transaction to its end; answers KuldVeszResult.
    int transact(const QString &payload, int expected, int extra = 0)
    {
        engine.ExpectedDataLength = expected;
        engine.ExtraTimeout = extra;
        engine.StartKuldVesz(15, payload);
        // Time here is the simulated clock's: it advances until the result leaves zero, for 60 s
        // of that clock at most. The tests expect 2 of a transaction that got its answer and 1 of
        // one that ran out of tries.
        clock.advanceUntil([this] { return engine.KuldVeszResult != 0; }, 60000);
        return engine.KuldVeszResult;
    }

    Verdicts verdicts() const
    {
        Verdicts v;
        for (const LinkLine &line : monitor.lines())
            v << line.verdict;
        return v;
    }
};

/// The two runs sent the same at the same times and ended alike.
void CompareRuns(const MonitorFixture &a, const MonitorFixture &b)
{
    // QCOMPARE leaves the function it stands in, here just this helper, so a caller has to look at
    // QTest::currentTestFailed() before it goes on.
    QCOMPARE(a.port.written, b.port.written);
    QCOMPARE(a.writeTimes, b.writeTimes);
    QCOMPARE(a.clock.now(), b.clock.now());
    QCOMPARE(a.engine.KuldVeszResult, b.engine.KuldVeszResult);
    QCOMPARE(a.engine.TryCount, b.engine.TryCount);
    QCOMPARE(a.engine.ReplyData, b.engine.ReplyData);
}

} // namespace

Q_DECLARE_METATYPE(Verdicts)
Q_DECLARE_METATYPE(Faults)

class tst_LinkMonitor : public QObject
{
    Q_OBJECT

private slots:
    void echoFound_data()
    {
        QTest::addColumn<QByteArray>("received");
        QTest::addColumn<bool>("echo");
        const QByteArray request = QByteArray::fromHex("1f028841040402b3");
        const QByteArray reply = QByteArray::fromHex("8f4900380000000107ea");
        QTest::newRow("none") << QByteArray() << false;
        QTest::newRow("reply only") << reply << false;
        QTest::newRow("echo, reply") << request + reply << true;
        // Three characters at the very start that match the request's beginning are enough; after
        // stray bytes a part does not do, as the last row's five of eight show.
        QTest::newRow("echo cut short") << request.left(3) << true;
        // Under load the last bytes of the try before can come after it was given up.
        QTest::newRow("late tail, echo, reply")
            << QByteArray::fromHex("ffff00000180e4") + request + reply << true;
        QTest::newRow("late tail, part of the echo")
            << QByteArray::fromHex("ffff00000180e4") + request.left(5) << false;
    }
    void echoFound()
    {
        QFETCH(QByteArray, received);
        QFETCH(bool, echo);
        QCOMPARE(LinkMonitor::HoldsEcho(QByteArray::fromHex("1f028841040402b3"), received), echo);
    }

    void verdictOfEachFault_data()
    {
        // The script holds one entry for each request sent, so a fault that makes the engine try
        // again is followed by an entry for the next try, and expected has as many verdicts as
        // there are tries.
        QTest::addColumn<QList<Faults>>("script");
        QTest::addColumn<Verdicts>("expected");
        QTest::addColumn<bool>("echo");
        QTest::addColumn<bool>("replyInside");
        QTest::addColumn<int>("result");
        using V = LinkVerdict;
        QTest::newRow("clean") << QList<Faults> {Fault::None} << Verdicts {V::Accepted} << false
                               << false << 2;
        // Noise before the reply is passed over by the check of the last bytes.
        QTest::newRow("noise") << QList<Faults> {Fault::NoiseBefore} << Verdicts {V::Accepted}
                               << false << true << 2;
        QTest::newRow("garbage after")
            << QList<Faults> {Fault::GarbageAfter, Fault::None}
            << Verdicts {V::WrongLengthOrAddress, V::Accepted} << false << true << 2;
        QTest::newRow("bad CRC") << QList<Faults> {Fault::BadCrc, Fault::None}
                                 << Verdicts {V::BadCrc, V::Accepted} << false << false << 2;
        // The reply behind the echo is still found, so the verdict is Accepted and the echo is
        // told by its own flag.
        QTest::newRow("echo") << QList<Faults> {Fault::Echo} << Verdicts {V::Accepted} << true
                              << false << 2;
        QTest::newRow("echo alone") << QList<Faults> {Fault::Echo | Fault::Silence, Fault::None}
                                    << Verdicts {V::Echo, V::Accepted} << true << false << 2;
        QTest::newRow("silence") << QList<Faults>(10, Fault::Silence) << Verdicts(10, V::TimedOut)
                                 << false << false << 1;
        // Status 129 ends the transaction on the first try: there is no second verdict, and the
        // result is 2 as for a good reply.
        QTest::newRow("status 129")
            << QList<Faults> {Fault::WrongDevice} << Verdicts {V::Status129} << false << false << 2;
        QTest::newRow("status only")
            << QList<Faults> {Fault::StatusOnly} << Verdicts {V::Accepted} << false << false << 2;
        // With this seed the simulator drops a high-nibble character: one byte short, the
        // reply waits for its time-out.
        QTest::newRow("dropped character")
            << QList<Faults> {Fault::DropCharacters, Fault::None}
            << Verdicts {V::TimedOut, V::Accepted} << false << false << 2;
    }
    void verdictOfEachFault()
    {
        QFETCH(QList<Faults>, script);
        QFETCH(Verdicts, expected);
        QFETCH(bool, echo);
        QFETCH(bool, replyInside);
        QFETCH(int, result);
        MonitorFixture f;
        for (Faults faults : script)
            f.link.scriptFaults(faults);
        QCOMPARE(f.transact("4,4", 73), result);
        QCOMPARE(f.verdicts(), expected);
        // The fault comes first in each script, so its marks are looked for on the first line; a
        // later line can be the clean repeat.
        const LinkLine &first = f.monitor.lines().front();
        QCOMPARE(first.echo, echo);
        QCOMPARE(first.tryNumber, 1);
        QCOMPARE(HexBytes(first.request), QStringLiteral("1F 02 88 41 04 04 02 B3"));
        // replyInside is true only when both hold: the line has a detail to show, and the reply's
        // place in the received characters is known.
        QCOMPARE(!VerdictDetail(first, LinkMonitorTextsFor(BuildProfile::PcEn)).isEmpty()
                     && first.replyOffset >= 0,
                 replyInside);
        // Tries are numbered from 1 within a transaction, so the last number is the count of
        // tries: 2 for a bad CRC and its repeat, 10 for silence.
        QCOMPARE(f.monitor.lines().back().tryNumber, expected.size());
        const LinkCounters &c = f.monitor.counters();
        QCOMPARE(c.transactions, 1);
        QCOMPARE(c.tries, expected.size());
        QCOMPARE(c.timeOuts(), expected.count(LinkVerdict::TimedOut));
    }

    void garbageOnly()
    {
        MonitorFixture f;
        // Characters that decode to bytes, none of which can start our reply.
        f.port.responder = [](const QByteArray &) {
            return QByteArray("\x01\x81\x02\x82\x03\x83", 6);
        };
        // Garbage is met like silence, by trying again, ten times in all, but the verdict and the
        // count of bad replies keep it apart from a time-out.
        QCOMPARE(f.transact("4,4", 73), 1);
        QCOMPARE(f.verdicts(), Verdicts(10, LinkVerdict::GarbageOnly));
        QCOMPARE(f.monitor.counters().badReplies(), 10);
    }

    void watchingChangesNothing_data()
    {
        QTest::addColumn<QList<Faults>>("script");
        QTest::newRow("clean") << QList<Faults> {Fault::None};
        QTest::newRow("mixed") << QList<Faults> {Fault::BadCrc, Fault::Echo | Fault::Silence,
                                                 Fault::GarbageAfter, Fault::DropCharacters,
                                                 Fault::NoiseBefore};
        QTest::newRow("silent") << QList<Faults>(10, Fault::Silence);
    }
    void watchingChangesNothing()
    {
        QFETCH(QList<Faults>, script);
        MonitorFixture watched(true);
        // This engine runs without the monitor attached, so an influence of the monitor would show
        // as a difference in what was written, when, or how it ended.
        MonitorFixture alone(false);
        for (MonitorFixture *f : {&watched, &alone}) {
            for (Faults faults : script)
                f->link.scriptFaults(faults);
            f->transact("4,4", 73);
        }
        CompareRuns(watched, alone);
        if (QTest::currentTestFailed())
            return;
        // The monitor has one line for each write. The unwatched run's times can serve for the
        // count, since CompareRuns has just found both lists equal.
        QCOMPARE(qsizetype(watched.monitor.lines().size()), alone.writeTimes.size());
    }

    // A port that holds characters back until the engine can decide something (a terminal's
    // VMIN) changes no decision, no timing and nothing the monitor records, on a line that
    // paces the characters as 19200 baud does; it only wakes the program less often.
    void holdingBackChangesNothing_data()
    {
        QTest::addColumn<QList<Faults>>("script");
        QTest::addColumn<bool>("stepOnReply");
        const QList<std::pair<const char *, QList<Faults>>> scripts {
            {"clean", {Fault::None}},
            {"noise", {Fault::NoiseBefore}},
            {"garbage after", {Fault::GarbageAfter, Fault::None}},
            {"bad CRC", {Fault::BadCrc, Fault::None}},
            {"echo", {Fault::Echo}},
            {"echo alone", {Fault::Echo | Fault::Silence, Fault::None}},
            {"status 129", {Fault::WrongDevice}},
            {"status only", {Fault::StatusOnly}},
            {"dropped character", {Fault::DropCharacters, Fault::None}},
            {"silence", QList<Faults>(10, Fault::Silence)},
            {"mixed",
             {Fault::BadCrc, Fault::Echo | Fault::Silence, Fault::GarbageAfter,
              Fault::DropCharacters, Fault::NoiseBefore | Fault::Echo}},
        };
        // Each script runs twice, as "clean" and "clean, at once" for example, which makes 22 rows
        // of the 11 scripts. The name goes first so that the check by data tag at the end of
        // holdingBackChangesNothing() takes in both.
        for (const auto &[name, script] : scripts) {
            for (const bool stepOnReply : {false, true})
                QTest::addRow("%s%s", name, stepOnReply ? ", at once" : "")
                    << script << stepOnReply;
        }
    }
    void holdingBackChangesNothing()
    {
        QFETCH(QList<Faults>, script);
        QFETCH(bool, stepOnReply);
        MonitorFixture plain;
        MonitorFixture holding;
        holding.port.holdsBack = true;
        for (MonitorFixture *f : {&plain, &holding}) {
            // 19200 baud at ten bits a character is 1.92 characters a millisecond, taken here as
            // 2.
            f->port.charactersPerMs = 2;
            f->EngineFixture::link.stepOnReply = stepOnReply;
            for (Faults faults : script)
                f->link.scriptFaults(faults);
            f->transact("4,4", 73);
        }
        CompareRuns(holding, plain);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(holding.verdicts(), plain.verdicts());
        const auto &held = holding.monitor.lines();
        const auto &seen = plain.monitor.lines();
        // One count can index both lists: the verdicts compared above were equal, so the lists are
        // equally long.
        for (size_t i = 0; i < seen.size(); ++i) {
            QCOMPARE(held[i].received, seen[i].received);
            // The times the link check counts: of replies taken and of status replies.
            if (seen[i].verdict == LinkVerdict::Accepted
                || seen[i].verdict == LinkVerdict::Status129)
                QCOMPARE(held[i].replyMs, seen[i].replyMs);
        }
        QCOMPARE(holding.monitor.counters().totalReplyMs, plain.monitor.counters().totalReplyMs);
        QCOMPARE(holding.monitor.counters().longestReplyMs,
                 plain.monitor.counters().longestReplyMs);
        // Holding back must cut the chunks to under a fifth: against 70 plain ones, 13 pass (65 <
        // 70) and 14 do not. The rows with faults are left out of this check.
        if (QByteArray(QTest::currentDataTag()).startsWith("clean"))
            QVERIFY2(holding.port.chunksDelivered * 5 < plain.port.chunksDelivered,
                     qPrintable(QStringLiteral("%1 chunks held back, %2 not")
                                    .arg(holding.port.chunksDelivered)
                                    .arg(plain.port.chunksDelivered)));
    }

    void replyTimes()
    {
        MonitorFixture f;
        f.port.replyDelay = 20;
        f.transact("4,4", 73);
        f.port.replyDelay = 35;
        f.transact("4,1", 49);
        const LinkCounters &c = f.monitor.counters();
        QCOMPARE(c.replies, 2);
        QCOMPARE(c.longestReplyMs, 35);
        // The mean is a fraction, (20 + 35) / 2, so it must not be cut to whole milliseconds.
        QCOMPARE(c.meanReplyMs(), 27.5);
        QCOMPARE(f.monitor.lines().back().replyMs, 35);
        QCOMPARE(ReplyTimeText(f.monitor.lines().back(), LinkMonitorTextsFor(BuildProfile::Pc)),
                 QStringLiteral("35 ms"));
    }

    void countersSincePortOpened()
    {
        MonitorFixture f;
        f.transact("4,4", 73);
        // Opening the port starts the counters again but leaves the lines: the one from before
        // stays to be read.
        f.monitor.portOpened();
        QCOMPARE(f.monitor.counters().transactions, 0);
        QCOMPARE(f.monitor.lines().size(), size_t(1));
        f.transact("4,4", 73);
        QCOMPARE(f.monitor.counters().transactions, 1);
    }

    void tryCutShortIsAbandoned()
    {
        MonitorFixture f;
        f.engine.ExpectedDataLength = 73;
        f.engine.StartKuldVesz(15, "4,4");
        // Two milliseconds are enough for the request to go out, so the monitor has an open try,
        // and too few for that try to end by itself.
        f.clock.advance(2);
        f.engine.ResetState();
        f.monitor.portClosed();
        QCOMPARE(f.verdicts(), Verdicts {LinkVerdict::Abandoned});
        // The abandoned try has a line but is not counted among the tries.
        QCOMPARE(f.monitor.counters().tries, 0);
    }

    void keepsTheLastThousandLines()
    {
        MonitorFixture f;
        // A hundred silent transactions of ten tries, then a good one: 1001 lines.
        for (int i = 0; i < 1000; ++i)
            f.link.scriptFaults(Fault::Silence);
        // The last of the 101 transactions finds the script used up and gets a clean answer.
        for (int t = 0; t < 101; ++t)
            f.transact("4,4", 73);
        // The oldest line, try 1 of the first transaction, has gone and its try 2 now stands
        // first. The counters have no such cap and still say 1001.
        QCOMPARE(f.monitor.lines().size(), size_t(LinkMonitor::MaxLines));
        QCOMPARE(f.monitor.counters().tries, 1001);
        QCOMPARE(f.monitor.lines().back().verdict, LinkVerdict::Accepted);
        QCOMPARE(f.monitor.lines().front().tryNumber, 2);
    }

    void text_data()
    {
        QTest::addColumn<int>("profile");
        QTest::addColumn<QString>("meaning");
        QTest::addColumn<QString>("verdict");
        QTest::newRow("pc-en") << int(BuildProfile::PcEn) << "read pulses (4), 2 bytes"
                               << "echo of our own request, then accepted";
        QTest::newRow("pc") << int(BuildProfile::Pc) << "impulzuskiolvasás (4), 2 bájt"
                            << "a kiküldött kérés visszhangja, utána: elfogadva";
    }
    void text()
    {
        QFETCH(int, profile);
        QFETCH(QString, meaning);
        QFETCH(QString, verdict);
        MonitorFixture f;
        f.link.scriptFaults(Fault::Echo);
        f.transact("4,4", 73);
        const LinkMonitorTexts &t = LinkMonitorTextsFor(BuildProfile(profile));
        const QStringList cells = LineCells(f.monitor.lines().front(), t);
        QCOMPARE(cells.size(), t.columns.size());
        // The fixture's 10:00 plus the simulated clock: the request went out at its first
        // millisecond.
        QCOMPARE(cells[0], QStringLiteral("2024-03-15 10:00:00.001"));
        QCOMPARE(cells[3], meaning);
        // The received cell keeps the echo: its first eight bytes are the request itself, and the
        // reply starts at 8F.
        QVERIFY(cells[6].startsWith(QStringLiteral("1F 02 88 41 04 04 02 B3 8F 49 00")));
        QCOMPARE(cells[4], verdict);
        const QString all = MonitorText(f.monitor, t);
        QVERIFY(all.contains(t.columns.join('\t')));
        // With one transaction of one try, its row is the last of the text, after the heading.
        QVERIFY(all.endsWith(cells.join('\t') + '\n'));
    }
};

QTEST_GUILESS_MAIN(tst_LinkMonitor)
#include "tst_linkmonitor.moc"
