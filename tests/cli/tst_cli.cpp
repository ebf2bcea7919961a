// travon77-cli against the simulated instrument on a pseudo-terminal: one table of cases per
// command, the exit codes, the settings files shared with the window, refused input.
#include "CliFixture.h"
#include "files/SettingsFile.h"
#include "monitor/ReadoutRecord.h"
#include "tests/support/PortHolderProcess.h"
#include "tests/support/SettingsFileCases.h"
#include "tests/support/ValidSettingsPage.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The date text is fixed, so the files do not depend on the day the tests run. The result is
// SaveSettingsFile's own; callers wrap it in QVERIFY, so that a file that was not written ends the
// test there instead of showing up later as a puzzling answer from the tool.
bool Save(const QString &path, const SettingsPage &page)
{
    return SaveSettingsFile(path, page, std::nullopt, QStringLiteral("2026. 12. 16."));
}

// Text that is no single JSON object gives an empty object rather than an error: its keys then
// read as 0, false or an empty string. Output of several lines has to be split first, since two
// objects in a row do not parse as one document; a line end after the object does no harm.
QJsonObject JsonLine(const QString &line)
{
    return QJsonDocument::fromJson(line.toUtf8()).object();
}

/// Table lines with their runs of blanks made single, so that a check does not depend on
/// column widths.
QStringList Simplified(const QStringList &lines)
{
    QStringList out;
    // Indentation goes too, as simplified() trims both ends: "  Baud rate:                19200
    // bit/sec." becomes "Baud rate: 19200 bit/sec.". The expected line must go through
    // simplified() as well before contains() compares whole lines.
    for (const QString &line : lines)
        out << line.simplified();
    return out;
}

/// A text file's lines; none when it cannot be read.
QStringList FileLines(const QString &path)
{
    QFile file(path);
    // No file is no failure here: a caller can poll for a log that the tool has yet to create and
    // simply sees no lines until then.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Empty parts are dropped, so the line end that closes the last row adds no entry: "a\nb\n"
    // gives two lines, not three.
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

/// A CSV row without its time cell.
QString Cells(const QString &row)
{
    // Fields count from 0, so "time,7,8" gives "7,8". The time is the tool's own and is checked by
    // itself; the rest can then be compared with a row built from the simulator's reply.
    return row.section(QLatin1Char(','), 1);
}

} // namespace

// QtTest runs each private slot as a test; a slot whose name ends in _data fills the table for the
// slot of the same name, which then runs once per row and takes its values with QFETCH under the
// column names. Each test makes a CliFixture of its own, so folder, simulators and history are not
// shared, and neither rows nor tests depend on the order they run in.
class TestCli : public QObject
{
    Q_OBJECT

private slots:
    void usage_data();
    void usage();
    void refusedInput_data();
    void refusedInput();
    void instrumentFaults_data();
    void instrumentFaults();

    void readSettings_data();
    void readSettings();
    void fullMediumKeepsSettingsFile_data();
    void fullMediumKeepsSettingsFile();
    void writeSettingsAndDiff();
    void filesSharedWithTheWindow_data();
    void filesSharedWithTheWindow();
    void numbersOutsideTheControls_data();
    void numbersOutsideTheControls();

    void readPulses_data();
    void readPulses();
    void watchLogsWhatTheInstrumentSent();
    void watchEnds_data();
    void watchEnds();
    void watchEndsAtOnceWhenThePortIsLost();
    void diffShowsControlCharactersEscaped();
    void namesShownAsWritten_data();
    void namesShownAsWritten();
    void watchStopsWhenItsLogGoes_data();
    void watchStopsWhenItsLogGoes();
    void outputThatCannotBeWritten_data();
    void outputThatCannotBeWritten();
    void signalBeforeTheFirstRequest_data();
    void signalBeforeTheFirstRequest();
    void signalAfterAChangeWentOut_data();
    void signalAfterAChangeWentOut();
    void writeCounters_data();
    void writeCounters();
    void clearErrorsAndFirstInit();
    void echoingLine_data();
    void echoingLine();

    void portChoice();
    void findTheInstrument();
    void lockFolderContents_data();
    void lockFolderContents();
};

// The out and err columns are fragments that usage() looks for with contains(). An empty one
// therefore matches whatever was written and does not say that the stream stayed empty.
void TestCli::usage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    QTest::newRow("help") << QStringList {"--help"} << 0 << "Usage: travon77-cli"
                          << "";
    QTest::newRow("help hu") << QStringList {"--lang", "hu", "--help"} << 0
                             << "Kilépési kódok: 0 kész"
                             << "";
    QTest::newRow("help says what find opens and sends")
        << QStringList {"--help"} << 0 << "and sent one readout request; ports other"
        << "";
    QTest::newRow("help hu says what find opens and sends")
        << QStringList {"--lang", "hu", "--help"} << 0 << "és a rendszer konzolját sosem nyitja meg"
        << "";
    QTest::newRow("help after a command")
        << QStringList {"read-pulses", "--help"} << 0 << "write-counters N=VALUE"
        << "";
    QTest::newRow("version") << QStringList {"--version"} << 0 << "travon77-cli 1.0"
                             << "";
    QTest::newRow("no command") << QStringList {} << 2 << ""
                                << "No command given";
    QTest::newRow("no command hu") << QStringList {"--lang=hu"} << 2 << ""
                                   << "Nincs megadva parancs";
    // Exit code 2 stands for a command line that cannot be carried out as given. It is told apart
    // from 3, 4 and the rest, which the later tables use for files, ports and the instrument.
    QTest::newRow("unknown command") << QStringList {"frobnicate"} << 2 << ""
                                     << "Unknown command: frobnicate";
    QTest::newRow("unknown option") << QStringList {"read-settings", "--bogus"} << 2 << ""
                                    << "Unknown option: bogus";
    QTest::newRow("language") << QStringList {"--lang", "de", "ports"} << 2 << ""
                              << "--lang takes en or hu, not de";
    QTest::newRow("count") << QStringList {"read-pulses", "--count", "x"} << 2 << ""
                           << "--count wants a whole number of 1 or more.";
    QTest::newRow("count 0") << QStringList {"read-pulses", "--count", "0"} << 2 << ""
                             << "--count wants a whole number of 1 or more.";
    QTest::newRow("count 0 hu") << QStringList {"--lang", "hu", "read-pulses", "--count", "0"} << 2
                                << ""
                                << "--count: az érték 1 vagy annál nagyobb egész szám lehet.";
    QTest::newRow("interval") << QStringList {"read-pulses", "--watch", "--interval", "-5"} << 2
                              << ""
                              << "--interval wants a whole number from 0 to 86400000.";
    // The limit is one day in milliseconds, 24 x 60 x 60 x 1000 = 86400000, and this row is the
    // first value past it. The limit itself is accepted: watchEndsAtOnceWhenThePortIsLost() runs
    // with it.
    QTest::newRow("interval past its limit")
        << QStringList {"read-pulses", "--watch", "--interval", "86400001"} << 2 << ""
        << "--interval wants a whole number from 0 to 86400000.";
    QTest::newRow("empty log name") << QStringList {"read-pulses", "--csv", ""} << 2 << ""
                                    << "--csv wants the name of a file.";
    QTest::newRow("empty output name") << QStringList {"read-settings", "-o", ""} << 2 << ""
                                       << "-o wants the name of a file.";
    QTest::newRow("empty output name hu")
        << QStringList {"--lang", "hu", "read-settings", "--output="} << 2 << ""
        << "-o: meg kell adni egy fájl nevét.";
    QTest::newRow("no file") << QStringList {"write-settings"} << 2 << ""
                             << "write-settings wants the name of a settings file";
    // Neither a nor b exists, yet the answer is 2 and not the 3 of a missing file: the arguments
    // are counted before a file is looked for.
    QTest::newRow("two files") << QStringList {"diff", "a", "b"} << 2 << ""
                               << "Unexpected argument: b";
    QTest::newRow("no counters") << QStringList {"write-counters"} << 2 << ""
                                 << "at least one N=VALUE";
    // An option's value is the value, whatever it looks like: no help, a report attempted.
    QTest::newRow("help as a note")
        << QStringList {"--port", "/dev/ttyNONE", "report", "-o", "x.pdf", "--note", "--help"} << 4
        << ""
        << "/dev/ttyNONE: the port cannot be opened";
    // Here -h is the site, so no help is shown and report is left without the name of its file.
    QTest::newRow("help as a site") << QStringList {"report", "--site", "-h"} << 2 << ""
                                    << "report wants the name of the PDF file";
    // These commands look at the ports by themselves, so a port given to them is refused rather
    // than ignored. The option is tried before and after the command, as the tool accepts it in
    // both places.
    QTest::newRow("port given to find") << QStringList {"find", "--port", "/dev/ttyS0"} << 2 << ""
                                        << "find does not take --port";
    QTest::newRow("port given before find") << QStringList {"--port", "auto", "find"} << 2 << ""
                                            << "find does not take --port";
    QTest::newRow("port given to ports hu")
        << QStringList {"--lang", "hu", "ports", "--port", "/dev/ttyS0"} << 2 << ""
        << "ports: ez a parancs nem használja a --port kapcsolót";
    QTest::newRow("empty port") << QStringList {"--port", "", "read-pulses"} << 2 << ""
                                << "--port wants the path of a port, or auto.";
    QTest::newRow("empty port after the command")
        << QStringList {"--lang", "hu", "clear-errors", "--port="} << 2 << ""
        << "A --port után egy port elérési útját";
}

void TestCli::usage()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, code);
    QFETCH(QString, out);
    QFETCH(QString, err);
    // No simulator is started: the rows end at the command line or at help and version, or name
    // /dev/ttyNONE, which is not there to be opened.
    CliFixture f;
    const CliRun r = f.run(arguments);
    QCOMPARE(r.code, code);
    QVERIFY2(r.out.contains(out), qPrintable(r.out));
    QVERIFY2(r.err.contains(err), qPrintable(r.err));
    // A failure is told in exactly one line, so that a script's log stays readable. Successful
    // rows are not held to any count.
    if (code != 0)
        QCOMPARE(r.err.count(QLatin1Char('\n')), 1);
}

// The codes follow the kind of refusal: 2 for an argument that makes no sense, 3 for a file or a
// value, 4 for the port. So "9=1" gives 2, as it names no counter, while "1=4000000000" and "1=x"
// name counter 1 properly and fail on the value with 3.
void TestCli::refusedInput_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("err");
    // The table is filled before the row's fixture exists, so its folder is not known yet. The
    // placeholder stays in the argument until CliFixture::run() puts the folder in.
    const auto file = [](const QString &name) {
        return QStringLiteral("{dir}/") + name;
    };
    QTest::newRow("missing file") << QStringList {"write-settings", file("missing.tvf")} << 3
                                  << "missing.tvf: no such file.";
    QTest::newRow("missing file hu") << QStringList {"--lang", "hu", "diff", file("missing.tvf")}
                                     << 3 << "missing.tvf: nincs ilyen fájl.";
    // A folder under a settings file's name: it exists, so the answer must differ from "no such
    // file", but it cannot be read as a file.
    QTest::newRow("unreadable") << QStringList {"write-settings", file("folder.tvf")} << 3
                                << "folder.tvf: the file cannot be read.";
    QTest::newRow("foreign") << QStringList {"write-settings", file("foreign.tvf")} << 3
                             << "foreign.tvf: This file is not a TRAVON77 settings.";
    QTest::newRow("foreign diff") << QStringList {"diff", file("foreign.tvf")} << 3
                                  << "This file is not a TRAVON77 settings.";
    // Opening a FIFO for reading normally blocks until a writer turns up, and none does here. The
    // tool has to recognise it and refuse, or the run would hang until the fixture loses patience.
    QTest::newRow("FIFO") << QStringList {"diff", file("fifo.tvf")} << 3
                          << "fifo.tvf: This file is not a TRAVON77 settings.";
    // Reading /dev/zero never comes to an end, so a reader that first collects the whole file
    // would not return. The refusal has to come after a bounded amount of data.
    QTest::newRow("device without end") << QStringList {"write-settings", "/dev/zero"} << 3
                                        << "/dev/zero: This file is not a TRAVON77 settings.";
    QTest::newRow("truncated") << QStringList {"write-settings", file("truncated.tvf")} << 3
                               << "truncated.tvf: Input 7: Unchecked Counted event";
    QTest::newRow("outside limits")
        << QStringList {"write-settings", file("limits.tvf")} << 3
        << "limits.tvf: MODBUS RS-485: Address [1-247]: The value max. limit is 247";
    QTest::newRow("outside limits hu")
        << QStringList {"--lang", "hu", "write-settings", file("limits.tvf")} << 3
        << "Készülékcím [1-247]: A számérték nem lehet nagyobb, mint 247";
    // One more than the largest value, 3999999999. It would still fit an unsigned 32-bit number,
    // whose largest value is 4294967295, so the refusal has to come from the counter's own limit
    // and not from an overflow. writeCounters() checks that 3999999999 itself is taken.
    QTest::newRow("counter too large") << QStringList {"write-counters", "1=4000000000"} << 3
                                       << "New value for IN1: The value max. limit is 3999999999";
    QTest::newRow("counter negative") << QStringList {"write-counters", "2=-1"} << 3
                                      << "New value for IN2: The value min. limit is 0";
    QTest::newRow("counter no number") << QStringList {"write-counters", "1=x"} << 3
                                       << "Missing or invalid number New value for IN1:";
    QTest::newRow("counter 9") << QStringList {"write-counters", "9=1"} << 2
                               << "Not a counter value: 9=1";
    QTest::newRow("counter x") << QStringList {"write-counters", "x"} << 2
                               << "Not a counter value: x";
    QTest::newRow("counter twice") << QStringList {"write-counters", "3=1", "3=2"} << 2
                                   << "Counter 3 is given more than once.";
    // The folder "missing" is not there, so the log cannot be created. The tool must find that out
    // before it asks the instrument for anything: refusedInput() allows no reply at all.
    QTest::newRow("log unwritable") << QStringList {"read-pulses", "--csv", file("missing/log.csv")}
                                    << 3 << "missing/log.csv: the log cannot be written";
    // /dev/null can be opened as a file, but it is no terminal and takes no line settings, so it
    // must be reported like a port that cannot be opened.
    QTest::newRow("not a serial port") << QStringList {"--port", "/dev/null", "read-settings"} << 4
                                       << "/dev/null: the port cannot be opened";
    QTest::newRow("no such port") << QStringList {"--port", "/dev/ttyNONE", "clear-errors"} << 4
                                  << "/dev/ttyNONE: the port cannot be opened";
}

void TestCli::refusedInput()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, code);
    QFETCH(QString, err);
    CliFixture f;
    // The simulator is there to be left alone: only with an instrument that would answer does its
    // empty list of replies, checked at the end, show that the tool held its request back.
    CliSim &sim = f.startSim();
    QVERIFY(!sim.port().isEmpty());
    // The files are made for each row although a row uses one at most; that keeps the table free
    // of setup. This valid file is also the source of the truncated one below.
    QVERIFY(Save(f.path("valid.tvf"), ConfiguredSettingsPage(1)));
    QVERIFY(QDir().mkdir(f.path("folder.tvf")));
    QCOMPARE(::mkfifo(QFile::encodeName(f.path("fifo.tvf")).constData(), 0600), 0);
    QFile foreign(f.path("foreign.tvf"));
    QVERIFY(foreign.open(QIODevice::WriteOnly));
    foreign.write("[Something]\r\nElse=1\r\n");
    foreign.close();
    QFile valid(f.path("valid.tvf"));
    QVERIFY(valid.open(QIODevice::ReadOnly));
    const QByteArray whole = valid.readAll();
    QFile truncated(f.path("truncated.tvf"));
    QVERIFY(truncated.open(QIODevice::WriteOnly));
    // The text is cut right before this key, so all that comes earlier is intact. The tool is
    // expected to name the first thing that is missing in the words of the form, "Input 7:
    // Unchecked Counted event", and not the key.
    truncated.write(whole.left(whole.indexOf("RadioGroup_7700BemEl7")));
    truncated.close();
    SettingsPage outside = ConfiguredSettingsPage(1);
    // The address is kept as text, so the page can hold and save a value outside 1 to 247. The
    // limit is then met by the tool when it reads the file, which is what the "outside limits"
    // rows need.
    outside.MbKeszulekcim = "300";
    QVERIFY(Save(f.path("limits.tvf"), outside));

    // The simulator's port comes first and the row's arguments after it. The rows with a --port of
    // their own rely on the later one winning: they expect /dev/null or /dev/ttyNONE in the
    // message, not the simulator's port.
    const CliRun r = f.run(QStringList {"--port", "{port}"} + arguments);
    QCOMPARE(r.code, code);
    QVERIFY2(r.err.contains(err), qPrintable(r.err));
    QCOMPARE(r.err.count(QLatin1Char('\n')), 1);
    QVERIFY2(r.out.isEmpty(), qPrintable(r.out));
    // Nothing was sent for refused input, so nothing was answered.
    QCOMPARE(sim.replies().size(), 0);
}

// Each kind of trouble has its own exit code: 5 when no usable answer came, 6 when another device
// answered, 7 when the instrument reports an EEPROM error, and 1 when the settings read back are
// not those written. Scripts can tell them apart without reading the message, which changes with
// the language.
void TestCli::instrumentFaults_data()
{
    QTest::addColumn<QStringList>("simArguments");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("err");
    QTest::newRow("silent") << QStringList {"--silent"} << QStringList {"read-settings"} << 5
                            << "The TRAVON77 have not responded.";
    QTest::newRow("silent hu") << QStringList {"--silent"}
                               << QStringList {"--lang", "hu", "read-pulses"} << 5
                               << "A TRAVON77 nem válaszolt.";
    QTest::newRow("wrong device") << QStringList {"--wrong-device"} << QStringList {"read-pulses"}
                                  << 6 << "A #15 This is not a TRAVON77.";
    QTest::newRow("wrong device hu")
        << QStringList {"--wrong-device"} << QStringList {"--lang", "hu", "diff", "{dir}/a.tvf"}
        << 6 << "A #15 című periféria nem TRAVON77.";
    QTest::newRow("eeprom fails") << QStringList {"--eeprom-fail"}
                                  << QStringList {"write-settings", "{dir}/a.tvf"} << 7
                                  << "EEPROM error.";
    // The write is answered as usual, so only the read-back can show that nothing was kept. The
    // code is 1, the same that diff gives for settings that differ.
    QTest::newRow("write does not take")
        << QStringList {"--forget-writes"} << QStringList {"write-settings", "{dir}/a.tvf"} << 1
        << "The settings read back differ from those written:";
    QTest::newRow("status only") << QStringList {"--status-only"} << QStringList {"clear-errors"}
                                 << 5 << "The instrument answered without data (status 0).";
}

void TestCli::instrumentFaults()
{
    QFETCH(QStringList, simArguments);
    QFETCH(QStringList, arguments);
    QFETCH(int, code);
    QFETCH(QString, err);
    CliFixture f;
    // The file is made for all rows; those that read pulses or clear errors do not touch it.
    QVERIFY(Save(f.path("a.tvf"), ConfiguredSettingsPage(1)));
    QVERIFY(!f.startSim(simArguments).port().isEmpty());
    const CliRun r = f.run(QStringList {"--port", "{port}"} + arguments);
    QCOMPARE(r.code, code);
    QVERIFY2(r.err.contains(err), qPrintable(r.err));
    QCOMPARE(r.err.count(QLatin1Char('\n')), 1);
}

void TestCli::readSettings_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("expected"); ///< lines of standard output that must show
    // Both sides are compared with runs of blanks made single, so the blanks in these lines are
    // for the reader alone. Each entry must still be a whole line of the output, not a part of
    // one.
    QTest::newRow("table") << QStringList {"read-settings"}
                           << QStringList {
                                  "Input  Type     Debounced input  Counted event  Max. time "
                                  "between pulses [ms]",
                                  "1      NAMUR    on               Close          10000",
                                  "  Baud rate:                19200 bit/sec.",
                                  "  Address [1-247]:          1", "Data source at startup: RAM1"};
    QTest::newRow("table hu")
        << QStringList {"--lang", "hu", "read-settings"}
        << QStringList {"8        NAMUR          be                        Zárások      10000",
                        "  Paritás bit:            Nincs (None)", "  RS-485 lezáró R:        ki",
                        "Indításkori adatforrás: RAM1"};
    QTest::newRow("factory") << QStringList {"read-settings", "--factory"}
                             << QStringList {"Factory defaults"};
    // The JSON row is compared as text, so it also fixes the order of the keys, which is
    // alphabetical: "counts" before "debounce", "address" before "baud". A key that is added or
    // renamed changes this line, and with it what scripts get to read.
    QTest::newRow("json")
        << QStringList {"read-settings", "--json"}
        << QStringList {
               R"({"data_source":1,"inputs":[{"counts":"closing","debounce":true,"max_time_ms":10000,"type":"namur"},)"
               R"({"counts":"closing","debounce":true,"max_time_ms":10000,"type":"namur"},)"
               R"({"counts":"closing","debounce":true,"max_time_ms":10000,"type":"namur"},)"
               R"({"counts":"closing","debounce":true,"max_time_ms":10000,"type":"namur"},)"
               R"({"counts":"closing","debounce":true,"max_time_ms":10000,"type":"namur"},)"
               R"({"counts":"closing","debounce":true,"max_time_ms":10000,"type":"namur"},)"
               R"({"counts":"closing","debounce":true,"max_time_ms":10000,"type":"namur"},)"
               R"({"counts":"closing","debounce":true,"max_time_ms":10000,"type":"namur"}],)"
               R"("modbus":{"address":1,"baud":19200,"parity":"none","pull_resistors":false,)"
               R"("reply_delay_ms":0,"termination":false,"timeout_10ms":100}})"};
    // No line is expected by text; the --json branch of readSettings() does the checking, above
    // all that the data source is null here.
    QTest::newRow("json factory") << QStringList {"read-settings", "--factory", "--json"}
                                  << QStringList {};
    // The extension is in capitals on purpose: the name must be used as given, and the file must
    // open again under it.
    QTest::newRow("to a file") << QStringList {"read-settings", "-o", "{dir}/saved.TVB"}
                               << QStringList {"Settings saved to {dir}/saved.TVB."};
}

void TestCli::readSettings()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, expected);
    CliFixture f;
    CliSim &sim = f.startSim();
    const CliRun r = f.run(QStringList {"--port", "{port}"} + arguments);
    QCOMPARE(r.code, 0);
    QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
    const QStringList lines = r.outLines();
    for (QString line : expected) {
        // CliFixture::run() fills the placeholders in the arguments only. The expected lines come
        // straight from the table, so the folder has to be put in here.
        line.replace("{dir}", f.m_dir.path());
        QVERIFY2(Simplified(lines).contains(line.simplified()),
                 qPrintable(line + "\nnot in:\n" + r.out));
    }
    // Whatever the form, what shows is what the simulator sent.
    QCOMPARE(sim.replies().size(), 1);
    // The reply's bytes, decoded by the test's helper, are the reference for what follows: output
    // and saved file are held against what was sent and not against constants that could drift
    // from the simulator.
    const SettingsPage sent = SettingsOf(sim.replies().first());
    if (arguments.contains("--json")) {
        const QJsonObject o = JsonLine(lines.first());
        QCOMPARE(o["modbus"]["address"].toInt(), sent.MbKeszulekcim.toInt());
        // A reply with the factory settings carries no data source, and JSON has to say so with
        // null. A 0 would look like a real source.
        QCOMPARE(o["data_source"].isNull(), arguments.contains("--factory"));
    }
    if (arguments.contains("-o")) {
        SettingsPage saved;
        UnitChoice units;
        // The file is opened with the function that reads settings files, so a file that merely
        // looks right but cannot be loaded fails here.
        QCOMPARE(OpenSettingsFile(f.path("saved.TVB"), saved, units), OpenOutcome::Ok);
        QCOMPARE(saved, sent);
    }
}

void TestCli::fullMediumKeepsSettingsFile_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("err");
    QTest::newRow("en") << "en"
                        << "plant.tvf: The save operation is failed: File too large. Check the "
                           "write-protected mode";
    QTest::newRow("hu") << "hu"
                        << "plant.tvf: A fájlba mentés nem sikerült: túl nagy a fájl (File too "
                           "large). Ellenőrizze";
}

void TestCli::fullMediumKeepsSettingsFile()
{
    QFETCH(QString, language);
    QFETCH(QString, err);
    CliFixture f;
    CliSim &sim = f.startSim();
    QVERIFY(Save(f.path("plant.tvf"), ConfiguredSettingsPage(1)));
    QFile file(f.path("plant.tvf"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The bytes are kept as they are, not as a page, because the check at the end is that the old
    // file was left exactly as it was.
    const QByteArray old = file.readAll();
    file.close();

    // The tool may grow no file past 512 bytes (enough for the port's lock file), as on a
    // medium with that little room left.
    const CliRun r = f.run(
        {"--port", "{port}", "--lang", language, "read-settings", "-o", "{dir}/plant.tvf"}, {}, [] {
            // Growing a file past the limit raises SIGXFSZ, which ends a process by default.
            // Ignored, the write fails with EFBIG instead, the "File too large" of the expected
            // message. Both the ignored signal and the limit survive the exec, so they hold for
            // the tool as well.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit {512, 512};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        });
    QCOMPARE(r.code, 3);
    QVERIFY2(r.err.contains(err), qPrintable(r.err));
    // The file's failure, and once that the history could not be kept either.
    QCOMPARE(r.err.count(QLatin1Char('\n')), 2);
    // The sentence is looked for exactly once. Together with the count of two lines this leaves
    // just one line for the settings file's own failure, so neither of the two is repeated.
    QCOMPARE(r.err.count(language == "en" ? "The history could not be kept"
                                          : "Az előzmények nem menthetők"),
             1);
    QVERIFY2(r.out.isEmpty(), qPrintable(r.out));
    // The settings had been read when the save failed: one request, and no second try because of
    // the file.
    QCOMPARE(sim.replies().size(), 1);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), old);
    // Nothing may be left beside the old file, such as a half-written copy. Hidden files are
    // listed too, since a temporary name may begin with a dot.
    QCOMPARE(QDir(f.m_dir.path()).entryList({"plant*"}, QDir::Files | QDir::Hidden),
             QStringList {"plant.tvf"});
}

void TestCli::writeSettingsAndDiff()
{
    CliFixture f;
    f.startSim();
    // The placeholder is filled in anew at each run, so one list serves all the commands below.
    const QStringList port {"--port", "{port}"};
    // a.tvf holds the settings the simulator starts with, and b.tvf, made below, the configured
    // page. The test goes from the first to the second and back, and diff tells each time which of
    // the two the instrument holds.
    QCOMPARE(f.run(port + QStringList {"read-settings", "-o", "{dir}/a.tvf"}).code, 0);

    // The file against the instrument it came from: identical.
    CliRun r = f.run(port + QStringList {"diff", "{dir}/a.tvf"});
    QCOMPARE(r.code, 0);
    QCOMPARE(r.outLines(), QStringList {"The file and the instrument hold the same settings."});

    QVERIFY(Save(f.path("b.tvf"), ConfiguredSettingsPage(1)));
    r = f.run(port + QStringList {"--json", "diff", "{dir}/b.tvf"});
    QCOMPARE(r.code, 1);
    const QJsonObject diff = JsonLine(r.out);
    QCOMPARE(diff["identical"].toBool(), false);
    const QJsonArray list = diff["differences"].toArray();
    // The differences come in the order of the form, inputs first and MODBUS last, so the first
    // and the last entry are enough to show that the list runs from one end to the other. In each
    // entry "file" is the value in b.tvf and "instrument" the one the simulator holds: 500 against
    // 10000.
    QCOMPARE(list.first()["key"].toString(), QStringLiteral("input1.max_time_ms"));
    QCOMPARE(list.first()["file"].toString(), QStringLiteral("500"));
    QCOMPARE(list.first()["instrument"].toString(), QStringLiteral("10000"));
    QCOMPARE(list.last()["key"].toString(), QStringLiteral("modbus.reply_delay_ms"));

    r = f.run(port + QStringList {"--lang", "hu", "diff", "{dir}/b.tvf"});
    QCOMPARE(r.code, 1);
    // The columns are the setting, the file's value and the instrument's value: 9600 is from
    // b.tvf, 19200 from the simulator.
    QVERIFY2(Simplified(r.outLines())
                 .contains("MODBUS RS-485: Adatátviteli sebesség 9600 bit/sec. 19200 bit/sec."),
             qPrintable(r.out));

    r = f.run(port + QStringList {"write-settings", "{dir}/b.tvf"});
    QCOMPARE(r.code, 0);
    QCOMPARE(r.outLines(), QStringList {"Ready."});
    QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
    // The two codes belong together: 0 for b.tvf shows that the write was stored, 1 for a.tvf that
    // diff does not simply call everything identical.
    QCOMPARE(f.run(port + QStringList {"diff", "{dir}/b.tvf"}).code, 0);
    QCOMPARE(f.run(port + QStringList {"diff", "{dir}/a.tvf"}).code, 1);

    r = f.run(port + QStringList {"--json", "write-settings", "{dir}/a.tvf", "--no-verify"});
    QCOMPARE(r.code, 0);
    // Without the read-back the tool cannot vouch for the result and has to say so, although the
    // write went well. The diff in the next step does the check that was left out.
    QCOMPARE(JsonLine(r.out)["verified"].toBool(), false);
    QCOMPARE(f.run(port + QStringList {"diff", "{dir}/a.tvf"}).code, 0);
}

// The name must not matter: the content decides whether a file is a settings file, so the .ini row
// has to work like the two usual extensions.
void TestCli::filesSharedWithTheWindow_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("pc-en extension") << "window.tvf";
    QTest::newRow("Hungarian extension") << "ablak.tvb";
    QTest::newRow("other name") << "settings.ini";
}

void TestCli::filesSharedWithTheWindow()
{
    QFETCH(QString, name);
    CliFixture f;
    f.startSim();
    const QStringList port {"--port", "{port}"};
    // A file the window saved goes to the instrument through the tool…
    const SettingsPage page = ConfiguredSettingsPage(1);
    QVERIFY(Save(f.path(name), page));
    QCOMPARE(f.run(port + QStringList {"write-settings", "{dir}/" + name}).code, 0);
    // …and the file the tool saves opens in the window as the same page.
    QCOMPARE(f.run(port + QStringList {"read-settings", "-o", "{dir}/back-" + name}).code, 0);
    SettingsPage opened;
    UnitChoice units;
    QCOMPARE(OpenSettingsFile(f.path("back-" + name), opened, units), OpenOutcome::Ok);
    // The page has made the whole round, from file to instrument and back into a file. Equality
    // here means that no field was lost or changed in any of the steps.
    QCOMPARE(opened, page);
    QCOMPARE(units, UnitChoice());
}

void TestCli::numbersOutsideTheControls_data()
{
    QTest::addColumn<int>("index");
    // A row carries only the place of its case. numbersOutsideTheControls() calls
    // SettingsFileCases() again and picks the entry by that number, so the function has to give
    // the same cases in the same order each time.
    const QList<SettingsFileCase> cases = SettingsFileCases();
    for (int i = 0; i < cases.size(); ++i)
        QTest::newRow(qPrintable(cases[i].name)) << i;
}

void TestCli::numbersOutsideTheControls()
{
    QFETCH(int, index);
    const SettingsFileCase c = SettingsFileCases().at(index);
    CliFixture f;
    CliSim &sim = f.startSim();
    QVERIFY(WriteSettingsFileCase(c, f.path("hand-edited.tvf")));

    // What the window would show and store, or refuse with nothing sent.
    const CliRun r = f.run({"--port", "{port}", "write-settings", "{dir}/hand-edited.tvf"});
    // An empty refusedControl marks a case that must be accepted. Otherwise the tool has to stop
    // before the first request, with the file named at the start of its one line.
    if (!c.refusedControl.isEmpty()) {
        QCOMPARE(r.code, 3);
        QVERIFY2(r.err.startsWith("travon77-cli: " + f.path("hand-edited.tvf") + ": "),
                 qPrintable(r.err));
        QCOMPARE(r.err.count(QLatin1Char('\n')), 1);
        QCOMPARE(sim.replies().size(), 0);
        return;
    }
    QCOMPARE(r.code, 0);
    QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
    // The write and its read-back; the read-back is what the instrument stored.
    QCOMPARE(sim.replies().size(), 2);
    // The page of the case is what the file's numbers are to become, which need not be what the
    // file literally says. That is why the stored settings are compared with c.page and not with
    // the file's text.
    QCOMPARE(SettingsOf(sim.replies().last()), c.page);
    // diff has to read the file by the same rules as write-settings. If it took the numbers as
    // they stand, it would report differences right after a write that went well.
    QCOMPARE(f.run({"--port", "{port}", "diff", "{dir}/hand-edited.tvf"}).code, 0);
}

void TestCli::readPulses_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("table")
        << QStringList {"read-pulses"}
        << QStringList {"Input  Counter  Interval [ms]  Pulse  Open  Shorted  > max. time  + 4 "
                        "billions",
                        "3      0        -              no     yes   no       no           no",
                        "Current error states: Invalid counted values, 8.2 V NAMUR power error, "
                        "NAMUR input error",
                        "Data source at startup: RAM1"};
    QTest::newRow("table hu")
        << QStringList {"--lang", "hu", "read-pulses"}
        << QStringList {
               "Bemenet  Számláló  Impulzusköz [ms]  Impulzus  Szakadás  Zárlat  > max. idő  + 4 "
               "milliárd",
               "Törlésig megőrződő hiba jelzések: A mért adatok elvesztek, 8,2 V "
               "tápfeszültség hiba, NAMUR bemeneti hiba"};
    // The JSON rows expect no fixed text; readPulses() builds the expected object from the
    // simulator's replies.
    QTest::newRow("json") << QStringList {"--json", "read-pulses"} << QStringList {};
    // An interval of 0 puts no pause between the three readouts, which keeps the row quick.
    QTest::newRow("count") << QStringList {"read-pulses", "--json",     "--count",
                                           "3",           "--interval", "0"}
                           << QStringList {};
}

void TestCli::readPulses()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, expected);
    CliFixture f;
    // With all rates at 0 the counters stand still, so the table can state input 3's row exactly:
    // counter 0 and "-" for an interval that was never measured. The open line is set on input 3,
    // which is index 2 in the JSON arrays.
    CliSim &sim = f.startSim({"--rates", "0,0,0,0,0,0,0,0", "--open", "3", "--error-bits", "6"});
    // The printed times are whole milliseconds, so the window starts a millisecond early to keep
    // rounding from failing the check.
    const QDateTime before = QDateTime::currentDateTime().addMSecs(-1);
    const CliRun r = f.run(QStringList {"--port", "{port}"} + arguments);
    QCOMPARE(r.code, 0);
    QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
    const QStringList lines = r.outLines();
    for (const QString &line : expected)
        QVERIFY2(Simplified(lines).contains(line.simplified()),
                 qPrintable(line + "\nnot in:\n" + r.out));
    if (!arguments.contains("--json"))
        return;
    const QList<QByteArray> replies = sim.replies();
    // One line per reply ties line i to reply i in the loop below. The "count" row has three of
    // each, the "json" row one.
    QCOMPARE(lines.size(), replies.size());
    for (int i = 0; i < lines.size(); ++i) {
        const QJsonObject o = JsonLine(lines[i]);
        const QDateTime time = QDateTime::fromString(o["time"].toString(), Qt::ISODateWithMs);
        QVERIFY(time >= before && time <= QDateTime::currentDateTime());
        // The line's own time goes into the expected object, so the comparison covers every other
        // field; the time itself was checked against the window just above.
        QCOMPARE(o, ReadoutRecord::Json(ReadoutOf(replies[i]), time));
        QCOMPARE(o["open"][2].toBool(), true);
        // No pulse has come, so there is no interval: null, where a 0 would read as a measured
        // value.
        QVERIFY(o["intervals_ms"][0].isNull());
    }
}

void TestCli::watchLogsWhatTheInstrumentSent()
{
    CliFixture f;
    CliSim &sim = f.startSim({"--rates", "50,20,10,5,2,1,0.5,0"});
    // Both --watch and --count are given: the run ends by itself after 25 readouts, so it can be
    // called twice without anyone stopping it.
    const QStringList watch {"--port", "{port}",     "read-pulses", "--watch", "--count",
                             "25",     "--interval", "0",           "--csv",   "{dir}/log.csv"};
    QCOMPARE(f.run(watch).code, 0);
    // The second run meets the log of the first and has to add to it: the rows are kept and the
    // header is not written again.
    QCOMPARE(f.run(watch).code, 0);
    QFile log(f.path("log.csv"));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QStringList rows = QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
    const QList<QByteArray> replies = sim.replies();
    // One header for both runs, then one row per reply, in order and exact.
    QCOMPARE(rows.size(), 51);
    QCOMPARE(rows.first(), ReadoutRecord::CsvHeader());
    QCOMPARE(replies.size(), 50);
    QDateTime previous;
    for (int i = 0; i < 50; ++i) {
        // The header takes index 0, so reply i belongs to row i + 1.
        const QString row = rows[i + 1];
        const QDateTime time = QDateTime::fromString(row.section(',', 0, 0), Qt::ISODateWithMs);
        // Times may repeat, as two readouts can fall within the same millisecond, but they must
        // not go back, not even from the first run to the second.
        QVERIFY2(time.isValid() && time >= previous, qPrintable(row));
        previous = time;
        QCOMPARE(Cells(row), Cells(ReadoutRecord::CsvRow(ReadoutOf(replies[i]), time)));
    }
    // Input 1 counts 50 pulses a second: the rows follow it.
    QVERIFY(ReadoutOf(replies.last()).Counters[0] > ReadoutOf(replies.first()).Counters[0]);
}

// The codes for signals follow the shell's custom of 128 plus the signal's number: Ctrl+C is
// SIGINT, 128 + 2 = 130, and a reader that is gone is SIGPIPE, 128 + 13 = 141. A closed pipe is
// how head ends any program, so that row expects no message.
void TestCli::watchEnds_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("err");
    QTest::newRow("Ctrl+C") << "interrupt" << 130 << "Interrupted after";
    QTest::newRow("instrument falls silent")
        << "silence" << 5 << "The TRAVON77 have not responded.";
    QTest::newRow("instrument unplugged") << "unplug" << 4 << "the port was lost";
    QTest::newRow("reader goes away") << "reader" << 141 << "";
}

void TestCli::watchEnds()
{
    QFETCH(QString, how);
    QFETCH(int, code);
    QFETCH(QString, err);
    CliFixture f;
    // The simulator answers at its own pace instead of at once, so that what the test does next
    // can fall into the middle of a readout.
    CliSim &sim = f.startSim({}, true);
    // A reader that takes the first six readouts and quits, as head does.
    auto cli = f.start(
        {"--port", "{port}", "read-pulses", "--watch", "--interval", "0", "--csv", "{dir}/log.csv"},
        how == "reader" ? QStringLiteral("head -n 80 >/dev/null") : QString());
    // Wait for a few rows, then end the watch in the middle of a readout (the reader has gone
    // by then).
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(f.path("log.csv")).size() > 600, Patience);
    // The "reader" row has no branch: head quits by itself after its lines, and the tool learns of
    // it when it next writes to the pipe.
    if (how == "interrupt")
        ::kill(pid_t(cli->processId()), SIGINT);
    else if (how == "silence")
        sim.freeze();
    else if (how == "unplug")
        sim.kill();
    QVERIFY(cli->waitForFinished(Patience));
    // A process ended by the signal itself would count as crashed for QProcess. NormalExit shows
    // that the tool caught the signal, finished its work and returned the code on its own.
    QCOMPARE(cli->exitStatus(), QProcess::NormalExit);
    QCOMPARE(cli->exitCode(), code);
    const QString stderrText = QString::fromUtf8(cli->readAllStandardError());
    QVERIFY2(stderrText.contains(err), qPrintable(stderrText));
    QCOMPARE(stderrText.count('\n'), err.isEmpty() ? 0 : 1);
    // Whole rows only.
    QFile log(f.path("log.csv"));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QByteArray bytes = log.readAll();
    // A row cut off in the middle would leave the file without a line end. The trim below then
    // takes that last line end away, so that split() gives no empty row.
    QVERIFY(bytes.endsWith('\n'));
    const QList<QByteArray> rows = bytes.trimmed().split('\n');
    QVERIFY(rows.size() >= 3);
    for (const QByteArray &row : rows)
        QCOMPARE(row.count(','), 23);
    if (how == "interrupt")
        QVERIFY(stderrText.contains(QStringLiteral("after %1 readout").arg(rows.size() - 1)));
}

// The port goes away during a day-long pause between readouts: the watch ends then, not at the
// next readout, and says why.
void TestCli::watchEndsAtOnceWhenThePortIsLost()
{
    CliFixture f;
    // Only one readout is made, so the pace matters little; what counts is the pause of a day that
    // follows it.
    CliSim &sim = f.startSim({}, true);
    auto cli = f.start({"--port", "{port}", "read-pulses", "--watch", "--interval", "86400000",
                        "--csv", "{dir}/log.csv"});
    // Header and first row are both there, so the first readout is done and the tool is about to
    // wait, or waiting, for the next one. Pulling the port before that would test a failed readout
    // instead.
    QTRY_VERIFY_WITH_TIMEOUT(FileLines(f.path("log.csv")).size() == 2, Patience);
    sim.kill();
    QVERIFY(cli->waitForFinished(Patience));
    QCOMPARE(cli->exitStatus(), QProcess::NormalExit);
    QCOMPARE(cli->exitCode(), 4);
    const QString stderrText = QString::fromUtf8(cli->readAllStandardError());
    // The port's path is escaped because it may hold characters that mean something in a pattern.
    // The "\S" asks for a reason after the last colon, and as the dot does not match a line end,
    // the message must fit on a single line.
    const QRegularExpression message(
        QStringLiteral("^travon77-cli: %1: the port was lost: \\S.*\\n$")
            .arg(QRegularExpression::escape(sim.port())));
    QVERIFY2(message.match(stderrText).hasMatch(), qPrintable(stderrText));
}

// A file's texts reach the terminal as text: the escape sequence of a hostile file is shown,
// not obeyed.
void TestCli::diffShowsControlCharactersEscaped()
{
    CliFixture f;
    f.startSim();
    SettingsPage page = ConfiguredSettingsPage(1);
    // An address that is no number is still shown: diff sets the two texts side by side and ends
    // with 1 for a difference, where write-settings refuses the file.
    page.MbKeszulekcim = QStringLiteral("\x1b[2J\x07\\17");
    QVERIFY(Save(f.path("hostile.tvf"), page));
    const CliRun r = f.run({"--port", "{port}", "diff", "{dir}/hostile.tvf"});
    QCOMPARE(r.code, 1);
    // Control characters become \x and two digits, and a backslash that was in the text is
    // doubled. Without the doubling, a file that holds the four plain characters \x07 would look
    // the same as one that holds the control character.
    QVERIFY2(r.out.contains(QStringLiteral("\\x1B[2J\\x07\\\\17")), qPrintable(r.out));
    for (const QChar c : r.out)
        QVERIFY2(c == QLatin1Char('\n') || c.unicode() >= 0x20, qPrintable(r.out));
}

// A port's or a file's name is shown as written in what a command says it did: a name that
// holds an escape sequence does not steer the terminal.
void TestCli::namesShownAsWritten_data()
{
    // {name} is filled in by namesShownAsWritten() itself, while {dir} and {port} are left to
    // CliFixture::run().
    QTest::addColumn<QStringList>("arguments"); ///< {name}: a name holding escapes
    QTest::newRow("the link check's port")
        << QStringList {"--port", "{dir}/{name}", "linkcheck", "--count", "2"};
    QTest::newRow("a saved settings file")
        << QStringList {"--port", "{port}", "read-settings", "-o", "{dir}/{name}.tvf"};
    QTest::newRow("a saved report")
        << QStringList {"--port", "{port}", "report", "-o", "{dir}/{name}.pdf"};
}

void TestCli::namesShownAsWritten()
{
    QFETCH(QStringList, arguments);
    CliFixture f;
    const CliSim &sim = f.startSim();
    // Besides the escape sequences the name holds U+202E, which turns the direction of the text
    // after it. It is no control character below 0x20, so a check for those alone would let it
    // through.
    const QString name = QStringLiteral("x\x1b]0;owned\x07\x1b[2J") + QChar(0x202E) + "y";
    // A symbolic link gives the simulator's terminal the odd name, so the link check can open it
    // by that name. The rows that save a file add an extension to the name and so do not run into
    // the link.
    QVERIFY(QFile::link(sim.port(), f.path(name)));
    for (QString &a : arguments)
        a.replace("{name}", name);
    const CliRun r = f.run(arguments);
    QVERIFY2(r.code == 0 || r.code == 1, qPrintable(r.err));
    QVERIFY2(r.out.contains("x\\x1B]0;owned\\x07\\x1B[2J\\u202Ey"), qPrintable(r.out));
    QVERIFY(!r.out.contains(QChar(0x1b)));
    QVERIFY(!r.out.contains(QChar(0x202E)));
}

void TestCli::watchStopsWhenItsLogGoes_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("err"); ///< %1: rows the log holds
    QTest::newRow("removed") << "remove"
                             << "en"
                             << "log.csv: the log file was removed or replaced; stopped after %1 "
                                "row(s) were logged.";
    QTest::newRow("replaced") << "replace"
                              << "hu"
                              << "log.csv: a naplófájlt törölték vagy lecserélték; a naplózás %1 "
                                 "sor után leállt.";
}

void TestCli::watchStopsWhenItsLogGoes()
{
    QFETCH(QString, how);
    QFETCH(QString, language);
    QFETCH(QString, err);
    CliFixture f;
    f.startSim({}, true);
    auto cli = f.start({"--port", "{port}", "--lang", language, "read-pulses", "--watch",
                        "--interval", "0", "--csv", "{dir}/log.csv"});
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(f.path("log.csv")).size() > 600, Patience);
    // The rows written go on in the file under another name, where the test can count them.
    if (how == "remove") {
        // The hard link is a second name for the same file. After the removal below, the content
        // can still be read through kept.csv, including what the tool wrote between the two steps.
        QCOMPARE(::link(QFile::encodeName(f.path("log.csv")).constData(),
                        QFile::encodeName(f.path("kept.csv")).constData()),
                 0);
        QVERIFY(QFile::remove(f.path("log.csv")));
    } else {
        // The tool's open file goes along with the rename, so its rows go on in kept.csv. A new
        // file then takes the old name, and the tool has to notice that log.csv exists but is no
        // longer the file it writes to.
        QVERIFY(QFile::rename(f.path("log.csv"), f.path("kept.csv")));
        QFile other(f.path("log.csv"));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write("another program's file\n");
    }
    QVERIFY(cli->waitForFinished(Patience));
    QCOMPARE(cli->exitStatus(), QProcess::NormalExit);
    // The code of a file that fails, as for a log that cannot be written at the start.
    QCOMPARE(cli->exitCode(), 3);
    QFile kept(f.path("kept.csv"));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = kept.readAll().trimmed().split('\n');
    const QString stderrText = QString::fromUtf8(cli->readAllStandardError());
    // The log's first line is the header and does not count: 8 lines give "7 row(s)". The rows are
    // counted after the tool has ended, so the number is final.
    QVERIFY2(stderrText.contains(err.arg(lines.size() - 1)), qPrintable(stderrText));
    QCOMPARE(stderrText.count('\n'), 1);
    if (how == "replace") {
        QFile other(f.path("log.csv"));
        QVERIFY(other.open(QIODevice::ReadOnly));
        // The file that took the name belongs to someone else, and not a byte of the tool's may
        // have got into it.
        QCOMPARE(other.readAll(), QByteArray("another program's file\n"));
    }
}

void TestCli::outputThatCannotBeWritten_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("closed"); ///< its reader went away, else the output is full
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("err");
    const QString full = "Standard output cannot be written: No space left on device";
    QTest::newRow("read-settings, full") << QStringList {"read-settings"} << false << 3 << full;
    QTest::newRow("read-pulses, full")
        << QStringList {"--json", "read-pulses"} << false << 3 << full;
    // diff finds differences here and would end with 1. The failed output comes first, since a
    // script that saw 1 would take a report it never got as delivered.
    QTest::newRow("diff with differences, full")
        << QStringList {"diff", "{dir}/a.tvf"} << false << 3 << full;
    QTest::newRow("write-settings, full")
        << QStringList {"write-settings", "{dir}/a.tvf", "--no-verify"} << false << 3 << full;
    // ports, like help below, sends nothing to an instrument; the check on the output must not
    // depend on a conversation having taken place.
    QTest::newRow("ports, full") << QStringList {"ports"} << false << 3 << full;
    QTest::newRow("help, full") << QStringList {"--help"} << false << 3 << full;
    QTest::newRow("full, hu") << QStringList {"--lang", "hu", "clear-errors"} << false << 3
                              << "A szabványos kimenet nem írható: nincs elég szabad hely (No "
                                 "space left on device)";
    // A reader that went away is treated as in watchEnds(): code 141 and not a word on standard
    // error. The full device is a fault that the user has to hear of, hence the message and code 3
    // above.
    QTest::newRow("read-settings, closed")
        << QStringList {"read-settings"} << true << 141 << QString();
    QTest::newRow("first-init, closed") << QStringList {"first-init"} << true << 141 << QString();
    QTest::newRow("write-counters, closed")
        << QStringList {"write-counters", "1=5"} << true << 141 << QString();
    QTest::newRow("version, closed") << QStringList {"--version"} << true << 141 << QString();
}

// Output that went nowhere is no success, whatever the command.
void TestCli::outputThatCannotBeWritten()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, closed);
    QFETCH(int, code);
    QFETCH(QString, err);
    CliFixture f;
    QVERIFY(Save(f.path("a.tvf"), ConfiguredSettingsPage(1)));
    f.startSim();
    // Every command that talks to the instrument is given its port; ports takes none.
    const QStringList port
        = arguments.contains("ports") ? QStringList {} : QStringList {"--port", "{port}"};
    // This runs in the new process, where a test macro could not report anything; hence the plain
    // system calls and the silent return. If the setup failed, the tool would write to its usual
    // output and the exit code would give it away below.
    const CliRun r = f.run(port + arguments, {}, [closed] {
        // Standard output becomes a pipe nobody reads, or the device that is always
        // full.
        int fd = -1;
        if (closed) {
            int ends[2];
            // The reading end is closed before the tool starts. The first write is thus certain to
            // fail, whereas a real reader that quits would leave it to chance how much still gets
            // through.
            if (::pipe(ends) != 0)
                return;
            ::close(ends[0]);
            fd = ends[1];
        } else {
            // Writing to /dev/full fails with ENOSPC, whose text is the "No space left on device"
            // of the table. Opening it works, so the failure shows only when the output is really
            // written out.
            fd = ::open("/dev/full", O_WRONLY);
        }
        ::dup2(fd, STDOUT_FILENO);
        ::close(fd);
    });
    QCOMPARE(r.code, code);
    if (err.isEmpty()) {
        // Here an empty err does mean silence, unlike in usage_data().
        QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
    } else {
        QVERIFY2(r.err.contains(err), qPrintable(r.err));
        QCOMPARE(r.err.count(QLatin1Char('\n')), 1);
    }
}

// SIGINT and SIGTERM share the code 130: signalBeforeTheFirstRequest() compares all the rows with
// it, so a stop by SIGTERM does not give 143.
void TestCli::signalBeforeTheFirstRequest_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("signal");
    QTest::addColumn<QString>("err");
    const QString en = "Interrupted; nothing was sent to the instrument.";
    QTest::newRow("write-settings, Ctrl+C")
        << QStringList {"write-settings", "{dir}/a.tvf"} << SIGINT << en;
    QTest::newRow("write-counters, SIGTERM")
        << QStringList {"write-counters", "1=5"} << SIGTERM << en;
    QTest::newRow("first-init, Ctrl+C") << QStringList {"first-init"} << SIGINT << en;
    QTest::newRow("read-settings, hu") << QStringList {"--lang", "hu", "read-settings"} << SIGINT
                                       << "Megszakítva; a készüléknek nem ment ki kérés.";
}

// The signal is there before the tool has started, blocked until the tool watches it: it
// arrives before the first request, the event loop has not run yet.
void TestCli::signalBeforeTheFirstRequest()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, signal);
    QFETCH(QString, err);
    CliFixture f;
    QVERIFY(Save(f.path("a.tvf"), ConfiguredSettingsPage(1)));
    CliSim &sim = f.startSim();
    const CliRun r = f.run(QStringList {"--port", "{port}"} + arguments, {}, [signal] {
        // The order matters: raised before it is blocked, the signal would end the new process at
        // once. Blocked, it stays pending, and both the mask and the pending signal survive the
        // exec, so the tool starts with the signal already waiting.
        sigset_t set;
        sigemptyset(&set);
        sigaddset(&set, signal);
        ::sigprocmask(SIG_BLOCK, &set, nullptr);
        ::raise(signal);
    });
    QCOMPARE(r.code, 130);
    QVERIFY2(r.err.contains(err), qPrintable(r.err));
    QCOMPARE(r.err.count(QLatin1Char('\n')), 1);
    QVERIFY2(r.out.isEmpty(), qPrintable(r.out));
    // The message promises that nothing was sent, and this holds the tool to it.
    QCOMPARE(sim.replies().size(), 0);
}

void TestCli::signalAfterAChangeWentOut_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("err"); ///< %1: the port
    // The advice is a command to be copied, so it must carry the port and the file of this very
    // run. After write-settings that is a diff with the same file; counters are in no file, so
    // there it is a plain readout.
    QTest::newRow("write-settings")
        << QStringList {"write-settings", "{dir}/a.tvf"}
        << "Interrupted after the request went out: the instrument may have stored it. Check "
           "with: travon77-cli --port %1 diff {dir}/a.tvf";
    QTest::newRow("write-counters, hu")
        << QStringList {"--lang", "hu", "write-counters", "1=5"}
        << "Megszakítva a kérés elküldése után: lehet, hogy a készülék már eltárolta. "
           "Ellenőrizze így: travon77-cli --port %1 read-pulses";
}

void TestCli::signalAfterAChangeWentOut()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, err);
    CliFixture f;
    QVERIFY(Save(f.path("a.tvf"), ConfiguredSettingsPage(1)));
    // The instrument takes the request at once and answers a minute later.
    CliSim &sim = f.startSim({"--delay", "60000"});
    auto cli = f.start(QStringList {"--port", "{port}"} + arguments);
    // The simulator notes its reply as soon as it takes the request, long before the answer goes
    // out: the answer takes 60 seconds and this wait gives up after 30. An entry therefore means
    // that the change has reached the instrument while the tool is still waiting.
    QTRY_VERIFY_WITH_TIMEOUT(!sim.replies().isEmpty(), Patience);
    ::kill(pid_t(cli->processId()), SIGINT);
    // This wait, 30 seconds, is shorter than the delay of the answer, so the tool has to stop on
    // the signal; a tool that held out for the reply would fail here.
    QVERIFY(cli->waitForFinished(Patience));
    QCOMPARE(cli->exitStatus(), QProcess::NormalExit);
    QCOMPARE(cli->exitCode(), 130);
    const QString stderrText = QString::fromUtf8(cli->readAllStandardError());
    // The port goes in for %1 first, then the folder for {dir} in the finished text. The Hungarian
    // row holds no {dir}, and the replacement changes nothing there.
    QVERIFY2(stderrText.contains(err.arg(sim.port()).replace("{dir}", f.m_dir.path())),
             qPrintable(stderrText));
    QCOMPARE(stderrText.count('\n'), 1);
}

void TestCli::writeCounters_data()
{
    QTest::addColumn<QStringList>("pairs");
    // All eight counters as they must stand after the write, also those the row does not name:
    // these are 0 from the step that sets them all beforehand.
    QTest::addColumn<QList<quint32>>("counters");
    QTest::newRow("two") << QStringList {"1=1000", "8=3999999999"}
                         << QList<quint32> {1000, 0, 0, 0, 0, 0, 0, 3999999999u};
    // Blanks around the number are accepted, and the order of the pairs is free. The 0 is an
    // explicit value here and must be taken as one, not as "not given".
    QTest::newRow("blanks and zero")
        << QStringList {"3= 42 ", "2=0"} << QList<quint32> {0, 0, 42, 0, 0, 0, 0, 0};
    QTest::newRow("all eight") << QStringList {"1=1", "2=2", "3=3", "4=4",
                                               "5=5", "6=6", "7=7", "8=8"}
                               << QList<quint32> {1, 2, 3, 4, 5, 6, 7, 8};
}

void TestCli::writeCounters()
{
    QFETCH(QStringList, pairs);
    QFETCH(QList<quint32>, counters);
    CliFixture f;
    // The inputs count nothing, so what is read after the write is what was written and not a few
    // pulses more.
    CliSim &sim = f.startSim({"--rates", "0,0,0,0,0,0,0,0"});
    const QStringList port {"--port", "{port}"};
    // Counters that the write leaves alone keep their value: set them all first.
    QCOMPARE(f.run(port
                   + QStringList {"write-counters", "1=0", "2=0", "3=0", "4=0", "5=0", "6=0", "7=0",
                                  "8=0"})
                 .code,
             0);
    const CliRun r = f.run(port + QStringList {"--json", "write-counters"} + pairs);
    QCOMPARE(r.code, 0);
    const QJsonArray shown = JsonLine(r.out)["counters"].toArray();
    // The last reply holds the counters as the instrument has them after the write. Comparing both
    // it and the JSON with the table shows that the tool wrote the right values and also showed
    // the right ones.
    const PulseReadout after = ReadoutOf(sim.replies().last());
    for (int n = 0; n < 8; ++n) {
        QCOMPARE(after.Counters[n], counters[n]);
        // toInteger() reads 64 bits. The largest counter, 3999999999, does not fit the signed 32
        // bits of toInt(), whose limit is 2147483647.
        QCOMPARE(quint32(shown[n].toInteger()), counters[n]);
    }
}

void TestCli::clearErrorsAndFirstInit()
{
    CliFixture f;
    // The simulator starts as an instrument that has lost its settings, which gives first-init
    // something to put right and clear-errors something to clear.
    CliSim &sim = f.startSim({"--lost-settings", "--rates", "0,0,0,0,0,0,0,0"});
    const QStringList port {"--port", "{port}", "--json"};
    CliRun r = f.run(port + QStringList {"read-pulses"});
    QCOMPARE(r.code, 0);
    QCOMPARE(JsonLine(r.out)["data_source"].toInt(), 21);
    QCOMPARE(JsonLine(r.out)["errors"][0].toBool(), true);

    r = f.run(port + QStringList {"first-init"});
    QCOMPARE(r.code, 0);
    const QStringList lines = r.outLines();
    // first-init prints two objects, first the settings and then a readout, so they have to be
    // parsed one line at a time.
    QCOMPARE(lines.size(), 2);
    QCOMPARE(JsonLine(lines[0])["data_source"].toInt(), 1);
    // The error is over, but its latched mark stays until clear-errors is run. The two lists must
    // not be mixed up: the user is still to see that data was lost at some point.
    QCOMPARE(JsonLine(lines[1])["errors"][0].toBool(), false);
    QCOMPARE(JsonLine(lines[1])["latched_errors"][0].toBool(), true);
    // One reply is from read-pulses above, so first-init accounts for three.
    QCOMPARE(sim.replies().size(), 4);

    r = f.run(port + QStringList {"clear-errors"});
    QCOMPARE(r.code, 0);
    QCOMPARE(JsonLine(r.out)["latched_errors"][0].toBool(), false);
    // As in readPulses(), the time is taken from the line itself, so all the other fields are
    // compared with the simulator's reply.
    QCOMPARE(JsonLine(r.out),
             ReadoutRecord::Json(
                 ReadoutOf(sim.replies().last()),
                 QDateTime::fromString(JsonLine(r.out)["time"].toString(), Qt::ISODateWithMs)));
}

void TestCli::echoingLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("read-settings") << QStringList {"read-settings"};
    QTest::newRow("read-pulses") << QStringList {"read-pulses"};
    QTest::newRow("write-counters") << QStringList {"write-counters", "1=1000", "8=7"};
    QTest::newRow("write-settings") << QStringList {"write-settings", "{dir}/a.tvf"};
    QTest::newRow("first-init") << QStringList {"first-init"};
}

// A half-duplex RS-485 adapter echoes every request in front of the reply, which comes at the
// line's speed: each command ends as on a quiet line.
void TestCli::echoingLine()
{
    QFETCH(QStringList, arguments);
    CliFixture f;
    QVERIFY(Save(f.path("a.tvf"), ConfiguredSettingsPage(1)));
    CliSim &sim = f.startSim({"--echo", "--rates", "0,0,0,0,0,0,0,0"}, true);
    const CliRun r = f.run(QStringList {"--port", "{port}", "--json"} + arguments);
    QCOMPARE(r.code, 0);
    QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
    QVERIFY(!sim.replies().isEmpty());
    // What shows is what the instrument sent last.
    const QJsonObject last = JsonLine(r.outLines().last());
    // The last line differs by command: write-settings ends with the result of its read-back,
    // read-settings with the page, and the other three with a readout that holds the counters.
    if (arguments.first() == "write-settings") {
        QCOMPARE(last["identical"].toBool(), true);
        // Written once and read back once: the echo made no try fail and go out again.
        QCOMPARE(sim.replies().size(), 2);
        QCOMPARE(SettingsOf(sim.replies().last()), ConfiguredSettingsPage(1));
    } else if (arguments.first() == "read-settings") {
        QCOMPARE(last["modbus"]["address"].toInt(),
                 SettingsOf(sim.replies().last()).MbKeszulekcim.toInt());
    } else {
        QCOMPARE(last["counters"][0].toInteger(),
                 qint64(ReadoutOf(sim.replies().last()).Counters[0]));
    }
    // The branch above only shows that output and reply agree; with both at 0 it would pass for a
    // write that never happened. This pins the value that was asked for.
    if (arguments.first() == "write-counters")
        QCOMPARE(last["counters"][0].toInteger(), 1000);
}

void TestCli::portChoice()
{
    CliFixture f;
    CliSim &first = f.startSim();
    // From the environment when --port is not given.
    CliRun r = f.run({"read-settings"}, {"TRAVON77_PORT={port}"});
    QCOMPARE(r.code, 0);
    // One reply shows that the tool reached this simulator through the variable, and also that the
    // {port} placeholder is filled in within the environment entries.
    QCOMPARE(first.replies().size(), 1);
    // --port wins over the environment.
    r = f.run({"--port", "{port}", "read-settings"}, {"TRAVON77_PORT=/dev/ttyNONE"});
    QCOMPARE(r.code, 0);
    // With two instruments and no choice, the tool names the candidates and sends nothing.
    CliSim &second = f.startSim();
    // Neither --port nor the variable is given. A single usable port could be taken without
    // asking, but with two the tool must not guess, least of all before a write.
    r = f.run({"read-settings"});
    QCOMPARE(r.code, 4);
    QVERIFY2(r.err.contains(first.port()) && r.err.contains(second.port()), qPrintable(r.err));
    QCOMPARE(second.replies().size(), 0);
    // The port list shows both as usable.
    r = f.run({"--json", "ports"});
    QCOMPARE(r.code, 0);
    int usable = 0;
    for (const QJsonValue &p : JsonLine(r.out)["ports"].toArray()) {
        // Only the two simulators are counted, so another entry in the list would not upset the
        // result.
        if (p["path"] == first.port() || p["path"] == second.port())
            usable += p["usable"].toBool() ? 1 : 0;
    }
    QCOMPARE(usable, 2);
}

void TestCli::findTheInstrument()
{
    CliFixture f;
    CliSim &instrument = f.startSim();
    CliSim &other = f.startSim({"--wrong-device"});
    // A terminal nobody answers on, among the simulated ports.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    // The other end of a pseudo-terminal cannot be opened until it is granted and unlocked. The
    // master is held until the end of the test, since closing it would make the port vanish
    // instead of staying silent.
    QVERIFY(master >= 0 && ::grantpt(master) == 0 && ::unlockpt(master) == 0);
    const QString quiet = QFileInfo(instrument.port()).path() + "/quiet";
    QVERIFY(QFile::link(QString::fromLocal8Bit(::ptsname(master)), quiet));
    // An instrument whose port another program holds open: left alone, its holder named.
    CliSim &held = f.startSim();
    const PortHolderProcess holder(held.port());
    // The holder must have the port before find runs, or the tool could open it and get an answer.
    QVERIFY(holder.started());

    CliRun r = f.run({"find"});
    QCOMPARE(r.code, 0);
    // The lambda holds r by reference and so looks at the latest run. The blank after the port
    // keeps one path from matching a longer one that begins the same way, as ".../1" would with
    // ".../10". The rest of the line, trimmed, is the verdict: "PORT   silent" gives "silent".
    const auto lineOf = [&](const QString &port) {
        for (const QString &line : r.outLines())
            if (line.startsWith(port + ' '))
                return line.mid(port.size()).trimmed();
        // No verdict reads like this, so a port that is not listed fails the comparison with a
        // message that says what is wrong.
        return QString("<missing>");
    };
    QCOMPARE(lineOf(instrument.port()), QStringLiteral("the instrument answered"));
    QCOMPARE(lineOf(other.port()), QStringLiteral("another device answered (status 129)"));
    QCOMPARE(lineOf(quiet), QStringLiteral("silent"));
    QVERIFY2(lineOf(held.port()).startsWith(QStringLiteral("cannot be opened: in use by sleep")),
             qPrintable(lineOf(held.port())));
    // One request each: a readout, nothing written; nothing to the held port.
    QCOMPARE(instrument.replies().size(), 1);
    // A request on a port in use would disturb the conversation of the program that holds it, so
    // not even one may go out.
    QCOMPARE(held.replies().size(), 0);

    r = f.run({"--json", "--lang", "hu", "find"});
    QCOMPARE(r.code, 0);
    QHash<QString, QString> results;
    for (const QString &line : r.outLines()) {
        const QJsonObject o = QJsonDocument::fromJson(line.toUtf8()).object();
        results.insert(o["path"].toString(), o["result"].toString());
    }
    // The words in the JSON stay the same under --lang hu: they are for programs, which must not
    // depend on the user's language.
    QCOMPARE(results.value(instrument.port()), QStringLiteral("instrument"));
    QCOMPARE(results.value(other.port()), QStringLiteral("other-device"));
    QCOMPARE(results.value(quiet), QStringLiteral("silent"));

    // --port auto reads from the one instrument found.
    r = f.run({"--port", "auto", "read-pulses"});
    QCOMPARE(r.code, 0);
    QCOMPARE(instrument.replies().size(), 4); // two finds, the auto search, the readout

    // Two instruments: find says so, auto names them and sends nothing more.
    CliSim &second = f.startSim();
    r = f.run({"find"});
    // Code 1 means that find got answers but no single instrument to settle on; with just one it
    // was 0.
    QCOMPARE(r.code, 1);
    r = f.run({"read-settings"}, {"TRAVON77_PORT=auto"});
    QCOMPARE(r.code, 4);
    QVERIFY2(r.err.contains(instrument.port()) && r.err.contains(second.port()), qPrintable(r.err));
    // This simulator was started after the first finds, so it has only seen the last two searches.
    // A third reply would mean that read-settings went ahead with one of the two instruments.
    QCOMPARE(second.replies().size(), 2); // the find and the auto search only

    // None: exit 4, each port's verdict named.
    instrument.kill();
    // The other device, the silent terminal and the held port stay. There are still ports to try,
    // but no instrument on any of them that the tool can reach.
    second.kill();
    r = f.run({"--port", "auto", "read-pulses"});
    QCOMPARE(r.code, 4);
    QVERIFY2(r.err.contains(quiet + ": silent"), qPrintable(r.err));
    // With no instrument found, find ends with 4, the code for trouble with the port, and not with
    // the 1 of several instruments.
    QCOMPARE(f.run({"find"}).code, 4);
    ::close(master);
}

void TestCli::lockFolderContents_data()
{
    // The name of what lockFolderContents() puts in the lock file's place: "fifo" is a case of its
    // own, and any other value writes the text with the escape sequence.
    QTest::addColumn<QString>("planted");
    QTest::addColumn<QString>("said"); ///< after the lock file's path

    QTest::newRow("FIFO") << "fifo"
                          << " is a FIFO, not a lock file";
    QTest::newRow("escape sequence in place of a pid")
        << "garbage"
        << " holds no process id: \"\\x1B]2;owned\\x07\"";
}

void TestCli::lockFolderContents()
{
    // Whatever another user plants in the lock folder, the open ends at once and says which
    // lock file stands in the way and what it holds, without steering the terminal.
    QFETCH(QString, planted);
    QFETCH(QString, said);
    CliFixture f;
    CliSim &sim = f.startSim();
    QVERIFY(QDir().mkdir(f.path("locks")));
    // The lock file's name is the port's whole path with the slashes turned into underscores:
    // /dev/pts/5 gives LCK.._dev_pts_5. The test has to arrive at exactly the name the tool uses,
    // or the tool would not meet the planted file.
    const QString lock = f.path("locks/LCK..") + QString(sim.port()).replace('/', '_');
    if (planted == "fifo") {
        // A plain open and read of a FIFO would wait for a writer, so a tool that does not look at
        // the kind of file first would hang here.
        QVERIFY(::mkfifo(QFile::encodeName(lock).constData(), 0666) == 0);
    } else {
        QFile file(lock);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("\x1b]2;owned\x07\n");
    }
    const CliRun r
        = f.run({"--port", "{port}", "read-pulses"}, {"TRAVON77_LOCK_DIR=" + f.path("locks")});
    QCOMPARE(r.code, 4);
    QVERIFY2(r.err.contains("lock file " + lock + said), qPrintable(r.err));
    QVERIFY(!r.err.contains(QChar(0x1b)));
    // The lock comes before the port: while it cannot be taken, nothing may be sent.
    QCOMPARE(sim.replies().size(), 0);
}

// The main function it makes has a core application without a GUI, so the tests run without a
// display. The moc file has to be included because the class with Q_OBJECT is declared in this
// source file and not in a header.
QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
