// The technician's tools on the window, on the virtual clock with the in-memory instrument:
// the link monitor beside the real operations, the pulse-rate trend from the readouts, the
// ways in (context menu, shortcuts, the entry point in empty space) and the tool windows'
// remembered places.
#include "WindowFixture.h"

#include "base/TerminalText.h"
#include "files/IniFile.h"
#include "files/ToolWindowPlaces.h"
#include "finder/InstrumentFinder.h"
#include "link/LinkCheckText.h"
#include "link/LinkMonitorText.h"
#include "monitor/ReadoutRecord.h"
#include "operations/SettingsBlock.h"
#include "operations/SettingsCompare.h"
#include "sim/SimLink.h"
#include "tests/support/FileSizeLimit.h"
#include "ui/tools/CompareWindow.h"
#include "ui/tools/FinderWindow.h"
#include "ui/tools/LinkMonitorWindow.h"
#include "ui/tools/TechnicianTools.h"
#include "ui/tools/TrendWindow.h"
#include "ui/widgets/MenuButton.h"

#include <QChart>
#include <QDateTimeAxis>
#include <QDir>
#include <QFile>
#include <QLineSeries>
#include <QMenu>
#include <QScreen>
#include <QtTest>

#include <limits>

namespace {

// Bound in virtual milliseconds for waits and runs to idle. Even ten unanswered tries of one
// request fit into it, so reaching it means that something hangs.
constexpr qint64 Limit = 30000;

TechnicianTools &tools(WindowFixture &f)
{
    return *f->Tools;
}

// The verdicts in the order of the monitor's lines, so that a whole run of tries can be compared
// with one expected list.
QList<LinkVerdict> verdicts(const LinkMonitor &monitor)
{
    QList<LinkVerdict> v;
    for (const LinkLine &line : monitor.lines())
        v << line.verdict;
    return v;
}

// The pulse page is brought to the front before its button is pressed. The button is a toggle:
// pressing it again ends the refresh, so call this only while none is running.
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
    // Direct children only, because the inner parts of a control lie within it and their positions
    // count from the control and not from the window.
    for (QWidget *w : window.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        // Leaves out nameless helpers, separate windows and the two widgets that the tools add.
        // Those two are what the callers test against the rest, and either would overlap itself.
        if (w->objectName().isEmpty() || w->isWindow() || w == window.Tools->ToolButton_Tools
            || w == window.Tools->Label_Logging)
            continue;
        controls << w;
    }
    return controls;
}

/// The readouts the in-memory instrument sent whole, in order, as the window decodes them.
QList<PulseReadout> readoutsSent(const SimLink &link)
{
    QList<PulseReadout> readouts;
    for (const Exchange &e : link.sentReplies()) {
        // Damaged replies and replies of another length are skipped: the window takes no readout
        // from them, and the decoder gets a pointer without a length, so a shorter reply would be
        // read past its end.
        if (!e.intact || e.data.size() != PulseReadout::Length)
            continue;
        readouts << PulseReadout::FromBytes(reinterpret_cast<const quint8 *>(e.data.constData()));
    }
    return readouts;
}

/// The settings block that a page writes to the instrument.
QByteArray blockOf(const SettingsPage &page)
{
    // The write command is text: numbers separated by commas, of which the first two are not part
    // of the block. Each of the others becomes one byte, so "a,b,1,255" would give 0x01 and 0xFF.
    QByteArray block;
    for (const QString &value : WriteSettingsPayload(page).split(QLatin1Char(',')).mid(2))
        block.append(char(value.toInt()));
    return block;
}

/// Sets one field of a page from text: choices by index, check boxes by 0 or 1, edits as the
/// text.
void setField(SettingsPage &page, const QString &field, const QString &value)
{
    // Converted once for all the fields that hold a number. The fields kept as text use the value
    // itself, so for them a result of 0 from text that is no number does not matter.
    const int n = value.toInt();
    if (field.startsWith(QLatin1String("input"))) {
        // Takes "input3.type" apart by position: the character at 5 is the input's number, made
        // into index 2, and the text from 7 on is the part. This needs a single digit from 1 to 8,
        // since nothing checks the range.
        InputSettings &in = page.Inputs[size_t(field.mid(5, 1).toInt() - 1)];
        const QString part = field.mid(7);
        if (part == QLatin1String("type"))
            in.BemTip = n;
        else if (part == QLatin1String("debounce"))
            in.PergMentesites = n;
        else if (part == QLatin1String("counts"))
            in.BemEl = n;
        else
            in.BemTimeOut = value;
    } else if (field == QLatin1String("modbus.parity")) {
        page.MbParitas = n;
    } else if (field == QLatin1String("modbus.baud")) {
        page.MbSebesseg = n;
    } else if (field == QLatin1String("modbus.address")) {
        page.MbKeszulekcim = value;
    } else if (field == QLatin1String("modbus.termination")) {
        page.MbRLezaro = n;
    } else if (field == QLatin1String("modbus.timeout_10ms")) {
        page.MbIdokorlat = value;
    }
}

} // namespace

using FieldValues = QList<std::pair<QString, QString>>;
// Lets the type be the column of a test table. The alias is needed because the macro would take
// the comma inside the pair's template arguments as the start of another argument.
Q_DECLARE_METATYPE(FieldValues)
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
        // One press of the button gives ten lines. The request is repeated after each time-out,
        // and only when the tenth try has failed does the single message appear.
        QCOMPARE(verdicts(tools(f).Monitor), QList<LinkVerdict>(10, LinkVerdict::TimedOut));
        QCOMPARE(f.messages.texts(), QStringList {f.operations().NoReplyText});
        const LinkCounters &c = tools(f).Monitor.counters();
        // A transaction is the request as a whole and a try is one sending of it, so the counters
        // tell 1 from 10 for the same press.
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
        // Without a least number of lines, the loop below would pass on an empty list without
        // having checked anything.
        QVERIFY(monitor.lines().size() >= 5);
        for (const LinkLine &line : monitor.lines()) {
            QVERIFY(line.echo);
            QVERIFY(VerdictText(line, LinkMonitorTextsFor(BuildProfile::Pc))
                        .startsWith(QStringLiteral("a kiküldött kérés visszhangja")));
        }
        QCOMPARE(monitor.counters().echoes, qint64(monitor.lines().size()));
        // An echo ahead of the reply is noted by the monitor but does not make the readout fail,
        // so the user is not told.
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
        // Opening the port again sets the counters to zero but leaves the list alone: it still
        // holds the one line of the readout made before.
        QCOMPARE(tools(f).Monitor.counters().transactions, 0);
        QCOMPARE(tools(f).Monitor.lines().size(), size_t(1));
    }

    void trendFollowsTheInstrument()
    {
        WindowFixture f(BuildProfile::PcEn);
        // Pulses per second for inputs 1 to 8: ten on input 1, two and a half on input 3 and none
        // elsewhere. The trend is indexed from zero, so these are points(0) and rate 2 below.
        f.instrument.setRates({10, 0, 2.5, 0, 0, 0, 0, 0});
        f.connectInstrument();
        QVERIFY(f.openPort());
        startContinuousRefresh(f);
        f.run(20000);
        const PulseRateTrend &trend = tools(f).Trend;
        // A point every four seconds.
        QVERIFY(trend.points(0).size() >= 4);
        // Every point after the first whole second lies on the instrument's rates.
        for (size_t k = 1; k < trend.points(0).size(); ++k) {
            // The rate is worked out from whole pulses and the times of the readouts, so it may
            // stray a little from the instrument's. One pulse per second is the room given for it.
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
        // A hundred pulses short of 4 000 000 000, where the counter starts again from 0. At 20
        // pulses per second it gets there after five seconds, so a run of ten ends at about 100,
        // well below the 1000 tested.
        f.instrument.setCounter(1, 3999999900u);
        f.connectInstrument();
        QVERIFY(f.openPort());
        startContinuousRefresh(f);
        f.run(10000);
        // Input 1 passed 3 999 999 999 on the way: the rate stays at 20 and the line whole.
        QVERIFY(f.instrument.counter(1) < 1000);
        const PulseRateTrend &trend = tools(f).Trend;
        for (size_t k = 1; k < trend.points(0).size(); ++k) {
            // A plain difference across the wrap would be a huge negative number. A rate that
            // stays near 20 with no new segment shows that the trend counts on through zero.
            QVERIFY(qAbs(trend.points(0)[k].rate - 20) <= 1.5);
            QVERIFY(!trend.points(0)[k].newSegment);
        }

        // Writing input 2's counter far ahead breaks its line instead of drawing a spike.
        f->SpeedButton_7700FolymatosKiolvasas->click();
        // The refresh is switched off and run out first, so that the write below does not meet a
        // readout still under way.
        QVERIFY(f.runUntilIdle(Limit));
        f->LabeledEdit_7700Ertek[1]->setText(QStringLiteral("3000000000"));
        // Writing takes two presses: this one takes up the value of input 2, and the button below
        // sends it to the instrument.
        f->SpeedButton_7700ErtekBeiras[1]->click();
        f->Button_7700ImpulzusertekBeiras->click();
        QVERIFY(f.runUntilIdle(Limit));
        QVERIFY(f.messages.boxes.isEmpty());
        startContinuousRefresh(f);
        f.run(5000);
        // Taken over the whole line of input 2, so a spike anywhere would show. Had the jump of
        // about three thousand million been drawn over a four-second step, the rate would be some
        // 750 million instead of 20.
        double highest = 0;
        for (const RatePoint &p : trend.points(1))
            highest = qMax(highest, p.rate);
        QVERIFY2(highest <= 21.5, qPrintable(QString::number(highest)));
        const auto breaks = std::count_if(trend.points(1).begin(), trend.points(1).end(),
                                          [](const RatePoint &p) { return p.newSegment; });
        // Exactly two: a third would mean that ordinary readouts cut the line as well.
        QCOMPARE(breaks, 2);
        // Proves that the write reached the instrument; without it the absence of a spike would
        // say nothing.
        QVERIFY(trend.latestReadout()->Counters[1] >= 3000000000u);
    }

    void trendWindowSaysWhenThereAreNoReadouts()
    {
        WindowFixture f(BuildProfile::PcEn);
        f.connectInstrument();
        // The window is opened before the port, so the text about having no readouts is seen first
        // and then has to go away by itself when a readout comes.
        tools(f).Action_Trend->trigger();
        auto *w = tools(f).Window_Trend.data();
        QVERIFY(w && w->isVisible());
        QVERIFY(w->Label_NoReadouts->isVisibleTo(w));
        QVERIFY(f.openPort());
        f->Button_7700ImpulzusKiolvasas->click();
        QVERIFY(f.runUntilIdle(Limit));
        QVERIFY(!w->Label_NoReadouts->isVisibleTo(w));
        QCOMPARE(w->Table->item(0, 1)->text(),
                 FormatGrouped(tools(f).Trend.latestReadout()->Counters[0]));
    }

    void trendPlotMovesOnAtMostEveryPlotInterval()
    {
        // No input counts: for ten seconds no point comes, only readouts. The table follows
        // each of them, the plot's time axis only every three seconds.
        WindowFixture f(BuildProfile::PcEn);
        f.instrument.setRates({0, 0, 0, 0, 0, 0, 0, 0});
        f.connectInstrument();
        tools(f).ShowTrend();
        TrendWindow *w = tools(f).Window_Trend;
        QVERIFY(w);
        const auto *axis = qobject_cast<QDateTimeAxis *>(w->Chart->axes(Qt::Horizontal).value(0));
        QVERIFY(axis);
        QVERIFY(f.openPort());
        startContinuousRefresh(f);
        f.run(300);
        QVERIFY(!w->Label_NoReadouts->isVisibleTo(w));
        // The right end of the time axis after the first readouts. Both later checks measure from
        // it: still in place after one second, moved on after three and a half.
        const qint64 first = axis->max().toMSecsSinceEpoch();
        const qint64 firstReadout = tools(f).Trend.latestTimeMs();
        f.run(1000);
        // Makes sure that new readouts did arrive during that second, since an axis that stands
        // still would otherwise prove nothing.
        QVERIFY(tools(f).Trend.latestTimeMs() - firstReadout >= 800);
        QVERIFY(qAbs(axis->max().toMSecsSinceEpoch() - first) < 100);
        QCOMPARE(w->Table->item(0, 1)->text(),
                 FormatGrouped(tools(f).Trend.latestReadout()->Counters[0]));
        f.run(2500);
        // By now 3500 milliseconds have passed since the first look, more than one plot interval
        // of 3000. The bound of 2900 leaves a little room for when the readouts fall.
        QVERIFY(axis->max().toMSecsSinceEpoch() - first >= 2900);
        // The axis moved although there is not one point, so its movement cannot depend on points
        // being added.
        QVERIFY(tools(f).Trend.points(0).empty());
    }

    void legendShowsAndHidesAnInput()
    {
        WindowFixture f(BuildProfile::PcEn);
        tools(f).ShowTrend();
        auto *w = tools(f).Window_Trend.data();
        w->SetInputShown(2, false);
        // The port was never opened, yet first() is used here: every input has a series from the
        // start, even without any points. The neighbour is checked too, so that hiding one input
        // is seen to leave the others alone.
        QVERIFY(!w->Segments[2].first()->isVisible());
        QVERIFY(w->Segments[1].first()->isVisible());
        w->SetInputShown(2, true);
        QVERIFY(w->Segments[2].first()->isVisible());
    }

    void trendWindowReadsTheWindowsTrend()
    {
        WindowFixture f(BuildProfile::PcEn);
        f.connectInstrument();
        QVERIFY(f.openPort());
        f->Button_7700ImpulzusKiolvasas->click();
        QVERIFY(f.runUntilIdle(Limit));
        tools(f).ShowTrend();
        QVERIFY(f.messages.boxes.isEmpty());
        TrendWindow *view = tools(f).Window_Trend;
        QVERIFY(view && view->isVisible());
        QCOMPARE(view->metaObject()->className(), "TrendWindow");
        QCOMPARE(view->windowTitle(), tools(f).texts.trendTitle);
        // The trend window reads the trend the main window keeps.
        auto *table = view->findChild<QTableWidget *>();
        QVERIFY(table);
        QCOMPARE(table->item(0, 1)->text(),
                 FormatGrouped(tools(f).Trend.latestReadout()->Counters[0]));
        // A second readout with the window already open: the table has to follow the trend, not
        // just copy it once when it is shown.
        f->Button_7700ImpulzusKiolvasas->click();
        QVERIFY(f.runUntilIdle(Limit));
        QCOMPARE(table->item(0, 1)->text(),
                 FormatGrouped(tools(f).Trend.latestReadout()->Counters[0]));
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
        const QList<QAction *> actions {t.Action_Logging, t.Action_Trend,  t.Action_LinkMonitor,
                                        t.Action_Compare, t.Action_Report, t.Action_Finder};
        // A set, so a shortcut given to two actions would be counted once and the six actions
        // would give fewer than six keys. Qt runs neither action when two share a key.
        QSet<QKeySequence> keys;
        for (QAction *a : actions) {
            QVERIFY(f->actions().contains(a));
            QVERIFY(t.ToolButton_Tools->menu()->actions().contains(a));
            QVERIFY(!a->shortcut().isEmpty());
            keys.insert(a->shortcut());
        }
        QCOMPARE(keys.size(), 6);
        QCOMPARE(t.Action_Finder->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
        QCOMPARE(t.Action_Finder->text(),
                 isEnglish(profile) ? QStringLiteral("Find the instrument")
                                    : QStringLiteral("A készülék keresése"));
        QCOMPARE(t.ToolButton_Tools->text(),
                 isEnglish(profile) ? QStringLiteral("Tools") : QStringLiteral("Eszközök"));
        // The down arrow after the text is drawn, inside the button, in the text's colour.
        auto *button = qobject_cast<MenuButton *>(t.ToolButton_Tools);
        QVERIFY(button);
        const QRect arrow = button->arrowRect();
        QVERIFY(button->rect().contains(arrow));
        // The arrow has to begin to the right of a point as far in as the text is wide, so it
        // cannot lie over the text.
        QVERIFY(arrow.left() > button->fontMetrics().horizontalAdvance(button->text()));
        const QImage image = button->grab().toImage();
        const qreal scale = image.devicePixelRatio();
        // The image is in device pixels while the arrow's rectangle is in the widget's units, so
        // the point is multiplied by the ratio. At a ratio of 2, the point 30,8 is read at pixel
        // 60,16.
        const QColor ink = image.pixelColor(
            QPointF(arrow.center().x() + 0.5, arrow.top() + 0.5).toPoint() * scale);
        const QColor text = button->palette().color(QPalette::ButtonText);
        // Smoothed edges blend the colour with the background, so the lightness, on a scale up to
        // 255, may differ by less than 60 and need not be equal.
        QVERIFY2(qAbs(ink.lightness() - text.lightness()) < 60,
                 qPrintable(ink.name() + QLatin1Char(' ') + text.name()));

        // The entry point lies inside the window and over none of the window's controls.
        const QRect entry = t.ToolButton_Tools->geometry();
        QVERIFY(f->rect().contains(entry));
        for (QWidget *w : layoutControls(*f.window))
            QVERIFY2(!w->geometry().intersects(entry), qPrintable(w->objectName()));
        QVERIFY(!t.Label_Logging->isVisibleTo(f.window.get()));
        // The label is hidden now but appears when logging starts, so its place is checked here as
        // well and has to be free of other controls.
        for (QWidget *w : layoutControls(*f.window))
            QVERIFY2(!w->geometry().intersects(t.Label_Logging->geometry()),
                     qPrintable(w->objectName()));
    }

    void finderSelectsTheInstrumentsPort()
    {
        WindowFixture f(BuildProfile::PcEn);
        QStringList made;
        f.platform.makeProbePort = [&](const QString &path) {
            made << path;
            // Without a responder a port in memory takes what is written and never answers. Only
            // the port named below gets the instrument, which gives the search one hit and one
            // silence.
            auto port = std::make_unique<MemoryPort>(f.clock);
            if (path == QLatin1String("/dev/ttyS0")) // the instrument; ttyS1 stays silent
                port->responder = MakeResponder(f.link, [&f] { return f.clock.now(); });
            return port;
        };
        TechnicianTools &t = tools(f);
        // The list starts on the other port, so the selection of ttyS0 at the end has to come from
        // the finder.
        QCOMPARE(f->ListBox_ComPortLista->currentItem()->text(), QStringLiteral("/dev/ttyS1"));
        // A key reaches an action's shortcut only in an active window, so the window is shown and
        // activated before the keys are sent.
        QVERIFY(f.showActive());
        QTest::keyClick(f.window.get(), Qt::Key_F, Qt::ControlModifier);
        QVERIFY(t.Window_Finder && t.Window_Finder->isVisible());
        QCOMPARE(t.Window_Finder->windowModality(), Qt::NonModal);
        QCOMPARE(t.Window_Finder->Label_Status->text(),
                 QStringLiteral("Asking every free port for a pulse readout…"));
        // Both asked at once: about one reply time-out for the whole search.
        QVERIFY(f.runUntil([&] { return !t.Finder->running(); }, 2 * 170));
        // One probe for each port and none made twice, recorded as the window asks for them.
        QCOMPARE(made, QStringList({"/dev/ttyS0", "/dev/ttyS1"}));
        QStringList lines;
        for (int i = 0; i < t.Window_Finder->List_Results->count(); ++i)
            lines << t.Window_Finder->List_Results->item(i)->text();
        QCOMPARE(lines, QStringList({"/dev/ttyS0: the instrument answered", "/dev/ttyS1: silent"}));
        QCOMPARE(t.Window_Finder->Label_Status->text(),
                 QStringLiteral("The instrument is on /dev/ttyS0, now selected in the port "
                                "list."));
        // Selected, not opened, and remembered as the technician's choice.
        QCOMPARE(f->ListBox_ComPortLista->currentItem()->text(), QStringLiteral("/dev/ttyS0"));
        // The finder used ports of its own and gave them up again. Opening the chosen one is left
        // to the user.
        QVERIFY(!f->PortOpen);
        QCOMPARE(f->Choice.chosenPort(), QStringLiteral("/dev/ttyS0"));
        QCOMPARE(f.messages.boxes.size(), 0);

        // Never while the port is open.
        f.connectInstrument();
        QVERIFY(f.openPort());
        QVERIFY(!t.Action_Finder->isEnabled());
        made.clear();
        // Called directly, past the disabled action, to show that the function itself refuses
        // while the port is open. The list of probes made stays empty.
        t.FindInstrument();
        QCOMPARE(made, QStringList());
        f->Button_Bezaras->click();
        QVERIFY(t.Action_Finder->isEnabled());

        // Cancelled: every probe stops, nothing is selected.
        t.Action_Finder->trigger();
        // Long enough for the search to be under way and too short for the silent port to time
        // out, so the press below really interrupts it.
        f.run(20);
        QTest::mouseClick(t.Window_Finder->Button_Action, Qt::LeftButton);
        QVERIFY(!t.Finder->running());
        QCOMPARE(t.Window_Finder->Label_Status->text(), QStringLiteral("Cancelled."));
        // The same button cancels a running search and starts the next one, so its text has to
        // change with the state.
        QCOMPARE(t.Window_Finder->Button_Action->text(), QStringLiteral("Search again"));
    }

    void shortcutsOpenTheToolWindows()
    {
        WindowFixture f(BuildProfile::Pc);
        QVERIFY(f.showActive());
        QTest::keyClick(f.window.get(), Qt::Key_M, Qt::ControlModifier);
        QVERIFY(tools(f).Window_LinkMonitor && tools(f).Window_LinkMonitor->isVisible());
        QTest::keyClick(f.window.get(), Qt::Key_T, Qt::ControlModifier);
        QVERIFY(tools(f).Window_Trend && tools(f).Window_Trend->isVisible());
        // Neither blocks the main window.
        QCOMPARE(tools(f).Window_Trend->windowModality(), Qt::NonModal);
        QCOMPARE(tools(f).Window_LinkMonitor->windowModality(), Qt::NonModal);
        // Checked across the whole application, so a modal dialog other than these two windows
        // would be caught too.
        QVERIFY(!QApplication::activeModalWidget());
    }

    void toolWindowsComeBackWhereTheyWere()
    {
        WindowFixture f(BuildProfile::PcEn);
        tools(f).ShowLinkMonitor();
        LinkMonitorWindow *w = tools(f).Window_LinkMonitor;
        w->resize(1000, 400);
        w->move(120, 90);
        // Taken while the window is still open, as the exact bytes that closing it has to store in
        // the INI file.
        const QByteArray place = w->saveGeometry();
        w->close();
        QCOMPARE(ToolWindowPlaces::Read(f.platform.iniPath, QStringLiteral("LinkMonitor")), place);
        IniFile ini;
        QVERIFY(ini.load(f.platform.iniPath));
        QVERIFY(ini.hasSection(QStringLiteral("ToolWindows")));

        // A later run makes the window afresh and puts it back.
        delete w;
        // The deleted window has to be made anew here, so its size and place can come only from
        // the INI file and not from a widget that was merely hidden.
        tools(f).ShowLinkMonitor();
        w = tools(f).Window_LinkMonitor;
        QCOMPARE(w->size(), QSize(1000, 400));
        QCOMPARE(w->pos(), QPoint(120, 90));
    }

    void toolWindowsComeBackOnTheScreen_data()
    {
        QTest::addColumn<QRect>("stored");
        constexpr int Min = std::numeric_limits<int>::min();
        constexpr int Max = std::numeric_limits<int>::max();
        // The extreme corners of an int rectangle. Its width would be 4 294 967 296, which does
        // not fit into an int, so any sum done with it before it is limited goes wrong.
        QTest::newRow("whole range of int") << QRect(QPoint(Min, Min), QPoint(Max, Max));
        QTest::newRow("far below and right") << QRect(100000, 100000, 600, 300);
        QTest::newRow("left of the screen") << QRect(-5000, 100, 600, 300);
        QTest::newRow("above the screen") << QRect(100, -2000, 600, 300);
        // Covers the screen on every side, so moving it is not enough: its size has to be brought
        // down too.
        QTest::newRow("larger than any screen") << QRect(-40000, -30000, 80000, 60000);
    }

    void toolWindowsComeBackOnTheScreen()
    {
        QFETCH(QRect, stored);
        WindowFixture f(BuildProfile::PcEn);
        // The window system's description, as a program INI file edited by hand may hold it.
        QByteArray place;
        QDataStream stream(&place, QIODevice::WriteOnly);
        stream.setVersion(QDataStream::Qt_4_0);
        // The order and the width of the fields have to match what restoreGeometry reads, or it
        // would refuse the bytes before coming to the rectangles. The same rectangle is written
        // for all three, so whichever is used lies off the screen.
        stream << quint32(0x1D9D0CB) << quint16(3) << quint16(0) << stored << stored << qint32(0)
               << quint8(0) << quint8(0) << qint32(800) << stored;
        QVERIFY(ToolWindowPlaces::Write(f.platform.iniPath, QStringLiteral("LinkMonitor"), place));

        tools(f).ShowLinkMonitor();
        const QWidget *w = tools(f).Window_LinkMonitor;
        const QRect screen = w->screen()->availableGeometry();
        // The exact place is left open, since it depends on the screen the test runs on. What
        // counts is that the user can reach the window.
        QVERIFY2(ToolWindowPlaces::Reachable(w->geometry(), {screen}),
                 qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(w->x())
                                .arg(w->y())
                                .arg(w->width())
                                .arg(w->height())));
    }

    void linkMonitorWindowJudgesTheLine_data()
    {
        QTest::addColumn<BuildProfile>("profile");
        QTest::newRow("English") << BuildProfile::PcEn;
        QTest::newRow("Hungarian") << BuildProfile::Pc;
    }

    // The window's link check judges what the monitor recorded since the port was opened,
    // in the window's language, and sends nothing of its own.
    void linkMonitorWindowJudgesTheLine()
    {
        QFETCH(BuildProfile, profile);
        WindowFixture f(profile);
        f.connectInstrument();
        tools(f).ShowLinkMonitor();
        LinkMonitorWindow *w = tools(f).Window_LinkMonitor;
        const LinkCheckTexts &texts = LinkCheckTextsFor(profile);
        QVERIFY(f.openPort());
        QVERIFY(w->Label_LinkCheck->text().contains(texts.nothingYet));
        QVERIFY(f.runUntilIdle(Limit));
        // Opening the port with the monitor window shown has sent nothing, so the check judges
        // only traffic that the user's work causes.
        QCOMPARE(tools(f).Monitor.counters().tries, 0);

        f->Button_7700ImpulzusKiolvasas->click();
        QVERIFY(f.runUntilIdle(Limit));
        QVERIFY2(w->Label_LinkCheck->text().endsWith(texts.verdict.arg(texts.healthy)),
                 qPrintable(w->Label_LinkCheck->text()));

        // One fault is scripted: the next reply is damaged and the one after it is good. The
        // readout therefore succeeds on its second try, which makes three tries with the healthy
        // one before it.
        f.link.scriptFaults(Fault::BadCrc);
        f->Button_7700ImpulzusKiolvasas->click();
        QVERIFY(f.runUntilIdle(Limit));
        const LinkCheckSummary &summary = tools(f).Monitor.summary();
        QCOMPARE(summary.tries(), 3);
        // The expected sentence is built from the same summary that the window uses, so its
        // numbers and its language are checked together.
        QVERIFY2(w->Label_LinkCheck->text().contains(
                     FindingText(LinkFinding::LostCharacters, summary, texts, QString())),
                 qPrintable(w->Label_LinkCheck->text()));
        // Only the two readouts went out.
        QCOMPARE(tools(f).Monitor.counters().tries, 3);

        // Opened again, the port starts a check of its own.
        f->Button_Bezaras->click();
        QVERIFY(!f->PortOpen);
        QVERIFY(f.openPort());
        // The earlier finding is gone without any new traffic: opening the port starts the
        // judgement again from nothing.
        QVERIFY2(w->Label_LinkCheck->text().contains(texts.nothingYet),
                 qPrintable(w->Label_LinkCheck->text()));
    }

    void linkMonitorWindowListsAndSaves()
    {
        WindowFixture f(BuildProfile::PcEn);
        f.connectInstrument();
        f.link.scriptFaults(Fault::BadCrc);
        tools(f).ShowLinkMonitor();
        LinkMonitorWindow *w = tools(f).Window_LinkMonitor;
        QVERIFY(f.openPort());
        f->Button_7700ImpulzusKiolvasas->click();
        QVERIFY(f.runUntilIdle(Limit));
        // One readout whose first reply is damaged gives two lines, the failed try above the one
        // that was accepted. The counters below say the same: one transaction and two tries.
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
        // The file has to hold the same text that MonitorText makes from the monitor now, which
        // works because nothing was sent after saving.
        QCOMPARE(QString::fromUtf8(saved.readAll()),
                 MonitorText(tools(f).Monitor, LinkMonitorTextsFor(BuildProfile::PcEn)));

        f.messages.dialogAnswers << QStringLiteral("/nonexistent-folder/link.txt");
        w->Button_Save->click();
        QCOMPARE(f.messages.texts(),
                 QStringList {QStringLiteral("The text could not be saved to "
                                             "/nonexistent-folder/link.txt: ")
                              + qt_error_string(ENOENT) + QLatin1Char('.')});

        // A full medium: the box with the system's reason, and the old file byte for byte.
        const QByteArray old = QByteArray(64, 'x');
        QVERIFY(TestFiles::Write(file, old));
        f.messages.dialogAnswers << file;
        {
            // The limit holds for the whole process, so it lives in a block of its own and is
            // lifted before the checks that follow. Ten bytes are too few for the text, and
            // writing stops with EFBIG.
            FileSizeLimit limit(10);
            QVERIFY(limit.active());
            w->Button_Save->click();
        }
        QCOMPARE(f.messages.texts().size(), 2);
        QCOMPARE(f.messages.texts().last(),
                 QStringLiteral("The text could not be saved to %1: %2.")
                     .arg(file, qt_error_string(EFBIG)));
        // Opened again by name and not read on through the old handle, which could still point to
        // the earlier file if saving had put a new one in its place.
        saved.close();
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), old);

        w->Button_Clear->click();
        QCOMPARE(w->Table->model()->rowCount(), 0);
    }

    void logRowsEqualTheReadouts()
    {
        WindowFixture f(BuildProfile::PcEn);
        f.connectInstrument();
        const QString path = f.folder.filePath(QStringLiteral("readouts.csv"));
        f.messages.dialogAnswers << path;
        tools(f).Action_Logging->trigger();
        QVERIFY(tools(f).Logging());
        QVERIFY(tools(f).Label_Logging->isVisibleTo(f.window.get()));
        QVERIFY(tools(f).Action_Logging->isChecked());
        // A chosen file that exists is continued and not replaced, so a question about overwriting
        // would mislead.
        QCOMPARE(f.messages.dialogsShown.last().overwritePrompt, false);
        QVERIFY(f.openPort());

        // One of each readout: one-shot, continuous, after clearing, after a counter write.
        f->Button_7700ImpulzusKiolvasas->click();
        QVERIFY(f.runUntilIdle(Limit));
        startContinuousRefresh(f);
        f.run(1000);
        f->Button_7700HibabitTorles->click();
        QVERIFY(f.runUntilIdle(Limit));
        f->LabeledEdit_7700Ertek[2]->setText(QStringLiteral("123456"));
        f->SpeedButton_7700ErtekBeiras[2]->click();
        f->Button_7700ImpulzusertekBeiras->click();
        QVERIFY(f.runUntilIdle(Limit));
        QVERIFY(f.messages.boxes.isEmpty());

        // The rows are checked against what the instrument sent and not against anything the
        // window keeps, so a readout that was dropped or logged twice would show.
        const QList<PulseReadout> readouts = readoutsSent(f.link);
        QVERIFY(readouts.size() >= 8);
        QCOMPARE(readouts.last().Counters[2], 123456u);
        const QStringList lines = TestFiles::Lines(path);
        QCOMPARE(lines.value(0), ReadoutRecord::CsvHeader());
        // One row for each readout and one line for the header; eight readouts, for example, make
        // nine lines.
        QCOMPARE(lines.size(), readouts.size() + 1);
        // The expected rows are made with an empty time, so the time is taken off both sides. The
        // form of the time is checked once on the last row below.
        for (int k = 0; k < readouts.size(); ++k)
            QCOMPARE(WithoutTime(lines[k + 1]),
                     WithoutTime(ReadoutRecord::CsvRow(readouts[k], QDateTime())));
        // The last row is what the window shows now.
        QCOMPARE(FormatGrouped(readouts.last().Counters[2]), f->Label_7700Szamlalo[2]->text());
        QVERIFY(lines.last().startsWith(QStringLiteral("2024-03-15T10:00:")));

        // Off again: nothing more is written.
        tools(f).Action_Logging->trigger();
        QVERIFY(!tools(f).Logging());
        QVERIFY(!tools(f).Label_Logging->isVisibleTo(f.window.get()));
        f->Button_7700ImpulzusKiolvasas->click();
        QVERIFY(f.runUntilIdle(Limit));
        // The readout above still went to the window, but the file kept its length.
        QCOMPARE(TestFiles::Lines(path).size(), lines.size());
    }

    void logContinuesAnExistingFile()
    {
        WindowFixture f(BuildProfile::Pc);
        f.connectInstrument();
        const QString path = f.folder.filePath(QStringLiteral("readouts.csv"));
        QVERIFY(f.openPort());
        // Each round opens and closes the log anew, as two runs of the program would. The second
        // finds the file with its header and only adds to it.
        for (int run = 0; run < 2; ++run) {
            QVERIFY(tools(f).StartLog(path));
            f->Button_7700ImpulzusKiolvasas->click();
            QVERIFY(f.runUntilIdle(Limit));
            tools(f).StopLog();
        }
        const QStringList lines = TestFiles::Lines(path);
        // One header and one row from each round: three lines, where a repeated header would make
        // four.
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines.count(ReadoutRecord::CsvHeader()), 1);
    }

    void cancelledDialogLeavesLoggingOff()
    {
        WindowFixture f(BuildProfile::Pc);
        // An empty path is what a cancelled file dialog gives.
        f.messages.dialogAnswers << QString();
        tools(f).Action_Logging->trigger();
        QVERIFY(!tools(f).Logging());
        // Triggering a checkable action ticks it before the dialog is even shown, so a cancelled
        // choice has to take the tick away again.
        QVERIFY(!tools(f).Action_Logging->isChecked());
        QVERIFY(f.messages.boxes.isEmpty());
    }

    void logFailure_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("folder that cannot be written") << "folder";
        QTest::newRow("disk that fills") << "full";
        QTest::newRow("file removed while logging") << "removed";
        QTest::newRow("file replaced while logging") << "replaced";
    }
    void logFailure()
    {
        QFETCH(QString, how);
        WindowFixture f(BuildProfile::PcEn);
        f.connectInstrument();
        QVERIFY(f.openPort());
        // No folder can be made under /proc, not even by an administrator, so this row fails the
        // same way whoever runs the test.
        const QString path = how == "folder" ? QStringLiteral("/proc/travon77/readouts.csv")
                                             : f.folder.filePath(QStringLiteral("readouts.csv"));
        const bool opened = tools(f).StartLog(path);
        // Only this row fails at once. The others start well and fail later, while readouts are
        // coming in.
        QCOMPARE(opened, how != "folder");
        startContinuousRefresh(f);
        f.run(1000);
        std::unique_ptr<FileSizeLimit> limit;
        // The limit is the present size and a hundred bytes more, so writing fails soon, at a
        // place that need not be the end of a row.
        if (how == "full")
            limit = std::make_unique<FileSizeLimit>(QFileInfo(path).size() + 100);
        if (how == "removed")
            QVERIFY(QFile::remove(path));
        if (how == "replaced") {
            // Another program writes its own file and moves it over the log's name.
            QVERIFY(TestFiles::Write(path + QStringLiteral(".new"), "other\n"));
            // rename puts the new file under the log's name in one step. The log's open handle
            // still leads to the old file, so writing would go on without an error; the name has
            // to be looked at to notice.
            QVERIFY(::rename(QFile::encodeName(path + QStringLiteral(".new")).constData(),
                             QFile::encodeName(path).constData())
                    == 0);
        }
        f.run(3000);
        // Lifted before the file is examined, so that the checks below run without the limit.
        limit.reset();

        // One box, logging off, and the window carries on with its readouts.
        QCOMPARE(f.messages.boxes.size(), 1);
        QVERIFY(f.messages.texts().first().startsWith(QStringLiteral("The readout log ")));
        QVERIFY(f.messages.texts().first().endsWith(QStringLiteral("\nLogging is off.")));
        QVERIFY(!tools(f).Logging());
        QVERIFY(!tools(f).Action_Logging->isChecked());
        QVERIFY(!tools(f).Label_Logging->isVisibleTo(f.window.get()));
        // The failure of the log ends the logging alone. The refresh button stays down, and newer
        // readouts go on reaching the trend.
        QVERIFY(f->SpeedButton_7700FolymatosKiolvasas->down());
        const qint64 before = tools(f).Trend.latestTimeMs();
        f.run(1000);
        QVERIFY(tools(f).Trend.latestTimeMs() > before);
        // Counted again after another second of readouts, since a log that was not really off
        // would complain at the next row.
        QCOMPARE(f.messages.boxes.size(), 1);
        if (how == "full") {
            // Whole rows only: the header and the rows before the disk filled.
            const QStringList lines = TestFiles::Lines(path);
            QVERIFY(lines.size() >= 2);
            // A row cut short by the full disk would have fewer commas than the header, so equal
            // counts mean that the broken end was taken away.
            for (const QString &line : lines.mid(1))
                QCOMPARE(line.count(QLatin1Char(',')),
                         ReadoutRecord::CsvHeader().count(QLatin1Char(',')));
        }
        if (how == "replaced") {
            // The other program's file is left as it was, and the box says why.
            QCOMPARE(TestFiles::Lines(path), QStringList {QStringLiteral("other")});
            QVERIFY(f.messages.texts().first().contains(
                QStringLiteral("the file was removed or replaced")));
        }
    }

    void compareListsTheDifferingFields_data()
    {
        QTest::addColumn<BuildProfile>("profile");
        QTest::addColumn<FieldValues>("changes");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("identical") << BuildProfile::PcEn << FieldValues {} << QStringList {};
        QTest::newRow("one input field") << BuildProfile::PcEn << FieldValues {{"input3.type", "1"}}
                                         << QStringList {"input3.type"};
        // The changes are given out of order on purpose: the list has to follow the order of the
        // page, with the inputs first and the Modbus fields after them.
        QTest::newRow("several, page order")
            << BuildProfile::Pc
            << FieldValues {{"modbus.baud", "2"},
                            {"input8.max_time_ms", "777"},
                            {"input1.debounce", "0"},
                            {"modbus.address", "200"}}
            << QStringList {"input1.debounce", "input8.max_time_ms", "modbus.baud",
                            "modbus.address"};
        QTest::newRow("plain, counted edge and termination")
            << BuildProfile::Plain
            << FieldValues {{"input5.counts", "1"}, {"modbus.termination", "1"}}
            << QStringList {"input5.counts", "modbus.termination"};
        // A value from a settings file is shown as written: an override does not reverse it.
        QTest::newRow("a value holding an override")
            << BuildProfile::PcEn
            << FieldValues {{"modbus.address", QStringLiteral("1") + QChar(0x202E) + "23"}}
            << QStringList {"modbus.address"};
    }
    void compareListsTheDifferingFields()
    {
        QFETCH(BuildProfile, profile);
        QFETCH(FieldValues, changes);
        QFETCH(QStringList, fields);
        WindowFixture f(profile);
        const SettingsPage instrumentPage = ValidSettingsPage();
        f.instrument.setCurrentSettings(blockOf(instrumentPage));
        f.connectInstrument();
        QVERIFY(f.openPort());
        // The page as a settings read shows it, then changed field by field.
        f->Button_KX7700AktBeallKiolvasas->click();
        QVERIFY(f.runUntilIdle(Limit));
        // Starts from what the read put on the page, so the changes of the row are the only
        // differences from the instrument.
        SettingsPage page = f->ReadSettingsPage();
        for (const auto &[field, value] : changes)
            setField(page, field, value);
        f->WriteSettingsPage(page);

        tools(f).Action_Compare->trigger();
        CompareWindow *w = tools(f).Window_Compare;
        QVERIFY(w && w->isVisible());
        w->Button_Compare->click();
        // The answer has not come yet, since no time has passed on the virtual clock. The wait
        // below then ends when this text gives way to a result.
        QCOMPARE(w->Label_Result->text(), tools(f).texts.compareReading);
        QVERIFY(f.runUntil([&] { return w->Label_Result->text() != tools(f).texts.compareReading; },
                           Limit));

        // The expected differences are worked out from the block that the instrument holds, apart
        // from what the window read.
        const QByteArray block = f.instrument.currentSettings();
        const QList<SettingsDifference> expected = CompareSettings(
            page, DecodeSettingsBlock(reinterpret_cast<const quint8 *>(block.constData())),
            profile);
        QCOMPARE(w->Table->rowCount(), expected.size());
        QStringList keys;
        for (int row = 0; row < w->Table->rowCount(); ++row) {
            // The tool tip carries the field's fixed name, such as "input3.type", which is the
            // same in every language. The visible text is checked against the comparison in the
            // language of the profile.
            keys << w->Table->item(row, 0)->toolTip();
            QCOMPARE(w->Table->item(row, 0)->text(), expected[row].field);
            QCOMPARE(w->Table->item(row, 1)->text(), TerminalText::Visible(expected[row].first));
            QCOMPARE(w->Table->item(row, 2)->text(), TerminalText::Visible(expected[row].second));
            // The override character must not reach the table as it is, because it would turn
            // round the order of the characters after it. Visible writes it out in a readable form
            // instead.
            QVERIFY(!w->Table->item(row, 1)->text().contains(QChar(0x202E)));
        }
        QCOMPARE(keys, fields);
        QCOMPARE(w->Label_Result->text(),
                 fields.isEmpty() ? tools(f).texts.compareIdentical
                                  : tools(f).texts.compareDiffers.arg(fields.size()));
        // The page is as it was, and nothing was written to the instrument.
        QCOMPARE(f->ReadSettingsPage(), page);
        // The last thing sent is the request for the settings, so no write followed the
        // comparison.
        QCOMPARE(f.sentPayloads().last(), Bytes({4, 1}));
        QVERIFY(f.messages.boxes.isEmpty());
    }

    void compareWhileRefreshing()
    {
        WindowFixture f(BuildProfile::PcEn);
        f.connectInstrument();
        QVERIFY(f.openPort());
        startContinuousRefresh(f);
        f.run(500);
        tools(f).StartCompare();
        CompareWindow *w = tools(f).Window_Compare;
        QVERIFY(f.runUntil([&] { return w->Label_Result->text() != tools(f).texts.compareReading; },
                           Limit));
        // The empty page differs from the factory settings in every field it leaves unset.
        QVERIFY(w->Table->rowCount() > 0);
        // The settings read took its turn among the readouts, and the refresh goes on afterwards
        // without being pressed again.
        QVERIFY(f->SpeedButton_7700FolymatosKiolvasas->down());
        QVERIFY(f.sentPayloads().contains(Bytes({4, 1})));
    }

    void compareProblems()
    {
        WindowFixture f(BuildProfile::PcEn);
        tools(f).StartCompare();
        CompareWindow *w = tools(f).Window_Compare;
        // With the port closed the answer comes at once, without sending anything or running the
        // clock.
        QCOMPARE(w->Label_Result->text(), tools(f).texts.comparePortClosed);

        QVERIFY(f.openPort());
        f.silence();
        w->Button_Compare->click();
        QVERIFY(f.runUntil([&] { return w->Label_Result->text() != tools(f).texts.compareReading; },
                           Limit));
        // The dispatcher says it as for a settings read; the window says the comparison failed.
        QCOMPARE(f.messages.texts(), QStringList {f.operations().NoReplyText});
        QCOMPARE(w->Label_Result->text(), tools(f).texts.compareFailed);
        // A failed comparison must leave no rows, because an earlier result or a half-filled table
        // could be taken for the outcome.
        QCOMPARE(w->Table->rowCount(), 0);
    }
};

// Makes the main function with the application object for the widgets. The moc output is included
// last because it needs the class declared above.
QTEST_MAIN(tst_WindowTools)
#include "tst_window_tools.moc"
