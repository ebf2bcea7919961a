// Program start and shut-down, the serial port with its lamps, and the program INI file.
#include "TForm_Main.h"

#include "WindowHistory.h"
#include "base/Messages.h"
#include "base/SystemReason.h"
#include "files/ProgramIni.h"
#include "link/SerialPort.h"
#include "operations/MessageTexts.h"
#include "ports/PortTexts.h"
#include "ui/tools/TechnicianTools.h"

namespace {

// The port's name is appended directly, hence the space at the end.
const QString TComPortOpenError = QStringLiteral("TCOMPORT : cannot open ");
// What the platform's list box says when an entry is read from a list without a selection.
const QString ListIndexError = QStringLiteral("List index out of bounds (-1)");

} // namespace

// Must run before CreateLogic, which takes the engine from Link. The timer factory is made first
// because Link is given a reference to it. The paint functions look up the shapes when a lamp
// changes, so the right column has to be built by then.
void TForm_Main::CreateLink()
{
    InstrumentLink::LampPaint paint;
    paint.tx = [this](bool lit) {
        Shape_TX->setBrushColour(lit ? Colour::Red : Colour::White);
    };
    paint.rx = [this](bool lit) {
        Shape_RX->setBrushColour(lit ? Colour::Green : Colour::White);
    };
    LinkTimers = std::make_unique<MarginTimerFactory>(platform.timers);
    Link = std::make_unique<InstrumentLink>(*LinkTimers, platform.port, std::move(paint));
}

void TForm_Main::CreateLogic()
{
    Operations = std::make_unique<Dispatcher>(Link->engine(), platform.messages, *this, Texts());
    platform.port.onLost = [this](const SystemError &reason) {
        ComPort1PortLost(reason);
    };
}

const MessageTexts &TForm_Main::Texts() const
{
    return MessageTextsFor(profile.id);
}

// Needs the controls, Link and Operations in place. The INI file is read before the port list is
// filled, so that the first refresh already knows the remembered port.
void TForm_Main::FormCreate()
{
    SetTitle();
    // The message fields hold the profile's texts from the start; pc-en's are English, so the
    // Hungarian ones never show there.
    Operations->NoReplyText = Texts().NoReply;
    Operations->WrongDeviceText = Texts().WrongDeviceTail;
    if (profile.english())
        ApplyEnglishTexts();
    ReadIniFile();
    Button_PortokLekerdezeseClick();
    Operations->DeviceAddress = Protocol::DeviceAddress;
    Link->engine().MaxTries = 10;
    ResetSequencers();
    Link->engine().ExtraTimeout = 0;
}

// An enabled close button stands for an open port, as UpdateButtons keeps it. The port is closed
// first, which records the closing in the history; the INI file is written in either case.
void TForm_Main::FormClose()
{
    if (Button_Bezaras->isEnabled())
        Button_BezarasClick();
    WriteIniFile();
}

void TForm_Main::Button_PortokLekerdezeseClick()
{
    if (PortConnecting)
        return;
    PortSurvey survey;
    const QStringList ports = ListPorts(survey);
    Choice.refresh(survey, ports);
    ShowPortChoice();
}

// Replaces the target's content with the source's texts, last first: A, B, C becomes C, B, A.
// Texts alone are carried over, and an empty source leaves the target empty.
void TForm_Main::CopyListBoxReversed(QListWidget *source, QListWidget *target)
{
    // The copy lets source and target be the same list.
    QStringList copy;
    for (int i = 0; i < source->count(); ++i)
        copy << source->item(i)->text();
    target->clear();
    for (auto it = copy.crbegin(); it != copy.crend(); ++it)
        target->addItem(*it);
}

void TForm_Main::Button_MegnyitasClick()
{
    // One open at a time: a network port's wait runs the event loop.
    if (PortConnecting)
        return;
    const QListWidgetItem *selected = ListBox_ComPortLista->currentItem();
    // A list can have a current item that is not selected, so both are checked.
    if (!selected || !selected->isSelected()) {
        platform.messages.showError(ListIndexError);
        return;
    }
    if (PortOpen)
        return;
    // The name is copied before the wait, which runs the event loop; the list item is not used
    // after it.
    const QString port = selected->text();
    if (Choice.absent(port)) {
        // Kept chosen after it vanished: nothing else is opened in its place.
        platform.messages.showError(TComPortOpenError + port + QLatin1Char('\r')
                                    + AbsentPortOpenText(port));
        return;
    }
    SystemError reason;
    if (!OpenPortWaiting(port, &reason)) {
        // Cancelled by the technician: nothing to say.
        if (!reason.failed())
            return;
        platform.messages.showError(TComPortOpenError + port + QLatin1Char('\r')
                                    + PortOpenExplained(port, reason));
        return;
    }
    Choice.opened(port);
    ComPort1PortOpen();
}

void TForm_Main::ComPort1PortOpen()
{
    // Set before the announcement and UpdateButtons, which both depend on it: the port lamp's
    // spoken state and the enabled buttons follow PortOpen.
    PortOpen = true;
    Shape_Port->setBrushColour(Colour::Green);
    AnnouncePortLamp();
    ListBox_ComPortLista->setEnabled(false);
    UpdateButtons();
    platform.port.setDtr(true);
    platform.port.setRts(false);
    History->visitBegan();
    Tools->PortOpened();
}

void TForm_Main::Button_BezarasClick()
{
    // FormClose and ComPort1PortLost come through here too; a call with the port already closed
    // does nothing.
    if (!PortOpen)
        return;
    platform.port.close();
    ComPort1PortClose();
}

void TForm_Main::ComPort1PortClose()
{
    // Has to come first. It asks Operations which operation is cut short, which ResetSequencers
    // would clear, and whether the refresh button is down, which UpdateButtons releases.
    RecordPortClosing(PortLosing);
    ResetSequencers();
    PortOpen = false;
    Shape_Port->setBrushColour(Colour::White);
    AnnouncePortLamp();
    ListBox_ComPortLista->setEnabled(true);
    UpdateButtons();
    // When Choice.closed() returns true, the list is rebuilt now that the port is closed.
    if (Choice.closed())
        RefreshPortListKeepingSelection();
    Tools->PortClosed();
}

void TForm_Main::ComPort1PortLost(const SystemError &reason)
{
    if (!PortOpen)
        return;
    // Read before closing, since that may rebuild the list.
    const QString port = ListBox_ComPortLista->currentItem()
        ? ListBox_ComPortLista->currentItem()->text()
        : QString();
    // Tells ComPort1PortClose, through the member, that this closing is a loss, so the history
    // records it as one. It is cleared at once, so that a later closing by the user does not count
    // as lost.
    PortLosing = true;
    Button_BezarasClick();
    PortLosing = false;
    const Language language = TextLanguage();
    QStringList lines {PortTexts::LostLead(port, language), SystemReason::Said(reason, profile.id)};
    if (const QString advice = PortTexts::LostAdvice(port, language); !advice.isEmpty())
        lines << advice;
    // Shown last, when the port is closed and the buttons already agree with that.
    platform.messages.showError(lines.join(QLatin1Char('\r')));
}

void TForm_Main::UpdateButtons()
{
    const bool p = PortOpen;
    Button_Megnyitas->setEnabled(!p);
    Button_Bezaras->setEnabled(p);
    Button_PortokLekerdezese->setEnabled(!p);
    Button_7700ImpulzusKiolvasas->setEnabled(p);
    // Closing the port ends the continuous refresh. Opening one does not start it again: the
    // button is enabled but stays up.
    if (!p)
        SpeedButton_7700FolymatosKiolvasas->setDown(false);
    SpeedButton_7700FolymatosKiolvasas->setEnabled(p);
    Button_GyariElsoInic->setEnabled(p);
    Button_GyariElsoInicB->setEnabled(p);
    Button_7700HibabitTorles->setEnabled(p);
    Button_7700ImpulzusertekBeiras->setEnabled(p);
    Button_KX7700GyariBeall->setEnabled(p);
    Button_KX7700AktBeallKiolvasas->setEnabled(p);
    Button_KX7700Letoltes->setEnabled(p);
}

// The dispatcher and the engine are reset together, so that neither is left in the middle of an
// exchange the other has dropped.
void TForm_Main::ResetSequencers()
{
    Operations->ResetState();
    Link->engine().ResetState();
}

void TForm_Main::Timer_TXTimer()
{
    Link->txLamp().Off();
}

void TForm_Main::Timer_RXTimer()
{
    Link->rxLamp().Off();
}

void TForm_Main::Timer_KuldVeszTimer()
{
    Link->step();
}

void TForm_Main::Timer_KuldVesz_TimeOutTimer()
{
    Link->engine().Timer_KuldVesz_TimeOutTimer();
}

void TForm_Main::Timer_ValaszVarasLekezelesTimer()
{
    Operations->RunOperation();
}

void TForm_Main::Timer_MacroTimer()
{
    Operations->RunMacro();
}

void TForm_Main::ReadIniFile()
{
    const ProgramIniValues values = ProgramIni::ReadIniFile(platform.iniPath);
    ReadNetworkPorts();
    Choice.remember(values.RememberedPort, values.RememberedAdapter);
    // Kept unchanged until WriteIniFile hands them back, so that they are not lost when the file
    // is written at exit.
    CarriedValues = values.Carried;
}

void TForm_Main::WriteIniFile()
{
    const PortChoice::IniValues port = Choice.iniValues();
    const QString date = platform.locale.toString(platform.today(), QLocale::ShortFormat);
    ProgramIni::WriteIniFile(platform.iniPath, date, port.port, CarriedValues, port.adapter);
}
