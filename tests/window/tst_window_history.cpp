// The window's history: what it records as its operations end, and the history window that
// shows it, newest first, filtered, copied and exported.
#include "WindowFixture.h"
#include "files/ReportDefaults.h"
#include "history/HistoryStore.h"
#include "tests/support/HistoryCases.h"
#include "ui/tools/HistoryWindow.h"
#include "ui/tools/TechnicianTools.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QJsonArray>
#include <QTest>
#include <cerrno>

namespace {

using HistoryCases::Stored;

/// A window that has read the settings, written the page and cleared the errors, with the
/// report's names remembered.
void Work(WindowFixture &f)
{
    // Written before any operation runs, because the entries take over the site and the
    // technician. The site contains markup on purpose, so that the tests can tell text shown as
    // typed from text that was rendered.
    ReportDefaults::Write(f.platform.iniPath,
                          {QStringLiteral("<b>Pump</b> 4"), QStringLiteral("K. Kovács")});
    // A failed check in this helper returns from the helper only. The test is marked as failed,
    // but its caller carries on.
    QVERIFY(f.openPort());
    f.connectInstrument();
    // The settings are read first so that the later write has something to be compared with.
    // Waiting for idle after each click lets one operation end before the next begins, which fixes
    // the order of the entries.
    f->Button_KX7700AktBeallKiolvasas->click();
    QVERIFY(f.runUntilIdle());
    f.fillValidSettingsPage();
    f->Button_KX7700Letoltes->click();
    QVERIFY(f.runUntilIdle());
    f->Button_7700HibabitTorles->click();
    QVERIFY(f.runUntilIdle());
    f->Button_7700ImpulzusKiolvasas->click();
    QVERIFY(f.runUntilIdle());
}

} // namespace

// Most tests run real operations through the main window and a simulated instrument, then look at
// the stored entries or at the history window opened from its action. Stored() gives the entries
// oldest first, while the table and the export give the newest first, so the indices run in
// opposite directions. The last tests cover endings out of the ordinary: a refresh, a port that
// closes early and a history that cannot be written.
class tst_WindowHistory : public QObject
{
    Q_OBJECT

private slots:
    void operationsAreRecorded_data();
    void operationsAreRecorded();
    void historyWindow();
    void historyColumnsHoldTheirTexts_data();
    void historyColumnsHoldTheirTexts();
    void outsideTextsShownAsWrittenAndExportedInert();
    void continuousRefreshIsTwoEntries();
    void portClosingRecordsWhatItCutShort_data();
    void portClosingRecordsWhatItCutShort();
    void unwritableHistoryIsSaidOnce();
};

void tst_WindowHistory::operationsAreRecorded_data()
{
    // Passed as a number, so this file needs no metatype declaration for BuildProfile.
    QTest::addColumn<int>("profile");
    QTest::addColumn<QString>("profileName");
    QTest::newRow("pc-en") << int(BuildProfile::PcEn) << "pc-en";
    QTest::newRow("plain") << int(BuildProfile::Plain) << "plain";
}

void tst_WindowHistory::operationsAreRecorded()
{
    QFETCH(int, profile);
    QFETCH(QString, profileName);
    // The braces matter: with parentheses this line would declare a function named f that takes a
    // BuildProfile.
    WindowFixture f {BuildProfile(profile)};
    Work(f);
    // Recording asks nothing of the instrument: four operations, four requests.
    QCOMPARE(f.sentPayloads().size(), 4);

    const QList<HistoryEntry> entries = Stored(f.platform.historyPath);
    QStringList operations;
    for (const HistoryEntry &e : entries)
        operations << e.operation;
    QCOMPARE(operations,
             QStringList({"read-settings", "write-settings", "clear-errors", "read-pulses"}));
    for (const HistoryEntry &e : entries) {
        QCOMPARE(e.outcome, QStringLiteral("done"));
        QCOMPARE(e.site, QStringLiteral("<b>Pump</b> 4"));
        QCOMPARE(e.technician, QStringLiteral("K. Kovács"));
        QCOMPARE(e.profile, profileName);
        QVERIFY(!e.port.isEmpty());
    }
    const QJsonObject changes = entries[1].data()["changes"].toObject();
    // The write names the entry it was compared with, here the settings read just before it.
    QCOMPARE(changes["compared_with"].toString(), entries[0].id);
    const QJsonArray differences = changes["differences"].toArray();
    QVERIFY(!differences.isEmpty());
    // The page's own words, in the profile's language.
    const QString field = differences[0].toObject()["field"].toString();
    // Compares two truths, so one line serves both rows: the name must begin with "Input" in the
    // English profile and must not in the other.
    QCOMPARE(field.startsWith("Input"), BuildProfile(profile) == BuildProfile::PcEn);
    // Clearing the errors stores a readout too, although it is not a read operation by name.
    QVERIFY(entries[2].data()["readout"].isObject());
}

void tst_WindowHistory::historyWindow()
{
    WindowFixture f(BuildProfile::PcEn);
    Work(f);
    QAction *action = f->findChild<QAction *>(QStringLiteral("Action_History"));
    QVERIFY(action);
    QCOMPARE(action->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_H));
    QVERIFY(f->actions().contains(action)); // the right-click menu
    action->trigger();
    // The history window exists as a child of the main window once the action has been triggered.
    auto *window = f->findChild<HistoryWindow *>();
    QVERIFY(window);
    QAbstractItemModel *table = window->Table->model();
    const auto cell = [table](int row, int column) {
        return table->index(row, column).data().toString();
    };
    QCOMPARE(table->rowCount(), 4);
    // Newest first; markup the technician typed shows as typed.
    QCOMPARE(cell(0, 4), QStringLiteral("Pulse readout"));
    QCOMPARE(cell(1, 4), QStringLiteral("Clear latched errors"));
    QCOMPARE(cell(3, 4), QStringLiteral("Read settings"));
    QCOMPARE(cell(0, 1), QStringLiteral("<b>Pump</b> 4"));
    // Tool tips render text that looks like markup, so the tip needs it escaped, while the cell
    // shows it plain.
    QCOMPARE(table->index(0, 1).data(Qt::ToolTipRole).toString(),
             QStringLiteral("&lt;b&gt;Pump&lt;/b&gt; 4"));
    QVERIFY(cell(2, 6).contains(QStringLiteral("→")));
    QCOMPARE(table->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Operation"));

    window->Edit_Site->setText(QStringLiteral("Elsewhere"));
    QCOMPARE(table->rowCount(), 0);
    // The site filter stays set from here on and matches all four rows. The adapter filter then
    // empties the table on its own, so a row has to pass both.
    window->Edit_Site->setText(QStringLiteral("<b>Pump</b> 4"));
    QCOMPARE(table->rowCount(), 4);
    window->Edit_Adapter->setText(QStringLiteral("/dev/none"));
    QCOMPARE(table->rowCount(), 0);
    window->Edit_Adapter->clear();

    // Row 1 is the clearing of the errors. The tab after its text shows that the copied cells are
    // separated by tabs.
    window->Table->selectRow(1);
    window->CopyRows();
    QVERIFY(QApplication::clipboard()->text().contains(QStringLiteral("Clear latched errors\t")));

    const QString csv = f.folder.filePath(QStringLiteral("history.csv"));
    f.messages.dialogAnswers << csv;
    window->Button_Export->click();
    const QStringList lines = TestFiles::Lines(csv);
    QCOMPARE(lines.size(), 5);
    QVERIFY(lines[0].startsWith(QStringLiteral("id,sequence,")));
    QVERIFY(lines[2].contains(QStringLiteral("clear-errors")));
    QVERIFY(f.messages.texts().filter(QStringLiteral("cannot")).isEmpty());
}

void tst_WindowHistory::historyColumnsHoldTheirTexts_data()
{
    QTest::addColumn<int>("profile");
    QTest::newRow("pc-en") << int(BuildProfile::PcEn);
    QTest::newRow("pc") << int(BuildProfile::Pc);
}

void tst_WindowHistory::historyColumnsHoldTheirTexts()
{
    // No header or cell is narrower than its text in the window's font; the changes column,
    // the last, takes what is left of the table's width.
    QFETCH(int, profile);
    WindowFixture f {BuildProfile(profile)};
    Work(f);
    f->findChild<QAction *>(QStringLiteral("Action_History"))->trigger();
    auto *window = f->findChild<HistoryWindow *>();
    QVERIFY(window);
    window->resize(1200, 480);
    // The cast calls QWidget's own show(), whatever HistoryWindow declares under that name. Widths
    // are measured only after the window is exposed, when its layout has settled.
    static_cast<QWidget *>(window)->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTableView *table = window->Table;
    QHeaderView *header = table->horizontalHeader();
    const QAbstractItemModel *model = table->model();
    // Header and cells may use different fonts, so each is measured with its own.
    const QFontMetrics cells(table->font());
    const QFontMetrics heads(header->font());
    const int last = model->columnCount() - 1;
    // Gathers what does not fit instead of stopping at the first, so one failure lists every
    // narrow column.
    QStringList cut;
    for (int c = 0; c < last; ++c) {
        const QString head = model->headerData(c, Qt::Horizontal).toString();
        if (heads.horizontalAdvance(head) > header->sectionSize(c))
            cut << head;
        for (int r = 0; r < model->rowCount(); ++r) {
            const QString text = model->index(r, c).data().toString();
            // A header may fill its column exactly, but a cell needs at least one pixel to spare.
            if (cells.horizontalAdvance(text) >= table->columnWidth(c))
                cut << head + QStringLiteral(": ") + text;
        }
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    // The last column must end exactly at the header's right edge, with neither a gap nor an
    // overhang.
    QCOMPARE(header->sectionPosition(last) + header->sectionSize(last), header->width());
    for (QPushButton *button : {window->Button_Copy, window->Button_Export})
        QVERIFY2(QFontMetrics(button->font()).horizontalAdvance(button->text()) < button->width(),
                 qPrintable(button->text()));
}

// A site as someone typed it (here, or on another machine of the team): the table shows an
// override as its escape instead of reversing the cell, and neither the export nor the copy
// gives a spreadsheet a formula to run.
void tst_WindowHistory::outsideTextsShownAsWrittenAndExportedInert()
{
    WindowFixture f(BuildProfile::PcEn);
    // Joins a leading '=' that a spreadsheet would take for a formula with U+202E, which reverses
    // the text after it. The technician's '@' is another such beginning.
    const QString site
        = QStringLiteral("=cmd|' /C calc'!A0 ") + QChar(0x202E) + QStringLiteral("RTL");
    ReportDefaults::Write(f.platform.iniPath, {site, QStringLiteral("@SUM(1)")});
    QVERIFY(f.openPort());
    f.connectInstrument();
    f->Button_7700HibabitTorles->click();
    QVERIFY(f.runUntilIdle());
    // The entry keeps the text untouched; the changes belong to display, copy and export.
    QCOMPARE(Stored(f.platform.historyPath).value(0).site, site);

    f->findChild<QAction *>(QStringLiteral("Action_History"))->trigger();
    auto *window = f->findChild<HistoryWindow *>();
    QVERIFY(window);
    const QModelIndex cell = window->Table->model()->index(0, 1);
    QCOMPARE(cell.data().toString(), QStringLiteral("=cmd|' /C calc'!A0 \\u202ERTL"));
    QVERIFY(!cell.data(Qt::ToolTipRole).toString().contains(QChar(0x202E)));

    window->Table->selectRow(0);
    window->CopyRows();
    // The copy puts an apostrophe before each of the two texts and otherwise leaves them as they
    // are, override included.
    QVERIFY2(QApplication::clipboard()->text().contains("\t'" + site + "\t'@SUM(1)\t"),
             qPrintable(QApplication::clipboard()->text()));

    const QString csv = f.folder.filePath(QStringLiteral("history.csv"));
    f.messages.dialogAnswers << csv;
    window->Button_Export->click();
    const QStringList lines = TestFiles::Lines(csv);
    QCOMPARE(lines.size(), 2);
    // The export has the technician before the site, the reverse of the table, and marks both with
    // the same apostrophe.
    QVERIFY2(lines[1].contains(",'@SUM(1),'" + site + ","), qPrintable(lines[1]));
}

void tst_WindowHistory::continuousRefreshIsTwoEntries()
{
    WindowFixture f(BuildProfile::PcEn);
    QVERIFY(f.openPort());
    f.connectInstrument();
    f->PageControl_KX7700->setCurrentWidget(f->TabSheet_Impulzusok);
    f->SpeedButton_7700FolymatosKiolvasas->click();
    QVERIFY(f->SpeedButton_7700FolymatosKiolvasas->down());
    f.run(3000);
    // Several readouts have gone out by now, so the two entries expected below show that the
    // refresh is recorded as a whole, not once per readout.
    QVERIFY(f.sentPayloads().size() > 2);
    f->SpeedButton_7700FolymatosKiolvasas->click();
    QVERIFY(f.runUntilIdle());
    // Time passes after the stop, so an entry recorded late would be caught.
    f.run(2000);
    const QList<HistoryEntry> entries = Stored(f.platform.historyPath);
    QStringList operations;
    for (const HistoryEntry &e : entries)
        operations << e.operation;
    QCOMPARE(operations, QStringList({"watch-start", "watch-end"}));
    QVERIFY(entries[1].data()["readout"].isObject());
}

void tst_WindowHistory::portClosingRecordsWhatItCutShort_data()
{
    QTest::addColumn<bool>("refresh");
    // Whether the port closes while a request is out, else before one goes or between two.
    QTest::addColumn<bool>("inFlight");
    QTest::addColumn<bool>("lost");
    QTest::addColumn<QStringList>("operations");
    QTest::addColumn<QString>("outcome"); // of the last entry

    QTest::newRow("settings read, port closed")
        << false << true << false << QStringList {"read-settings"} << "cancelled";
    QTest::newRow("settings read, port lost")
        << false << true << true << QStringList {"read-settings"} << "port-lost";
    // The request had not gone out, so nothing is recorded and there is no outcome to compare.
    QTest::newRow("settings read not yet sent, port closed")
        << false << false << false << QStringList() << QString();
    QTest::newRow("refresh, readout out, port lost")
        << true << true << true << QStringList {"watch-start", "watch-end"} << "port-lost";
    // Between two readouts closing the port interrupts no request, so the refresh ends as "done",
    // not "cancelled".
    QTest::newRow("refresh between readouts, port closed")
        << true << false << false << QStringList {"watch-start", "watch-end"} << "done";
}

void tst_WindowHistory::portClosingRecordsWhatItCutShort()
{
    QFETCH(bool, refresh);
    QFETCH(bool, inFlight);
    QFETCH(bool, lost);
    QFETCH(QStringList, operations);
    QFETCH(QString, outcome);
    WindowFixture f(BuildProfile::PcEn);
    QVERIFY(f.openPort());
    if (refresh) {
        f.connectInstrument();
        f->PageControl_KX7700->setCurrentWidget(f->TabSheet_Impulzusok);
        f->SpeedButton_7700FolymatosKiolvasas->click();
        f.run(3000);
        // A refresh alternates between waiting for a reply and pausing, so time is run until it is
        // in the state the row wants.
        QVERIFY(f.runUntil([&f, inFlight] { return f.operations().AwaitingReply() == inFlight; }));
    } else {
        // With no replies the request stays out for as long as the row needs. Where it is not to
        // be in flight, no time is run after the click, so the port closes before anything is
        // sent.
        f.silence();
        f->Button_KX7700AktBeallKiolvasas->click();
        if (inFlight)
            QVERIFY(f.runUntil([&f] { return f.operations().AwaitingReply(); }));
    }
    if (lost)
        f.port.lose(SystemError::FromCode(ENODEV));
    else
        f->Button_Bezaras->click();
    QVERIFY(!f->PortOpen);

    // Recorded as the port closed, not at the next operation or when the window closes.
    QList<HistoryEntry> entries = Stored(f.platform.historyPath);
    QStringList recorded;
    for (const HistoryEntry &e : entries)
        recorded << e.operation;
    QCOMPARE(recorded, operations);
    if (!entries.isEmpty()) {
        QCOMPARE(entries.last().outcome, outcome);
        // The entry still names the port, although the port is closed by the time the entry is
        // read.
        QVERIFY(!entries.last().port.isEmpty());
    }
    if (refresh) // the refresh's end carries the last readout it had
        QVERIFY(entries.last().data()["readout"].isObject());
    // Nothing more when the window closes.
    f.window.reset();
    // The window is gone after the reset, so only the stored file is consulted here.
    QCOMPARE(Stored(f.platform.historyPath).size(), entries.size());
}

void tst_WindowHistory::unwritableHistoryIsSaidOnce()
{
    WindowFixture f(BuildProfile::PcEn);
    // A directory where the history file belongs.
    QVERIFY(QDir().mkpath(f.platform.historyPath));
    // Each of the four operations tries to record an entry and fails, yet a single box is
    // expected.
    Work(f);
    // Lets anything still queued be delivered, so a box that comes late is counted too.
    QCoreApplication::processEvents();
    // The work went on; the box said once why the history was not kept.
    QCOMPARE(f.sentPayloads().size(), 4);
    QCOMPARE(f.messages.texts().filter(QStringLiteral("The history could not be kept")).size(), 1);
}

QTEST_MAIN(tst_WindowHistory)
#include "tst_window_history.moc"
