#include "ReportTool.h"

#include "ReportDialog.h"
#include "ToolsHost.h"
#include "base/Messages.h"
#include "base/SystemReason.h"
#include "base/Timer.h"
#include "files/OwnFiles.h"
#include "files/ReportDefaults.h"
#include "files/SettingsFile.h"
#include "report/ReportPages.h"
#include "report/ReportRecord.h"
#include "ui/WindowPlatform.h"

#include <QPaintEngine>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QToolBar>

namespace {

// The readings wait this long for the instrument to be free of other operations, as the
// comparison does.
constexpr qint64 WaitMs = 5000;

} // namespace

ReportTool::ReportTool(QWidget &window, ToolsHost &host, BuildProfile profile,
                       const WindowPlatform &platform)
    : texts(ToolTextsFor(profile))
    , m_window(window)
    , m_host(host)
    , m_profile(profile)
    , m_platform(platform)
{
    setObjectName(QStringLiteral("ReportTool"));
}

ReportTool::~ReportTool()
{
    delete Preview_Report.data();
    delete Dialog_Report.data();
}

void ReportTool::Start()
{
    if ((Dialog_Report && Dialog_Report->isVisible()) || m_state != State::Idle)
        return; // one report at a time
    const ReportDefaults::Names names = ReportDefaults::Read(m_platform.iniPath);
    Dialog_Report
        = new ReportDialog(texts, ReportTextsFor(m_profile), names.site, names.technician,
                           m_host.ToolsLastSettingsFile(), m_host.ToolsPortOpen(), &m_window);
    Dialog_Report->setAttribute(Qt::WA_DeleteOnClose);
    connect(Dialog_Report, &QDialog::accepted, this, &ReportTool::DialogAccepted);
    // Window-modal without a nested event loop: the window's timers go on as under any box.
    Dialog_Report->open();
}

void ReportTool::DialogAccepted()
{
    ReportDialog &d = *Dialog_Report;
    m_content = ReportContent();
    m_content.profile = m_profile;
    m_content.programName
        = QStringLiteral("travon77-") + QString::fromLatin1(ProfileName(m_profile));
    m_content.version = QStringLiteral(TRAVON77_VERSION);
    m_content.locale = m_platform.locale;
    m_content.site = d.LineEdit_Site->text().trimmed();
    m_content.technician = d.LineEdit_Technician->text().trimmed();
    m_content.note = d.PlainTextEdit_Notes->toPlainText().trimmed();
    m_content.identity = ReportContent::NewIdentity();
    ReportDefaults::Write(m_platform.iniPath, {m_content.site, m_content.technician});

    // The dialog is already hidden when it reports OK: the box counts if it was offered.
    if (!d.CheckBox_Compare->isHidden() && d.CheckBox_Compare->isChecked()) {
        const QString file = m_host.ToolsLastSettingsFile();
        UnitChoice units;
        if (OpenSettingsFile(file, m_content.reference, units) == OpenOutcome::Ok)
            m_content.referenceFile = file;
        else
            m_platform.messages.showError(texts.reportFileFailed.arg(file));
    }

    if (!m_host.ToolsPortOpen()) {
        m_content.fromInstrument = false;
        m_content.settings = m_host.ToolsSettingsPage();
        m_content.time = m_platform.now();
        ShowPreview();
        return;
    }
    if (!Timer_Report) {
        Timer_Report = m_platform.timers.create(QStringLiteral("Timer_Report"));
        Timer_Report->setOnTick([this] { Timer_ReportTimer(); });
    }
    Wait(State::WaitingSettings);
    // The dispatcher's own pace: it looks at its step every 20 ms.
    Timer_Report->restart(20);
}

void ReportTool::Wait(State state)
{
    m_state = state;
    m_delivered = false;
    m_askedAt = m_platform.elapsedMs();
}

void ReportTool::Timer_ReportTimer()
{
    const auto end = [this] {
        m_state = State::Idle;
        Timer_Report->setEnabled(false);
    };
    // A port closed meanwhile ends the report quietly: closing it was the technician's doing.
    if (!m_host.ToolsPortOpen()) {
        end();
        return;
    }
    switch (m_state) {
    case State::WaitingSettings:
    case State::WaitingReadout:
        // A readout of the continuous refresh that comes meanwhile serves as well as our own.
        if (m_state == State::WaitingReadout && m_delivered) {
            end();
            ShowPreview();
        } else if (m_state == State::WaitingSettings ? m_host.ToolsStartComparison()
                                                     : m_host.ToolsStartReadout()) {
            m_state = m_state == State::WaitingSettings ? State::ReadingSettings
                                                        : State::ReadingReadout;
        } else if (m_platform.elapsedMs() - m_askedAt > WaitMs) {
            end();
            m_platform.messages.showError(texts.compareBusy);
        }
        break;
    case State::ReadingSettings:
        if (m_host.ToolsComparisonRunning())
            break;
        if (!m_delivered) {
            end(); // the dispatcher has said why
            break;
        }
        Wait(State::WaitingReadout);
        break;
    case State::ReadingReadout:
        if (m_host.ToolsReadoutRunning())
            break;
        end();
        if (m_delivered)
            ShowPreview();
        break;
    case State::Idle:
        end();
        break;
    }
}

void ReportTool::SettingsRead(const SettingsPage &instrument)
{
    m_content.settings = instrument;
    m_delivered = true;
}

void ReportTool::ReadoutShown(const PulseReadout &readout)
{
    if (m_state != State::WaitingReadout && m_state != State::ReadingReadout)
        return;
    m_content.readout = readout;
    m_content.dataSource = readout.DataSource;
    m_content.time = m_platform.now();
    m_content.port = m_host.ToolsPortInfo();
    m_content.unit = m_host.ToolsIntervalUnit();
    m_delivered = true;
}

void ReportTool::ShowPreview()
{
    if (m_content.fromInstrument) {
        // The visit this report closes, its own readings the last of it.
        QList<HistoryEntry> entries;
        QString reason;
        if (m_host.ToolsVisitEntries(&entries, &reason))
            m_content.visit = ReportVisit::FromHistory(entries, m_profile);
        else
            m_content.visitUnreadable = reason;
        if (!m_host.ToolsChainEnd(&m_content.chainEndSequence, &m_content.chainEndHash))
            m_content.chainEndSequence = -1;
    }
    Content = m_content;
    delete Preview_Report.data();
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    SetReportPage(*m_printer);
    m_printer->setDocName(Content->title());
    m_printer->setCreator(Content->programName + QLatin1Char(' ') + Content->version);
    Preview_Report = new QPrintPreviewDialog(m_printer.get(), &m_window);
    Preview_Report->setObjectName(QStringLiteral("Preview_Report"));
    Preview_Report->setAttribute(Qt::WA_DeleteOnClose);
    Preview_Report->setWindowTitle(texts.reportPreviewTitle);
    connect(Preview_Report, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter *printer) {
        // The preview draws on a picture engine of its own; any other is the printer's, when
        // the technician has chosen to print.
        const bool printing
            = printer->paintEngine() && printer->paintEngine()->type() != QPaintEngine::Picture;
        // Printed to a PDF file, the report is saved as the save button saves it: through the
        // one safe writer, as PDF/A, with its hash recorded. Nothing is drawn on the printer,
        // whose engine would write the file itself.
        if (printing && printer->outputFormat() == QPrinter::PdfFormat
            && !printer->outputFileName().isEmpty()) {
            WritePdf(printer->outputFileName());
            return;
        }
        DrawReport(*Content, *printer);
        if (printing && printer->printerState() != QPrinter::Error
            && printer->printerState() != QPrinter::Aborted)
            Printed();
    });
    Action_SavePdf = new QAction(texts.reportSavePdf, Preview_Report);
    Action_SavePdf->setObjectName(QStringLiteral("Action_SavePdf"));
    Action_SavePdf->setShortcut(QKeySequence::Save);
    connect(Action_SavePdf, &QAction::triggered, this, &ReportTool::SavePdf);
    // Beside the preview's own print button; the dialog carries it too, for the shortcut.
    Preview_Report->addAction(Action_SavePdf);
    if (auto *bar = Preview_Report->findChild<QToolBar *>()) {
        bar->addSeparator();
        bar->addAction(Action_SavePdf);
    }
    Preview_Report->open();
}

void ReportTool::Printed()
{
    // As when saved: a report of the settings page alone was not made of an instrument.
    if (Content && Content->fromInstrument)
        m_host.ToolsReportMade(PrintedReportRecord(*Content), Content->site, Content->technician);
}

void ReportTool::SavePdf()
{
    if (!Content)
        return;
    FileDialogSetup setup;
    setup.title = texts.reportSaveTitle;
    setup.defaultExtension = QStringLiteral("pdf");
    setup.filter = texts.reportPdfFilter;
    setup.overwritePrompt = true;
    const QString path = m_platform.messages.askSaveFileName(setup);
    if (!path.isEmpty())
        WritePdf(path);
}

void ReportTool::WritePdf(const QString &path)
{
    // The settings file the report compares with is not to be replaced by it.
    std::optional<OwnFiles::Mark> input;
    if (!Content->referenceFile.isEmpty())
        input.emplace(Content->referenceFile, OwnFiles::Kind::Input);
    ReportPdfFile file;
    QString reason;
    if (!file.open(path, m_profile, &reason) || !file.write(*Content, &reason)) {
        m_platform.messages.showError(texts.reportSaveFailed.arg(path, reason));
        return;
    }
    // A report of the settings page alone was not made of an instrument.
    if (Content->fromInstrument)
        m_host.ToolsReportMade(ReportRecord(*Content, file.sha256()), Content->site,
                               Content->technician);
}
