#include "ReportTool.h"

#include "ReportDialog.h"
#include "ToolsHost.h"
#include "base/Messages.h"
#include "base/SystemReason.h"
#include "base/Timer.h"
#include "files/ReportDefaults.h"
#include "files/SettingsFile.h"
#include "report/ReportPages.h"
#include "ui/WindowPlatform.h"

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
    delete Preview_Jegyzokonyv.data();
    delete Dialog_Jegyzokonyv.data();
}

void ReportTool::Start()
{
    if ((Dialog_Jegyzokonyv && Dialog_Jegyzokonyv->isVisible()) || m_state != State::Idle)
        return; // one report at a time
    const ReportDefaults::Names names = ReportDefaults::Read(m_platform.iniPath);
    Dialog_Jegyzokonyv
        = new ReportDialog(texts, ReportTextsFor(m_profile), names.site, names.technician,
                           m_host.ToolsLastSettingsFile(), m_host.ToolsPortOpen(), &m_window);
    Dialog_Jegyzokonyv->setAttribute(Qt::WA_DeleteOnClose);
    connect(Dialog_Jegyzokonyv, &QDialog::accepted, this, &ReportTool::DialogAccepted);
    // Window-modal without a nested event loop: the window's timers go on as under any box.
    Dialog_Jegyzokonyv->open();
}

void ReportTool::DialogAccepted()
{
    ReportDialog &d = *Dialog_Jegyzokonyv;
    m_content = ReportContent();
    m_content.profile = m_profile;
    m_content.programName
        = QStringLiteral("travon77-") + QString::fromLatin1(ProfileName(m_profile));
    m_content.version = QStringLiteral(TRAVON77_VERSION);
    m_content.locale = m_platform.locale;
    m_content.site = d.LineEdit_Telephely->text().trimmed();
    m_content.technician = d.LineEdit_Szerelo->text().trimmed();
    m_content.note = d.PlainTextEdit_Megjegyzes->toPlainText().trimmed();
    ReportDefaults::Write(m_platform.iniPath, {m_content.site, m_content.technician});

    // The dialog is already hidden when it reports OK: the box counts if it was offered.
    if (!d.CheckBox_Osszevetes->isHidden() && d.CheckBox_Osszevetes->isChecked()) {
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
    if (!Timer_Jegyzokonyv) {
        Timer_Jegyzokonyv = m_platform.timers.create(QStringLiteral("Timer_Jegyzokonyv"));
        Timer_Jegyzokonyv->setOnTick([this] { Timer_JegyzokonyvTimer(); });
    }
    Wait(State::WaitingSettings);
    // The dispatcher's own pace: it looks at its step every 20 ms.
    Timer_Jegyzokonyv->restart(20);
}

void ReportTool::Wait(State state)
{
    m_state = state;
    m_delivered = false;
    m_askedAt = m_platform.elapsedMs();
}

void ReportTool::Timer_JegyzokonyvTimer()
{
    const auto end = [this] {
        m_state = State::Idle;
        Timer_Jegyzokonyv->setEnabled(false);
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
    Content = m_content;
    delete Preview_Jegyzokonyv.data();
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    SetReportPage(*m_printer);
    m_printer->setDocName(Content->title());
    m_printer->setCreator(Content->programName + QLatin1Char(' ') + Content->version);
    Preview_Jegyzokonyv = new QPrintPreviewDialog(m_printer.get(), &m_window);
    Preview_Jegyzokonyv->setObjectName(QStringLiteral("Preview_Jegyzokonyv"));
    Preview_Jegyzokonyv->setAttribute(Qt::WA_DeleteOnClose);
    Preview_Jegyzokonyv->setWindowTitle(texts.reportPreviewTitle);
    connect(Preview_Jegyzokonyv, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter *printer) { DrawReport(*Content, *printer); });
    Action_PdfMentes = new QAction(texts.reportSavePdf, Preview_Jegyzokonyv);
    Action_PdfMentes->setObjectName(QStringLiteral("Action_PdfMentes"));
    Action_PdfMentes->setShortcut(QKeySequence::Save);
    connect(Action_PdfMentes, &QAction::triggered, this, &ReportTool::SavePdf);
    // Beside the preview's own print button; the dialog carries it too, for the shortcut.
    Preview_Jegyzokonyv->addAction(Action_PdfMentes);
    if (auto *bar = Preview_Jegyzokonyv->findChild<QToolBar *>()) {
        bar->addSeparator();
        bar->addAction(Action_PdfMentes);
    }
    Preview_Jegyzokonyv->open();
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
    if (path.isEmpty())
        return;
    ReportPdfFile file;
    QString reason;
    if (!file.open(path, m_profile, &reason) || !file.write(*Content, &reason))
        m_platform.messages.showError(texts.reportSaveFailed.arg(path, reason));
}
