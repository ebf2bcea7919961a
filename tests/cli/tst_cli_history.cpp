// The history that travon77-cli keeps of its operations with the simulated instrument: what
// each entry holds, the chain check, and what a history that cannot be written leaves.
#include "CliFixture.h"
#include "files/SettingsFile.h"
#include "tests/support/HistoryCases.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

/// Another user's id, for files that are not ours.
constexpr uid_t Nobody = 65534;

/// A page that passes validation and differs from the simulator's factory settings in input 1.
SettingsPage Configured()
{
    // The eight inputs differ from one another: n = 0 gets 0, true, 0 and "500", n = 2 is the one
    // with false, and n = 7 gets 1, true, 1 and "4000". A mix-up between two inputs therefore
    // changes the page.
    SettingsPage p;
    for (int n = 0; n < 8; ++n)
        p.Inputs[n] = {n % 2, n != 2, (n / 2) % 2, QString::number(500 * (n + 1))};
    p.MbParitas = 2;
    p.MbSebesseg = 5;
    // The first test looks for this address again in the history, as the number 17 in the settings
    // and as the text "17" in the list of differences.
    p.MbKeszulekcim = "17";
    p.MbRFelLe = true;
    p.MbRLezaro = true;
    p.MbIdokorlat = "250";
    p.MbValaszKeslIdo = "7";
    return p;
}

QList<QJsonObject> JsonLines(const QString &out)
{
    // One object per non-empty line, in the order of the output. A line that is not a JSON object
    // becomes an empty object instead of being dropped, so the size of the list still counts
    // lines, and a check of a field then fails on it.
    QList<QJsonObject> objects;
    for (const QString &line : out.split('\n', Qt::SkipEmptyParts))
        objects << QJsonDocument::fromJson(line.toUtf8()).object();
    return objects;
}

} // namespace

// Each test makes its own CliFixture, so entry counts and positions such as entries[4] depend only
// on the commands run in that test. A slot whose name ends in _data supplies rows to the slot of
// the same name without it, which Qt Test calls once per row.
class tst_CliHistory : public QObject
{
    Q_OBJECT

private slots:
    void changesAreRecordedAndVerified();
    void watchIsTwoEntries();
    void unwritableHistoryLetsTheWorkGoOn_data();
    void unwritableHistoryLetsTheWorkGoOn();
    void outsideTextsKeptAndShownSafely_data();
    void outsideTextsKeptAndShownSafely();
    void twoProgramsRecordAtOnce();
    void filters();
    void siteNamedLaterByTheReport();
    void csvCellsAreNotRunAsFormulas();
    void sinceTakesTheTimeWhole_data();
    void sinceTakesTheTimeWhole();
    void terminalShowsOutsideTextsAsWritten();
    void longCellDoesNotWidenTheTable();
    void verifiedAgainstAReport_data();
    void verifiedAgainstAReport();
};

// Runs four commands that leave five entries, then checks the same history three ways: as JSON, as
// the table, and through --verify, first untouched and then with one byte changed. The later steps
// use the ids and positions found in the JSON listing.
void tst_CliHistory::changesAreRecordedAndVerified()
{
    CliFixture f;
    f.startSim();
    const QString file = f.path("configured.tvf");
    QVERIFY(SaveSettingsFile(file, Configured(), std::nullopt, "2026. 12. 17."));
    // The environment gives the names for all four commands. The last one also passes --site,
    // which wins over TRAVON77_SITE, while its technician still comes from the environment.
    const QStringList who {"TRAVON77_SITE=Pump station 4", "TRAVON77_TECHNICIAN=K. Kovács"};
    QCOMPARE(f.run({"--port", "{port}", "read-settings"}, who).code, 0);
    QCOMPARE(f.run({"--port", "{port}", "write-settings", file}, who).code, 0);
    QCOMPARE(f.run({"--port", "{port}", "write-counters", "1=1000", "3=5"}, who).code, 0);
    QCOMPARE(f.run({"--port", "{port}", "--site", "Marker-Site-Z", "clear-errors"}, who).code, 0);

    const CliRun listed = f.run({"history", "--json"});
    QCOMPARE(listed.code, 0);
    const QList<QJsonObject> entries = JsonLines(listed.out);
    QStringList operations;
    for (const QJsonObject &e : entries)
        operations << e["operation"].toString();
    // The write reads back what it wrote: that read is an entry of its own.
    QCOMPARE(operations,
             QStringList({"read-settings", "write-settings", "read-settings", "write-counters",
                          "clear-errors"}));
    // These fields are common to all entries, whatever the operation. The hash is text of 64
    // characters.
    for (const QJsonObject &e : entries) {
        QCOMPARE(e["outcome"].toString(), QStringLiteral("done"));
        QCOMPARE(e["program"].toString(), QStringLiteral("travon77-cli"));
        QCOMPARE(e["port"].toString(), f.sims.back()->port());
        QCOMPARE(e["technician"].toString(), QStringLiteral("K. Kovács"));
        QCOMPARE(e["hash"].toString().size(), 64);
    }
    QCOMPARE(entries[1]["site"].toString(), QStringLiteral("Pump station 4"));
    QCOMPARE(entries[4]["site"].toString(), QStringLiteral("Marker-Site-Z"));

    const QJsonObject written = entries[1]["data"].toObject();
    QCOMPARE(written["settings"].toObject()["modbus"].toObject()["address"].toInt(), 17);
    const QJsonObject changes = written["changes"].toObject();
    // The differences are taken against the entry of the earlier read-settings, named by its id.
    // Without that first read there would be no such entry to point to.
    QCOMPARE(changes["compared_with"].toString(), entries[0]["id"].toString());
    QVERIFY(!changes["differences"].toArray().isEmpty());
    // The differences are searched by key, so their order does not matter. The flag is needed
    // because the checks inside the loop would be skipped without a word if no difference had this
    // key.
    bool addressChanged = false;
    for (const QJsonValue &d : changes["differences"].toArray()) {
        if (d["key"].toString() == "modbus.address") {
            addressChanged = true;
            QCOMPARE(d["after"].toString(), QStringLiteral("17"));
            QVERIFY(d["field"].toString().startsWith("MODBUS"));
        }
    }
    QVERIFY(addressChanged);
    const QJsonObject counters = entries[3]["data"]["counters_written"].toObject();
    // Counter n sets bit n - 1 of the mask: counters 1 and 3 give 0b001 + 0b100 = 0b101. The
    // written values are keyed by the counter's number as text, but the readout's array starts at
    // 0, so counter 1 is found at index 0 there.
    QCOMPARE(counters["mask"].toInt(), 0b101);
    QCOMPARE(counters["values"]["1"].toInteger(), 1000);
    QCOMPARE(counters["values"]["3"].toInteger(), 5);
    QCOMPARE(entries[3]["data"]["readout"]["counters"][0].toInteger(), 1000);
    QVERIFY(entries[4]["data"]["readout"].isObject());

    // The table says the same in words.
    const CliRun table = f.run({"history"});
    QCOMPARE(table.code, 0);
    QVERIFY(table.out.contains("Write counters"));
    QVERIFY(table.out.contains("counters written: 1=1000, 3=5"));
    QVERIFY(table.out.contains("→ 17"));

    const CliRun verified = f.run({"history", "--verify"});
    QCOMPARE(verified.code, 0);
    QVERIFY(verified.out.contains("5 entries"));

    // One byte of the clear-errors entry changed in the file. The database may keep stale
    // copies of a record in its free space, which the chain does not read: each place the text
    // occurs is tried in a copy of its own, and where it counts, the entry is named.
    const QByteArray original = TestFiles::Read(f.historyPath());
    // Only the clear-errors command was given this site, so an occurrence in the file belongs to
    // entry 5 or to a stale copy of its text.
    const QByteArray marker = "Marker-Site-Z";
    int named = 0;
    // Each round starts again from the original bytes, so only one place is changed at a time. The
    // search resumes one byte after the last hit and ends when indexOf returns -1.
    for (qsizetype at = original.indexOf(marker); at >= 0; at = original.indexOf(marker, at + 1)) {
        QByteArray changed = original;
        // "Marker-" is 7 characters long, so this turns "Marker-Site-Z" into "Marker-Xite-Z". The
        // length stays the same, which leaves the layout of the database file as it was.
        changed[at + 7] = 'X';
        QVERIFY(TestFiles::Write(f.historyPath(), changed));
        const CliRun broken = f.run({"history", "--verify"});
        if (broken.code == 0)
            continue;
        // Exit code 8 means that the chain does not hold. The message gives both the position and
        // the id, so the entry can be found in a listing too.
        QCOMPARE(broken.code, 8);
        QVERIFY2(broken.err.contains("entry 5 (" + entries[4]["id"].toString() + ")"),
                 qPrintable(broken.err));
        // With --json the verdict comes on standard output as one object, and the exit code is
        // still 8.
        const CliRun json = f.run({"history", "--verify", "--json"});
        QCOMPARE(json.code, 8);
        const QJsonObject verdict = JsonLines(json.out).value(0);
        QCOMPARE(verdict["intact"].toBool(), false);
        QCOMPARE(verdict["sequence"].toInteger(), 5);
        ++named;
    }
    // Without this the loop could pass by skipping all its rounds, or by finding no marker at all.
    QVERIFY(named >= 1);
}

void tst_CliHistory::watchIsTwoEntries()
{
    // The watch takes 4 readings and ends by itself, yet the history gets 2 entries, not 4: one
    // for its start and one for its end. The closing entry carries a readout.
    CliFixture f;
    f.startSim();
    const CliRun watch
        = f.run({"--port", "{port}", "read-pulses", "--watch", "--count", "4", "--interval", "0"});
    QCOMPARE(watch.code, 0);
    const QList<QJsonObject> entries = JsonLines(f.run({"history", "--json"}).out);
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries[0]["operation"].toString(), QStringLiteral("watch-start"));
    QCOMPARE(entries[1]["operation"].toString(), QStringLiteral("watch-end"));
    QVERIFY(entries[1]["data"]["readout"].isObject());
}

void tst_CliHistory::unwritableHistoryLetsTheWorkGoOn_data()
{
    // The first column picks the branch that prepares the fault, and the second is a piece of the
    // message that the technician must see for it.
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("reason");
    QTest::newRow("full disk") << "full"
                               << "";
    QTest::newRow("a directory in its place") << "directory"
                                              << "folder";
    QTest::newRow("corrupt file") << "corrupt"
                                  << "cannot be used";
    // This row is skipped unless the tests run as root, since only root can give a file away.
    QTest::newRow("link to another user's file") << "foreign link"
                                                 << "link";
    QTest::newRow("read-only folder") << "read-only folder"
                                      << "read-only, left as it is";
    QTest::newRow("read-only file") << "read-only file"
                                    << "read-only, left as it is";
}

void tst_CliHistory::unwritableHistoryLetsTheWorkGoOn()
{
    QFETCH(QString, fault);
    QFETCH(QString, reason);
    CliFixture f;
    f.startSim();
    const QString history = f.historyPath();
    const QString folder = QFileInfo(history).absolutePath();
    // A first entry, which must survive whatever follows.
    QCOMPARE(f.run({"--port", "{port}", "read-pulses"}).code, 0);
    // The bytes of the history with its single entry. Their size sets the limit of the full disk,
    // and the directory case compares the set-aside file with them.
    const QByteArray kept = TestFiles::Read(history);
    QVERIFY(!kept.isEmpty());

    std::function<void()> child;
    const QString victim = f.path("victim");
    if (fault == "full") {
        // Static, so that the lambda below can read it without a capture. It is set anew for each
        // row, because a static keeps its value between calls.
        static rlim_t limit;
        limit = rlim_t(kept.size());
        child = [] {
            // Growing a file past the limit raises SIGXFSZ, which by default ends the process.
            // Ignored, it lets the write fail with an error instead, which the program can report
            // as it would a full disk.
            std::signal(SIGXFSZ, SIG_IGN);
            // The limit equals the size of the history as it stands: what is there can be read and
            // overwritten, but no file can grow beyond that size.
            rlimit r {limit, limit};
            ::setrlimit(RLIMIT_FSIZE, &r);
        };
    } else if (fault == "directory") {
        // The real history is moved aside, not deleted, so that its bytes can be compared at the
        // end.
        QVERIFY(QFile::rename(history, history + ".kept"));
        QVERIFY(QDir().mkdir(history));
    } else if (fault == "corrupt") {
        // 8192 bytes of 'x' lack the header that an SQLite file begins with, so this cannot be
        // opened as a database.
        QVERIFY(TestFiles::Write(history, QByteArray(8192, 'x')));
    } else if (fault == "foreign link") {
        if (::geteuid() != 0)
            QSKIP("giving a file to another user needs root");
        // The real history becomes the other user's file, and a symbolic link takes its place.
        // Anything written through the link would show up in the victim's bytes.
        QVERIFY(QFile::rename(history, victim));
        QVERIFY(::chown(QFile::encodeName(victim).constData(), Nobody, Nobody) == 0);
        QVERIFY(QFile::link(victim, history));
    } else if (fault == "read-only folder") {
        // Made read-only by its modes, which hold whoever runs the program, root included.
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0500) == 0);
    } else if (fault == "read-only file") {
        QVERIFY(::chmod(QFile::encodeName(history).constData(), 0400) == 0);
    }
    // Gives the permission bits without the file type, or -1 if the name cannot be examined. stat
    // follows links, so for a link this is the mode of its target.
    const auto modeOf = [](const QString &name) {
        struct stat st
        {
        };
        return ::stat(QFile::encodeName(name).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
    };
    // Taken after the fault is prepared and before the program runs, so a later difference can
    // only come from the runs in between.
    const int folderMode = modeOf(folder);
    const int fileMode = modeOf(history);
    const QByteArray before
        = fault == "foreign link" ? TestFiles::Read(victim) : TestFiles::Read(history);

    // The work goes on, and the technician hears once why the history was not kept.
    const CliRun run = f.run({"--port", "{port}", "first-init"}, {}, child);
    // What the user made read-only stays so: checking it and listing it change no mode.
    const CliRun verified = f.run({"history", "--verify"});
    // A read-only history can still be listed and verified with exit code 0. It holds 1 entry, the
    // first one, since first-init could add none.
    if (fault.startsWith("read-only")) {
        QCOMPARE(f.run({"history"}).code, 0);
        QCOMPARE(modeOf(folder), folderMode);
        QCOMPARE(modeOf(history), fileMode);
        QCOMPARE(verified.code, 0);
        QVERIFY2(verified.out.contains("1 entries"), qPrintable(verified.out));
    }
    // Gives the owner write access again before the checks below, which leave the function when
    // they fail. Files in a folder without write access cannot be deleted, so it could not be
    // cleaned up.
    QFile::setPermissions(folder,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QCOMPARE(run.code, 0);
    QVERIFY(!run.out.isEmpty());
    // Exactly one notice, on standard error. The work itself succeeds with code 0 and its usual
    // output.
    QCOMPARE(run.err.count("The history could not be kept"), 1);
    QVERIFY2(run.err.contains(reason), qPrintable(run.err));

    // Nothing that was there is lost or replaced.
    if (fault == "full") {
        // Here the chain is checked instead of the bytes: the one entry written before the limit
        // must still be there and intact.
        QCOMPARE(verified.code, 0);
        QVERIFY2(verified.out.contains("1 entries"), qPrintable(verified.out));
    } else if (fault == "foreign link") {
        QCOMPARE(TestFiles::Read(victim), before);
    } else if (fault == "directory") {
        QCOMPARE(TestFiles::Read(history + ".kept"), kept);
    } else {
        // Covers the corrupt file and both read-only cases. Even a file that cannot be used as a
        // history is left byte for byte, not replaced by a new one.
        QCOMPARE(TestFiles::Read(history), before);
    }
}

void tst_CliHistory::outsideTextsKeptAndShownSafely_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("markup") << QStringLiteral("<b>Site</b> & <i>'x'</i>");
    // Sequences a terminal would obey: the first sets the window title and ends with the bell
    // character, the second clears the screen. U+202E reverses the direction of the text after it.
    QTest::newRow("control characters")
        << QStringLiteral("A\x1b]0;owned\x07\x1b[2JB") + QChar(0x202E) + QStringLiteral("C");
    // Still below the 128 KiB that Linux allows for a single environment string, which is how the
    // test passes the site.
    QTest::newRow("100 000 characters") << QString(100000, 'S');
}

void tst_CliHistory::outsideTextsKeptAndShownSafely()
{
    QFETCH(QString, text);
    CliFixture f;
    f.startSim();
    QCOMPARE(f.run({"--port", "{port}", "read-pulses"}, {"TRAVON77_SITE=" + text}).code, 0);
    const QList<QJsonObject> entries = JsonLines(f.run({"history", "--json"}).out);
    QCOMPARE(entries.size(), 1);
    // The JSON must give back the very text, control characters and all 100 000 letters included.
    // Only the table below has to leave the control characters out.
    QCOMPARE(entries[0]["site"].toString(), text);
    const CliRun table = f.run({"history"});
    QCOMPARE(table.code, 0);
    QVERIFY(!table.out.contains(QChar(0x1b)));
    QVERIFY(!table.out.contains(QChar(0x202E)));
    QVERIFY(!table.out.contains(QChar(0x07)));
    const CliRun csv = f.run({"history", "--csv"});
    QCOMPARE(csv.code, 0);
    // A cell with a comma would be put in quotes, so the expected text depends on whether the row
    // has one.
    QVERIFY(csv.out.contains(text.contains(',') ? '"' + text + '"' : text));
}

void tst_CliHistory::twoProgramsRecordAtOnce()
{
    CliFixture f;
    // Two simulators, so that the two programs do not compete for one port. The history is what
    // they share.
    const QString first = f.startSim().port();
    const QString second = f.startSim().port();
    for (int round = 0; round < 4; ++round) {
        // Both programs are started before either is waited for, so their writes to the history
        // can overlap. Waiting for the first before starting the second would test nothing.
        std::unique_ptr<QProcess> a = f.start({"--port", first, "clear-errors"});
        std::unique_ptr<QProcess> b = f.start({"--port", second, "read-pulses"});
        QVERIFY(a->waitForFinished(Patience) && b->waitForFinished(Patience));
        QCOMPARE(a->exitCode(), 0);
        QCOMPARE(b->exitCode(), 0);
        // A program that could not record its entry would say so here while still ending with code
        // 0, so the exit code alone is not enough.
        QVERIFY(!a->readAllStandardError().contains("history"));
        QVERIFY(!b->readAllStandardError().contains("history"));
    }
    const CliRun verified = f.run({"history", "--verify"});
    QCOMPARE(verified.code, 0);
    // 4 rounds of 2 programs make 8 entries, and they must form one unbroken chain whichever
    // program wrote first.
    QVERIFY2(verified.out.contains("8 entries"), qPrintable(verified.out));
}

void tst_CliHistory::filters()
{
    CliFixture f;
    f.startSim();
    QCOMPARE(f.run({"--port", "{port}", "--site", "North", "read-pulses"}).code, 0);
    QCOMPARE(f.run({"--port", "{port}", "--site", "South", "read-pulses"}).code, 0);
    // Two entries that differ in site and share an adapter: --site picks 1 of them, --adapter
    // lists both, and --since keeps both or none depending on the date.
    QCOMPARE(JsonLines(f.run({"history", "--json", "--site", "South"}).out).size(), 1);
    QCOMPARE(JsonLines(f.run({"history", "--json", "--since", "2000-01-01"}).out).size(), 2);
    QCOMPARE(JsonLines(f.run({"history", "--json", "--since", "2999-01-01"}).out).size(), 0);
    QCOMPARE(JsonLines(f.run({"history", "--json", "--adapter", "{port}"}).out).size(), 2);
    // Exit code 2 stands for arguments that cannot be used: a date that is not one, or two output
    // forms at once.
    QCOMPARE(f.run({"history", "--since", "yesterday"}).code, 2);
    QCOMPARE(f.run({"history", "--json", "--csv"}).code, 2);
    // No history yet: nothing to list, and nothing made.
    CliFixture empty;
    QCOMPARE(empty.run({"history", "--json"}).out, QString());
    QCOMPARE(empty.run({"history", "--verify"}).code, 0);
    QVERIFY(!QFile::exists(empty.historyPath()));
}

void tst_CliHistory::siteNamedLaterByTheReport()
{
    // The first entry has a site of its own and the next two have none. The report then brings
    // names, which must reach the unnamed entries and leave North's alone.
    CliFixture f;
    f.startSim();
    QCOMPARE(f.run({"--port", "{port}", "--site", "North", "read-pulses"}).code, 0);
    // The visit's work is done before anyone gives the site: its report names it.
    QCOMPARE(f.run({"--port", "{port}", "read-pulses"}).code, 0);
    QCOMPARE(f.run({"--port", "{port}", "write-counters", "1=1000"}).code, 0);
    QCOMPARE(f.run({"--port", "{port}", "report", "-o", "{dir}/r.pdf", "--site", "Pump 3",
                    "--technician", "Kiss Ádám"})
                 .code,
             0);

    const QList<QJsonObject> all = JsonLines(f.run({"history", "--json"}).out);
    const QList<QJsonObject> pump = JsonLines(f.run({"history", "--json", "--site", "Pump 3"}).out);
    QCOMPARE(all.first()["site"].toString(), QStringLiteral("North"));
    QVERIFY(!all.first().contains("named_later"));
    // Every entry after North's, each as stored, the earlier ones with the report's names.
    QCOMPARE(pump, all.mid(1));
    // The report's own entry is the last one, and its id is what the earlier entries refer to
    // under "by".
    const QString report = pump.last()["id"].toString();
    QCOMPARE(pump.last()["operation"].toString(), QStringLiteral("report"));
    // The stored site and technician stay empty, and the later names stand beside them in
    // named_later. That is why the history still verifies at the end of this test.
    for (const QJsonObject &e : pump.mid(0, 2)) {
        QCOMPARE(e["site"].toString(), QString());
        QCOMPARE(e["technician"].toString(), QString());
        QCOMPARE(e["named_later"].toObject(),
                 (QJsonObject {{"by", report}, {"site", "Pump 3"}, {"technician", "Kiss Ádám"}}));
    }
    QCOMPARE(JsonLines(f.run({"history", "--json", "--site", "North"}).out).size(), 1);

    const QStringList csv
        = f.run({"history", "--csv", "--site", "Pump 3"}).out.split('\n', Qt::SkipEmptyParts);
    // One header line and one line per listed entry. The three columns for later names come last,
    // and csv[1] is the first unnamed entry, filled in from the report.
    QCOMPARE(csv.size(), 1 + pump.size());
    QVERIFY(csv.first().endsWith(",named_by,named_site,named_technician"));
    QVERIFY(csv[1].endsWith("," + report + ",Pump 3,Kiss Ádám"));

    const CliRun table = f.run({"history", "--site", "Pump 3"});
    QCOMPARE(table.code, 0);
    QVERIFY2(table.out.contains("Pump 3 (named later)"), qPrintable(table.out));
    QVERIFY(table.out.contains("Kiss Ádám (named later)"));
    QVERIFY(!table.out.contains("North"));
    QCOMPARE(f.run({"history", "--verify"}).code, 0);
}

// A spreadsheet opening the export runs a cell that begins like a formula; texts from the
// technician, the report dialog or the team reach the CSV as text.
void tst_CliHistory::csvCellsAreNotRunAsFormulas()
{
    CliFixture f;
    f.startSim();
    // These two begin with = and @. They also hold double quotes, and the site a comma, so the
    // export has to quote the cells as well as defuse them.
    const QString link = R"(=HYPERLINK("http://127.0.0.1/x","click"))";
    const QString command = R"(@SUM(1+1)*cmd|" /C calc"!A0)";
    QCOMPARE(
        f.run({"--port", "{port}", "--site", link, "--technician", command, "read-pulses"}).code,
        0);
    QCOMPARE(f.run({"--port", "{port}", "--site", "-2+3\r\nsecond line", "--technician", "-12",
                    "read-pulses"})
                 .code,
             0);
    const CliRun csv = f.run({"history", "--csv"});
    QCOMPARE(csv.code, 0);
    // The technician's cell comes before the site's. An apostrophe goes in front of the text,
    // inner quotes are doubled and the whole is quoted. The raw string needs the delimiter x
    // because the text itself contains a parenthesis followed by a quote, which would end a plain
    // one.
    const QString cells
        = R"x(,"'@SUM(1+1)*cmd|"" /C calc""!A0","'=HYPERLINK(""http://127.0.0.1/x"",""click"")",)x";
    QVERIFY2(csv.out.contains(cells), qPrintable(csv.out));
    // A number stays a number.
    QVERIFY2(csv.out.contains(",-12,\"'-2+3\r\nsecond line\","), qPrintable(csv.out));
    // The history and its JSON keep the texts as typed.
    const QList<QJsonObject> entries = JsonLines(f.run({"history", "--json"}).out);
    // The apostrophe exists only in the CSV: the stored site is still the text as typed, and -12
    // is still text in the JSON.
    QCOMPARE(entries[0]["site"].toString(), link);
    QCOMPARE(entries[1]["technician"].toString(), QStringLiteral("-12"));
}

void tst_CliHistory::sinceTakesTheTimeWhole_data()
{
    // The parts in single quotes are copied as they stand, so 'T25:00' puts an hour into the text
    // that no clock could give.
    QTest::addColumn<QString>("since"); ///< a date-time form, of now plus minutes
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("listed");
    QTest::newRow("today") << "yyyy-MM-dd" << 0 << 0 << 2;
    // A moment two minutes ahead must list nothing. If the time were dropped and only the date
    // used, both entries of today would appear.
    QTest::newRow("two minutes on, local") << "yyyy-MM-ddTHH:mm" << 2 << 0 << 0;
    QTest::newRow("two minutes on, UTC") << "yyyy-MM-ddTHH:mm'Z'" << 2 << 0 << 0;
    QTest::newRow("two minutes before, with seconds and offset")
        << "yyyy-MM-ddTHH:mm:ss'+00:00'" << -2 << 0 << 2;
    QTest::newRow("hour 25") << "yyyy-MM-dd'T25:00'" << 0 << 2 << 0;
    QTest::newRow("offset +99:00") << "yyyy-MM-dd'T05:00:00+99:00'" << 0 << 2 << 0;
    // Date and time must be joined by T. A blank between them is refused with code 2, not read as
    // the date alone.
    QTest::newRow("a time after a blank") << "yyyy-MM-dd' 'HH:mm" << 2 << 2 << 0;
}

void tst_CliHistory::sinceTakesTheTimeWhole()
{
    QFETCH(QString, since);
    QFETCH(int, minutes);
    QFETCH(int, code);
    QFETCH(int, listed);
    CliFixture f;
    f.startSim();
    QCOMPARE(f.run({"--port", "{port}", "read-pulses"}).code, 0);
    QCOMPARE(f.run({"--port", "{port}", "clear-errors"}).code, 0);
    // Taken after both entries are recorded, so two minutes back should precede both and two
    // minutes on should follow both.
    QDateTime moment = QDateTime::currentDateTime().addSecs(60 * minutes);
    // In these forms the Z or +00:00 is fixed text, so the moment itself must be turned into UTC.
    // Otherwise local time would be labelled as UTC and be off by the zone's offset.
    if (since.contains("'Z'") || since.contains("+00:00"))
        moment = moment.toUTC();
    const QString text = moment.toString(since);
    const CliRun r = f.run({"history", "--json", "--since", text});
    QCOMPARE(r.code, code);
    QCOMPARE(JsonLines(r.out).size(), listed);
    if (code == 2)
        QVERIFY2(r.err.contains("--since wants a date"), qPrintable(r.err));
}

// What reaches a terminal is shown as written, in every form: a C1 control or a bidirectional
// override in a site is shown as its escape, never obeyed; JSON stays JSON with the same text.
void tst_CliHistory::terminalShowsOutsideTextsAsWritten()
{
    CliFixture f;
    f.startSim();
    // U+009B is the one-character form of ESC [, so with "31m" it would switch the colour to red.
    // U+0085 is a line break among the C1 controls, and the last three characters affect the
    // direction of text.
    const QString site = "C1" + QString(QChar(0x9B)) + "31mX" + QChar(0x85) + "Y" + QChar(0x202E)
        + "RTL" + QChar(0x2066) + QChar(0x061C);
    QCOMPARE(f.run({"--port", "{port}", "--site", site, "read-pulses"}).code, 0);
    // Tells whether a text still holds a character that a terminal could act on. Line feed and
    // carriage return are allowed, since they end the lines of the output itself.
    const auto steers = [](const QString &text) {
        for (const QChar c : text)
            if ((c.unicode() < 0x20 && c != '\n' && c != '\r')
                || (c.unicode() >= 0x7F && c.unicode() < 0xA0) || c == QChar(0x202E)
                || c == QChar(0x2066) || c == QChar(0x061C))
                return true;
        return false;
    };
    // The empty list stands for the table, the form given without an option. The check for "RTL"
    // shows that the ordinary letters of the site are still there.
    for (const QStringList &form : {QStringList {"--json"}, QStringList {"--csv"}, QStringList()}) {
        const CliRun r = f.runOnTerminal(QStringList {"history"} + form);
        QCOMPARE(r.code, 0);
        QVERIFY2(!steers(r.out), qPrintable(form.join(' ') + ": " + r.out));
        QVERIFY2(r.out.contains("RTL"), qPrintable(r.out));
    }
    const QList<QJsonObject> shown = JsonLines(f.runOnTerminal({"history", "--json"}).out);
    QCOMPARE(shown.size(), 1);
    // The escapes shown on the terminal are valid JSON, so parsing them gives the original site
    // again.
    QCOMPARE(shown[0]["site"].toString(), site);
    // To a program, the bytes as stored.
    QVERIFY(f.run({"history", "--json"}).out.contains(site));
}

// The table is written as the history is read: its widths come from its first rows and are
// bounded, so one site of 130 000 characters makes one long line, not 1 000 padded ones.
void tst_CliHistory::longCellDoesNotWidenTheTable()
{
    CliFixture f;
    // No command has run for this fixture yet, so the folder must be made before the store can
    // open a file in it.
    QVERIFY(QDir().mkpath(QFileInfo(f.historyPath()).path()));
    HistoryStore store(BuildProfile::PcEn);
    QVERIFY(store.open(f.historyPath(), nullptr));
    QList<HistoryEntry> entries;
    // Entry 3 falls among the first rows, from which the widths are taken, and entry 1100 comes
    // long after them. So one long cell tests the bound on the width, and the other a row whose
    // length was not known when the widths were set.
    for (int n = 0; n < 1200; ++n)
        entries << HistoryCases::Entry(n == 3          ? QString(130000, 'S')
                                           : n == 1100 ? QString(70000, 'L')
                                                       : QStringLiteral("Pump %1").arg(n));
    QVERIFY(store.append(entries, nullptr));

    const CliRun r = f.run({"history"});
    QCOMPARE(r.code, 0);
    const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
    // One line for the header and one per entry, so entry n is at lines[1 + n]: entry 3 is
    // lines[4] and entry 1100 is lines[1101].
    QCOMPARE(lines.size(), 1 + 1200);
    const qsizetype header = lines[0].size();
    for (int n = 0; n < 1200; ++n) {
        const QString &line = lines[1 + n];
        if (n == 3 || n == 1100) {
            QVERIFY(line.contains(QString(n == 3 ? 130000 : 70000, n == 3 ? 'S' : 'L')));
            // A long cell is written in full, with less than 200 characters for all the rest of
            // its line.
            QVERIFY(line.size() < (n == 3 ? 130000 : 70000) + 200);
        } else {
            QVERIFY2(line.size() < 200, qPrintable(QString::number(n)));
        }
    }
    // The columns line up: the site column is as wide as its widest cell up to its bound.
    const qsizetype technician = lines[0].indexOf("Technician");
    QVERIFY(technician > 0 && technician < 120);
    // lines[2] is entry 1 and lines[1200] is entry 1199, the last one. The technician starts at
    // the same place in both, so the long cells at 3 and 1100 have not shifted the columns.
    QCOMPARE(lines[2].indexOf("T. Tech"), technician);
    QCOMPARE(lines[1200].indexOf("T. Tech"), technician);
    QVERIFY(header < 200);
}

// Makes a main that runs without a GUI, so no display is needed. It only needs the class
// declaration above, so the two members defined below it are found as usual.
QTEST_GUILESS_MAIN(tst_CliHistory)
void tst_CliHistory::verifiedAgainstAReport_data()
{
    // What whoever can write the file may do to it after the report, and what --verify alone
    // and --against the report say then.
    QTest::addColumn<QString>("tamper");
    // The exit codes of --verify by itself and with --against. The first is 0 in all rows, since
    // the altered chains are consistent in themselves, and only the comparison with the report
    // gives 8.
    QTest::addColumn<int>("alone");
    QTest::addColumn<int>("against");
    QTest::addColumn<QString>("said");
    QTest::newRow("nothing") << "" << 0 << 0 << "The history still holds everything";
    QTest::newRow("newest cut with the chain's end")
        << "cut" << 0 << 8 << "before the report's entry";
    QTest::newRow("an entry changed, chained again")
        << "rewrite" << 0 << 8 << "has another hash than the report's";
    QTest::newRow("an entry removed, chained again")
        << "remove" << 0 << 8 << "has another hash than the report's";
    // With no file left there is nothing to check, so --verify alone succeeds, as it does before
    // the first entry is made.
    QTest::newRow("removed whole") << "delete" << 0 << 8 << "it ends at entry 0";
}

// Makes a report in the middle of a history, reads from the PDF which entry and hash it names,
// alters the history, and then compares the two. The hash printed in the report lies outside the
// database, so chaining the entries again cannot change it.
void tst_CliHistory::verifiedAgainstAReport()
{
    QFETCH(QString, tamper);
    QFETCH(int, alone);
    QFETCH(int, against);
    QFETCH(QString, said);
    CliFixture f;
    f.startSim();
    for (const char *command : {"read-settings", "read-pulses"})
        QCOMPARE(f.run({"--port", "{port}", command}).code, 0);
    const QString pdf = f.path("report.pdf");
    QCOMPARE(f.run({"--port", "{port}", "--site", "Pump 3", "report", "-o", pdf}).code, 0);
    QCOMPARE(f.run({"--port", "{port}", "read-pulses"}).code, 0);
    // The report names the entry before its own.
    const QList<HistoryEntry> kept = HistoryCases::Stored(f.historyPath());
    // Finds the report's own entry. If there is none, the index ends up at kept.size() and the
    // check after the loop fails before anything is read out of range.
    qsizetype report = 0;
    while (report < kept.size() && kept[report].operation != QLatin1String("report"))
        ++report;
    // At least three entries must precede the report, so that the cut after entry 2 removes the
    // one it names. At least one must follow, so that the report's entry is not simply the newest.
    QVERIFY(report > 2 && report + 1 < kept.size());
    const HistoryEntry &before = kept[report - 1];
    QProcess text;
    text.start("pdftotext", {"-layout", pdf, "-"});
    QVERIFY(text.waitForFinished(Patience));
    const QString pages = QString::fromUtf8(text.readAllStandardOutput());
    QVERIFY2(pages.contains("History up to this report"), qPrintable(pages));
    QVERIFY2(pages.contains(QStringLiteral("entry %1, hash").arg(before.sequence)),
             qPrintable(pages));
    // The hash may be broken over lines on the page.
    QVERIFY(QString(pages).remove(QRegularExpression("\\s")).contains(before.hash));
    // The same point in short form, the entry's number, a colon and its hash, which --against
    // accepts in place of the PDF.
    const QString point = QString::number(before.sequence) + QLatin1Char(':') + before.hash;
    {
        // The store lives only in this block, so it is closed before the program opens the same
        // file.
        HistoryStore store(BuildProfile::PcEn);
        QVERIFY(store.open(f.historyPath(), nullptr, false));
        QSqlQuery q(store.database());
        if (tamper == "cut") {
            QVERIFY(q.exec("DELETE FROM history_entry WHERE seq > 2"));
            QVERIFY(HistoryCases::Rechain(store));
        } else if (tamper == "rewrite") {
            // Entry 2 lies before the one the report names. Each hash depends on the entries
            // before it, so the new chain reaches the report's entry with a different hash.
            QVERIFY(q.exec("UPDATE history_entry SET site = 'Pump 4' WHERE seq = 2"));
            QVERIFY(HistoryCases::Rechain(store));
        } else if (tamper == "remove") {
            QVERIFY(q.exec("DELETE FROM history_entry WHERE seq = 1"));
            QVERIFY(HistoryCases::Rechain(store));
        }
    }
    // SQLite can keep recent changes in the -wal file, with its index in -shm, so both go together
    // with the database.
    if (tamper == "delete")
        for (const char *suffix : {"", "-wal", "-shm"})
            QFile::remove(f.historyPath() + suffix);
    const CliRun plain = f.run({"history", "--verify"});
    QCOMPARE(plain.code, alone);
    // In all rows, the untouched history included, the plain check says what it cannot detect.
    QVERIFY2(plain.out.contains("It cannot show the newest entries cut off"),
             qPrintable(plain.out));
    // The PDF and the short form must lead to the same verdict. The outputs are joined because the
    // text is looked for wherever it appears.
    for (const QString &given : {pdf, point}) {
        const CliRun checked = f.run({"history", "--verify", "--against", given});
        QCOMPARE(checked.code, against);
        QVERIFY2((checked.out + checked.err).contains(said), qPrintable(checked.out + checked.err));
    }
    // A report that does not exist is a wrong argument, code 2, and is kept apart from a history
    // that disagrees with its report, code 8.
    QCOMPARE(f.run({"history", "--verify", "--against", f.path("nothing.pdf")}).code, 2);
}

#include "tst_cli_history.moc"
