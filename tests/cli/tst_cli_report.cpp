// The commissioning report of travon77-cli against the simulated instrument, read back with a
// real PDF reader (poppler's pdftotext, pdfinfo, pdffonts).
#include "CliFixture.h"
#include "files/SettingsFile.h"
#include "monitor/PulseDisplay.h"
#include "operations/SettingsTexts.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ValidSettingsPage.h"

#include <QCryptographicHash>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTest>
#include <QUuid>
#include <QXmlStreamReader>
#include <algorithm>

namespace {

/// What a poppler tool prints for the file; empty when it failed.
QString Poppler(const QString &tool, const QStringList &arguments)
{
    // A tool that cannot be started, runs past Patience or ends with an exit code other than 0
    // gives a null string. The callers then fail on the text they look for, not on the tool
    // itself.
    QProcess p;
    p.start(tool, arguments);
    if (!p.waitForFinished(Patience) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

/// The text of the PDF line by line, runs of blanks made single, so that a check does not
/// depend on column widths.
QStringList PdfLines(const QString &pdf)
{
    // The "-" sends the text to standard output, and -layout keeps the cells of a table row on one
    // line, which the row checks below depend on. simplified() also takes off the form feed that
    // pdftotext puts at a page break, so the first line of a page compares like the others. When
    // the tool fails, the result is one empty line.
    QStringList lines;
    for (const QString &line : Poppler("pdftotext", {"-layout", pdf, "-"}).split(QLatin1Char('\n')))
        lines << line.simplified();
    return lines;
}

// Value of a "Name:   value" line in pdfinfo's output. The colon is part of the match, so "Pages"
// does not pick up the "Page size" line. The first match wins; a missing field gives a null
// string, which toInt() turns into 0.
QString Field(const QString &info, const QString &name)
{
    for (const QString &line : info.split(QLatin1Char('\n')))
        if (line.startsWith(name + QLatin1Char(':')))
            return line.mid(name.size() + 1).trimmed();
    return QString();
}

/// The history's entries, oldest first, as the tool lists them.
QList<QJsonObject> HistoryEntries(CliFixture &f)
{
    // With --json the tool prints one object a line, so each line is parsed by itself. A line that
    // is not a JSON object still adds an entry, an empty one, and so counts in size().
    QList<QJsonObject> entries;
    for (const QString &line : f.run({"history", "--json"}).outLines())
        entries << QJsonDocument::fromJson(line.toUtf8()).object();
    return entries;
}

// Lower-case hex digest of the file as it lies on disk, in the form the tool reports it in
// pdf_sha256. A file that cannot be opened gives an empty string.
QString Sha256Of(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLatin1(
        QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex());
}

// The whole line must equal the cells joined by single blanks, so a further cell on the page makes
// it fail. An empty cell vanishes in simplified(): "Input 1", "" and "5" match the line "Input 1
// 5".
bool HasRow(const QStringList &lines, const QStringList &cells)
{
    return lines.contains(cells.join(QLatin1Char(' ')).simplified());
}

/// A line that begins with these cells.
bool HasRowStarting(const QStringList &lines, const QStringList &cells)
{
    // The closing blank ends the last cell: a row with 100 does not pass for one with 10. It also
    // means that at least one more cell must follow on the line, since the lines carry no trailing
    // blanks.
    const QString start = cells.join(QLatin1Char(' ')).simplified() + QLatin1Char(' ');
    return std::any_of(lines.cbegin(), lines.cend(),
                       [&](const QString &line) { return line.startsWith(start); });
}

} // namespace

// Runs the tool as a user would and checks its exit code, output, files and history. Each test
// builds its own CliFixture, so the tests and their rows share no folder, simulator or history and
// can run in any order. A slot ending in _data fills the table for the slot of the same name,
// which Qt Test then runs once per row.
class TestCliReport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void report_data();
    void report();
    void nothingLeftBehind_data();
    void nothingLeftBehind();
    void paperFollowsTheLocale_data();
    void paperFollowsTheLocale();
    void quietWithoutRuntimeFolder();
    void fullMediumKeepsTheOldReport_data();
    void fullMediumKeepsTheOldReport();
    void outputThatIsAnInputRefused_data();
    void outputThatIsAnInputRefused();
    void outputThatIsTheHistoryRefused_data();
    void outputThatIsTheHistoryRefused();
    void metadataStaysValidXml();
    void overrideInSiteReadsAsTyped();
    void visitFoundLeftAndChanged_data();
    void visitFoundLeftAndChanged();
};

void TestCliReport::initTestCase()
{
    // Skipping here skips the whole class, since Qt Test runs no test function after a skipped
    // initTestCase(). One tool stands for the three, which come in the same package.
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed; scripts/setup.sh installs it");
}

void TestCliReport::report_data()
{
    // The expected strings join a caption and its cells with one blank, as PdfLines() leaves them.
    // "{file}" stands for the path of the settings file, known only once the fixture exists;
    // report() puts it in.
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("reference"); ///< "": none, "same", "other"
    QTest::addColumn<QStringList>("expected"); ///< what the text must hold, blanks made single
    QTest::newRow("English") << "en"
                             << ""
                             << QStringList {"Commissioning report",
                                             "Site or tag Pump 3",
                                             "Technician Kiss Ádám",
                                             "Note first line",
                                             "second line",
                                             "Pulse readout",
                                             "Invalid counted values active active",
                                             "NAMUR input error active active",
                                             "Data source at startup RAM1"};
    QTest::newRow("Hungarian") << "hu"
                               << "" << QStringList {"Üzembe helyezési jegyzőkönyv",
                                                     "Helyszín vagy TAG-szám Pump 3",
                                                     "Szerviztechnikus Kiss Ádám",
                                                     "Impulzuskiolvasás",
                                                     "A mért adatok elvesztek aktív aktív",
                                                     "Paritás bit Nincs (None)",
                                                     "Indításkori adatforrás RAM1"};
    // The file is read from the same simulator just before the report, so no field may differ.
    QTest::newRow("identical file")
        << "en"
        << "same" << QStringList {"Compared with the settings file {file}", "identical"};
    // The Hungarian row above shows the simulator's parity as None, so "Odd None" has the file's
    // value first and the instrument's second. The count of 24 depends on both the simulator's
    // settings and ConfiguredSettingsPage(2): a change to either moves it here and in the
    // Hungarian row.
    QTest::newRow("file that differs")
        << "en"
        << "other"
        << QStringList {"Compared with the settings file {file}",
                        "24 difference(s):", "Input 1: Max. time between pulses [ms] 500 10000",
                        "MODBUS RS-485: Parity Odd None"};
    QTest::newRow("file that differs, Hungarian")
        << "hu"
        << "other"
        << QStringList {"Összehasonlítás ezzel a beállításfájllal: {file}", "24 eltérés:"};
}

void TestCliReport::report()
{
    QFETCH(QString, language);
    QFETCH(QString, reference);
    QFETCH(QStringList, expected);
    CliFixture f;
    // The faults set here come back as flags in the readout and are checked at the end of the row
    // loop.
    CliSim &sim = f.startSim({"--open", "3", "--short", "5", "--error-bits", "6"});
    QStringList arguments {"--port",
                           "{port}",
                           "--lang",
                           language,
                           "report",
                           "-o",
                           "{dir}/r.pdf",
                           "--site",
                           "Pump 3",
                           "--technician",
                           "Kiss Ádám",
                           "--note",
                           "first line\nsecond line"};
    // Written inside the fixture's folder. Its full path is what the report must print in place of
    // "{file}".
    const QString file = f.path("reference.tvf");
    if (reference == "same") {
        // This run makes the simulator reply too, which is why the replies are counted after it.
        QCOMPARE(f.run({"--port", "{port}", "read-settings", "-o", file}).code, 0);
    } else if (reference == "other") {
        QVERIFY(SaveSettingsFile(file, ConfiguredSettingsPage(2), std::nullopt, "2026. 12. 16."));
    }
    if (!reference.isEmpty())
        arguments << "--settings-file" << file;
    // Replies up to here belong to the preparation. Taken any earlier, replies[0] below could be
    // the answer to read-settings and not to the report.
    const int before = sim.replies().size();

    const CliRun r = f.run(arguments);
    QVERIFY2(r.code == 0, qPrintable(r.err));
    QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
    const QString pdf = f.path("r.pdf");
    // Exactly one line on standard output, with the full path and not the "{dir}" form that was
    // typed.
    QCOMPARE(
        r.outLines(),
        QStringList {QString(language == "en" ? "Report saved to %1." : "A jegyzőkönyv mentve: %1.")
                         .arg(pdf)});

    // The list serves the checks of whole rows; the joined text serves the search for fragments
    // and the failure messages.
    const QStringList lines = PdfLines(pdf);
    const QString all = lines.join('\n');
    for (QString line : expected) {
        line.replace("{file}", file);
        QVERIFY2(all.contains(line), qPrintable(line + "\nnot in:\n" + all));
    }
    // Two readings, settings then pulses, and the report shows what the instrument sent. On a
    // slow machine a reading may take another try, which the instrument answers again (its
    // settings alike, its counters moved on): the report shows one of those answers.
    const QList<QByteArray> replies = sim.replies().mid(before);
    QVERIFY(replies.size() >= 2);
    // Replies equal byte for byte to the first are further tries of the settings. With S S P1 P2
    // the count starts at 1, goes to 2 at the second S and stops at P1, so the readouts are P1 and
    // P2.
    qsizetype settingsReplies = 1;
    while (settingsReplies < replies.size() && replies[settingsReplies] == replies[0])
        ++settingsReplies;
    // Empty when all replies are alike, that is when no readout followed the settings; last()
    // below needs at least one.
    const QList<QByteArray> pulseReplies = replies.mid(settingsReplies);
    QVERIFY2(!pulseReplies.isEmpty(), "no readout after the settings");
    const SettingsPage settings = SettingsOf(replies[0]);
    // The expected words come from the text table of the report's language, so the row checks
    // below serve both languages without a list of their own.
    const BuildProfile profile = language == "en" ? BuildProfile::PcEn : BuildProfile::Pc;
    const SettingsPageTexts &t = SettingsPageTextsFor(profile);
    const QString active = language == "en" ? "active" : "aktív";
    // Whether the page shows this reply's counters and intervals for all eight inputs. The flags
    // are left out on purpose of the search: a wrong flag then fails in the full row check below,
    // which names the input.
    const auto countersShown = [&](const PulseReadout &candidate) {
        for (int n = 0; n < 8; ++n)
            if (!HasRowStarting(lines,
                                {t.InputGroup[n], CounterText(candidate.Counters[n]).text,
                                 IntervalMsText(candidate.Intervals[n]).text}))
                return false;
        return true;
    };
    // The last reply is the fallback. If no reply matches the page, the loop below compares with
    // this one and reports the first row that differs.
    PulseReadout readout = ReadoutOf(pulseReplies.last());
    // There is no break, so of several matching replies the latest is kept.
    for (const QByteArray &reply : pulseReplies)
        if (countersShown(ReadoutOf(reply)))
            readout = ReadoutOf(reply);
    for (int n = 0; n < 8; ++n) {
        // The settings hold indexes into the item lists of the text table, and the page must show
        // the item's words. The time-out is already text and is compared as it stands.
        const InputSettings &in = settings.Inputs[n];
        QVERIFY2(HasRow(lines,
                        {t.InputGroup[n], t.BemTipItems[in.BemTip],
                         in.PergMentesites ? t.Checked : t.NotChecked, t.BemElItems[in.BemEl],
                         in.BemTimeOut}),
                 qPrintable(QString("settings of input %1 not in:\n%2").arg(n + 1).arg(all)));
        // Bit n belongs to input n + 1: with flags 0x04, n = 2 gives the word for active and the
        // other inputs give "-".
        const auto flag = [&](quint8 flags) {
            return (flags >> n) & 1 ? active : QStringLiteral("-");
        };
        // The complete row this time, with all five flags in column order, so a flag in the wrong
        // column fails.
        QVERIFY2(HasRow(lines,
                        {t.InputGroup[n], CounterText(readout.Counters[n]).text,
                         IntervalMsText(readout.Intervals[n]).text, flag(readout.PulseFlags),
                         flag(readout.OpenFlags), flag(readout.ShortFlags),
                         flag(readout.TimeOutFlags), flag(readout.OverflowFlags)}),
                 qPrintable(QString("readout of input %1 not in:\n%2").arg(n + 1).arg(all)));
    }
    // The simulator was started with input 3 open and input 5 shorted: bits 2 and 4, so 1 << 2 =
    // 0x04 and 1 << 4 = 0x10. This proves that the loop above compared set flags and not just
    // dashes.
    QVERIFY(readout.OpenFlags & 0x04);
    QVERIFY(readout.ShortFlags & 0x10);
    // The MODBUS fields, caption and value, as the page words them.
    const auto bare = [](QString caption) {
        // Takes off one colon at the end, so that "Caption:" on the settings page is looked for as
        // "Caption" in the report.
        caption = caption.trimmed();
        return caption.endsWith(':') ? caption.chopped(1) : caption;
    };
    const auto check = [&](bool on) {
        return on ? t.Checked : t.NotChecked;
    };
    // The two item lists are indexed by the setting, the switches go through check(), and the
    // other three values are text.
    const QStringList modbus {bare(t.MbParitas) + " " + t.MbParitasItems[settings.MbParitas],
                              bare(t.MbSebesseg) + " " + t.MbSebessegItems[settings.MbSebesseg],
                              bare(t.MbKeszulekcim) + " " + settings.MbKeszulekcim,
                              bare(t.MbRFelLe) + " " + check(settings.MbRFelLe),
                              bare(t.MbRLezaro) + " " + check(settings.MbRLezaro),
                              bare(t.MbIdokorlat) + " " + settings.MbIdokorlat,
                              bare(t.MbValaszKeslIdo) + " " + settings.MbValaszKeslIdo};
    // contains() on a string list compares whole lines, so nothing else may stand beside the
    // value. The expected line is simplified like the page's lines, or blanks inside a caption or
    // value would make it fail.
    for (const QString &line : modbus)
        QVERIFY2(lines.contains(line.simplified()), qPrintable(line + "\nnot in:\n" + all));

    // The document tells what it is, who made it and with what, and carries its fonts.
    const QString info = Poppler("pdfinfo", {pdf});
    // The document title is the heading in the report's language and the site, joined by an en
    // dash.
    QCOMPARE(Field(info, "Title"),
             (language == "en" ? "Commissioning report" : "Üzembe helyezési jegyzőkönyv")
                 + QStringLiteral(" – Pump 3"));
    // Field() trims the value, so the blank after the name holds only if something follows it.
    QVERIFY2(Field(info, "Creator").startsWith("travon77-cli "), qPrintable(info));
    QVERIFY2(Field(info, "Page size").contains("(A4)"), qPrintable(info));
    // The readings, the visit as found and as left, and a comparison of 24 fields.
    const int pages = Field(info, "Pages").toInt();
    // The lower bound also catches a missing field, which reads as 0 pages.
    QVERIFY2(pages >= 1 && pages <= 3, qPrintable(info));
    // The technician must appear in the XMP metadata as a list item, with the accented letters
    // intact.
    QVERIFY2(Poppler("pdfinfo", {"-meta", pdf}).contains("<rdf:li>Kiss Ádám</rdf:li>"),
             qPrintable(Poppler("pdfinfo", {"-meta", pdf})));
    // Searched for as a part of the listing, because an embedded subset carries a prefix before
    // the font's name.
    const QString fonts = Poppler("pdffonts", {pdf});
    QVERIFY2(fonts.contains("LiberationSans"), qPrintable(fonts));
}

void TestCliReport::nothingLeftBehind_data()
{
    // Each row is a way for the command to fail. The exit codes keep the causes apart: 3 for an
    // output that cannot be written, 5 for no reply, 6 for another device.
    QTest::addColumn<QStringList>("simulator");
    QTest::addColumn<QString>("output");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("readings"); ///< replies the simulator sent
    // An output that cannot be written must be found out before the instrument is asked, hence 0
    // replies in this row and the next.
    QTest::newRow("folder missing") << QStringList {} << "{dir}/missing/r.pdf" << 3 << 0;
    QTest::newRow("a folder in the way") << QStringList {} << "{dir}" << 3 << 0;
    QTest::newRow("no reply") << QStringList {"--silent"} << "{dir}/r.pdf" << 5 << 0;
    // The 10 is an upper bound and not an exact count: this simulator does answer, and the command
    // may try again before it gives up.
    QTest::newRow("other device") << QStringList {"--wrong-device"} << "{dir}/r.pdf" << 6 << 10;
}

void TestCliReport::nothingLeftBehind()
{
    QFETCH(QStringList, simulator);
    QFETCH(QString, output);
    QFETCH(int, code);
    QFETCH(int, readings);
    CliFixture f;
    CliSim &sim = f.startSim(simulator);
    // Listed once the simulator runs, so that files the fixture has made by then do not count as
    // left behind.
    const QStringList before = QDir(f.m_dir.path()).entryList(QDir::Files);
    const CliRun r = f.run({"--port", "{port}", "report", "-o", output});
    QCOMPARE(r.code, code);
    // A failure is told on standard error and leaves standard output empty, so a script reading
    // the output gets nothing to mistake for a result.
    QVERIFY(!r.err.isEmpty());
    QVERIFY(r.out.isEmpty());
    // No file, and no temporary one either.
    QCOMPARE(QDir(f.m_dir.path()).entryList(QDir::Files), before);
    QVERIFY(sim.replies().size() <= readings);
    // For a row that allows no reply, QCOMPARE prints the number that came.
    if (readings == 0)
        QCOMPARE(sim.replies().size(), 0);
}

void TestCliReport::paperFollowsTheLocale_data()
{
    // The locale alone decides the paper: the command is the same in each row.
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("paper");
    QTest::newRow("C") << "C.UTF-8"
                       << "(A4)";
    QTest::newRow("Hungary") << "hu_HU.UTF-8"
                             << "(A4)";
    QTest::newRow("United States") << "en_US.UTF-8"
                                   << "(letter)";
    QTest::newRow("Canada") << "fr_CA.UTF-8"
                            << "(letter)";
    QTest::newRow("United Kingdom") << "en_GB.UTF-8"
                                    << "(A4)";
}

void TestCliReport::paperFollowsTheLocale()
{
    QFETCH(QString, locale);
    QFETCH(QString, paper);
    CliFixture f;
    f.startSim();
    // LC_ALL outranks the other locale variables. LANG is set alike, so that nothing inherited
    // from the tester's environment decides the paper.
    const CliRun r = f.run({"--port", "{port}", "report", "-o", "{dir}/r.pdf"},
                           {"LC_ALL=" + locale, "LANG=" + locale});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    const QString info = Poppler("pdfinfo", {f.path("r.pdf")});
    // pdfinfo writes the size in points first and the paper's name in brackets last, hence
    // endsWith().
    QVERIFY2(Field(info, "Page size").endsWith(paper), qPrintable(info));
}

void TestCliReport::quietWithoutRuntimeFolder()
{
    // Logins without a session manager (a service account, su, ssh -T) have no runtime folder.
    CliFixture f;
    f.startSim();
    // Qt treats an empty XDG_RUNTIME_DIR as unset and by itself prints a warning about it on
    // standard error. The check for an empty error output below is therefore the point of this
    // test; the exit code alone would not show it.
    const CliRun r
        = f.run({"--port", "{port}", "report", "-o", "{dir}/r.pdf"}, {"XDG_RUNTIME_DIR="});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
}

void TestCliReport::fullMediumKeepsTheOldReport_data()
{
    // The number is either the limit itself or a distance from the end. With an old report of
    // 20000 bytes, 1024 gives a limit of 1024 and -1000 one of 19000.
    QTest::addColumn<int>("fits"); ///< bytes that fit; negative: short of the old report's size
    QTest::newRow("a kibibyte fits") << 1024;
    QTest::newRow("all but the end fits") << -1000;
    QTest::newRow("part fits") << -8000;
}

void TestCliReport::fullMediumKeepsTheOldReport()
{
    QFETCH(int, fits);
    CliFixture f;
    f.startSim();
    // Both reports without a history, which the limit would refuse midway: the two are then
    // as long as each other, and the limit falls where the row says.
    QVERIFY(QFile(f.path("no-data")).open(QIODevice::WriteOnly));
    // The data folder is set to a regular file, under which no folder can be made, so both runs go
    // without a history. The command must still succeed then, as the first run checks.
    const QStringList noHistory {"XDG_DATA_HOME=" + f.path("no-data")};
    const CliRun good = f.run({"--port", "{port}", "report", "-o", "{dir}/pump3.pdf"}, noHistory);
    QVERIFY2(good.code == 0, qPrintable(good.err));
    const QString pdf = f.path("pump3.pdf");
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray old = file.readAll();
    // Closed here and opened again by name after the failed run, so that a file put in its place
    // would be read and not the old one through a handle still open.
    file.close();
    // Hidden files are listed too, since a temporary file may have a name that begins with a dot.
    const QStringList before = QDir(f.m_dir.path()).entryList(QDir::Files | QDir::Hidden);

    // The medium fills before the new report is whole, as the shared file-size limit makes it.
    const rlim_t limit = rlim_t(fits < 0 ? old.size() + fits : fits);
    // The limit is built in place inside static storage. No destructor runs for it, so the object
    // outlives the lambda that creates it, and no heap allocation is needed. alignas gives the raw
    // bytes the alignment the type requires.
    alignas(FileSizeLimit) static char storage[sizeof(FileSizeLimit)];
    const CliRun r = f.run({"--port", "{port}", "report", "-o", "{dir}/pump3.pdf"}, noHistory,
                           [limit] { new (storage) FileSizeLimit(limit); });
    QCOMPARE(r.code, 3);
    // EFBIG is the error of a write beyond the process's file-size limit. Its text in the message
    // shows that the run failed for this reason and not for another that also ends in code 3.
    QVERIFY2(r.err.contains(qt_error_string(EFBIG)), qPrintable(r.err));
    QVERIFY(r.out.isEmpty());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll() == old);
    QCOMPARE(QDir(f.m_dir.path()).entryList(QDir::Files | QDir::Hidden), before);
}

void TestCliReport::outputThatIsAnInputRefused_data()
{
    QTest::addColumn<QString>("output");
    // Three spellings of one file. Comparing the names as text would catch the first alone: the
    // second needs the path resolved, the third the link followed.
    QTest::newRow("the same name") << "{dir}/plant.tvf";
    QTest::newRow("another path to it") << "{dir}/sub/../plant.tvf";
    QTest::newRow("a link to it") << "{dir}/link.pdf";
}

void TestCliReport::outputThatIsAnInputRefused()
{
    QFETCH(QString, output);
    CliFixture f;
    CliSim &sim = f.startSim();
    const QString settings = f.path("plant.tvf");
    QVERIFY(SaveSettingsFile(settings, ConfiguredSettingsPage(2), std::nullopt, "2026. 12. 16."));
    // The folder must exist for "sub/.." to lead anywhere.
    QVERIFY(QDir(f.m_dir.path()).mkdir("sub"));
    // The link is the second name, pointing to the settings file, so writing to link.pdf would
    // write into plant.tvf.
    QVERIFY(QFile::link(settings, f.path("link.pdf")));
    QFile file(settings);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray old = file.readAll();
    file.close();

    const CliRun r
        = f.run({"--port", "{port}", "report", "-o", output, "--settings-file", "{dir}/plant.tvf"});
    // The same code as for an output over the history. The refusal comes before any exchange with
    // the instrument, as the reply count of 0 below shows.
    QCOMPARE(r.code, 2);
    QVERIFY2(r.err.contains("is also an input of this command"), qPrintable(r.err));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll() == old);
    QCOMPARE(sim.replies().size(), 0);
}

void TestCliReport::outputThatIsTheHistoryRefused_data()
{
    QTest::addColumn<QStringList>("command");
    // SQLite keeps side files beside a database, named after it with an ending such as -journal or
    // -shm. Foreign content in one of them could harm the database, so these names are refused
    // like the history itself.
    const QString history = "{dir}/data/travon77/history.sqlite";
    QTest::newRow("report over the history") << QStringList {"report", "-o", history};
    // The refusal has to go by the name, since there is no file yet to compare with.
    QTest::newRow("report over its journal, not made yet")
        << QStringList {"report", "-o", history + "-journal"};
    QTest::newRow("report through a link") << QStringList {"report", "-o", "{dir}/link.pdf"};
    QTest::newRow("saved settings over it") << QStringList {"read-settings", "-o", history};
    QTest::newRow("a readout log into its journal")
        << QStringList {"read-pulses", "--csv", history + "-shm"};
}

/// No output of a command replaces the history, and the command says so before it asks the
/// instrument anything; the history keeps every entry.
void TestCliReport::outputThatIsTheHistoryRefused()
{
    QFETCH(QStringList, command);
    CliFixture f;
    CliSim &sim = f.startSim();
    // Makes the history, with one entry, before the test: the link needs a target and the check at
    // the end needs something to lose.
    QCOMPARE(f.run({"--port", "{port}", "read-pulses"}).code, 0);
    QVERIFY(QFile::link(f.historyPath(), f.path("link.pdf")));
    // Taken after the first run, so the list holds what that run left and a side file made by the
    // refused command would show.
    const QStringList before = QDir(f.path("data/travon77")).entryList(QDir::Files);
    // The first run's replies are already in this count, so an unchanged number means the refused
    // command asked nothing.
    const qsizetype replies = sim.replies().size();

    const CliRun r = f.run(QStringList {"--port", "{port}"} + command);
    QCOMPARE(r.code, 2);
    QVERIFY2(r.err.contains("it is the program's history, which no output may replace"),
             qPrintable(r.err));
    QCOMPARE(sim.replies().size(), replies);
    QCOMPARE(QDir(f.path("data/travon77")).entryList(QDir::Files), before);
    // Still the one entry of the first run: the history is intact and the refused command added
    // none.
    const CliRun verify = f.run({"history", "--verify"});
    QCOMPARE(verify.code, 0);
    QVERIFY2(verify.out.contains("1 entries checked"), qPrintable(verify.out));
}

void TestCliReport::metadataStaysValidXml()
{
    CliFixture f;
    f.startSim();
    // The site mixes control characters with U+FFFF, which XML does not allow. In the technician's
    // name the lone high surrogate stands right before a whole pair: it is followed by another
    // high surrogate, so it stays unpaired and must not break up the pair.
    const CliRun r
        = f.run({"--port", "{port}", "report", "-o", "{dir}/r.pdf", "--site",
                 QString("Pump\x01 3\x1b]2;x\x07") + QChar(0xFFFF), "--technician",
                 QString("Kiss\x0b Ádám") + QChar(0xD800) + QString::fromUtf8("\xF0\x9F\x98\x80")});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    const QString meta = Poppler("pdfinfo", {"-meta", f.path("r.pdf")});
    QVERIFY(!meta.isEmpty());
    // The reader checks that the metadata is well formed. atEnd() is also true after an error, so
    // the loop ends either way and hasError() tells the two apart.
    QXmlStreamReader xml(meta);
    while (!xml.atEnd())
        xml.readNext();
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString() + "\n" + meta));
    // A control character shows as its escape, as on the page; what XML cannot hold gives way
    // to U+FFFD; a whole pair of surrogates is kept.
    QVERIFY2(meta.contains(QString("<rdf:li>Kiss\\x0B Ádám") + QChar(0xFFFD)
                           + QString::fromUtf8("\xF0\x9F\x98\x80") + "</rdf:li>"),
             qPrintable(meta));
}

// A bidirectional override in a site or a note would reverse what follows it on the page, so
// that the report names another site than the one typed: it shows as its escape instead.
void TestCliReport::overrideInSiteReadsAsTyped()
{
    CliFixture f;
    f.startSim();
    // U+202E, the right-to-left override. It stands at the start of the site and in the middle of
    // the note, so both places are covered.
    const QString override(QChar(0x202E));
    const CliRun r = f.run({"--port", "{port}", "report", "-o", "{dir}/r.pdf", "--site",
                            override + "Pump 13", "--note", "Valve " + override + "open"});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    const QString text = Poppler("pdftotext", {f.path("r.pdf"), "-"});
    QVERIFY2(text.contains("\\u202EPump 13"), qPrintable(text));
    QVERIFY2(text.contains("Valve \\u202Eopen"), qPrintable(text));
    // The escape must replace the character and not just stand beside it.
    QVERIFY(!text.contains(override));
    // "Pump 13" read backwards, as the page would give it if the override had taken effect.
    QVERIFY(!text.contains("31 pmuP"));
    // The title in the document's properties is made from the site as well, and must show the same
    // escape.
    QVERIFY(Poppler("pdfinfo", {f.path("r.pdf")}).contains("\\u202EPump 13"));
}

void TestCliReport::visitFoundLeftAndChanged_data()
{
    // The texts with placeholders are filled in by the test, as the identity and the number of
    // pages are known only after the report is made: page 1 of 2 becomes "page 1 of 2" or "1.
    // oldal, összesen 2".
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("pageOf"); ///< %1 page, %2 pages
    QTest::addColumn<QString>("footer"); ///< %1 identity
    QTest::addColumn<QString>("endMark"); ///< %1 identity
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("nothingWritten");
    QTest::newRow("English") << "en"
                             << "page %1 of %2"
                             << "Report %1"
                             << "End of report %1"
                             << QStringList {"As found",
                                             "Settings as found, read",
                                             "Pulse readout as found,",
                                             "As left",
                                             "field(s) differ from the settings as found:",
                                             "Changes during this visit",
                                             "Write settings done",
                                             "Write counters done counters written: 1=1000",
                                             "Clear latched errors done"}
                             << "Nothing was written to the instrument during this visit.";
    QTest::newRow("Hungarian") << "hu"
                               << "%1. oldal, összesen %2"
                               << "Jegyzőkönyv: %1"
                               << "A jegyzőkönyv vége: %1"
                               << QStringList {"Érkezéskori állapot",
                                               "Beállítások érkezéskor, kiolvasva:",
                                               "Távozáskori állapot",
                                               "A kiszállás során végzett módosítások",
                                               "Beállítások beírása sikeres",
                                               "Számlálók beírása sikeres beírt számlálók: "
                                               "1=1000"}
                               << "A kiszállás során nem történt beírás a készülékbe.";
}

void TestCliReport::visitFoundLeftAndChanged()
{
    QFETCH(QString, language);
    QFETCH(QString, pageOf);
    QFETCH(QString, footer);
    QFETCH(QString, endMark);
    QFETCH(QStringList, expected);
    QFETCH(QString, nothingWritten);
    CliFixture f;
    f.startSim();
    const QString settings = f.path("plant.tvf");
    QVERIFY(SaveSettingsFile(settings, ConfiguredSettingsPage(2), std::nullopt, "2026. 12. 16."));
    // A visit: the instrument read as found, changed three ways, and the report closes it.
    for (const QStringList &command :
         {QStringList {"read-settings"}, QStringList {"read-pulses"},
          QStringList {"write-settings", settings}, QStringList {"write-counters", "1=1000"},
          QStringList {"clear-errors"}}) {
        // The order matters: the two readings come before the first write, so they hold the state
        // as found. Each command is a separate run of the tool, so what the report knows of them
        // comes from the history.
        const CliRun r = f.run(QStringList {"--port", "{port}", "--lang", language} + command);
        QVERIFY2(r.code == 0, qPrintable(r.err));
    }
    // The number of entries before the report, against which its own readings are counted below.
    const int before = HistoryEntries(f).size();
    const CliRun r = f.run({"--port", "{port}", "--lang", language, "--json", "report", "-o",
                            "{dir}/visit.pdf", "--site", "Pump 3", "--technician", "Kiss Ádám"});
    QVERIFY2(r.code == 0 && r.err.isEmpty(), qPrintable(r.err));
    const QString pdf = f.path("visit.pdf");
    // With --json the output is one object holding the path, the identity and the hash, which are
    // compared with the history and the file below.
    const QJsonObject said = QJsonDocument::fromJson(r.out.toUtf8()).object();
    QCOMPARE(said["report"].toString(), pdf);

    // The history keeps the report: its identity, the hash of the very file, and the entries
    // of the visit it names its site and technician for.
    const QList<QJsonObject> entries = HistoryEntries(f);
    // The entries come oldest first, so the last is that of the report just made.
    const QJsonObject made = entries.last();
    QCOMPARE(made["operation"].toString(), QStringLiteral("report"));
    QCOMPARE(made["site"].toString(), QStringLiteral("Pump 3"));
    QCOMPARE(made["technician"].toString(), QStringLiteral("Kiss Ádám"));
    const QJsonObject data = made["data"].toObject();
    const QString identity = data["report"].toObject()["id"].toString();
    // An id that is missing or is no UUID parses to the null UUID and fails here.
    QVERIFY(!QUuid::fromString(identity).isNull());
    // The hash is taken again from the finished file, so a byte changed after the tool computed it
    // would show.
    QCOMPARE(data["report"].toObject()["pdf_sha256"].toString(), Sha256Of(pdf));
    QCOMPARE(said["identity"].toString(), identity);
    QCOMPARE(said["pdf_sha256"].toString(), Sha256Of(pdf));
    QStringList visit;
    // The fixture began with an empty history, so everything but the report's own entry belongs to
    // this visit. The comparison below covers the order of the ids too.
    for (qsizetype i = 0; i < entries.size() - 1; ++i)
        visit << entries[i]["id"].toString();
    QCOMPARE(data["visit_entries"].toVariant().toStringList(), visit);
    // Leaving out the report's entry, there must still be more than before. If there were 5
    // entries before and 8 after, 7 > 5 holds and two of them are the report's readings.
    QVERIFY(entries.size() - 1 > before); // its own readings are the last of the visit
    QVERIFY(f.run({"history", "--verify"}).code == 0);

    // Every page names the report and its place in it; the last one ends it.
    const int pages = Field(Poppler("pdfinfo", {pdf}), "Pages").toInt();
    // With a single page, the loop could not show that the end mark is missing from the earlier
    // ones.
    QVERIFY(pages >= 2);
    for (int page = 1; page <= pages; ++page) {
        const QString number = QString::number(page);
        // Equal -f and -l limit the text to one page. Simplifying the whole page also joins its
        // lines, so a footer broken over two lines is still found.
        const QString text
            = Poppler("pdftotext", {"-layout", "-f", number, "-l", number, pdf, "-"}).simplified();
        QVERIFY2(text.contains(footer.arg(identity)), qPrintable(text));
        QVERIFY2(text.contains(pageOf.arg(page).arg(pages)), qPrintable(text));
        // Compares two truth values: the end mark must be on the last page and must not be on an
        // earlier one.
        QCOMPARE(text.contains(endMark.arg(identity)), page == pages);
    }
    const QString all = PdfLines(pdf).join('\n');
    for (const QString &line : expected)
        QVERIFY2(all.contains(line), qPrintable(line + "\nnot in:\n" + all));
    // Three writes went before, so the sentence for an untouched instrument must not appear.
    QVERIFY(!all.contains(nothingWritten));
    // Kept for years: the file says it is PDF/A-1b.
    const QString meta = Poppler("pdfinfo", {"-meta", pdf});
    QVERIFY2(meta.contains("<pdfaid:part>1</pdfaid:part>")
                 && meta.contains("<pdfaid:conformance>B</pdfaid:conformance>"),
             qPrintable(meta));

    // The report closed the visit: the next one finds the instrument as this one left it.
    QVERIFY(f.run({"--port", "{port}", "--lang", language, "report", "-o", "{dir}/next.pdf"}).code
            == 0);
    // The next report runs in the same language, so the sentence must now appear: the writes
    // belong to the visit already closed.
    const QString next = PdfLines(f.path("next.pdf")).join('\n');
    QVERIFY2(next.contains(nothingWritten), qPrintable(next));
    // The identity of the first report must not turn up in the second.
    QVERIFY(!next.contains(identity));
}

// Runs on a core application without a graphical one, so the test needs no display.
QTEST_GUILESS_MAIN(TestCliReport)
#include "tst_cli_report.moc"
