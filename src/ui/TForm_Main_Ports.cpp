// Ports that explain themselves: the adapter in each entry's tooltip, the hint for ports that
// exist but cannot be opened, the list following adapters plugged in and pulled out, and the
// remembered adapter found again under another name.
#include "TForm_Main.h"

#include "PortList.h"
#include "PortSystem.h"
#include "SystemReason.h"
#include "widgets/PlainToolTip.h"
#include "widgets/TextFit.h"

#include <QFontMetrics>
#include <QScopedValueRollback>

#include <cerrno>

namespace {

/// Settling time after a change in the device folders: udev makes the device file, then sets
/// its group and adds the by-id link a moment later, and a burst of changes is one refresh.
constexpr int PortSettleMilliseconds = 500;

} // namespace

void TForm_Main::BuildPortHint()
{
    // The empty space between the refresh button (bottom 190) and the TX/RX lamps (top 252).
    Label_PortMagyarazat = new Label(GroupBox_SorosPortKivalasztasa);
    Label_PortMagyarazat->setObjectName(QStringLiteral("Label_PortMagyarazat"));
    Label_PortMagyarazat->setGeometry(12, 193, 212, 56);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    Label_PortMagyarazat->setFont(font);
    Label_PortMagyarazat->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label_PortMagyarazat->setTextFormat(Qt::PlainText);
    Label_PortMagyarazat->hide();
}

void TForm_Main::CreatePortWatch()
{
    Timer_PortFigyeles = platform.timers.create(QStringLiteral("Timer_PortFigyeles"));
    Timer_PortFigyeles->setInterval(PortSettleMilliseconds);
    Timer_PortFigyeles->setEnabled(false);
    Timer_PortFigyeles->setOnTick([this] { Timer_PortFigyelesTimer(); });
    connect(ListBox_ComPortLista, &QListWidget::itemSelectionChanged, this,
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
    Timer_PortFigyeles->restart(PortSettleMilliseconds);
}

void TForm_Main::Timer_PortFigyelesTimer()
{
    Timer_PortFigyeles->setEnabled(false);
    WatchPortFolders();
    RefreshPortListKeepingSelection();
}

void TForm_Main::RefreshPortListKeepingSelection()
{
    // An open port's entry is what the open used; the list waits for the close.
    if (PortOpen) {
        PortListStale = true;
        return;
    }
    PortListStale = false;
    const QListWidgetItem *item = ListBox_ComPortLista->currentItem();
    const QString current = item && item->isSelected() ? item->text() : QString();
    // What was known of the selected entry, and whether it is the technician's choice (the
    // port picked, or the remembered port or adapter that was selected).
    const PortInfo *before = LastPortSurvey.find(current);
    PortInfo previous = before ? *before : PortInfo();
    previous.path = current;
    const bool currentChosen = !current.isEmpty()
        && (current.compare(ChosenPort, Qt::CaseInsensitive) == 0
            || (!ChosenAdapter.isEmpty() && previous.identity() == ChosenAdapter));
    // The chosen port, else the chosen adapter under whatever name, as at the start; when
    // neither is there, the entry that was selected stays while it is listed.
    RememberedPort = ChosenPort;
    RememberedAdapter = ChosenAdapter;
    Button_PortokLekerdezeseClick();
    const QListWidgetItem *now = ListBox_ComPortLista->currentItem();
    const PortInfo *adapter = LastPortSurvey.findIdentity(ChosenAdapter);
    const bool chosenFound = now
        && (now->text().compare(ChosenPort, Qt::CaseInsensitive) == 0
            || (adapter && adapter->path == now->text()));
    if (chosenFound || current.isEmpty())
        return;
    const QList<QListWidgetItem *> kept
        = ListBox_ComPortLista->findItems(current, Qt::MatchExactly);
    const QScopedValueRollback<bool> filling(FillingPortList, true);
    if (!kept.isEmpty()) {
        ListBox_ComPortLista->setCurrentItem(kept.first());
        RememberedPort = current;
        return;
    }
    // The chosen port vanished: it stays chosen, shown absent, so that the open button
    // cannot go to whatever port took the first row.
    if (currentChosen)
        KeepChosenAbsent(previous);
}

void TForm_Main::KeepChosenAbsent(const PortInfo &port)
{
    LastPortSurvey.keepAbsent(port);
    int row = 0;
    // The list runs in the reverse of the survey's order.
    while (row < ListBox_ComPortLista->count()
           && PortList::CompareNatural(ListBox_ComPortLista->item(row)->text(), port.path) > 0)
        ++row;
    auto *entry = new QListWidgetItem(port.path);
    entry->setForeground(ListBox_ComPortLista->palette().color(QPalette::Disabled, QPalette::Text));
    ListBox_ComPortLista->insertItem(row, entry);
    ListBox_ComPortLista->setCurrentItem(entry);
    RememberedPort = port.path;
    ShowPortExplanations();
}

bool TForm_Main::SelectedPortAbsent(const QString &port) const
{
    const PortInfo *info = LastPortSurvey.find(port);
    return info && info->reason == PortReason::Absent;
}

QString TForm_Main::AbsentPortOpenText(const QString &port) const
{
    // The system's own word for a device that is gone, as the open would have given it.
    const QString systemText = platform.portSystem
        ? PortList::Explain(*platform.portSystem, port).systemText
        : QString();
    const QString reason = systemText.isEmpty() ? SystemReason::Said(ENOENT, profile.id)
                                                : SystemReason::Said(systemText, profile.id);
    return reason + QLatin1Char('\r') + PortTexts::NotConnected(PortTextLanguage());
}

void TForm_Main::ListBox_ComPortListaSelectionChanged()
{
    if (FillingPortList)
        return;
    const QListWidgetItem *item = ListBox_ComPortLista->currentItem();
    if (!item || !item->isSelected())
        return;
    ChosenPort = item->text();
    const PortInfo *info = LastPortSurvey.find(item->text());
    ChosenAdapter = info ? info->identity() : QString();
}

QStringList TForm_Main::ListPorts()
{
    if (!platform.portSystem) {
        LastPortSurvey = PortSurvey();
        return platform.enumeratePorts();
    }
    LastPortSurvey = PortList::Survey(*platform.portSystem);
    return LastPortSurvey.openable();
}

void TForm_Main::ShowPortExplanations()
{
    const PortLanguage language = PortTextLanguage();
    for (int i = 0; i < ListBox_ComPortLista->count(); ++i) {
        QListWidgetItem *item = ListBox_ComPortLista->item(i);
        const PortInfo *info = LastPortSurvey.find(item->text());
        item->setToolTip(info ? PlainToolTip(PortTexts::Tooltip(*info, language)) : QString());
    }
    const QString hint = PortTexts::Hint(LastPortSurvey, language);
    Label_PortMagyarazat->setToolTip(PlainToolTip(hint));
    // One port is explained whole where it fits; of several, each gets its reason in brief on
    // a line of its own, so none is hidden behind another's advice.
    const QFont &font = Label_PortMagyarazat->font();
    const int width = Label_PortMagyarazat->width();
    const int lines = Label_PortMagyarazat->height() / QFontMetrics(font).lineSpacing();
    Label_PortMagyarazat->setText(
        LastPortSurvey.blocked().size() > 1
            ? ElideLines(PortTexts::ShortHint(LastPortSurvey, language), font, width, lines)
            : FitLines(hint, font, width, lines));
    Label_PortMagyarazat->setVisible(!hint.isEmpty());
}

bool TForm_Main::SelectRememberedAdapter()
{
    const PortInfo *info = LastPortSurvey.findIdentity(RememberedAdapter);
    if (!info)
        return false;
    const QList<QListWidgetItem *> found
        = ListBox_ComPortLista->findItems(info->path, Qt::MatchExactly);
    if (found.isEmpty())
        return false;
    ListBox_ComPortLista->setCurrentItem(found.first());
    return true;
}

QString TForm_Main::PortOpenExplained(const QString &port, const QString &systemReason) const
{
    // The system's reason, said in the program's language; where the open gave a sentence of
    // its own instead (a lock file, a device that is no terminal), the survey says the same
    // in the program's language.
    QString text = SystemReason::Said(systemReason, profile.id);
    if (!platform.portSystem)
        return text;
    const PortInfo info = PortList::Explain(*platform.portSystem, port);
    const QString why = PortTexts::Reason(info, PortTextLanguage());
    if (!why.isEmpty() && !SystemReason::IsSystemText(systemReason))
        text = why;
    if (const QString advice = PortTexts::Advice(info, PortTextLanguage()); !advice.isEmpty())
        text += QLatin1Char('\r') + advice;
    return text;
}

PortLanguage TForm_Main::PortTextLanguage() const
{
    return profile.english() ? PortLanguage::English : PortLanguage::Hungarian;
}
