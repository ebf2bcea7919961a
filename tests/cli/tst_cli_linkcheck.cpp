// travon77-cli linkcheck against the simulated instrument: each fault of the line named with
// its advice, in JSON and in words, and the usual exit codes when the instrument never answers.
#include "CliFixture.h"
#include "link/LinkCheckText.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

class TestCliLinkCheck : public QObject
{
    Q_OBJECT

private slots:
    void linkCheck_data();
    void linkCheck();
    void refusedCount();
    void repliesPastTheTimeOut_data();
    void repliesPastTheTimeOut();
    void historyKeepsOneEntry_data();
    void historyKeepsOneEntry();
};

void TestCliLinkCheck::linkCheck_data()
{
    QTest::addColumn<QStringList>("simArguments");
    QTest::addColumn<bool>("paced");
    QTest::addColumn<QByteArray>("latencyTimer"); ///< the stood-in sysfs file; empty: none
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("findings");
    QTest::addColumn<QString>("advice"); ///< said in words

    const LinkCheckTexts &english = LinkCheckTextsFor(BuildProfile::PcEn);
    const LinkCheckTexts &hungarian = LinkCheckTextsFor(BuildProfile::Pc);
    const auto start = [](const LinkCheckTexts &texts, LinkFinding finding) {
        // The advice up to its first number.
        return texts.findings[size_t(finding)].section(QLatin1Char('%'), 0, 0);
    };
    QTest::newRow("healthy") << QStringList {} << true << QByteArray() << "en" << 0
                             << QStringList {} << "Verdict: healthy";
    // The readout's time-out leaves 162 ms after the request; its reply takes 80 ms of line
    // time, so 60 ms more before it uses four fifths.
    QTest::newRow("replies close to the time-out")
        << QStringList {"--delay", "60"} << true << QByteArray() << "en" << 1
        << QStringList {"nearTimeOut"} << start(english, LinkFinding::NearTimeOut);
    QTest::newRow("echo") << QStringList {"--echo"} << true << QByteArray() << "en" << 1
                          << QStringList {"echo"}
                          << "the line echoes every request: an RS-485 adapter without echo "
                             "suppression";
    QTest::newRow("echo in Hungarian")
        << QStringList {"--echo"} << true << QByteArray() << "hu" << 1 << QStringList {"echo"}
        << start(hungarian, LinkFinding::Echoes);
    QTest::newRow("lost characters")
        << QStringList {"--drop", "0.003", "--seed", "7"} << false << QByteArray() << "en" << 1
        << QStringList {"lostCharacters"} << "check the cable, the termination";
    QTest::newRow("unanswered requests")
        << QStringList {"--bursts", "0.2", "--seed", "7"} << false << QByteArray() << "en" << 1
        << QStringList {"unanswered"} << start(english, LinkFinding::Unanswered);
    QTest::newRow("latency timer 16 ms")
        << QStringList {} << false << QByteArray("16\n") << "en" << 1
        << QStringList {"latencyTimer"}
        << "lower it to 1 ms (as root: echo 1 > /sys/bus/usb-serial/devices/ttyUSB0/"
           "latency_timer)";
    QTest::newRow("latency timer 1 ms") << QStringList {} << false << QByteArray("1\n") << "en" << 0
                                        << QStringList {} << "Latency timer of the adapter: 1 ms";
    QTest::newRow("another device") << QStringList {"--wrong-device"} << false << QByteArray()
                                    << "en" << 6 << QStringList {} << QString();
    QTest::newRow("no answer at all") << QStringList {"--silent"} << false << QByteArray() << "en"
                                      << 5 << QStringList {} << QString();
}

void TestCliLinkCheck::linkCheck()
{
    QFETCH(QStringList, simArguments);
    QFETCH(bool, paced);
    QFETCH(QByteArray, latencyTimer);
    QFETCH(QString, language);
    QFETCH(int, code);
    QFETCH(QStringList, findings);
    QFETCH(QString, advice);

    CliFixture f;
    CliSim &sim = f.startSim(simArguments, paced);
    QString port = QStringLiteral("{port}");
    if (!latencyTimer.isEmpty()) {
        // An FTDI adapter's name for the simulator's terminal, with its timer in the stand-in
        // sysfs.
        port = f.path(QStringLiteral("ttyUSB0"));
        QVERIFY(QFile::link(sim.port(), port));
        const QString folder = f.system.root() + "/sys/bus/usb-serial/devices/ttyUSB0";
        QVERIFY(QDir().mkpath(folder));
        QFile file(folder + "/latency_timer");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(latencyTimer);
    }
    const QStringList arguments {"--port", port, "--lang", language, "linkcheck", "--count", "20"};

    const CliRun json = f.run(arguments + QStringList {"--json"});
    QVERIFY2(json.code == code, qPrintable(json.out + json.err));
    if (code > 1) {
        // The instrument never gave a usable answer: its message, and no summary.
        QVERIFY(json.out.isEmpty());
        QVERIFY(!json.err.isEmpty());
        return;
    }
    QVERIFY2(json.err.isEmpty(), qPrintable(json.err));
    const QJsonObject check
        = QJsonDocument::fromJson(json.out.toUtf8()).object()["linkcheck"].toObject();
    QStringList kinds;
    for (const QJsonValue finding : check["findings"].toArray())
        kinds << finding["kind"].toString();
    // The fault the row shows; a computer busy with other work may add a late reply now and
    // then, but a healthy line stays healthy.
    for (const QString &kind : findings)
        QVERIFY2(kinds.contains(kind), qPrintable(json.out));
    if (findings.isEmpty())
        QVERIFY2(kinds.isEmpty(), qPrintable(json.out));
    QCOMPARE(check["healthy"].toBool(), findings.isEmpty());
    QCOMPARE(check["transactions"].toInt(), 20);
    // A readout may fail after all its tries on a bad line; the check goes on.
    QVERIFY(check["verdicts"]["accepted"].toInt() > 0);
    QVERIFY(check["replyMs"]["median"].toInt() <= check["replyMs"]["max"].toInt());
    QCOMPARE(check["timeOutMs"].toInt(), 162);
    QCOMPARE(check["lineEchoes"].toBool(), findings.contains("echo"));
    QCOMPARE(check["latencyTimerMs"].toInt(-1),
             latencyTimer.isEmpty() ? -1 : latencyTimer.trimmed().toInt());

    const CliRun words = f.run(arguments);
    QVERIFY2(words.code == code, qPrintable(words.out + words.err));
    QVERIFY2(words.out.contains(advice), qPrintable(words.out));
    const LinkCheckTexts &texts
        = LinkCheckTextsFor(language == "hu" ? BuildProfile::Pc : BuildProfile::PcEn);
    QVERIFY2(words.out.contains(texts.adapter.arg(texts.adapterSimulated))
                 || !latencyTimer.isEmpty(),
             qPrintable(words.out));
}

// Read-only as it is, the check still sends nothing for a count that makes no sense.
void TestCliLinkCheck::refusedCount()
{
    CliFixture f;
    CliSim &sim = f.startSim();
    for (const char *count : {"0", "-3", "x"}) {
        const CliRun r = f.run({"--port", "{port}", "linkcheck", "--count", count});
        QCOMPARE(r.code, 2);
        QVERIFY(r.err.contains("--count"));
    }
    QVERIFY(sim.replies().isEmpty());
}

// Replies that come 150 ms late miss the readout's 170 ms time-out by a little: every readout
// fails, but the check says why instead of a bare no-reply, with its advice.
void TestCliLinkCheck::repliesPastTheTimeOut_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << "en";
    QTest::newRow("Hungarian") << "hu";
}

void TestCliLinkCheck::repliesPastTheTimeOut()
{
    QFETCH(QString, language);
    const LinkCheckTexts &texts
        = LinkCheckTextsFor(language == "hu" ? BuildProfile::Pc : BuildProfile::PcEn);
    CliFixture f;
    f.startSim({"--delay", "150"}, true);
    // A busy computer may now and then look late enough to take a reply whole: the count keeps
    // such a run short.
    const QStringList check {"--port", "{port}", "--lang", language, "linkcheck", "--count", "3"};
    const CliRun json = f.run(check + QStringList {"--json"});
    QVERIFY2(json.code == 1, qPrintable(json.out + json.err));
    const QJsonObject summary
        = QJsonDocument::fromJson(json.out.toUtf8()).object()["linkcheck"].toObject();
    QCOMPARE(summary["findings"].toArray().first()["kind"].toString(), QString("lateReplies"));
    QVERIFY2(summary["lateReplies"].toInt() >= 5, qPrintable(json.out));
    const CliRun words = f.run(check);
    QVERIFY2(words.code == 1, qPrintable(QString::number(words.code) + words.out + words.err));
    QVERIFY2(words.out.contains(texts.verdict.arg(texts.findings[0].section('%', 0, 0))),
             qPrintable(words.out));
}

// A check is one operation in the history, whatever its number of readouts: one entry with
// its figures, named in the technician's language; a check the instrument never answered
// is one entry too.
void TestCliLinkCheck::historyKeepsOneEntry_data()
{
    QTest::addColumn<QStringList>("simArguments");
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<QString>("name"); ///< the operation as the table says it

    QTest::newRow("healthy") << QStringList {} << "en" << 0 << "done"
                             << "Link check";
    QTest::newRow("healthy in Hungarian") << QStringList {} << "hu" << 0 << "done"
                                          << "Kapcsolatellenőrzés";
    QTest::newRow("no answer at all") << QStringList {"--silent"} << "en" << 5 << "no-reply"
                                      << "Link check";
}

void TestCliLinkCheck::historyKeepsOneEntry()
{
    QFETCH(QStringList, simArguments);
    QFETCH(QString, language);
    QFETCH(int, code);
    QFETCH(QString, outcome);
    QFETCH(QString, name);

    CliFixture f;
    f.startSim(simArguments, true);
    const CliRun check
        = f.run({"--port", "{port}", "--lang", language, "linkcheck", "--count", "12"});
    QVERIFY2(check.code == code, qPrintable(check.out + check.err));

    const CliRun listed = f.run({"history", "--json"});
    QCOMPARE(listed.code, 0);
    const QStringList lines = listed.out.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 1);
    const QJsonObject entry = QJsonDocument::fromJson(lines[0].toUtf8()).object();
    QCOMPARE(entry["operation"].toString(), QString("link-check"));
    QCOMPARE(entry["outcome"].toString(), outcome);
    QVERIFY(!entry["data"]["readout"].isObject());
    const QJsonObject figures = entry["data"]["link_check"].toObject();
    QCOMPARE(figures["healthy"].toBool(), code == 0);
    QVERIFY(!figures["verdict"].toString().isEmpty());
    if (code == 0) {
        QCOMPARE(figures["count"].toInt(), 12);
        QVERIFY(figures["accepted"].toInt() >= 12);
        QCOMPARE(figures["timed_out"].toInt(), 0);
        QCOMPARE(figures["late_replies"].toInt(), 0);
        QVERIFY(figures["reply_ms"]["median"].toInt() > 0);
        QVERIFY(figures["reply_ms"]["median"].toInt() <= figures["reply_ms"]["p95"].toInt());
        QCOMPARE(figures["time_out_ms"].toInt(), 162);
        QVERIFY(figures["margin_ms"].toInt() > 0);
    } else {
        // The readout that never got an answer, all its tries timed out, no reply times.
        QCOMPARE(figures["count"].toInt(), 1);
        QCOMPARE(figures["accepted"].toInt(), 0);
        QVERIFY(figures["timed_out"].toInt() > 0);
        QVERIFY(!figures.contains("reply_ms"));
    }

    const CliRun table = f.run({"--lang", language, "history"});
    QVERIFY2(table.out.contains(name), qPrintable(table.out));
}

QTEST_GUILESS_MAIN(TestCliLinkCheck)
#include "tst_cli_linkcheck.moc"
