// Ports that explain themselves: the adapter in each entry's tooltip, the hint for ports that
// exist but cannot be opened, and the list following adapters plugged in and pulled out as the
// port choice decides. The serial device servers' ports the technician added, and the bounded,
// cancellable wait for their connection.
#include "TForm_Main.h"

#include "base/Messages.h"
#include "base/SystemReason.h"
#include "base/TerminalText.h"
#include "link/SerialPort.h"
#include "link/Transport.h"
#include "ports/NetworkPortName.h"
#include "ports/PortList.h"
#include "ports/PortSystem.h"
#include "ui/tools/TechnicianTools.h"
#include "ui/widgets/IndicatorAccessible.h"
#include "ui/widgets/PlainToolTip.h"
#include "ui/widgets/TextFit.h"

#include <QFontMetrics>
#include <QSignalBlocker>

#include <algorithm>
#include <cerrno>
#include <exception>

namespace {

/// Settling time after a change in the device folders: udev makes the device file, then sets
/// its group and adds the by-id link a moment later, and a burst of changes is one refresh.
constexpr int PortSettleMilliseconds = 500;

QStringList Names(const QList<NetworkPortsIni::Entry> &entries)
{
    QStringList names;
    for (const NetworkPortsIni::Entry &entry : entries)
        names << entry.name;
    return names;
}

} // namespace

void TForm_Main::BuildPortHint()
{
    // The empty space between the refresh button (bottom 190) and the TX/RX lamps (top 252).
    Label_PortHint = new Label(GroupBox_SorosPortKivalasztasa);
    Label_PortHint->setObjectName(QStringLiteral("Label_PortHint"));
    Label_PortHint->setGeometry(12, 193, 212, 56);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    Label_PortHint->setFont(font);
    Label_PortHint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label_PortHint->setTextFormat(Qt::PlainText);
    Label_PortHint->hide();
    BuildConnecting();
}

void TForm_Main::BuildConnecting()
{
    // The hint's space, which the hint leaves while a connection is made.
    Label_Connecting = new Label(GroupBox_SorosPortKivalasztasa);
    Label_Connecting->setObjectName(QStringLiteral("Label_Connecting"));
    Label_Connecting->setGeometry(12, 193, 212, 30);
    Label_Connecting->setFont(Label_PortHint->font());
    Label_Connecting->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label_Connecting->setTextFormat(Qt::PlainText);
    Label_Connecting->hide();
    // Named for a reader that comes upon it while hidden.
    const ToolTexts &texts = ToolTextsFor(profile.id);
    Label *connecting = Label_Connecting;
    SetIndicatorState(connecting, texts.networkTitle, [connecting] { return connecting->text(); });
    Button_ConnectCancel = new QPushButton(texts.cancel, GroupBox_SorosPortKivalasztasa);
    Button_ConnectCancel->setObjectName(QStringLiteral("Button_ConnectCancel"));
    Button_ConnectCancel->setGeometry(124, 224, 100, 23);
    Button_ConnectCancel->setShortcut(QKeySequence(Qt::Key_Escape));
    Button_ConnectCancel->hide();
    connect(Button_ConnectCancel, &QPushButton::clicked, this,
            [this] { Button_ConnectCancelClick(); });
}

void TForm_Main::CreatePortWatch()
{
    Timer_PortWatch = platform.timers.create(QStringLiteral("Timer_PortWatch"));
    Timer_PortWatch->setInterval(PortSettleMilliseconds);
    Timer_PortWatch->setEnabled(false);
    Timer_PortWatch->setOnTick([this] { Timer_PortWatchTimer(); });
    // The current entry moves without a selection too (Ctrl with the arrow keys): then none
    // is selected.
    connect(ListBox_ComPortLista, &QListWidget::itemSelectionChanged, this,
            [this] { ListBox_ComPortListaSelectionChanged(); });
    connect(ListBox_ComPortLista, &QListWidget::currentItemChanged, this,
            [this] { ListBox_ComPortListaSelectionChanged(); });
    if (!platform.portSystem)
        return;
    // Event-driven: the kernel says when an entry of a watched folder comes or goes, so the
    // closed program costs nothing while nothing is plugged.
    PortWatcher = new QFileSystemWatcher(this);
    connect(PortWatcher, &QFileSystemWatcher::directoryChanged, this,
            [this](const QString &folder) {
                if (platform.portSystem->ChangeMatters(folder))
                    PortFoldersChanged();
            });
    WatchPortFolders();
}

void TForm_Main::WatchPortFolders()
{
    if (!PortWatcher || !platform.portSystem)
        return;
    // The folders come and go too (/dev/serial with the first adapter, the runtime folder
    // with the first simulator): watch what exists now.
    const QStringList wanted = platform.portSystem->WatchedFolders();
    const QStringList watched = PortWatcher->directories();
    QStringList gone;
    for (const QString &folder : watched)
        if (!wanted.contains(folder))
            gone << folder;
    if (!gone.isEmpty())
        PortWatcher->removePaths(gone);
    QStringList added;
    for (const QString &folder : wanted)
        if (!watched.contains(folder))
            added << folder;
    if (!added.isEmpty())
        PortWatcher->addPaths(added);
}

void TForm_Main::PortFoldersChanged()
{
    Timer_PortWatch->restart(PortSettleMilliseconds);
}

void TForm_Main::Timer_PortWatchTimer()
{
    // The list stays as it is under the connection being made to one of its entries.
    if (PortConnecting) {
        Timer_PortWatch->restart(PortSettleMilliseconds);
        return;
    }
    Timer_PortWatch->setEnabled(false);
    WatchPortFolders();
    if (Choice.folderChanged())
        RefreshPortListKeepingSelection();
}

void TForm_Main::RefreshPortListKeepingSelection()
{
    PortSurvey survey;
    const QStringList ports = ListPorts(survey);
    Choice.follow(survey, ports);
    ShowPortChoice();
}

QString TForm_Main::AbsentPortOpenText(const QString &port) const
{
    // The system's own word for a device that is gone, as the open would have given it.
    const SystemError error = platform.portSystem
        ? PortList::Explain(*platform.portSystem, port).systemError
        : SystemError();
    const QString reason
        = SystemReason::Said(error.failed() ? error : SystemError::FromCode(ENOENT), profile.id);
    return reason + QLatin1Char('\r') + PortTexts::NotConnected(TextLanguage());
}

void TForm_Main::ListBox_ComPortListaSelectionChanged()
{
    const QListWidgetItem *item = ListBox_ComPortLista->currentItem();
    Choice.picked(item && item->isSelected() ? item->text() : QString());
}

QStringList TForm_Main::ListPorts(PortSurvey &survey)
{
    // Emptied before the look, so that a failed look leaves an empty list behind its box.
    {
        const QSignalBlocker quiet(ListBox_ComPortLista);
        ListBox_ComPortLista->clear();
    }
    try {
        if (!platform.portSystem)
            return platform.enumeratePorts();
        survey = PortList::Survey(*platform.portSystem);
        return survey.openable();
    } catch (const std::exception &e) {
        platform.messages.showError(QString::fromLocal8Bit(e.what()));
    }
    return {};
}

void TForm_Main::ShowPortChoice()
{
    // The program's own filling is no pick of the technician's.
    const QSignalBlocker quiet(ListBox_ComPortLista);
    ListBox_ComPortLista->clear();
    ListBox_ComPortLista->addItems(Choice.entries());
    CopyListBoxReversed(ListBox_ComPortLista, ListBox_ComPortLista);
    const QColor absent = ListBox_ComPortLista->palette().color(QPalette::Disabled, QPalette::Text);
    for (int i = 0; i < ListBox_ComPortLista->count(); ++i) {
        QListWidgetItem *item = ListBox_ComPortLista->item(i);
        if (Choice.absent(item->text()))
            item->setForeground(absent);
    }
    // The technician's network ports follow the system's, in the order they were added.
    ListBox_ComPortLista->addItems(Choice.networkPorts());
    ShowSelectedPort();
    ShowPortExplanations();
}

void TForm_Main::ShowSelectedPort()
{
    const QSignalBlocker quiet(ListBox_ComPortLista);
    const QList<QListWidgetItem *> found
        = ListBox_ComPortLista->findItems(Choice.selected(), Qt::MatchExactly);
    if (!found.isEmpty())
        ListBox_ComPortLista->setCurrentItem(found.first());
}

void TForm_Main::ShowPortExplanations()
{
    const Language language = TextLanguage();
    for (int i = 0; i < ListBox_ComPortLista->count(); ++i) {
        QListWidgetItem *item = ListBox_ComPortLista->item(i);
        const PortInfo *info = Choice.survey().find(item->text());
        item->setToolTip(info ? PlainToolTip(PortTexts::Tooltip(*info, language)) : QString());
    }
    // The explanation quotes process and adapter names: shown as written.
    const QString hint
        = TerminalText::VisibleInDocument(PortTexts::Hint(Choice.survey(), language));
    Label_PortHint->setToolTip(PlainToolTip(hint));
    // One port is explained whole where it fits; of several, each gets its reason in brief on
    // a line of its own, so none is hidden behind another's advice.
    const QFont &font = Label_PortHint->font();
    const int width = Label_PortHint->width();
    const int lines = Label_PortHint->height() / QFontMetrics(font).lineSpacing();
    Label_PortHint->setText(Choice.survey().blocked().size() > 1
                                ? ElideLines(TerminalText::VisibleInDocument(
                                                 PortTexts::ShortHint(Choice.survey(), language)),
                                             font, width, lines)
                                : FitLines(hint, font, width, lines));
    Label_PortHint->setVisible(!hint.isEmpty());
}

QString TForm_Main::PortOpenExplained(const QString &port, const SystemError &error) const
{
    // The system's reason, said in the program's language; where the open judged the port
    // itself instead (a lock file, a device that is no terminal), the survey says more.
    QString text = SystemReason::Said(error, profile.id);
    // The system's files know nothing of a device server's port.
    if (!platform.portSystem || NetworkPortName::IsNetworkName(port))
        return text;
    const PortInfo info = PortList::Explain(*platform.portSystem, port);
    const QString why = PortTexts::Reason(info, TextLanguage());
    const bool openJudged = error.kind == SystemError::Kind::Locked
        || error.kind == SystemError::Kind::NotSerialPort || !error.failed();
    if (!why.isEmpty() && openJudged)
        text = why;
    if (const QString advice = PortTexts::Advice(info, TextLanguage()); !advice.isEmpty())
        text += QLatin1Char('\r') + advice;
    return text;
}

Language TForm_Main::TextLanguage() const
{
    return LanguageOf(profile.id);
}

void TForm_Main::ReadNetworkPorts()
{
    NetworkPorts.clear();
    // A name the program does not take (edited by hand) is not offered.
    for (const NetworkPortsIni::Entry &entry : NetworkPortsIni::Read(platform.iniPath))
        if (NetworkPortName::Parse(entry.name, nullptr))
            NetworkPorts << entry;
    Choice.setNetworkPorts(Names(NetworkPorts));
}

void TForm_Main::WriteNetworkPorts()
{
    NetworkPortsIni::Write(platform.iniPath, NetworkPorts);
}

bool TForm_Main::AddNetworkPort(const QString &name, int margin)
{
    if (PortConnecting || !NetworkPortName::Parse(name, nullptr))
        return false;
    QString shown = name;
    const auto known = std::find_if(NetworkPorts.begin(), NetworkPorts.end(), [&](const auto &e) {
        return e.name.compare(name, Qt::CaseInsensitive) == 0;
    });
    if (known != NetworkPorts.end()) {
        known->margin = margin;
        shown = known->name;
    } else {
        NetworkPorts << NetworkPortsIni::Entry {name, margin};
    }
    Choice.setNetworkPorts(Names(NetworkPorts));
    // Chosen as the finder's port is, and remembered by the refresh; the open port's entry
    // stays the selected one.
    Choice.found(shown);
    ShowPortChoice();
    WriteNetworkPorts();
    return true;
}

bool TForm_Main::RemoveNetworkPort(const QString &name)
{
    if (PortConnecting)
        return false;
    const QListWidgetItem *current = ListBox_ComPortLista->currentItem();
    if (PortOpen && current && current->text() == name)
        return false;
    const auto gone = std::remove_if(NetworkPorts.begin(), NetworkPorts.end(),
                                     [&](const auto &entry) { return entry.name == name; });
    if (gone == NetworkPorts.end())
        return false;
    NetworkPorts.erase(gone, NetworkPorts.end());
    Choice.setNetworkPorts(Names(NetworkPorts));
    ShowPortChoice();
    WriteNetworkPorts();
    return true;
}

bool TForm_Main::OpenPortWaiting(const QString &port, SystemError *reason)
{
    OpenMargin = ResponseMargin();
    if (!NetworkPortName::IsNetworkName(port)) {
        // A local port's timing is the instrument's own.
        LinkTimers->timeOut()->setMargin(0);
        Link->setNetworkLine(false);
        return platform.port.open(port, reason);
    }
    ConnectCancelled = false;
    ShowConnecting(port, true);
    // The wait runs the event loop: every control that could start another open, change the
    // list or close the window is held off meanwhile (ShowConnecting, closeEvent).
    bool opened = platform.port.open(port, reason);
    ShowConnecting(port, false);
    if (opened && ConnectCancelled) {
        // Cancelled as the connection came: nothing is left half open.
        platform.port.close();
        opened = false;
    }
    if (ConnectCancelled)
        *reason = SystemError();
    if (CloseWhenConnected)
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    if (!opened)
        return false;
    const auto entry = std::find_if(NetworkPorts.cbegin(), NetworkPorts.cend(),
                                    [&](const auto &e) { return e.name == port; });
    const int set = entry != NetworkPorts.cend() ? entry->margin : -1;
    const int roundTrip = platform.port.roundTrip();
    OpenMargin.milliseconds = set >= 0 ? set : NetworkMargin(roundTrip);
    OpenMargin.roundTrip = set >= 0 ? -1 : qMax(roundTrip, 0);
    LinkTimers->timeOut()->setMargin(OpenMargin.milliseconds);
    Link->setNetworkLine(true);
    return true;
}

void TForm_Main::ShowConnecting(const QString &port, bool connecting)
{
    PortConnecting = connecting;
    Label_Connecting->setText(connecting ? ElideLines(Tools->texts.networkConnecting.arg(port),
                                                      Label_Connecting->font(),
                                                      Label_Connecting->width(), 2)
                                         : QString());
    Label_Connecting->setVisible(connecting);
    Button_ConnectCancel->setVisible(connecting);
    if (connecting) {
        Label_PortHint->hide();
        Button_ConnectCancel->setFocus();
    } else {
        ShowPortExplanations();
    }
    ListBox_ComPortLista->setEnabled(!connecting);
    Button_Megnyitas->setEnabled(!connecting);
    Button_PortokLekerdezese->setEnabled(!connecting);
    Tools->PortConnecting(connecting);
}

void TForm_Main::Button_ConnectCancelClick()
{
    if (!PortConnecting)
        return;
    ConnectCancelled = true;
    platform.port.cancelOpen();
}

ToolsHost::ResponseMargin TForm_Main::ToolsResponseMargin() const
{
    return PortOpen ? OpenMargin : ResponseMargin();
}

QStringList TForm_Main::ToolsNetworkPorts() const
{
    return Choice.networkPorts();
}

bool TForm_Main::ToolsAddNetworkPort(const QString &name, int margin)
{
    return AddNetworkPort(name, margin);
}

bool TForm_Main::ToolsRemoveNetworkPort(const QString &name)
{
    return RemoveNetworkPort(name);
}
