#pragma once

#include "ToolTexts.h"
#include "base/BuildProfile.h"
#include "link/LinkMonitor.h"
#include "monitor/PulseRateTrend.h"
#include "monitor/ReadoutLog.h"

#include <QAction>
#include <QCommandLineOption>
#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QToolButton>
#include <memory>

class CompareWindow;
class FinderWindow;
class HistoryWindow;
class InstrumentFinder;
class LinkMonitorWindow;
class NetworkPortDialog;
class ReportTool;
class Timer;
class ToolsHost;
class TrendWindow;
struct PulseReadout;
struct SettingsPage;
struct WindowPlatform;

/// The technician's tools on top of the main window: the readout log, the pulse-rate trend,
/// the link monitor and the comparison with the instrument. It adds its entry point and the
/// logging mark in empty space of the window, a context menu and shortcuts, and watches the
/// window through a few calls (a readout shown, the port opened or closed, the window
/// closing); the window's own controls and behaviour stay as they are. It sees the window
/// only as a widget to add to and through the narrow ToolsHost.
class TechnicianTools : public QObject
{
    Q_OBJECT

public:
    /// The tools' entry point, menu and windows belong to window; host answers for it.
    TechnicianTools(QWidget &window, ToolsHost &host, BuildProfile profile,
                    const WindowPlatform &platform);
    ~TechnicianTools() override;

    // Calls from the window.
    /// A good pulse readout was shown (one-shot, continuous, after clearing or a counter
    /// write): the trend and the log take it. writtenCounters: the mask of the counters a
    /// counter write just set, 0 for any other readout.
    void PulseReadoutShown(const PulseReadout &readout, quint8 writtenCounters);
    void PortOpened();
    void PortClosed();
    /// A network port's connection is under way (true) or over: meanwhile the finder and the
    /// network ports' dialog are not offered, and a search under way ends.
    void PortConnecting(bool connecting);
    /// The main window is closing: the tool windows keep their places and close, the log
    /// file is closed.
    void WindowClosing();
    /// The instrument's settings read for comparison.
    void SettingsForComparison(const SettingsPage &instrument);

    /// Opens (and creates on first use) the tool windows.
    void ShowTrend();
    void ShowLinkMonitor();
    void ShowCompare();
    /// Opens the history, read afresh.
    void ShowHistory();
    /// Opens the dialog that adds a network port to the port list (or removes one).
    void ShowNetworkPort();
    /// Asks every usable port that no other program holds whether the instrument is on it
    /// (only while the port is closed) and shows the result; the instrument's port is
    /// selected in the port list, not opened.
    void FindInstrument();

    /// Starts logging every pulse readout into the file; a file that cannot be opened gives
    /// one box and leaves logging off. Answers whether logging is on.
    bool StartLog(const QString &path);
    void StopLog();
    bool Logging() const { return Log.isOpen(); }

    /// Reads the instrument's settings as soon as no other operation runs and compares them
    /// with the page; the result goes to the compare window.
    void StartCompare();

    /// The window programs' option that logs from the first readout of the run.
    static QCommandLineOption LogOption(BuildProfile profile);

    const ToolTexts &texts;
    LinkMonitor Monitor;
    PulseRateTrend Trend;
    ReadoutLog Log;

    // Access: the same actions in the context menu, on the entry point and as shortcuts.
    QAction *Action_Logging; ///< readout log on or off
    QAction *Action_Trend;
    QAction *Action_LinkMonitor;
    QAction *Action_Compare;
    QAction *Action_Report; ///< the commissioning report
    QAction *Action_Finder; ///< find the instrument; only while the port is closed
    QAction *Action_History; ///< the history of what the program did to each instrument
    QAction *Action_NetworkPort; ///< adds a serial device server's port to the port list
    QToolButton *ToolButton_Tools; ///< the entry point
    QLabel *Label_Logging; ///< the mark shown while logging is on

    QPointer<TrendWindow> Window_Trend;
    QPointer<LinkMonitorWindow> Window_LinkMonitor;
    QPointer<CompareWindow> Window_Compare;
    QPointer<FinderWindow> Window_Finder;
    QPointer<HistoryWindow> Window_History;
    QPointer<NetworkPortDialog> Dialog_NetworkPort;
    /// The search under way or last made; made on first use.
    std::unique_ptr<InstrumentFinder> Finder;
    /// Drives a comparison while one is asked for; made on first use.
    std::unique_ptr<Timer> Timer_Compare;
    /// The commissioning report: its dialog, readings and preview.
    std::unique_ptr<ReportTool> Report;

private:
    enum class CompareState { Idle, Waiting, Reading };

    void CreateAccess();
    void Action_LoggingTriggered(bool checked);
    void AppendToLog(const PulseReadout &readout);
    void LogFailed(const QString &reason);
    void Timer_CompareTimer();
    void EndCompare();
    void FinderFinished();

    CompareState m_compare = CompareState::Idle;
    bool m_compareDelivered = false;
    qint64 m_compareAskedAt = 0;

    QWidget &m_window;
    ToolsHost &m_host;
    const BuildProfile m_profile;
    const WindowPlatform &m_platform;
    QString m_adapter; ///< the adapter behind the open port, in words, for the link check
    QString m_latencyFile; ///< its latency timer's file; empty: none
    QString m_margin; ///< the open port's response time-out margin in words; empty: none
    bool m_connecting = false;
};
