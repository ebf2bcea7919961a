// The commissioning report from the window on the production timers and serial port against
// the simulator program on a real pseudo-terminal: Ctrl+P's report holds the settings and the
// readout the simulator sent, and its PDF reads back with them.
#include "tests/window/WindowFixture.h"

#include "monitor/PulseDisplay.h"
#include "operations/SettingsBlock.h"
#include "ui/tools/ReportDialog.h"
#include "ui/tools/ReportTool.h"
#include "ui/tools/TechnicianTools.h"

#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QStandardPaths>
#include <QtTest>

// Follows one report from the dialog through the preview to the text of the saved PDF. The
// expected values come from the simulator's own reply log, so the settings and counters are
// compared with what was really sent and not with fixed numbers.
class tst_PtyReport : public QObject
{
    Q_OBJECT

private slots:
    void reportHoldsWhatTheSimulatorSent()
    {
        QTemporaryDir folder;
        const QString replies = folder.filePath(QStringLiteral("replies.txt"));
        PtyWindowFixture f(BuildProfile::PcEn, QStringLiteral(TRAVON77_SIM_PROGRAM),
                           {QStringLiteral("--log-replies"), replies, QStringLiteral("--open"),
                            QStringLiteral("3")});
        QVERIFY(f.openSimPort());
        ReportTool &report = *f->Tools->Report;
        f->Tools->Action_Report->trigger();
        QVERIFY(report.Dialog_Report && report.Dialog_Report->isVisible());
        report.Dialog_Report->LineEdit_Site->setText(QStringLiteral("Pump 3"));
        report.Dialog_Report->ButtonBox->button(QDialogButtonBox::Ok)->click();
        // The preview pointer may still be null while the instrument is being read, so it is
        // tested before isVisible() on each poll.
        QTRY_VERIFY_WITH_TIMEOUT(report.Preview_Report && report.Preview_Report->isVisible(),
                                 PtyWindowFixture::Patience);
        QVERIFY(f.messages.boxes.isEmpty());

        // The last two replies: the settings, then the readout.
        const QStringList lines = TestFiles::Lines(replies);
        // Guards the indexing from the end below, which needs two lines.
        QVERIFY(lines.size() >= 2);
        // Only the part of a log line before the first space is hex data; whatever follows it is
        // dropped.
        const auto data = [](const QString &line) {
            return QByteArray::fromHex(line.section(QLatin1Char(' '), 0, 0).toLatin1());
        };
        const QByteArray settings = data(lines[lines.size() - 2]);
        const QByteArray readout = data(lines.last());
        QCOMPARE(settings.size(), 49);
        QCOMPARE(readout.size(), PulseReadout::Length);
        const ReportContent &c = *report.Content;
        // The decoder gets a bare pointer and no length, so the size check has to come first. The
        // + 1 steps over the status byte; the readout below is passed from its first byte.
        QCOMPARE(c.settings,
                 DecodeSettingsBlock(reinterpret_cast<const quint8 *>(settings.constData() + 1)));
        QCOMPARE(*c.readout,
                 PulseReadout::FromBytes(reinterpret_cast<const quint8 *>(readout.constData())));
        QCOMPARE(c.port.path, f.sim->port());

        const QString pdf = folder.filePath(QStringLiteral("report.pdf"));
        // The answer must be queued before the action is triggered, because the save asks for its
        // path during that call.
        f.messages.dialogAnswers << pdf;
        report.Action_SavePdf->trigger();
        QVERIFY(f.messages.boxes.isEmpty());
        // By now the report's content has been compared and the PDF saved without a box; a skip
        // here gives up only the reading back of its text.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed; scripts/setup.sh installs it");
        QProcess text;
        // The final dash makes pdftotext write to standard output. The layout option keeps a table
        // row on one line, and simplified() below shrinks the column padding to single spaces.
        text.start(QStringLiteral("pdftotext"),
                   {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(PtyWindowFixture::Patience));
        const QString all = QString::fromUtf8(text.readAllStandardOutput()).simplified();
        QVERIFY2(all.contains(QStringLiteral("Site or tag Pump 3")), qPrintable(all));
        // Inputs are numbered from 1 on paper, so n = 0 looks for "Input 1" and its counter. The
        // space closing the pattern keeps a counter of 12 from matching a printed 123.
        for (int n = 0; n < 8; ++n)
            QVERIFY2(all.contains(QStringLiteral("Input %1 %2 ")
                                      .arg(n + 1)
                                      .arg(CounterText(c.readout->Counters[n]).text)),
                     qPrintable(all));
    }
};

QTEST_MAIN(tst_PtyReport)
#include "tst_pty_report.moc"
