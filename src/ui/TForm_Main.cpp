/*
 * Puts the main window together, connects it to its logic, and handles its closing, title and
 * English texts. The constructor works in dependent stages: controls first, then timers and logic,
 * then the connections between them, then the tools and history, and FormCreate after these. From
 * then on clicks and timer ticks arrive in the window's own handler methods. What differs between
 * the programs is read from the profile, including which controls and connections exist.
 */
#include "TForm_Main.h"
#include "WindowHistory.h"

#include "EnglishTexts.h"
#include "WindowLayout.h"
#include "ui/tools/TechnicianTools.h"
#include "ui/widgets/Colours.h"
#include "ui/widgets/ControlText.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHash>
#include <QScreen>

// The profile and the platform are kept as references, so both must outlive the window.
TForm_Main::TForm_Main(const Profile &profile, WindowPlatform &platform, QWidget *parent)
    : QWidget(parent)
    , profile(profile)
    , platform(platform)
{
    setObjectName(QStringLiteral("Form_Main"));
    const WindowLayout::Frame frame = WindowLayout::BuildFrame(this, profile);
    Panel4 = frame.banner;
    PageControl_KX7700 = frame.pages;
    TabSheet_BeallithatoLetolthetoPar = frame.settingsPage;
    TabSheet_Impulzusok = frame.pulsePage;

    // The three build steps create the controls that ConnectEvents later uses through plain
    // pointers, so they cannot move below it.
    BuildSettingsPage();
    BuildPulsePage();
    BuildRightColumn();
    SetTabOrder();
    PageControl_KX7700->setCurrentWidget(
        profile.startOnPulsePage ? TabSheet_Impulzusok : TabSheet_BeallithatoLetolthetoPar);

    // Without a screen the window stays where it is. On a free area of 1920 × 1040 at the origin,
    // a 920 × 667 window moves to (959 - 459, 519 - 333) = (500, 186); the frame is not counted.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // CreateTimers also creates the link, whose timers ConnectEvents needs.
    CreateTimers();
    CreatePortWatch();
    CreateLogic();
    ConnectEvents();
    Tools = std::make_unique<TechnicianTools>(*this, *this, profile.id, platform);
    // The link gets the bare address of a member of Tools, so Tools must exist by now, and the
    // destructor has to withdraw the address again.
    Link->setObserver(&Tools->Monitor);
    CreateHistory();
    FormCreate();
    ApplyAccessibleNames();
}

// Members are destroyed in reverse order of declaration, after this body: History, then Tools, and
// Link later. Both calls here therefore still find their objects alive.
TForm_Main::~TForm_Main()
{
    // The tools' link monitor goes before the engine that reports to it.
    if (Link)
        Link->setObserver(nullptr);
    // A continuous refresh under way when the window closes gets its end entry.
    if (History)
        History->refreshEnded();
}

void TForm_Main::CreateTimers()
{
    // The interval is set before the timer is enabled, so its first period already has the right
    // length. An interval of 0 or less would leave the timer's own setting alone.
    const auto create = [this](const QString &name, bool enabled, int interval) {
        std::unique_ptr<Timer> timer = platform.timers.create(name);
        if (interval > 0)
            timer->setInterval(interval);
        timer->setEnabled(enabled);
        return timer;
    };
    // The link's four timers come first, disabled; their intervals are set by the code that
    // starts them.
    CreateLink();
    // These four pointers are borrowed: the timers belong to Link and are valid only as long as it
    // is. The others are owned by the window.
    Timer_TX = &Link->txTimer();
    Timer_RX = &Link->rxTimer();
    Timer_KuldVesz = &Link->kuldVeszTimer();
    Timer_KuldVesz_TimeOut = &Link->timeOutTimer();
    Timer_ValaszVarasLekezeles = create(QStringLiteral("Timer_ValaszVarasLekezeles"), true, 20);
    Timer_Macro = create(QStringLiteral("Timer_Macro"), true, 20);
    Timer_FolyamatosKiolvasas = create(QStringLiteral("Timer_FolyamatosKiolvasas"), true, 100);
    // Names count from 1 and indexes from 0: Timer_KX7700Imp[0] is called "Timer_KX7700Imp1". The
    // lamp timers start disabled, unlike the three above.
    for (int i = 0; i < 8; ++i)
        Timer_KX7700Imp[i] = create(QStringLiteral("Timer_KX7700Imp%1").arg(i + 1), false, 500);
}

// Meant to run once: a second call would connect each button again, and one click would then run
// its handler twice.
void TForm_Main::ConnectEvents()
{
    const auto onClick = [this](QAbstractButton *button, void (TForm_Main::*handler)()) {
        connect(button, &QAbstractButton::clicked, this, [this, handler] { (this->*handler)(); });
    };
    onClick(Button_PortokLekerdezese, &TForm_Main::Button_PortokLekerdezeseClick);
    onClick(Button_Megnyitas, &TForm_Main::Button_MegnyitasClick);
    onClick(Button_Bezaras, &TForm_Main::Button_BezarasClick);
    onClick(Button_FileMegnyitas, &TForm_Main::Button_FileMegnyitasClick);
    onClick(Button_FileMentes, &TForm_Main::Button_FileMentesClick);
    onClick(Button_KX7700GyariBeall, &TForm_Main::Button_KX7700GyariBeallClick);
    onClick(Button_KX7700AktBeallKiolvasas, &TForm_Main::Button_KX7700AktBeallKiolvasasClick);
    onClick(Button_KX7700Letoltes, &TForm_Main::Button_KX7700LetoltesClick);
    onClick(Button_GyariElsoInic, &TForm_Main::Button_GyariElsoInicClick);
    onClick(Button_GyariElsoInicB, &TForm_Main::Button_GyariElsoInicClick);
    onClick(Button_7700ImpulzusKiolvasas, &TForm_Main::Button_7700ImpulzusKiolvasasClick);
    onClick(Button_7700HibabitTorles, &TForm_Main::Button_7700HibabitTorlesClick);
    onClick(Button_7700ImpulzusertekBeiras, &TForm_Main::Button_7700ImpulzusertekBeirasClick);

    for (int i = 0; i < 8; ++i) {
        // The lambda carries the button itself, which tells the shared handler which of the eight
        // inputs was meant.
        SpeedButton *select = SpeedButton_7700ErtekBeiras[i];
        connect(select, &QAbstractButton::clicked, this,
                [this, select] { SpeedButton_7700ErtekBeiras1Click(select); });
        if (profile.doubleClickResets[i]) {
            LabeledEdit *edit = LabeledEdit_7700Ertek[i];
            connect(edit, &LabeledEdit::doubleClicked, this,
                    [this, edit] { LabeledEdit_7700Ertek1DblClick(edit); });
        }
    }
    // Both pointers stay null where the profile offers no choice of unit. The test of the first
    // stands for the pair, so they must be created together.
    if (RadioButton_ms) {
        connect(RadioButton_ms, &RadioButton::checkedClick, this,
                [this] { RadioButton_msClick(); });
        connect(RadioButton_RPM, &RadioButton::checkedClick, this,
                [this] { RadioButton_RPMClick(); });
    }

    // The link's four timers tick into the window's handlers, which forward to the lamps and
    // the engine as the link itself would.
    Timer_TX->setOnTick([this] { Timer_TXTimer(); });
    Timer_RX->setOnTick([this] { Timer_RXTimer(); });
    Timer_KuldVesz->setOnTick([this] { Timer_KuldVeszTimer(); });
    Timer_KuldVesz_TimeOut->setOnTick([this] { Timer_KuldVesz_TimeOutTimer(); });
    Timer_ValaszVarasLekezeles->setOnTick([this] { Timer_ValaszVarasLekezelesTimer(); });
    Timer_Macro->setOnTick([this] { Timer_MacroTimer(); });
    Timer_FolyamatosKiolvasas->setOnTick([this] { Timer_FolyamatosKiolvasasTimer(); });
    // The loop variable refers to the owning pointer, so the lambda takes the bare timer address
    // by value; it stays valid while the window owns the timer.
    for (const std::unique_ptr<Timer> &lamp : Timer_KX7700Imp) {
        Timer *sender = lamp.get();
        lamp->setOnTick([this, sender] { Timer_KX7700Imp1Timer(sender); });
    }
}

void TForm_Main::closeEvent(QCloseEvent *event)
{
    // Closed while a connection is made: the wait ends first, and the window closes after it.
    if (PortConnecting) {
        // Set before the cancel, so the wish to close is already recorded if the cancel ends the
        // wait at once.
        CloseWhenConnected = true;
        Button_ConnectCancelClick();
        event->ignore();
        return;
    }
    Tools->WindowClosing();
    FormClose();
    event->accept();
}

void TForm_Main::SetTitle()
{
    // Numbers are padded with zeros to at least four or two digits, so month 5 gives "05". The
    // date 2009, 5, 13 with the year first becomes "2009-05-13".
    const QString year = QStringLiteral("%1").arg(profile.versionYear, 4, 10, QLatin1Char('0'));
    const QString month = QStringLiteral("%1").arg(profile.versionMonth, 2, 10, QLatin1Char('0'));
    const QString day = QStringLiteral("%1").arg(profile.versionDay, 2, 10, QLatin1Char('0'));
    const QStringList parts
        = profile.versionDayFirst ? QStringList {day, month, year} : QStringList {year, month, day};
    VersionText = parts.join(QLatin1Char('-'));
    setWindowTitle(profile.titlePrefix + VersionText + profile.titleSuffix);
}

// Works on the controls that exist now, so it must run after the window is built; a control
// created later keeps its layout text.
void TForm_Main::ApplyEnglishTexts()
{
    // One walk over the controls instead of a search per text. A name that occurs twice is
    // left to findChild, so that the control it picks stays the one that gets the text.
    QHash<QString, QWidget *> byName;
    // The search covers all nested children. The first control of a name stores its pointer; a
    // second or third finds the key present and stores null, which marks the name as ambiguous.
    for (QWidget *child : findChildren<QWidget *>()) {
        const QString name = child->objectName();
        if (!name.isEmpty())
            byName.insert(name, byName.contains(name) ? nullptr : child);
    }
    for (const WindowText &text : EnglishWindowTexts()) {
        const auto found = byName.constFind(text.control);
        // A row whose control this window does not have is passed over.
        if (found == byName.cend())
            continue;
        // A null entry means the name occurs more than once. findChild then has at least two
        // matches, so control is not null below.
        QWidget *control = *found ? *found : findChild<QWidget *>(text.control);
        switch (text.part) {
        case WindowText::Caption:
            // value(0) gives an empty string for a row without texts, where indexing would be out
            // of range.
            setControlText(control, text.texts.value(0));
            break;
        case WindowText::Hint:
            control->setToolTip(text.texts.value(0));
            break;
        case WindowText::Items:
            if (auto *group = qobject_cast<RadioGroup *>(control))
                group->setItems(text.texts);
            break;
        }
    }
}

// Changes only the edit's text. A sender that is not a LabeledEdit makes the cast null, and
// nothing happens.
void TForm_Main::LabeledEdit_7700Ertek1DblClick(QObject *Sender)
{
    if (auto *edit = qobject_cast<LabeledEdit *>(Sender))
        edit->setText(QStringLiteral("0"));
}
