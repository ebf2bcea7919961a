// The commissioning report from the window, on the virtual clock with the in-memory
// instrument: the dialog, the readings through the dispatcher, the report of the page alone
// with the port closed, saving as PDF and printing, and the visit the report names in the
// history.
#include "WindowFixture.h"

#include "files/IniFile.h"
#include "files/ReportDefaults.h"
#include "files/SettingsFile.h"
#include "history/HistoryStore.h"
#include "monitor/PulseDisplay.h"
#include "operations/SettingsBlock.h"
#include "report/ReportPages.h"
#include "report/ReportTexts.h"
#include "tests/support/HistoryCases.h"
#include "ui/tools/HistoryWindow.h"
#include "ui/tools/ReportDialog.h"
#include "ui/tools/ReportTool.h"
#include "ui/tools/TechnicianTools.h"

#include <QCryptographicHash>
#include <QDir>
#include <QJsonObject>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QUuid>
#include <QtTest>

namespace {

// Bound in virtual milliseconds for the waits on the preview or a message box. It is far longer
// than these waits need, so reaching it means that the awaited state never came, and runUntil then
// returns false for QVERIFY to report.
constexpr qint64 Limit = 30000;

ReportTool &report(WindowFixture &f)
{
    return *f->Tools->Report;
}

// Rebuilds the raw settings block from the text command that would write the page. The payload is
// split at its commas, the first two fields are dropped by mid(2), and each remaining decimal
// number becomes one byte. A payload of "a,b,7,200" would give the two bytes 0x07 and 0xC8. A
// field that is no number would become a zero byte, since toInt returns 0 for it.
QByteArray blockOf(const SettingsPage &page)
{
    QByteArray block;
    for (const QString &value : WriteSettingsPayload(page).split(QLatin1Char(',')).mid(2))
        block.append(char(value.toInt()));
    return block;
}

// The way back from blockOf. The decoder gets a bare pointer without a length, so the caller has
// to pass a whole settings block; a shorter array would be read past its end.
SettingsPage pageOf(const QByteArray &block)
{
    return DecodeSettingsBlock(reinterpret_cast<const quint8 *>(block.constData()));
}

/// Presses Ctrl+P's action and answers the dialog.
bool askReport(WindowFixture &f, const QString &site, const QString &technician,
               const QString &note)
{
    // The dialog is looked up only after trigger returns, so this works because the action shows
    // it without blocking. A dialog run in its own event loop would hold the test here.
    f->Tools->Action_Report->trigger();
    ReportDialog *d = report(f).Dialog_Report;
    // A dialog that did not appear gives false, which the caller's QVERIFY reports at its own
    // line, instead of a crash on a null pointer.
    if (!d || !d->isVisible())
        return false;
    d->LineEdit_Site->setText(site);
    d->LineEdit_Technician->setText(technician);
    d->PlainTextEdit_Notes->setPlainText(note);
    // Accepting only starts the report. With the port closed the preview is there when this
    // returns; with the port open the instrument is read first, so the callers run the clock until
    // previewShown is true.
    d->ButtonBox->button(QDialogButtonBox::Ok)->click();
    return true;
}

// False before the first preview is made as well as after one was closed, so the pointer is tested
// before it is followed.
bool previewShown(WindowFixture &f)
{
    return report(f).Preview_Report && report(f).Preview_Report->isVisible();
}

// Reads the history from its file and not from the window's memory, so what the tests compare is
// what was really written. The entries come oldest first, which the calls of first, last and
// takeLast below rely on.
QList<HistoryEntry> Stored(WindowFixture &f, const HistoryFilter &filter = {})
{
    return HistoryCases::Stored(f.platform.historyPath, filter);
}

/// The work of a visit with the port open, the names of the last report remembered, and the
/// preview of its report for other names.
bool VisitReported(WindowFixture &f)
{
    // The remembered names go into the INI file before any work is done, because the entries of a
    // visit take their site and technician from there. They differ from the names given to
    // askReport below, so a test can tell the entries of the work from that of the report.
    ReportDefaults::Write(f.platform.iniPath, {"Mill 1", "Somebody"});
    f.connectInstrument();
    if (!f.openPort())
        return false;
    f->Button_KX7700AktBeallKiolvasas->click();
    // Each operation is run to its end before the next button is pressed, which keeps the order of
    // the history entries fixed: the settings read first, the clearing of errors second.
    if (!f.runUntilIdle())
        return false;
    f->Button_7700HibabitTorles->click();
    // The order of the conditions is the order of the steps: finish the clearing, ask for the
    // report, then wait for the preview. A failed step ends the chain, so the report is not asked
    // for while an operation still runs.
    return f.runUntilIdle() && askReport(f, "Pump 3", "Kiss Ádám", "")
        && f.runUntil([&] { return previewShown(f); }, Limit);
}

} // namespace

class TestWindowReport : public QObject
{
    Q_OBJECT

private slots:
    void readingsGoThroughTheDispatcher_data()
    {
        QTest::addColumn<BuildProfile>("profile");
        QTest::addColumn<bool>("rpm");
        QTest::newRow("pc-en") << BuildProfile::PcEn << false;
        QTest::newRow("pc") << BuildProfile::Pc << false;
        // The one row in which the test presses the RPM button; the other two expect milliseconds
        // in the report.
        QTest::newRow("plain-rpm in RPM") << BuildProfile::PlainRpm << true;
    }
    void readingsGoThroughTheDispatcher()
    {
        QFETCH(BuildProfile, profile);
        QFETCH(bool, rpm);
        WindowFixture f(profile);
        const SettingsPage instrumentPage = ValidSettingsPage();
        // The instrument gets known settings of its own, so that the altered page further down can
        // be told from what the report reads.
        f.instrument.setCurrentSettings(blockOf(instrumentPage));
        f.instrument.setRates(Instrument::DefaultRates());
        // Inputs are numbered from one here, while the flags of a readout are bits counted from
        // zero. Input 3 is therefore bit 2, the 0x04 that is tested in OpenFlags below.
        f.instrument.setOpen(3, true);
        f.connectInstrument();
        QVERIFY(f.openPort());
        if (rpm)
            f->RadioButton_RPM->click();
        f.run(3000);
        // The page shows something else; the report must not take it, nor change it.
        SettingsPage page = instrumentPage;
        // One field is enough to tell the two sources apart: 4321 stands on the page alone, so a
        // report that took its settings from the page would fail the comparison with the
        // instrument's block.
        page.Inputs[0].BemTimeOut = QStringLiteral("4321");
        f->WriteSettingsPage(page);
        // Marks the end of what was sent so far. The list from this index on holds just the
        // requests that the report caused.
        const int sent = f.sentPayloads().size();

        QVERIFY(askReport(f, "Pump 3", "Kiss Ádám", "after service"));
        QVERIFY(!report(f).Dialog_Report->isVisible());
        QVERIFY(f.runUntil([&] { return previewShown(f); }, Limit));
        QVERIFY2(f.messages.boxes.isEmpty(), qPrintable(f.messages.texts().join('\n')));
        // The settings read for comparison and a readout, one each, through the dispatcher.
        QCOMPARE(f.sentPayloads().mid(sent), (QList<QByteArray> {Bytes({4, 1}), Bytes({4, 4})}));
        // The page still holds 4321 after the report's own settings read, although a read started
        // from the page's button would have put the instrument's values there.
        QCOMPARE(f->ReadSettingsPage(), page);
        const ReportContent &c = *report(f).Content;
        QCOMPARE(c.settings, pageOf(f.instrument.currentSettings()));
        QVERIFY(c.fromInstrument);
        QCOMPARE(c.site, QStringLiteral("Pump 3"));
        QCOMPARE(c.technician, QStringLiteral("Kiss Ádám"));
        QCOMPARE(c.note, QStringLiteral("after service"));
        QCOMPARE(c.port.path, f->ListBox_ComPortLista->currentItem()->text());
        QCOMPARE(c.unit, rpm ? IntervalUnit::Rpm : IntervalUnit::Ms);
        // An exact comparison of times is possible because the clock is virtual and stands still
        // between the calls that run it.
        QCOMPARE(c.time, f.platform.now());
        // The readout is the one the pulse page shows.
        QVERIFY(c.readout);
        // The labels and the report's readout are compared as text through CounterText, the form
        // in which the window shows a counter. Equal texts for all eight inputs show that the
        // report's readout also reached the pulse page.
        for (int n = 0; n < 8; ++n)
            QCOMPARE(f->Label_7700Szamlalo[n]->text(), CounterText(c.readout->Counters[n]).text);
        QVERIFY(c.readout->OpenFlags & 0x04);
        const QString html = ReportHtml(c);
        const ReportTexts &t = ReportTextsFor(profile);
        QVERIFY(html.contains(t.active));
        // Checks both directions at once: the RPM wording has to be there when RPM was chosen and
        // has to be absent otherwise.
        QCOMPARE(html.contains(t.intervalRpm), rpm);
        QVERIFY(!html.contains(t.notFromInstrument));
        QCOMPARE(report(f).Preview_Report->windowTitle(), report(f).texts.reportPreviewTitle);

        // Site and technician are offered again, from the program INI file's own section.
        IniFile ini;
        // Loads the file afresh, so the names are shown to be on disk and not just kept in the
        // dialog.
        QVERIFY(ini.load(f.platform.iniPath));
        QCOMPARE(ini.readString(ReportDefaults::Section, "Site", ""), QStringLiteral("Pump 3"));
        report(f).Preview_Report->close();
        f->Tools->Action_Report->trigger();
        QCOMPARE(report(f).Dialog_Report->LineEdit_Site->text(), QStringLiteral("Pump 3"));
        QCOMPARE(report(f).Dialog_Report->LineEdit_Technician->text(), QStringLiteral("Kiss Ádám"));
        // Unlike the two names, the note belongs to one report: "after service" from the first one
        // must not be offered for the next.
        QVERIFY(report(f).Dialog_Report->PlainTextEdit_Notes->toPlainText().isEmpty());
        QVERIFY(report(f).Dialog_Report->Label_PortClosed->isHidden());
        // The dialog's buttons speak the program's language, not the toolkit's English.
        QCOMPARE(report(f).Dialog_Report->ButtonBox->button(QDialogButtonBox::Cancel)->text(),
                 profile == BuildProfile::PcEn ? QStringLiteral("Cancel")
                                               : QStringLiteral("Mégse"));
    }

    void failedReadingGivesTheUsualBoxAndNoReport_data()
    {
        QTest::addColumn<bool>("settingsAnswered");
        QTest::newRow("settings unanswered") << false;
        QTest::newRow("readout unanswered") << true;
    }
    void failedReadingGivesTheUsualBoxAndNoReport()
    {
        QFETCH(bool, settingsAnswered);
        WindowFixture f(BuildProfile::PcEn);
        QVERIFY(f.openPort());
        // The first row never gets an answer. The second gets through the settings read and loses
        // the instrument at the readout, so both steps of the report are seen to fail.
        if (settingsAnswered) {
            // One good settings reply, then nothing.
            QByteArray data = QByteArray(1, 0) + blockOf(ValidSettingsPage());
            data.append(char(1));
            f.answerWith(data);
        } else {
            f.silence();
        }
        QVERIFY(askReport(f, "Pump 3", "", ""));
        // The readout request shows that the settings reply was taken. Going silent before that
        // point would leave the settings request unanswered and turn this row into the other one.
        if (settingsAnswered)
            QVERIFY(f.runUntil([&] { return f.sentPayloads().contains(Bytes({4, 4})); }, Limit));
        if (settingsAnswered)
            f.silence();
        QVERIFY(f.runUntil([&] { return !f.messages.boxes.isEmpty(); }, Limit));
        // Another virtual second and a run to idle give a second box or a late preview the time to
        // appear, so the checks below also cover what might follow the first message.
        f.run(1000);
        QVERIFY(f.runUntilIdle(Limit));
        QCOMPARE(f.messages.texts(), QStringList {f.operations().NoReplyText});
        QVERIFY(!report(f).Preview_Report);
        // A failed reading leaves neither content nor a running timer behind, even in the row
        // where the settings had already arrived.
        QVERIFY(!report(f).Content);
        QVERIFY(!report(f).Timer_Report->enabled());
    }

    void closedPortReportsThePage()
    {
        WindowFixture f(BuildProfile::Pc);
        f.fillValidSettingsPage();
        f->Tools->Action_Report->trigger();
        // The dialog's label is judged relative to the dialog, whatever the state of the windows
        // around it. The askReport call that follows triggers the action a second time while the
        // dialog is still up.
        QVERIFY(report(f).Dialog_Report->Label_PortClosed->isVisibleTo(report(f).Dialog_Report));
        QVERIFY(askReport(f, "Szivattyú 3", "Kiss Ádám", ""));
        // No clock is run before this check: without readings to wait for, the preview is up as
        // soon as the dialog is accepted.
        QVERIFY(previewShown(f));
        const ReportContent &c = *report(f).Content;
        QVERIFY(!c.fromInstrument);
        QVERIFY(!c.readout);
        QCOMPARE(c.settings, ValidSettingsPage());
        QVERIFY(f.sentPayloads().isEmpty());
        QVERIFY(ReportHtml(c).contains(ReportTextsFor(BuildProfile::Pc).notFromInstrument));
    }

    void comparesWithTheFileLastOpened()
    {
        WindowFixture f(BuildProfile::PcEn);
        const QString file = f.folder.filePath("site.tvf");
        SettingsPage saved = ValidSettingsPage();
        // The file differs from the page filled in below by this address, which gives the
        // comparison something to list.
        saved.MbKeszulekcim = QStringLiteral("99");
        QVERIFY(SaveSettingsFile(file, saved, std::nullopt, "2024. 03. 15."));
        // Answers to file dialogs are queued, so the path has to be there before the button that
        // opens the dialog is pressed.
        f.messages.dialogAnswers << file;
        f->Button_FileMegnyitas->click();
        // Opening the file put its values on the page. Filling the page again makes it differ from
        // the file, which stays the reference for the comparison.
        f.fillValidSettingsPage();

        f->Tools->Action_Report->trigger();
        QCheckBox *box = report(f).Dialog_Report->CheckBox_Compare;
        QVERIFY(box->isVisibleTo(report(f).Dialog_Report) && box->isChecked());
        QVERIFY(box->text().contains("site.tvf"));
        // Accepted directly and not through askReport, with the names, the note and the check box
        // just as the dialog offered them.
        report(f).Dialog_Report->ButtonBox->button(QDialogButtonBox::Ok)->click();
        const ReportContent &c = *report(f).Content;
        QCOMPARE(c.referenceFile, file);
        QCOMPARE(c.reference, saved);
        QVERIFY(ReportHtml(c).contains("Address [1-247]"));
    }

    void savePdf_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("written");
        QTest::addColumn<QString>("reason");
        QTest::newRow("written") << "report.pdf" << true << QString();
        // An empty reason is contained in every string, so this row checks only the beginning of
        // the message, while the rows below also check why the path was refused.
        QTest::newRow("folder missing") << "missing/report.pdf" << false << QString();
        // The window's own files are no place for a report.
        QTest::newRow("the history")
            << "history/history.sqlite" << false << "it is the program's history";
        QTest::newRow("the history's journal")
            << "history/history.sqlite-wal" << false << "it is the program's history";
        QTest::newRow("the INI file") << "travon77.ini" << false << "it is the program's INI file";
    }
    void savePdf()
    {
        QFETCH(QString, name);
        QFETCH(bool, written);
        QFETCH(QString, reason);
        WindowFixture f(BuildProfile::PcEn);
        QVERIFY(askReport(f, "Pump 3", "Kiss Ádám", ""));
        QVERIFY(previewShown(f));
        // The names of the files directly in the folder, taken before saving. Comparing them again
        // after a refused save shows that no partial or temporary file was left beside them.
        const QStringList before = QDir(f.folder.path()).entryList(QDir::Files);
        const QByteArray ini = TestFiles::Read(f.platform.iniPath);
        const QString path = f.folder.filePath(name);
        f.messages.dialogAnswers << path;
        report(f).Action_SavePdf->trigger();
        QCOMPARE(f.messages.dialogsShown.last().defaultExtension, QStringLiteral("pdf"));
        QCOMPARE(TestFiles::Read(path).startsWith("%PDF"), written);
        if (written) {
            QVERIFY(f.messages.boxes.isEmpty());
        } else {
            QCOMPARE(f.messages.boxes.size(), 1);
            // With an empty second argument the template ends where the reason would begin, so the
            // beginning of the message is checked here and the reason separately below.
            QVERIFY(f.messages.texts().first().startsWith(
                report(f).texts.reportSaveFailed.arg(path, QString())));
            QVERIFY2(f.messages.texts().first().contains(reason),
                     qPrintable(f.messages.texts().first()));
            QCOMPARE(QDir(f.folder.path()).entryList(QDir::Files), before);
            QCOMPARE(TestFiles::Read(f.platform.iniPath), ini);
        }
    }

    void printedToFileIsSaved_data()
    {
        QTest::addColumn<bool>("portOpen");
        QTest::newRow("read from the instrument") << true;
        QTest::newRow("the settings page alone") << false;
    }
    // Printed to a PDF file from the preview, the report is the saved one: PDF/A through the
    // one safe writer, recorded with the file's hash and the visit it closes.
    void printedToFileIsSaved()
    {
        QFETCH(bool, portOpen);
        WindowFixture f(BuildProfile::PcEn);
        if (portOpen) {
            QVERIFY(VisitReported(f));
        } else {
            f.fillValidSettingsPage();
            QVERIFY(askReport(f, "Pump 3", "Kiss Ádám", ""));
            QVERIFY(previewShown(f));
        }
        // Taken after the preview appeared and before printing, so this list is the visit as the
        // report has to record it.
        const QList<HistoryEntry> before = Stored(f);
        // The preview drew the pages: that alone is no report made.
        QVERIFY(std::none_of(before.begin(), before.end(), [](const HistoryEntry &e) {
            return e.operation == HistoryOperation::Report;
        }));

        // Printed as the preview's print button does once "print to file" is chosen.
        const QString path = f.folder.filePath("printed.pdf");
        QPrintPreviewDialog *preview = report(f).Preview_Report;
        preview->printer()->setOutputFormat(QPrinter::PdfFormat);
        preview->printer()->setOutputFileName(path);
        // Prints through the preview's own widget, which leaves out the print dialog that would
        // wait for a user. The format and the file name are set before this, because the printer
        // uses them as soon as printing starts.
        preview->findChild<QPrintPreviewWidget *>()->print();
        const QByteArray pdf = TestFiles::Read(path);
        QVERIFY(pdf.startsWith("%PDF"));
        // This is the property by which PDF/A metadata names its part. Finding it as plain bytes
        // also shows that the metadata is stored uncompressed.
        QVERIFY(pdf.contains("pdfaid:part"));
        QVERIFY2(f.messages.boxes.isEmpty(), qPrintable(f.messages.texts().join('\n')));
        const QList<HistoryEntry> after = Stored(f);
        // A report of the page alone belongs to no visit with an instrument, so the file is
        // written but the history stays as long as it was.
        if (!portOpen) {
            QCOMPARE(after.size(), before.size());
            return;
        }
        QCOMPARE(after.size(), before.size() + 1);
        const HistoryEntry &made = after.last();
        QCOMPARE(made.operation, HistoryOperation::Report);
        QCOMPARE(made.site, QStringLiteral("Pump 3"));
        QCOMPARE(made.technician, QStringLiteral("Kiss Ádám"));
        const QJsonObject data = made.data();
        QCOMPARE(data["report"].toObject()["id"].toString(), report(f).Content->identity);
        // The recorded hash is compared with one taken from the bytes read back from disk, so it
        // has to describe the finished file. Both are lower-case hexadecimal, as toHex writes it.
        QCOMPARE(
            data["report"].toObject()["pdf_sha256"].toString(),
            QString::fromLatin1(QCryptographicHash::hash(pdf, QCryptographicHash::Sha256).toHex()));
        // The ids come from the list taken before printing, so the comparison demands every entry
        // of the visit, in order, without the report's own entry.
        QStringList ids;
        for (const HistoryEntry &e : before)
            ids << e.id;
        QCOMPARE(data["visit_entries"].toVariant().toStringList(), ids);
    }

    void printedToAnUnwritableFile()
    {
        WindowFixture f(BuildProfile::PcEn);
        QVERIFY(VisitReported(f));
        const qsizetype stored = Stored(f).size();
        // The folder in this path is never made, so the file cannot be created and printing has to
        // fail with the same message as saving.
        const QString path = f.folder.filePath("no folder/printed.pdf");
        QPrintPreviewDialog *preview = report(f).Preview_Report;
        preview->printer()->setOutputFormat(QPrinter::PdfFormat);
        preview->printer()->setOutputFileName(path);
        preview->findChild<QPrintPreviewWidget *>()->print();
        QVERIFY(!QFile::exists(path));
        QCOMPARE(f.messages.boxes.size(), 1);
        QVERIFY(f.messages.texts().first().startsWith(
            report(f).texts.reportSaveFailed.arg(path, QString())));
        // A report that reached no file is not recorded, so the count stays where it was before
        // printing.
        QCOMPARE(Stored(f).size(), stored);
    }

    void historyWindowListsTheVisitUnderTheReportsSite()
    {
        WindowFixture f(BuildProfile::PcEn);
        QVERIFY(VisitReported(f));
        const QString path = f.folder.filePath("visit.pdf");
        f.messages.dialogAnswers << path;
        report(f).Action_SavePdf->trigger();
        report(f).Preview_Report->close();
        const QList<HistoryEntry> all = Stored(f);
        // The two operations of the visit, what the report read and the record of the saved report
        // together make more than three.
        QVERIFY(all.size() > 3);
        QCOMPARE(all.first().site, QStringLiteral("Mill 1"));

        f->findChild<QAction *>(QStringLiteral("Action_History"))->trigger();
        auto *window = f->findChild<HistoryWindow *>();
        QVERIFY(window);
        QAbstractItemModel *table = window->Table->model();
        window->Edit_Site->setText(QStringLiteral("Pump 3"));
        // Every entry of the visit, though made under the names the last report left.
        QCOMPARE(table->rowCount(), all.size());
        // The table lists the newest entry first, the reverse of the stored list. Its last row is
        // therefore all.first(), made under the old site, and row 0 is the report.
        const int oldest = table->rowCount() - 1;
        QCOMPARE(table->index(oldest, 1).data().toString(), QStringLiteral("Mill 1"));
        QCOMPARE(table->index(0, 1).data().toString(), QStringLiteral("Pump 3"));
        // Under the site they were made with, they stay; the report's own are not of it.
        window->Edit_Site->setText(QStringLiteral("Mill 1"));
        QCOMPARE(table->rowCount(),
                 std::count_if(all.begin(), all.end(), [](const HistoryEntry &e) {
                     return e.site == QLatin1String("Mill 1");
                 }));
    }

    void visitFoundLeftAndChanged()
    {
        WindowFixture f(BuildProfile::PcEn);
        // The names of the last report, which the visit's entries take until new ones come.
        ReportDefaults::Write(f.platform.iniPath, {"Mill 1", "Somebody"});
        f.connectInstrument();
        // A copy taken before anything is written, to be compared later with what the report says
        // was found.
        const QByteArray found = f.instrument.currentSettings();
        QVERIFY(f.openPort());
        f->Button_KX7700AktBeallKiolvasas->click();
        QVERIFY(f.runUntilIdle());
        f->Button_7700ImpulzusKiolvasas->click();
        QVERIFY(f.runUntilIdle());
        // The page is filled only after the settings were read, because the read puts the
        // instrument's values on the page and would overwrite these before they are written.
        f.fillValidSettingsPage();
        f->Button_KX7700Letoltes->click();
        QVERIFY(f.runUntilIdle());
        f->Button_7700HibabitTorles->click();
        QVERIFY(f.runUntilIdle());
        // Guards the checks below: if the write had changed nothing, the settings found and the
        // settings left would be equal and could be mixed up unnoticed.
        QVERIFY(found != f.instrument.currentSettings());

        QVERIFY(askReport(f, "Pump 3", "Kiss Ádám", ""));
        QVERIFY(f.runUntil([&] { return previewShown(f); }, Limit));
        // A copy and not a reference, since a second report is made further down and its identity
        // is compared with this one.
        const ReportContent c = *report(f).Content;
        // fromString gives a null UUID for text it cannot parse, so this checks the form of the
        // identity as well as its presence.
        QVERIFY(!QUuid::fromString(c.identity).isNull());
        QVERIFY(c.visit);
        QVERIFY(c.visit->foundSettings);
        QCOMPARE(c.visit->foundSettings->page, pageOf(found));
        QVERIFY(c.visit->foundReadout);
        QStringList changes;
        for (const ReportVisit::Change &change : c.visit->changes)
            changes << change.operation;
        // The visit had four operations, but only the two that change the instrument count as
        // changes. The reads of settings and pulses serve as the state found.
        QCOMPARE(changes, (QStringList {"Write settings", "Clear latched errors"}));
        QVERIFY(!c.visit->changes.first().details.isEmpty());
        QCOMPARE(c.settings, pageOf(f.instrument.currentSettings()));

        // Saved, the report is recorded with its identity and the file's hash, named for the
        // visit's site and technician; the visit's entries keep the names they were made with.
        const QString path = f.folder.filePath("visit.pdf");
        f.messages.dialogAnswers << path;
        report(f).Action_SavePdf->trigger();
        QVERIFY(QFileInfo::exists(path));
        HistoryStore store(BuildProfile::PcEn);
        QVERIFY(store.open(f.platform.historyPath, nullptr, false));
        QList<HistoryEntry> entries;
        QVERIFY(store.read({}, &entries, nullptr));
        // Taking the report's entry off the list leaves the entries that it has to name, so the
        // ids collected below need no filter.
        const HistoryEntry made = entries.takeLast();
        QCOMPARE(made.operation, HistoryOperation::Report);
        QCOMPARE(made.site, QStringLiteral("Pump 3"));
        QCOMPARE(made.technician, QStringLiteral("Kiss Ádám"));
        const QJsonObject data = made.data();
        QCOMPARE(data["report"].toObject()["id"].toString(), c.identity);
        QCOMPARE(data["report"].toObject()["pdf_sha256"].toString(),
                 QString::fromLatin1(
                     QCryptographicHash::hash(TestFiles::Read(path), QCryptographicHash::Sha256)
                         .toHex()));
        QStringList ids;
        for (const HistoryEntry &e : entries)
            ids << e.id;
        // The four operations before the report's own readings.
        QVERIFY(entries.size() > 4);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(entries[i].site, QStringLiteral("Mill 1"));
        QCOMPARE(data["visit_entries"].toVariant().toStringList(), ids);
        report(f).Preview_Report->close();

        // Closing the port ends the visit; the report of the next one finds no change.
        f->Button_Bezaras->click();
        QVERIFY(f.openPort());
        QVERIFY(askReport(f, "Pump 3", "Kiss Ádám", ""));
        QVERIFY(f.runUntil([&] { return previewShown(f); }, Limit));
        const ReportContent next = *report(f).Content;
        QVERIFY(next.visit);
        QVERIFY(next.visit->changes.isEmpty());
        // Nothing was read in this visit before the report, so the settings it found and the
        // settings it reports have to be the same.
        QCOMPARE(next.visit->foundSettings->page, next.settings);
        QVERIFY(next.identity != c.identity);
    }
};

// Supplies the main function with the application object that the widgets need. The moc file is
// included after it because the class with Q_OBJECT is declared in this source file.
QTEST_MAIN(TestWindowReport)
#include "tst_window_report.moc"
