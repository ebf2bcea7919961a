#pragma once

#include "ToolTexts.h"
#include "base/BuildProfile.h"
#include "report/ReportContent.h"

#include <QAction>
#include <QObject>
#include <QPointer>
#include <memory>
#include <optional>

class QPrinter;
class QPrintPreviewDialog;
class ReportDialog;
class Timer;
class ToolsHost;
struct WindowPlatform;

/// The commissioning report from the window: the dialog for site, technician and note, the
/// readings through the dispatcher (the instrument's settings without touching the page, then
/// a pulse readout shown as any other), and the print preview with printing and saving as PDF.
/// With the port closed the report shows the settings page, marked as not read from an
/// instrument. A reading that fails has said so through the dispatcher's box; no report follows.
/// A report of the instrument closes the visit since the port was opened: it shows it as found,
/// as left and changed, from the history, and when saved as PDF or printed it is recorded
/// there too.
class ReportTool : public QObject
{
    Q_OBJECT

public:
    ReportTool(QWidget &window, ToolsHost &host, BuildProfile profile,
               const WindowPlatform &platform);
    ~ReportTool() override;

    /// Opens the dialog; on OK the report is read and shown.
    void Start();
    /// Whether the settings read for comparison under way is the report's.
    bool TakesSettings() const { return m_state == State::ReadingSettings; }
    /// The instrument's settings, read for the report.
    void SettingsRead(const SettingsPage &instrument);
    /// A good pulse readout was shown.
    void ReadoutShown(const PulseReadout &readout);
    /// Asks for a file and saves the report shown as PDF; one box when it cannot be written.
    void SavePdf();

    const ToolTexts &texts;
    QPointer<ReportDialog> Dialog_Report;
    QPointer<QPrintPreviewDialog> Preview_Report;
    QAction *Action_SavePdf = nullptr; ///< the preview's "Save as PDF…"
    /// Drives the readings; made on first use.
    std::unique_ptr<Timer> Timer_Report;
    /// The report shown last.
    std::optional<ReportContent> Content;

private:
    enum class State { Idle, WaitingSettings, ReadingSettings, WaitingReadout, ReadingReadout };

    void DialogAccepted();
    void Timer_ReportTimer();
    void Wait(State state);
    void ShowPreview();
    /// The report shown was printed: it is recorded as made, without a file's hash.
    void Printed();
    /// Saves the report shown as PDF at path and records it with the file's hash; one box when
    /// it cannot be written.
    void WritePdf(const QString &path);

    State m_state = State::Idle;
    bool m_delivered = false;
    qint64 m_askedAt = 0;
    ReportContent m_content;
    std::unique_ptr<QPrinter> m_printer;

    QWidget &m_window;
    ToolsHost &m_host;
    const BuildProfile m_profile;
    const WindowPlatform &m_platform;
};
