// The technician's tools on the window, on the virtual clock with the in-memory instrument:
// the link monitor beside the real operations, the pulse-rate trend from the readouts, the
// ways in (context menu, shortcuts, the entry point in empty space) and the tool windows'
// remembered places. Also writes the screenshots of the tool windows.
#include "WindowFixture.h"

#include "IniFile.h"
#include "LinkMonitorText.h"
#include "ToolWindowPlaces.h"
#include "tools/LinkMonitorWindow.h"
#include "tools/TechnicianTools.h"
#include "tools/TrendWindow.h"

#include <QDir>
#include <QLineSeries>
#include <QMenu>
#include <QtTest>

namespace {

constexpr qint64 Limit = 30000;

TechnicianTools &tools(WindowFixture &f)
{
    return *f->Tools;
}

QList<LinkVerdict> verdicts(const LinkMonitor &monitor)
{
    QList<LinkVerdict> v;
    for (const LinkLine &line : monitor.lines())
        v << line.verdict;
    return v;
}

void startContinuousRefresh(WindowFixture &f)
{
    f->PageControl_KX7700->setCurrentWidget(f->TabSheet_Impulzusok);
    f->SpeedButton_7700FolymatosKiolvasas->click();
}

/// The window's controls that the layout places, for overlap checks: every named child
/// widget but the tools' own and the inner parts of the controls.
QList<QWidget *> layoutControls(TForm_Main &window)
{
    QList<QWidget *> controls;
    for (QWidget *w : window.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (w->objectName().isEmpty() || w->isWindow() || w == window.Tools->ToolButton_Eszkozok
            || w == window.Tools->Label_Naplozas)
            continue;
        controls << w;
    }
    return controls;
}

} // namespace

Q_DECLARE_METATYPE(BuildProfile)

class tst_WindowTools : public QObject
{
    Q_OBJECT

private slots:
    void silentInstrumentShowsTenTimedOutTries()
    {
        WindowFixture f(BuildProfile::PcEn);
        QVERIFY(f.openPort());
        f.silence();
        f->Button_7700ImpulzusKiolvasas->click();
        QVERIFY(f.runUntilIdle(Limit));
        QCOMPARE(verdicts(tools(f).Monitor), QList<LinkVerdict>(10, LinkVerdict::TimedOut));
        QCOMPARE(f.messages.texts(), QStringList {f.operations().NoReplyText});
        const LinkCounters &c = tools(f).Monitor.counters();
        QCOMPARE(c.transactions, 1);
        QCOMPARE(c.tries, 10);
        QCOMPARE(c.timeOuts(), 10);
    }

    void echoOnEveryTry()
    {
        WindowFixture f(BuildProfile::Pc);
        Misbehaviour echo;
        echo.echo = 1;
        f.link.setMisbehaviour(echo);
        f.connectInstrument();
        QVERIFY(f.openPort());
        startContinuousRefresh(f);
        f.run(2000);
        const LinkMonitor &monitor = tools(f).Monitor;
        QVERIFY(monitor.lines().size() >= 5);
        for (const LinkLine &line : monitor.lines()) {
            QVERIFY(line.echo);
            QVERIFY(VerdictText(line, LinkMonitorTextsFor(BuildProfile::Pc))
                        .startsWith(QStringLiteral("a saját kérésünk visszhangja")));
        }
        QCOMPARE(monitor.counters().echoes, qint64(monitor.lines().size()));
        QVERIFY(f.messages.boxes.isEmpty());
    }

    void countersStartWithThePort()
    {
        WindowFixture f(BuildProfile::PcEn);
        f.connectInstrument();
        QVERIFY(f.openPort());
        f->Button_7700ImpulzusKiolvasas->click();
        QVERIFY(f.runUntilIdle(Limit));
        f->Button_Bezaras->click();
        QVERIFY(f.openPort());
        QCOMPARE(tools(f).Monitor.counters().transactions, 0);
        QCOMPARE(tools(f).Monitor.lines().size(), size_t(1));
    }

    void trendFollowsTheInstrument()
    {
        WindowFixture f(BuildProfile::PcEn);
        f.instrument.setRates({10, 0, 2.5, 0, 0, 0, 0, 0});
        f.connectInstrument();
        QVERIFY(f.openPort());
        startContinuousRefresh(f);
        f.run(20000);
        const PulseRateTrend &trend = tools(f).Trend;
        QVERIFY(trend.points(0).size() >= 15);
        // Every point after the first whole second lies on the instrument's rates.
        for (size_t k = 1; k < trend.points(0).size(); ++k) {
            QVERIFY(qAbs(trend.points(0)[k].rate - 10) <= 1.0);
            QVERIFY(!trend.points(0)[k].newSegment);
        }
        QCOMPARE(*trend.latestRate(1), 0.0);
        QVERIFY(qAbs(*trend.latestRate(2) - 2.5) <= 1.0);
        // The trend's counters are the ones the window shows.
        for (int i = 0; i < 8; ++i)
            QCOMPARE(FormatGrouped(trend.latestReadout()->Counters[size_t(i)]),
                     f->Label_7700Szamlalo[size_t(i)]->text());
    }

    void trendAcrossAWrapAndACounterWrite()
    {
        WindowFixture f(BuildProfile::Pc);
        f.instrument.setRates({20, 20, 0, 0, 0, 0, 0, 0});
        f.instrument.setCounter(1, 3999999900u);
        f.connectInstrument();
        QVERIFY(f.openPort());
        startContinuousRefresh(f);
        f.run(10000);
        // Input 1 passed 3 999 999 999 on the way: the rate stays at 20 and the line whole.
        QVERIFY(f.instrument.counter(1) < 1000);
        const PulseRateTrend &trend = tools(f).Trend;
        for (size_t k = 1; k < trend.points(0).size(); ++k) {
            QVERIFY(qAbs(trend.points(0)[k].rate - 20) <= 1.5);
            QVERIFY(!trend.points(0)[k].newSegment);
        }

        // Writing input 2's counter far ahead breaks its line instead of drawing a spike.
        f->SpeedButton_7700FolymatosKiolvasas->click();
        QVERIFY(f.runUntilIdle(Limit));
        f->LabeledEdit_7700Ertek[1]->setText(QStringLiteral("3000000000"));
        f->SpeedButton_7700ErtekBeiras[1]->click();
        f->Button_7700ImpulzusertekBeiras->click();
        QVERIFY(f.runUntilIdle(Limit));
        QVERIFY(f.messages.boxes.isEmpty());
        startContinuousRefresh(f);
        f.run(5000);
        double highest = 0;
        for (const RatePoint &p : trend.points(1))
            highest = qMax(highest, p.rate);
        QVERIFY2(highest <= 21.5, qPrintable(QString::number(highest)));
        const auto breaks = std::count_if(trend.points(1).begin(), trend.points(1).end(),
                                          [](const RatePoint &p) { return p.newSegment; });
        QCOMPARE(breaks, 2);
        QVERIFY(trend.latestReadout()->Counters[1] >= 3000000000u);
    }

    void trendWindowSaysWhenThereAreNoReadouts()
    {
        WindowFixture f(BuildProfile::PcEn);
        f.connectInstrument();
        tools(f).Action_Trend->trigger();
        TrendWindow *w = tools(f).Window_Trend;
        QVERIFY(w && w->isVisible());
        QVERIFY(w->Label_NoReadouts->isVisibleTo(w));
        QVERIFY(f.openPort());
        f->Button_7700ImpulzusKiolvasas->click();
        QVERIFY(f.runUntilIdle(Limit));
        QVERIFY(!w->Label_NoReadouts->isVisibleTo(w));
        QCOMPARE(w->Table->item(0, 1)->text(),
                 FormatGrouped(tools(f).Trend.latestReadout()->Counters[0]));
    }

    void legendShowsAndHidesAnInput()
    {
        WindowFixture f(BuildProfile::PcEn);
        tools(f).ShowTrend();
        TrendWindow *w = tools(f).Window_Trend;
        w->SetInputShown(2, false);
        QVERIFY(!w->Segments[2].first()->isVisible());
        QVERIFY(w->Segments[1].first()->isVisible());
        w->SetInputShown(2, true);
        QVERIFY(w->Segments[2].first()->isVisible());
    }

    void accessPoints_data()
    {
        QTest::addColumn<BuildProfile>("profile");
        for (BuildProfile p : AllProfiles)
            QTest::newRow(ProfileName(p)) << p;
    }
    void accessPoints()
    {
        QFETCH(BuildProfile, profile);
        WindowFixture f(profile);
        TechnicianTools &t = tools(f);
        QCOMPARE(f->contextMenuPolicy(), Qt::ActionsContextMenu);
        const QList<QAction *> actions {t.Action_Naplozas, t.Action_Trend,
                                        t.Action_Kapcsolatfigyelo, t.Action_Osszehasonlitas};
        QSet<QKeySequence> keys;
        for (QAction *a : actions) {
            QVERIFY(f->actions().contains(a));
            QVERIFY(t.ToolButton_Eszkozok->menu()->actions().contains(a));
            QVERIFY(!a->shortcut().isEmpty());
            keys.insert(a->shortcut());
        }
        QCOMPARE(keys.size(), 4);
        QCOMPARE(t.ToolButton_Eszkozok->text(),
                 isEnglish(profile) ? QStringLiteral("Tools ▾") : QStringLiteral("Eszközök ▾"));

        // The entry point lies inside the window and over none of the window's controls.
        const QRect entry = t.ToolButton_Eszkozok->geometry();
        QVERIFY(f->rect().contains(entry));
        for (QWidget *w : layoutControls(*f.window))
            QVERIFY2(!w->geometry().intersects(entry), qPrintable(w->objectName()));
        QVERIFY(!t.Label_Naplozas->isVisibleTo(f.window.get()));
        for (QWidget *w : layoutControls(*f.window))
            QVERIFY2(!w->geometry().intersects(t.Label_Naplozas->geometry()),
                     qPrintable(w->objectName()));
    }

    void shortcutsOpenTheToolWindows()
    {
        WindowFixture f(BuildProfile::Pc);
        QVERIFY(f.showActive());
        QTest::keyClick(f.window.get(), Qt::Key_M, Qt::ControlModifier);
        QVERIFY(tools(f).Window_Kapcsolatfigyelo && tools(f).Window_Kapcsolatfigyelo->isVisible());
        QTest::keyClick(f.window.get(), Qt::Key_T, Qt::ControlModifier);
        QVERIFY(tools(f).Window_Trend && tools(f).Window_Trend->isVisible());
        // Neither blocks the main window.
        QCOMPARE(tools(f).Window_Trend->windowModality(), Qt::NonModal);
        QCOMPARE(tools(f).Window_Kapcsolatfigyelo->windowModality(), Qt::NonModal);
        QVERIFY(!QApplication::activeModalWidget());
    }

    void toolWindowsComeBackWhereTheyWere()
    {
        WindowFixture f(BuildProfile::PcEn);
        tools(f).ShowLinkMonitor();
        LinkMonitorWindow *w = tools(f).Window_Kapcsolatfigyelo;
        w->resize(1000, 400);
        w->move(120, 90);
        const QByteArray place = w->saveGeometry();
        w->close();
        QCOMPARE(ToolWindowPlaces::Read(f.platform.iniPath, QStringLiteral("LinkMonitor")), place);
        IniFile ini;
        QVERIFY(ini.load(f.platform.iniPath));
        QVERIFY(ini.hasSection(QStringLiteral("ToolWindows")));

        // A later run makes the window afresh and puts it back.
        delete w;
        tools(f).ShowLinkMonitor();
        w = tools(f).Window_Kapcsolatfigyelo;
        QCOMPARE(w->size(), QSize(1000, 400));
        QCOMPARE(w->pos(), QPoint(120, 90));
    }

    void linkMonitorWindowListsAndSaves()
    {
        WindowFixture f(BuildProfile::PcEn);
        f.connectInstrument();
        f.link.scriptFaults(Fault::BadCrc);
        tools(f).ShowLinkMonitor();
        LinkMonitorWindow *w = tools(f).Window_Kapcsolatfigyelo;
        QVERIFY(f.openPort());
        f->Button_7700ImpulzusKiolvasas->click();
        QVERIFY(f.runUntilIdle(Limit));
        QCOMPARE(w->Table->model()->rowCount(), 2);
        QCOMPARE(w->Table->model()->index(0, 4).data().toString(), QStringLiteral("bad CRC"));
        QCOMPARE(w->Table->model()->index(1, 4).data().toString(), QStringLiteral("accepted"));
        QCOMPARE(w->CounterValues[0]->text(), QStringLiteral("1"));
        QCOMPARE(w->CounterValues[1]->text(), QStringLiteral("2"));

        const QString file = f.folder.filePath(QStringLiteral("link.txt"));
        f.messages.dialogAnswers << file;
        w->Button_Save->click();
        QFile saved(file);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(saved.readAll()),
                 MonitorText(tools(f).Monitor, LinkMonitorTextsFor(BuildProfile::PcEn)));

        f.messages.dialogAnswers << QStringLiteral("/nonexistent-folder/link.txt");
        w->Button_Save->click();
        QCOMPARE(f.messages.texts(),
                 QStringList {QStringLiteral("The text could not be saved to "
                                             "/nonexistent-folder/link.txt.")});

        w->Button_Clear->click();
        QCOMPARE(w->Table->model()->rowCount(), 0);
    }

    void screenshots_data()
    {
        QTest::addColumn<BuildProfile>("profile");
        QTest::newRow("pc-en") << BuildProfile::PcEn;
        QTest::newRow("pc") << BuildProfile::Pc;
    }
    void screenshots()
    {
        QFETCH(BuildProfile, profile);
        QDir folder(QStringLiteral(TRAVON77_SCREENSHOTS));
        QVERIFY(folder.mkpath(QStringLiteral(".")));
        const QString name = QString::fromLatin1(ProfileName(profile));

        WindowFixture f(profile);
        f.instrument.setRates(Instrument::DefaultRates());
        f.connectInstrument();
        QVERIFY(f.openPort());
        startContinuousRefresh(f);
        f.run(5 * 60 * 1000);
        f.instrument.setRate(1, 14);
        f.run(3 * 60 * 1000);
        // A few faults for the link monitor to tell.
        for (Faults faults :
             {Faults(Fault::BadCrc), Faults(Fault::Echo), Faults(Fault::GarbageAfter),
              Faults(Fault::Silence), Faults(Fault::DropCharacters), Faults(Fault::NoiseBefore),
              Faults(Fault::Echo | Fault::Silence)})
            f.link.scriptFaults(faults);
        f.run(1300);

        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        QVERIFY(f->grab().save(folder.filePath(name + QStringLiteral("-tools-entry.png"))));

        tools(f).ShowTrend();
        tools(f).Window_Trend->SetInputShown(6, false);
        QVERIFY(QTest::qWaitForWindowExposed(tools(f).Window_Trend));
        QVERIFY(tools(f).Window_Trend->grab().save(
            folder.filePath(name + QStringLiteral("-tools-trend.png"))));

        tools(f).ShowLinkMonitor();
        QVERIFY(QTest::qWaitForWindowExposed(tools(f).Window_Kapcsolatfigyelo));
        tools(f).Window_Kapcsolatfigyelo->Table->scrollToBottom();
        QVERIFY(tools(f).Window_Kapcsolatfigyelo->grab().save(
            folder.filePath(name + QStringLiteral("-tools-linkmonitor.png"))));
    }
};

QTEST_MAIN(tst_WindowTools)
#include "tst_window_tools.moc"
