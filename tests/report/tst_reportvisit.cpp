// The report's visit from a history kept in a real SQLite file: the instrument as found, as
// left, and the changes between, in both languages.
#include "history/HistoryRecorder.h"
#include "history/HistoryTexts.h"
#include "operations/SettingsBlock.h"
#include "report/ReportContent.h"
#include "report/ReportTexts.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimeZone>

namespace {

/// A settings block as the instrument sends it; input 1 a contact input (1) or NAMUR (0).
QByteArray Block(quint8 firstInputType)
{
    // The other bytes stay zero, so two blocks with different types differ in exactly one field.
    QByteArray block(SettingsBlockSize, '\0');
    block[0] = char(firstInputType ? 0x04 : 0);
    return block;
}

SettingsPage PageOf(const QByteArray &block)
{
    return DecodeSettingsBlock(reinterpret_cast<const quint8 *>(block.constData()));
}

PulseReadout Readout(quint32 firstCounter)
{
    PulseReadout readout;
    readout.Counters[0] = firstCounter;
    // The fill comes first, or it would overwrite input 1's interval of 250.
    readout.Intervals.fill(PulseReadout::NoInterval);
    readout.Intervals[0] = 250;
    readout.LatchedErrorBits = 0x80;
    readout.DataSource = 1;
    return readout;
}

/// The record of a step: "read0"/"read1" (settings with input 1 NAMUR or contact),
/// "pulses7" (a readout with counter 1 at 7), "write1", "counters", "clear", "init".
OperationRecord Step(const QString &step)
{
    OperationRecord r;
    r.outcome = HistoryOutcome::Done;
    r.status = 0;
    // Both read steps share this branch, and the last character picks input 1's type: "read1"
    // gives the contact block.
    if (step.startsWith("read")) {
        r.operation = HistoryOperation::ReadSettings;
        r.settingsBlock = Block(step.endsWith('1'));
        r.dataSource = 1;
    } else if (step == "pulses7") {
        r.operation = HistoryOperation::ReadPulses;
        r.readout = Readout(7);
    } else if (step == "write1") {
        r.operation = HistoryOperation::WriteSettings;
        // The record holds just the block written. The old value in a line such as "NAMUR →
        // Contact" has to come from a settings read recorded earlier.
        r.settingsBlock = Block(1);
    } else if (step == "counters") {
        r.operation = HistoryOperation::WriteCounters;
        // Mask 0x05 has bits 0 and 2 set, so counters 1 and 3 are written, and the report shows
        // "1=1000, 3=5".
        r.counterMask = 0x05;
        r.counterValues[0] = 1000;
        r.counterValues[2] = 5;
        r.readout = Readout(1000);
    } else if (step == "clear") {
        r.operation = HistoryOperation::ClearErrors;
        r.readout = Readout(1001);
    } else if (step == "init") {
        r.operation = HistoryOperation::FirstInit;
    }
    return r;
}

} // namespace

// Each row of visit() plays a list of steps into a HistoryRecorder, reads the entries back from
// its database, lets ReportVisit::FromHistory sort them into the found state and the changes, and
// looks for the expected lines in the rendered report. The two other tests fill a ReportContent
// directly and need no history.
class TestReportVisit : public QObject
{
    Q_OBJECT

private slots:
    void visit_data();
    void visit();
    void dataSourceShownOnce();
    void readingTimeInTheProgramsLanguage_data();
    void readingTimeInTheProgramsLanguage();

private:
    // Holds one database file for each row of visit(), named after the row, so no row sees the
    // records of another. The directory is removed together with the test object.
    QTemporaryDir m_dir;
};

void TestReportVisit::visit_data()
{
    QTest::addColumn<BuildProfile>("profile");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("found"); ///< settings and readout read before the first change
    QTest::addColumn<QStringList>("changes"); ///< their operations, in the history's keys
    QTest::addColumn<QStringList>("expected"); ///< in the report's text

    // In the order in which the steps record them, because visit() compares the lists in order.
    // Reads are not changes and do not appear.
    const QStringList all {HistoryOperation::WriteSettings, HistoryOperation::WriteCounters,
                           HistoryOperation::ClearErrors, HistoryOperation::FirstInit};
    // The first "read0" and "pulses7" are the found state; the reads after the changes must not
    // replace it. Found is NAMUR and left is contact, hence one differing field.
    QTest::newRow("read, then changed")
        << BuildProfile::PcEn << QStringList {"read0", "pulses7", "write1", "counters",
                                              "clear", "init",    "read1",  "pulses7"}
        << true << all
        << QStringList {"As found",
                        "Settings as found, read ",
                        "Pulse readout as found, ",
                        "As left",
                        "1 field(s) differ from the settings as found:",
                        "Changes during this visit",
                        "Input 1: Type: NAMUR → Contact",
                        "counters written: 1=1000, 3=5",
                        "Clear latched errors",
                        "First initialisation"};
    // The same steps under the Hungarian profile: field names, units of text and the wording of
    // the changes all switch, while the numbers stay the same.
    QTest::newRow("read, then changed, Hungarian")
        << BuildProfile::Pc << QStringList {"read0", "pulses7", "write1", "counters",
                                            "clear", "init",    "read1",  "pulses7"}
        << true << all
        << QStringList {"Érkezéskori állapot",
                        "Beállítások érkezéskor, kiolvasva: ",
                        "Távozáskori állapot",
                        "1 mező tér el az érkezéskori beállításoktól:",
                        "A kiszállás során végzett módosítások",
                        "IN1 (#1 bemenet): Bemenet típus: NAMUR → Kontaktus",
                        "beírt számlálók: 1=1000, 3=5",
                        "Megőrződő hibajelzések törlése",
                        "1. inicializálás"};
    // Both reads come after the counter write, so they cannot count as the found state and the
    // report has to say that it is missing.
    QTest::newRow("nothing read before the first change")
        << BuildProfile::PcEn << QStringList {"counters", "read1", "pulses7"} << false
        << QStringList {HistoryOperation::WriteCounters}
        << QStringList {"No settings were read before the first change (",
                        "No pulse readout was taken before the first change (",
                        "counters written: 1=1000, 3=5"};
    // The write itself has nothing to be compared with either, so its own entry says so, besides
    // the line about the found state.
    QTest::newRow("a write with nothing read before it")
        << BuildProfile::PcEn << QStringList {"write1", "read1", "pulses7"} << false
        << QStringList {HistoryOperation::WriteSettings}
        << QStringList {"No settings were read before the first change (",
                        "no settings were read before this write"};
    // "read1" finds the contact type, the same block that visit() gives as the state left, so no
    // field differs.
    QTest::newRow("nothing changed")
        << BuildProfile::PcEn << QStringList {"read1", "pulses7"} << true << QStringList {}
        << QStringList {"The settings are as they were found.",
                        "Nothing was written to the instrument during this visit."};
}

void TestReportVisit::visit()
{
    QFETCH(BuildProfile, profile);
    QFETCH(QStringList, steps);
    QFETCH(bool, found);
    QFETCH(QStringList, changes);
    QFETCH(QStringList, expected);
    HistoryRecorder recorder(profile,
                             m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()) + ".db"));
    recorder.context.port = QStringLiteral("/dev/ttyUSB0");
    for (const QString &step : steps)
        recorder.record(Step(step));
    // One check after the loop is enough for the whole sequence: a failure is kept by the recorder
    // together with its reason.
    QVERIFY2(!recorder.failed(), qPrintable(recorder.reason()));
    QList<HistoryEntry> entries;
    QString reason;
    QVERIFY2(recorder.visitEntries(&entries, &reason), qPrintable(reason));
    QCOMPARE(entries.size(), steps.size());

    const ReportVisit visit = ReportVisit::FromHistory(entries, profile);
    // The visit lists the ids of all its entries, reads as well as changes.
    QCOMPARE(visit.entryIds.size(), steps.size());
    QCOMPARE(bool(visit.foundSettings), found);
    QCOMPARE(bool(visit.foundReadout), found);
    // The comparisons above have ended the test if the found state is missing here, so the
    // dereferences below have a value behind them.
    if (found) {
        // The first reads, not the later ones, and the readout as the history kept it.
        QCOMPARE(visit.foundSettings->page, PageOf(Block(steps.first() == "read1")));
        QCOMPARE(visit.foundSettings->dataSource, std::optional<quint8>(1));
        QCOMPARE(visit.foundReadout->readout, Readout(7));
    }
    // A change carries the operation's displayed name, not the history's key, so the expected keys
    // are translated with the texts of the same profile first.
    QStringList names;
    for (const QString &key : changes)
        names << HistoryTextsFor(profile).operationName(key);
    QStringList shown;
    for (const ReportVisit::Change &change : visit.changes)
        shown << change.operation;
    QCOMPARE(shown, names);
    // The time of the first change exists only when something was changed.
    QCOMPARE(visit.firstChange.isValid(), !changes.isEmpty());

    // As left: what the report read now.
    ReportContent content;
    content.profile = profile;
    content.identity = ReportContent::NewIdentity();
    // The contact block is also what "read1" gives. Counter 1 at 1002 differs from the 7 that was
    // found, so the two readouts cannot be mixed up unnoticed.
    content.settings = PageOf(Block(1));
    content.dataSource = 1;
    content.readout = Readout(1002);
    content.visit = visit;
    QTextDocument document;
    // Passing the HTML through a document leaves the text as a reader sees it, without tags or
    // entities, so an expected line is found even where markup divides it.
    document.setHtml(ReportHtml(content));
    const QString text = document.toPlainText();
    for (const QString &line : expected)
        QVERIFY2(text.contains(line), qPrintable(line + "\nnot in:\n" + text));
    // The closing line has to carry the identity of this very report, filled into the text of the
    // profile's language.
    QVERIFY(text.contains(ReportTextsFor(profile).endOfReport.arg(content.identity)));
}

void TestReportVisit::dataSourceShownOnce()
{
    // The settings read and the readout both carry it; a report says it once for each state.
    ReportContent content;
    // The profile keeps its default, and the label looked up below uses that same profile. No
    // visit is set, so only one state can show a source.
    content.settings = PageOf(Block(0));
    content.dataSource = 11;
    content.readout = Readout(1);
    content.readout->DataSource = 11;
    QTextDocument document;
    document.setHtml(ReportHtml(content));
    const QString dataSource = ReportTextsFor(content.profile).dataSource;
    // Settings and readout both say 11, so the label appears once.
    QCOMPARE(document.toPlainText().count(dataSource), 1);
    // An instrument that started again between the two says so with both.
    content.readout->DataSource = 1;
    // Now the settings say 11 and the readout 1; one line could not tell the two apart, so the
    // label must appear twice.
    document.setHtml(ReportHtml(content));
    QCOMPARE(document.toPlainText().count(dataSource), 2);
}

void TestReportVisit::readingTimeInTheProgramsLanguage_data()
{
    QTest::addColumn<BuildProfile>("profile");
    QTest::addColumn<QString>("date");
    QTest::newRow("pc") << BuildProfile::Pc << QStringLiteral("2026. december 18., péntek");
    // The plain profile reports in Hungarian too; of the three rows only PcEn expects English.
    QTest::newRow("plain") << BuildProfile::Plain << QStringLiteral("2026. december 18., péntek");
    QTest::newRow("pc-en") << BuildProfile::PcEn << QStringLiteral("Friday, 18 December 2026");
}

void TestReportVisit::readingTimeInTheProgramsLanguage()
{
    // Whatever the system's locale, the date reads as the rest of the report.
    QFETCH(BuildProfile, profile);
    QFETCH(QString, date);
    ReportContent content;
    content.profile = profile;
    // The C locale has English day and month names, so the Hungarian rows fail if the date's
    // language is taken from this field and not from the profile.
    content.locale = QLocale::c();
    content.time = QDateTime(QDate(2026, 12, 18), QTime(5, 5, 6), QTimeZone::utc());
    content.settings = PageOf(Block(0));
    QTextDocument document;
    document.setHtml(ReportHtml(content));
    QVERIFY2(document.toPlainText().contains(date), qPrintable(document.toPlainText()));
}

// QTextDocument belongs to Qt's GUI module, so this test runs with a GUI application and not with
// a core one.
QTEST_MAIN(TestReportVisit)
#include "tst_reportvisit.moc"
