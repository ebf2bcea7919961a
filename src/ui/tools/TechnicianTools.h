#pragma once

#include "LinkMonitor.h"
#include "PulseRateTrend.h"
#include "ToolTexts.h"

#include <QAction>
#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QToolButton>
#include <memory>

class LinkMonitorWindow;
class TForm_Main;
class TrendWindow;
struct PulseReadout;

/// The technician's tools on top of the main window: the readout log, the pulse-rate trend,
/// the link monitor and the comparison with the instrument. It adds its entry point and the
/// logging mark in empty space of the window, a context menu and shortcuts, and watches the
/// window through a few calls (a readout shown, the port opened or closed, the window
/// closing); the window's own controls and behaviour stay as they are.
class TechnicianTools : public QObject
{
    Q_OBJECT

public:
    explicit TechnicianTools(TForm_Main &window);
    ~TechnicianTools() override;

    // Calls from the window.
    /// A good pulse readout was shown (one-shot, continuous, after clearing or a counter
    /// write): the trend and the log take it.
    void PulseReadoutShown(const PulseReadout &readout);
    void PortOpened();
    void PortClosed();
    /// The main window is closing: the tool windows keep their places and close.
    void WindowClosing();

    /// Opens (and creates on first use) the tool windows.
    void ShowTrend();
    void ShowLinkMonitor();

    const ToolTexts &texts;
    LinkMonitor Monitor;
    PulseRateTrend Trend;

    // Access: the same actions in the context menu, on the entry point and as shortcuts.
    QAction *Action_Naplozas; ///< readout log on or off
    QAction *Action_Trend;
    QAction *Action_Kapcsolatfigyelo;
    QAction *Action_Osszehasonlitas;
    QToolButton *ToolButton_Eszkozok; ///< the entry point
    QLabel *Label_Naplozas; ///< the mark shown while logging is on

    QPointer<TrendWindow> Window_Trend;
    QPointer<LinkMonitorWindow> Window_Kapcsolatfigyelo;

private:
    void CreateAccess();

    TForm_Main &m_window;
};
