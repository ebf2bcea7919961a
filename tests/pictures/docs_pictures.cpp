// The README's pictures, made from the programs' window and tools against the simulated
// instrument on the virtual clock, so that the trend holds minutes of readings without the
// minutes: the main window in English and in Hungarian, the pulse page during continuous
// refresh, the trend, the link monitor, the finder's result and the first page of a report
// (through pdftoppm). They go to $TRAVON77_PICTURES, else to the build tree; the README says
// how to renew the committed ones. Each picture is taken only once its state is reached.
#include "link/LinkMonitor.h"
#include "operations/SettingsBlock.h"
#include "sim/SimLink.h"
#include "tests/window/WindowFixture.h"
#include "ui/tools/FinderWindow.h"
#include "ui/tools/LinkMonitorWindow.h"
#include "ui/tools/ReportDialog.h"
#include "ui/tools/ReportTool.h"
#include "ui/tools/TechnicianTools.h"
#include "ui/tools/TrendWindow.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

namespace {

constexpr qint64 Limit = 30000;

QDir pictureFolder()
{
    const QString asked = qEnvironmentVariable("TRAVON77_PICTURES");
    QDir folder(asked.isEmpty() ? QStringLiteral(TRAVON77_PICTURES) : asked);
    folder.mkpath(QStringLiteral("."));
    return folder;
}

/// Saves the widget as it is drawn, at the PNG's strongest compression.
bool save(QWidget *widget, const QString &name)
{
    const QString file = pictureFolder().filePath(name + QStringLiteral(".png"));
    const QImage image = widget->grab().toImage();
    return !image.isNull() && image.save(file, "PNG", 0);
}

/// The locale a user of the profile's language would have.
QLocale localeOf(BuildProfile profile)
{
    return isEnglish(profile) ? QLocale(QLocale::English, QLocale::UnitedKingdom)
                              : QLocale(QLocale::Hungarian, QLocale::Hungary);
}

/// A window on the simulated instrument, its port open, showing.
bool openOnInstrument(WindowFixture &f)
{
    f.instrument.setRates(Instrument::DefaultRates());
    f.connectInstrument();
    if (!f.openPort())
        return false;
    f.window->show();
    return QTest::qWaitForWindowExposed(f.window.get());
}

void refreshContinuously(WindowFixture &f)
{
    f->PageControl_KX7700->setCurrentWidget(f->TabSheet_Impulzusok);
    f->SpeedButton_7700FolymatosKiolvasas->click();
}

} // namespace

class DocsPictures : public QObject
{
    Q_OBJECT

private slots:
    void mainWindow_data()
    {
        QTest::addColumn<BuildProfile>("profile");
        QTest::newRow("pc-en") << BuildProfile::PcEn;
        QTest::newRow("pc") << BuildProfile::Pc;
    }
    void mainWindow()
    {
        QFETCH(BuildProfile, profile);
        WindowFixture f(profile, localeOf(profile));
        QVERIFY(openOnInstrument(f));
        // The settings as the instrument holds them.
        QByteArray block;
        for (const QString &value :
             WriteSettingsPayload(ValidSettingsPage()).split(QLatin1Char(',')).mid(2))
            block.append(char(value.toInt()));
        f.instrument.setCurrentSettings(block);
        f->Button_KX7700AktBeallKiolvasas->click();
        QVERIFY(f.runUntilIdle(Limit));
        QVERIFY(f.messages.boxes.isEmpty());
        QVERIFY(save(f.window.get(), QString::fromLatin1(ProfileName(profile)) + "-main"));
    }

    void pulsePageTrendAndLinkMonitor()
    {
        WindowFixture f(BuildProfile::PcEn, localeOf(BuildProfile::PcEn));
        QVERIFY(openOnInstrument(f));
        f.instrument.setOpen(3, true);
        refreshContinuously(f);
        f.run(5 * 60 * 1000);
        f.instrument.setRate(1, 14);
        f.run(3 * 60 * 1000);
        // A few faults for the link monitor to tell.
        for (Faults faults : {Faults(Fault::BadCrc), Faults(Fault::Echo),
                              Faults(Fault::GarbageAfter), Faults(Fault::Silence)})
            f.link.scriptFaults(faults);
        f.run(1300);
        QVERIFY(f->SpeedButton_7700FolymatosKiolvasas->down());
        QVERIFY(save(f.window.get(), QStringLiteral("pulses")));

        TechnicianTools &t = *f->Tools;
        t.ShowTrend();
        QVERIFY(QTest::qWaitForWindowExposed(t.Window_Trend));
        QVERIFY(save(t.Window_Trend, QStringLiteral("trend")));

        t.ShowLinkMonitor();
        QVERIFY(QTest::qWaitForWindowExposed(t.Window_LinkMonitor));
        t.Window_LinkMonitor->Table->scrollToBottom();
        QVERIFY(save(t.Window_LinkMonitor, QStringLiteral("link-monitor")));
    }

    void finderResult()
    {
        WindowFixture f(BuildProfile::PcEn, localeOf(BuildProfile::PcEn));
        f.platform.makeProbePort = [&f](const QString &path) {
            auto port = std::make_unique<MemoryPort>(f.clock);
            if (path == QLatin1String("/dev/ttyS0")) // the instrument; ttyS1 stays silent
                port->responder = MakeResponder(f.link, [&f] { return f.clock.now(); });
            return port;
        };
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        TechnicianTools &t = *f->Tools;
        t.Action_Finder->trigger();
        QVERIFY(t.Window_Finder);
        QVERIFY(f.runUntil([&] { return !t.Finder->running(); }, Limit));
        QVERIFY(QTest::qWaitForWindowExposed(t.Window_Finder));
        QCOMPARE(t.Window_Finder->List_Results->count(), 2);
        QVERIFY(save(t.Window_Finder, QStringLiteral("finder")));
    }

    void reportPageOne()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
            QSKIP("pdftoppm (poppler-utils) is not installed; scripts/setup.sh installs it");
        WindowFixture f(BuildProfile::PcEn, localeOf(BuildProfile::PcEn));
        QVERIFY(openOnInstrument(f));
        f.instrument.setOpen(3, true);
        f.run(60 * 1000);
        f->Tools->Action_Report->trigger();
        ReportTool &report = *f->Tools->Report;
        ReportDialog *dialog = report.Dialog_Report;
        QVERIFY(dialog && dialog->isVisible());
        dialog->LineEdit_Site->setText(QStringLiteral("Pump 3"));
        dialog->LineEdit_Technician->setText(QStringLiteral("Ádám Kiss"));
        dialog->PlainTextEdit_Notes->setPlainText(
            QStringLiteral("Commissioned after the service visit."));
        dialog->ButtonBox->button(QDialogButtonBox::Ok)->click();
        QVERIFY(f.runUntil(
            [&] { return report.Preview_Report && report.Preview_Report->isVisible(); }, Limit));
        const QString pdf = f.folder.filePath(QStringLiteral("report.pdf"));
        f.messages.dialogAnswers << pdf;
        report.Action_SavePdf->trigger();
        QVERIFY(QFileInfo::exists(pdf));
        const QString page = pictureFolder().filePath(QStringLiteral("report-page1"));
        QCOMPARE(
            QProcess::execute(QStringLiteral("pdftoppm"),
                              {"-png", "-r", "60", "-f", "1", "-l", "1", "-singlefile", pdf, page}),
            0);
        QVERIFY(QFileInfo::exists(page + QStringLiteral(".png")));
    }
};

QTEST_MAIN(DocsPictures)
#include "docs_pictures.moc"
