/*
 * Connects the tool windows, the readout log, the finder and the report to the main window.
 * CreateAccess makes the actions, and most tool windows are made when first asked for and then
 * kept. The window reports what happens (port opened, readout shown, settings read) through this
 * object's methods, which pass it on, while requests go the other way through ToolsHost. The
 * monitor and the trend collect from the start, whether or not their windows exist, so a window
 * opened late still shows what came before. The comparison and the report read settings by the
 * same route, and SettingsForComparison decides whose they are.
 */
#include "TechnicianTools.h"

#include "CompareWindow.h"
#include "FinderWindow.h"
#include "HistoryWindow.h"
#include "LinkMonitorWindow.h"
#include "NetworkPortDialog.h"
#include "ReportTool.h"
#include "ToolsHost.h"
#include "TrendWindow.h"
#include "base/Messages.h"
#include "base/SystemReason.h"
#include "base/Timer.h"
#include "finder/InstrumentFinder.h"
#include "link/LinkCheckText.h"
#include "link/LinkMonitorText.h"
#include "operations/SettingsCompare.h"
#include "ports/LatencyTimer.h"
#include "ui/WindowPlatform.h"
#include "ui/widgets/ContextMenuKey.h"
#include "ui/widgets/MenuButton.h"

#include <QFileInfo>
#include <QMenu>

namespace {

// The strip between the serial-port group (bottom 428) and the file group (top 444) of the
// right column is the window's empty space that every page shares.
constexpr int StripTop = 429;
// From 429, fifteen pixels reach up to 444, where the file group begins.
constexpr int StripHeight = 15;
constexpr int ColumnLeft = 672;
constexpr int ColumnWidth = 242;
constexpr int ButtonWidth = 96;
// Redrawing the plot costs in proportion to its points: a point every four seconds at most
// keeps ten minutes at 150 points an input, still one every few pixels of the plot.
constexpr qint64 TrendResolutionMs = 4000;
// A comparison waits this long for the instrument to be free of other operations.
constexpr qint64 CompareWaitMs = 5000;

} // namespace

// CreateAccess runs last because it uses the texts and passes the window, host, profile and
// platform on to the report tool.
TechnicianTools::TechnicianTools(QWidget &window, ToolsHost &host, BuildProfile profile,
                                 const WindowPlatform &platform)
    : texts(ToolTextsFor(profile))
    , Monitor(platform.elapsedMs, platform.now)
    , Trend(TrendResolutionMs)
    , m_window(window)
    , m_host(host)
    , m_profile(profile)
    , m_platform(platform)
{
    setObjectName(QStringLiteral("TechnicianTools"));
    CreateAccess();
}

TechnicianTools::~TechnicianTools()
{
    // The tool windows show the monitor and the trend, which go with this object.
    delete Window_Trend.data();
    // These would otherwise go only with the main window that is their parent. A pointer whose
    // window has already gone reads as null, and deleting null does nothing.
    delete Window_LinkMonitor.data();
    delete Window_Compare.data();
    delete Window_Finder.data();
    delete Window_History.data();
    delete Dialog_NetworkPort.data();
}

// One set of actions serves the context menu, the Tools button's menu and the shortcuts, so
// enabling or ticking an action shows in all of them at once.
void TechnicianTools::CreateAccess()
{
    const auto action = [this](const QString &name, const QString &text, const QKeySequence &key) {
        auto *a = new QAction(text, &m_window);
        a->setObjectName(name);
        a->setShortcut(key);
        // Each tool window carries the actions too, so the shortcuts work from there as well.
        a->setShortcutContext(Qt::WindowShortcut);
        return a;
    };
    Action_Logging = action(QStringLiteral("Action_Logging"), texts.readoutLog,
                            QKeySequence(Qt::CTRL | Qt::Key_L));
    Action_Logging->setCheckable(true);
    Action_Trend
        = action(QStringLiteral("Action_Trend"), texts.trend, QKeySequence(Qt::CTRL | Qt::Key_T));
    Action_LinkMonitor = action(QStringLiteral("Action_LinkMonitor"), texts.linkMonitor,
                                QKeySequence(Qt::CTRL | Qt::Key_M));
    Action_Compare = action(QStringLiteral("Action_Compare"), texts.compare,
                            QKeySequence(Qt::CTRL | Qt::Key_D));
    // Connected to triggered and not toggled: StartLog and StopLog set the tick themselves, and
    // that must not come back here as another click.
    connect(Action_Logging, &QAction::triggered, this, &TechnicianTools::Action_LoggingTriggered);
    connect(Action_Trend, &QAction::triggered, this, &TechnicianTools::ShowTrend);
    connect(Action_LinkMonitor, &QAction::triggered, this, &TechnicianTools::ShowLinkMonitor);
    connect(Action_Compare, &QAction::triggered, this, &TechnicianTools::StartCompare);
    // Made here and not on first use, since readouts and settings are passed to it without a test
    // for null.
    Report = std::make_unique<ReportTool>(m_window, m_host, m_profile, m_platform);
    Action_Report
        = action(QStringLiteral("Action_Report"), texts.report, QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(Action_Report, &QAction::triggered, Report.get(), &ReportTool::Start);

    Action_Finder = action(QStringLiteral("Action_Finder"), texts.findInstrument,
                           QKeySequence(Qt::CTRL | Qt::Key_F));
    connect(Action_Finder, &QAction::triggered, this, &TechnicianTools::FindInstrument);
    Action_History = action(QStringLiteral("Action_History"), texts.history,
                            QKeySequence(Qt::CTRL | Qt::Key_H));
    connect(Action_History, &QAction::triggered, this, &TechnicianTools::ShowHistory);

    Action_NetworkPort = action(QStringLiteral("Action_NetworkPort"), texts.networkPort,
                                QKeySequence(Qt::CTRL | Qt::Key_N));
    connect(Action_NetworkPort, &QAction::triggered, this, &TechnicianTools::ShowNetworkPort);

    const QList<QAction *> actions {Action_Logging, Action_Trend,      Action_LinkMonitor,
                                    Action_Compare, Action_Report,     Action_Finder,
                                    Action_History, Action_NetworkPort};
    // Right click anywhere on the window that has no menu of its own (the edits keep theirs).
    m_window.addActions(actions);
    m_window.setContextMenuPolicy(Qt::ActionsContextMenu);
    AddContextMenuKey(&m_window);

    auto *menu = new QMenu(&m_window);
    menu->addActions(actions);
    ToolButton_Tools = new MenuButton(&m_window);
    ToolButton_Tools->setObjectName(QStringLiteral("ToolButton_Tools"));
    ToolButton_Tools->setText(texts.toolsButton);
    ToolButton_Tools->setToolTip(texts.toolsHint);
    ToolButton_Tools->setMenu(menu);
    // Tab reaches it after the window's own controls, whose order stays as it was; Space
    // opens the menu.
    ToolButton_Tools->setFocusPolicy(Qt::TabFocus);
    // The button ends at the column's right edge: 672 + 242 - 96 puts its left side at 818.
    ToolButton_Tools->setGeometry(ColumnLeft + ColumnWidth - ButtonWidth, StripTop, ButtonWidth,
                                  StripHeight);

    Label_Logging = new QLabel(&m_window);
    Label_Logging->setObjectName(QStringLiteral("Label_Logging"));
    Label_Logging->setText(texts.loggingMark);
    QPalette red = Label_Logging->palette();
    red.setColor(QPalette::WindowText, QColor(200, 0, 0));
    Label_Logging->setPalette(red);
    // The mark starts at 676 and is 242 - 96 - 8 = 138 wide, so it ends at 814, four pixels before
    // the button.
    Label_Logging->setGeometry(ColumnLeft + 4, StripTop, ColumnWidth - ButtonWidth - 8,
                               StripHeight);
    Label_Logging->setVisible(false);
}

// Passes one readout to everything that collects them. The log comes last because a failure there
// opens a box, and by then the trend and the report already have the readout.
void TechnicianTools::PulseReadoutShown(const PulseReadout &readout, quint8 writtenCounters)
{
    Trend.addReadout(m_platform.elapsedMs(), readout, writtenCounters);
    Report->ReadoutShown(readout);
    if (Window_Trend && Window_Trend->isVisible())
        Window_Trend->ReadoutAdded();
    if (Log.isOpen())
        AppendToLog(readout);
}

// Worded in English or Hungarian by the profile. Naming a value, as the last argument does, is
// what makes the option require one.
QCommandLineOption TechnicianTools::LogOption(BuildProfile profile)
{
    return QCommandLineOption(
        QStringLiteral("log"),
        isEnglish(profile)
            ? QStringLiteral("Appends every pulse readout of the run to FILE (CSV, the columns "
                             "of travon77-cli), as the readout log of the Tools menu does.")
            : QStringLiteral("A futás minden impulzuskiolvasását a FÁJL végére írja (CSV, a "
                             "travon77-cli oszlopaival), mint az Eszközök menü kiolvasási "
                             "naplója."),
        isEnglish(profile) ? QStringLiteral("FILE") : QStringLiteral("FÁJL"));
}

// Opens the log and makes the menu's tick and the red mark agree with it, also when no click came
// before. On false the failure has already been shown, so the caller need not report it.
bool TechnicianTools::StartLog(const QString &path)
{
    QString reason;
    if (!Log.open(path, m_profile, &reason)) {
        LogFailed(reason);
        return false;
    }
    Action_Logging->setChecked(true);
    // The absolute path tells where the rows go even when the log was given by a relative name.
    Label_Logging->setToolTip(texts.loggingHint.arg(QFileInfo(path).absoluteFilePath()));
    Label_Logging->setVisible(true);
    return true;
}

// Puts the file, the tick and the mark back together. It is also called with no log open, after a
// cancelled file dialog or when the window closes.
void TechnicianTools::StopLog()
{
    Log.close();
    Action_Logging->setChecked(false);
    Label_Logging->setVisible(false);
}

// The argument is the state after the click: the action is already ticked when the file is asked
// for.
void TechnicianTools::Action_LoggingTriggered(bool checked)
{
    if (!checked) {
        StopLog();
        return;
    }
    FileDialogSetup setup;
    setup.title = texts.logDialogTitle;
    setup.defaultExtension = QStringLiteral("csv");
    setup.filter = texts.logFilter;
    // An existing log is continued, not replaced: no question about overwriting it.
    setup.overwritePrompt = false;
    const QString path = m_platform.messages.askSaveFileName(setup);
    // With no file chosen, or one that did not open, the tick set by the click has to come off
    // again.
    if (path.isEmpty() || !StartLog(path))
        StopLog();
}

// Adds one row, stamped with the present time; either failure ends the logging instead of trying
// again at the next readout.
void TechnicianTools::AppendToLog(const PulseReadout &readout)
{
    SystemError reason;
    // Rows written into a file that was removed, or whose name another file took, would go
    // where no one finds them.
    if (!Log.pathNamesOpenFile()) {
        LogFailed(texts.logRemoved);
        return;
    }
    if (!Log.append(readout, m_platform.now(), &reason))
        LogFailed(SystemReason::Said(reason, m_profile));
}

void TechnicianTools::LogFailed(const QString &reason)
{
    // Read before StopLog closes the log, so that the box can name the file.
    const QString path = QFileInfo(Log.fileName()).absoluteFilePath();
    // Off before the box: readouts that come while it is open are not logged and not reported
    // again.
    StopLog();
    m_platform.messages.showError(texts.logFailed.arg(path, reason));
}

// Gathers what is known of the new port, gives it to the monitor, and keeps the words in members
// for a link monitor window that may be made only later.
void TechnicianTools::PortOpened()
{
    const PortInfo port = m_host.ToolsPortInfo();
    // A port without a path has no latency timer to look up: the file stays empty and the monitor
    // gets -1.
    const PortSystem *system = port.path.isEmpty() ? nullptr : m_platform.portSystem;
    m_latencyFile = system ? LatencyTimer::File(*system, port.path) : QString();
    Monitor.summary().setLatencyTimerMs(system ? LatencyTimer::Milliseconds(*system, port.path)
                                               : -1);
    m_adapter = AdapterText(port, LinkCheckTextsFor(m_profile));
    const ToolsHost::ResponseMargin margin = m_host.ToolsResponseMargin();
    // Three cases: a negative margin gives no text, a margin without a round trip was set, and one
    // with a round trip was measured. So 300 with -1 reads as set to 300, while 300 with 100 reads
    // as measured and shows both numbers.
    m_margin = margin.milliseconds < 0 ? QString()
        : margin.roundTrip < 0
        ? texts.marginSet.arg(margin.milliseconds)
        : texts.marginMeasured.arg(margin.milliseconds).arg(margin.roundTrip);
    Monitor.setMarginMs(margin.milliseconds);
    Monitor.portOpened();
    if (Window_LinkMonitor)
        Window_LinkMonitor->SetPort(m_adapter, m_latencyFile, m_margin);
    // Never asked while a port is open: the probes would share the line with it.
    Action_Finder->setEnabled(false);
    // A search still running gives up the line to the port just opened. FinderFinished then shows
    // what was found so far.
    if (Finder && Finder->running()) {
        Finder->cancel();
        FinderFinished();
    }
}

// The adapter, latency file and margin are kept, so a link monitor window first opened after this
// still describes the last port.
void TechnicianTools::PortClosed()
{
    Monitor.portClosed();
    Action_Finder->setEnabled(true);
}

// Called with true when an attempt to connect begins and with false when it is over.
void TechnicianTools::PortConnecting(bool connecting)
{
    m_connecting = connecting;
    // The attempt may have succeeded, so its end alone does not allow a search: the port must be
    // closed too. The network port dialog needs only that no attempt is under way.
    Action_Finder->setEnabled(!connecting && !m_host.ToolsPortOpen());
    Action_NetworkPort->setEnabled(!connecting);
    if (connecting && Finder && Finder->running()) {
        Finder->cancel();
        FinderFinished();
    }
    // An open dialog could still change the list during the attempt, so it is closed as if
    // cancelled.
    if (connecting && Dialog_NetworkPort)
        Dialog_NetworkPort->reject();
}

void TechnicianTools::ShowNetworkPort()
{
    // The list is not changed under a connection being made to one of its entries.
    if (m_connecting)
        return;
    // The dialog is kept after closing, so its callbacks are set once.
    if (!Dialog_NetworkPort) {
        Dialog_NetworkPort = new NetworkPortDialog(texts, LanguageOf(m_profile), &m_window);
        Dialog_NetworkPort->onAdd = [this](const QString &name, int margin) {
            return m_host.ToolsAddNetworkPort(name, margin);
        };
        Dialog_NetworkPort->onRemove = [this](const QString &name) {
            return m_host.ToolsRemoveNetworkPort(name);
        };
    }
    // Asked for anew at each opening, since the host's list may have changed in between.
    Dialog_NetworkPort->ShowPorts(m_host.ToolsNetworkPorts());
    Dialog_NetworkPort->open();
}

// Starts a search, or does nothing while a port is open or being connected, or when the platform
// offers no way to make a probe port. The disabled action does not cover this alone, because the
// finder window's own request to search again comes straight here.
void TechnicianTools::FindInstrument()
{
    if (m_connecting || m_host.ToolsPortOpen() || !m_platform.makeProbePort)
        return;
    if (!Finder) {
        Finder = std::make_unique<InstrumentFinder>(m_platform.timers, m_platform.makeProbePort);
        Finder->onFinished = [this] {
            FinderFinished();
        };
    }
    if (!Window_Finder) {
        Window_Finder
            = new FinderWindow(texts, LanguageOf(m_profile), m_platform.iniPath, &m_window);
        Window_Finder->addActions(m_window.actions());
        Window_Finder->onCancel = [this] {
            Finder->cancel();
            FinderFinished();
        };
        Window_Finder->onAgain = [this] {
            FindInstrument();
        };
    }
    // The window is set to searching before the start, so that even a search that ends at once has
    // its results shown last.
    Window_Finder->ShowSearching();
    Window_Finder->ShowAndRaise();
    Finder->start(m_host.ToolsSurveyPorts(), LanguageOf(m_profile));
}

// Reached when a search ends by itself and after a cancel from the window, a connection attempt or
// an opened port. Only a search that was not cancelled selects a port, and then the first found:
// of two instruments the second is listed but not chosen. If the host refuses the selection, the
// window is given an empty name.
void TechnicianTools::FinderFinished()
{
    const QStringList found = Finder->instruments();
    QString selected;
    if (!found.isEmpty() && !Finder->cancelled() && m_host.ToolsSelectPort(found.first()))
        selected = found.first();
    if (Window_Finder)
        Window_Finder->ShowResults(Finder->results(), Finder->cancelled(), selected);
}

void TechnicianTools::WindowClosing()
{
    StopLog();
    // FinderFinished is not called here, so closing the window selects no port.
    if (Finder)
        Finder->cancel();
    for (ToolWindow *w : {static_cast<ToolWindow *>(Window_Trend.data()),
                          static_cast<ToolWindow *>(Window_LinkMonitor.data()),
                          static_cast<ToolWindow *>(Window_Compare.data()),
                          static_cast<ToolWindow *>(Window_Finder.data()),
                          static_cast<ToolWindow *>(Window_History.data())}) {
        // Only a window on the screen has its place stored; it is then hidden, and deleted only
        // with this object.
        if (w && w->isVisible()) {
            w->StorePlace();
            w->hide();
        }
    }
}

void TechnicianTools::ShowHistory()
{
    if (!Window_History) {
        Window_History = new HistoryWindow(texts, m_platform.messages, m_platform.iniPath,
                                           m_platform.historyPath, &m_window);
        Window_History->addActions(m_window.actions());
    }
    // Read again at each opening, so entries recorded since the last time are shown.
    Window_History->Reload();
    Window_History->ShowAndRaise();
}

void TechnicianTools::ShowTrend()
{
    if (!Window_Trend) {
        const WindowPlatform &p = m_platform;
        Window_Trend
            = new TrendWindow(Trend, texts, p.locale, p.elapsedMs, p.now, p.iniPath, &m_window);
        Window_Trend->addActions(m_window.actions());
    }
    // A hidden trend window is not told of new readouts, so it has to catch up before it is shown.
    Window_Trend->Redraw();
    Window_Trend->ShowAndRaise();
}

void TechnicianTools::ShowLinkMonitor()
{
    if (!Window_LinkMonitor) {
        const WindowPlatform &p = m_platform;
        Window_LinkMonitor = new LinkMonitorWindow(Monitor, LinkMonitorTextsFor(m_profile), texts,
                                                   p.messages, p.iniPath, &m_window);
        Window_LinkMonitor->addActions(m_window.actions());
        // PortOpened may have run before this window existed; what it kept is handed over now.
        Window_LinkMonitor->SetPort(m_adapter, m_latencyFile, m_margin);
        // Set only once the window exists, which is why both callbacks use it without a test.
        // Lines that came earlier are with the monitor itself.
        Monitor.onLine = [this](const LinkLine &) {
            Window_LinkMonitor->LineAdded();
        };
        Monitor.onChanged = [this] {
            Window_LinkMonitor->ShowCounters();
        };
    }
    Window_LinkMonitor->ShowAndRaise();
}

// Only makes and raises the window; the reading is begun by StartCompare, which calls this first
// so that it has a window to report in.
void TechnicianTools::ShowCompare()
{
    if (!Window_Compare) {
        Window_Compare = new CompareWindow(texts, m_platform.iniPath, &m_window);
        Window_Compare->addActions(m_window.actions());
        Window_Compare->onCompare = [this] {
            StartCompare();
        };
    }
    Window_Compare->ShowAndRaise();
}

// Shows the window and asks for a reading of the instrument's settings. The reading is not begun
// here: the timer tries for it at each tick until the host accepts.
void TechnicianTools::StartCompare()
{
    ShowCompare();
    if (!m_host.ToolsPortOpen()) {
        Window_Compare->ShowProblem(texts.comparePortClosed);
        return;
    }
    if (!Timer_Compare) {
        Timer_Compare = m_platform.timers.create(QStringLiteral("Timer_Compare"));
        Timer_Compare->setOnTick([this] { Timer_CompareTimer(); });
    }
    Window_Compare->ShowReading();
    m_compare = CompareState::Waiting;
    // Cleared for each run; left over from the last one, it would make a failed reading look like
    // a delivered one.
    m_compareDelivered = false;
    m_compareAskedAt = m_platform.elapsedMs();
    // The dispatcher's own pace: it looks at its step every 20 ms.
    Timer_Compare->restart(20);
}

// Takes the comparison one step further at each tick: from waiting for the instrument to be free,
// through the reading, to the end.
void TechnicianTools::Timer_CompareTimer()
{
    switch (m_compare) {
    case CompareState::Waiting:
        if (!m_host.ToolsPortOpen()) {
            Window_Compare->ShowProblem(texts.comparePortClosed);
            EndCompare();
        } else if (m_host.ToolsStartComparison()) {
            // The host accepted the request; from now on its running state is watched, and the
            // waiting limit no longer applies.
            m_compare = CompareState::Reading;
        } else if (m_platform.elapsedMs() - m_compareAskedAt > CompareWaitMs) {
            // The start is tried before the time is looked at. Asked for at 10000 ms, the
            // comparison still waits at 15000 and gives up at the first later tick that cannot
            // start it.
            Window_Compare->ShowProblem(texts.compareBusy);
            EndCompare();
        }
        break;
    case CompareState::Reading:
        // The settings arrive through SettingsForComparison while the reading runs, so whether
        // they came is judged only after it has ended.
        if (m_host.ToolsComparisonRunning())
            break;
        // No reply, another device, or a closed port: the dispatcher has said why, if
        // anything was to be said.
        if (!m_compareDelivered)
            Window_Compare->ShowProblem(texts.compareFailed);
        EndCompare();
        break;
    case CompareState::Idle:
        EndCompare();
        break;
    }
}

// Stops the ticks until the next StartCompare; what the window shows is left as it is.
void TechnicianTools::EndCompare()
{
    m_compare = CompareState::Idle;
    if (Timer_Compare)
        Timer_Compare->setEnabled(false);
}

// Takes the settings just read for whichever tool asked. The report starts its reading through the
// same host call, so it is asked first, and its settings neither reach the compare window nor
// count as delivered to it.
void TechnicianTools::SettingsForComparison(const SettingsPage &instrument)
{
    if (Report->TakesSettings()) {
        Report->SettingsRead(instrument);
        return;
    }
    m_compareDelivered = true;
    // The page is taken as it stands now, not as it was when the comparison was asked for, so
    // edits made during the wait are included.
    const QList<SettingsDifference> differences
        = CompareSettings(m_host.ToolsSettingsPage(), instrument, m_profile);
    if (Window_Compare)
        Window_Compare->ShowDifferences(differences);
}
