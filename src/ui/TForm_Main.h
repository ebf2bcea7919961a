#pragma once

#include "Profile.h"
#include "WindowPlatform.h"
#include "base/Timer.h"
#include "files/NetworkPortsIni.h"
#include "files/SettingsPage.h"
#include "link/InstrumentLink.h"
#include "link/MarginTimer.h"
#include "link/TransactionEngine.h"
#include "monitor/PulseDisplay.h"
#include "operations/Dispatcher.h"
#include "ports/PortChoice.h"
#include "ports/PortSurvey.h"
#include "ports/PortTexts.h"
#include "ui/tools/ToolsHost.h"
#include "ui/widgets/Label.h"
#include "ui/widgets/LabeledEdit.h"
#include "ui/widgets/Panel.h"
#include "ui/widgets/RadioButton.h"
#include "ui/widgets/RadioGroup.h"
#include "ui/widgets/Shape.h"
#include "ui/widgets/SpeedButton.h"

#include <QCheckBox>
#include <QFileSystemWatcher>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QWidget>
#include <array>
#include <memory>

/// The program's one window. Its controls are public members named as the controls, with the
/// same objectName; eight-fold controls are arrays indexed from 0 for input 1 (the flag labels
/// by flag number 0 … 7). The handlers are public methods named after control and event. The
/// window wires controls and timers to the logic: the transaction engine, the operation
/// dispatcher and the codecs of the settings page, the pulse page and the settings files.
class TechnicianTools;
class WindowHistory;

class TForm_Main : public QWidget, public DispatcherHost, public ToolsHost
{
    Q_OBJECT

public:
    /// Client size; with the frame the window is about 936 × 706.
    static constexpr int ClientWidth = 920;
    static constexpr int ClientHeight = 667;

    TForm_Main(const Profile &profile, WindowPlatform &platform, QWidget *parent = nullptr);
    ~TForm_Main() override;

    const Profile &profile;
    WindowPlatform &platform;

    /// The date text of the window title, set by SetTitle.
    QString VersionText;

    // State of the serial port and the program INI file.
    bool PortOpen = false;
    /// The port is being closed because it was lost.
    bool PortLosing = false;
    /// The technician's choice of port: what the port list shows and selects, and what the
    /// program INI file remembers of it. The list widget only shows it.
    PortChoice Choice;
    /// The port name the next refresh of the port list selects: the choice's.
    const QString &RememberedPort = Choice.rememberedPort();
    /// The settings file last opened into the page, for the report's comparison.
    QString LastSettingsFile;
    /// Values of the program INI file's "P2" section, written back as they were read.
    std::array<qint32, 4> CarriedValues {0, 65535, 0, 65535};
    /// What the pulse page shows; the page is painted and said in words from it.
    PulsePageState PulsePage;

    // The logic behind the window.
    /// The platform's timers, the response time-out's with a network port's margin.
    std::unique_ptr<MarginTimerFactory> LinkTimers;
    /// The engine with its timers and lamps on the platform's port.
    std::unique_ptr<InstrumentLink> Link;
    std::unique_ptr<Dispatcher> Operations;
    /// The technician's tools added on top of the window.
    std::unique_ptr<TechnicianTools> Tools;
    /// What the window did to each instrument (TForm_Main_History.cpp).
    std::unique_ptr<WindowHistory> History;

    // Top level.
    Panel *Panel4;
    QTabWidget *PageControl_KX7700;
    QWidget *TabSheet_BeallithatoLetolthetoPar;
    QWidget *TabSheet_Impulzusok;
    QGroupBox *GroupBox_SorosPortKivalasztasa;
    QGroupBox *GroupBox_FajlMuveletek;
    QGroupBox *GroupBox_KeszulekOlvasasIras;

    // Settings page. The input groups are GroupBox8, GroupBox22, GroupBox18, GroupBox19,
    // GroupBox20, GroupBox21, GroupBox40, GroupBox41; the debounce captions Label4, Label9,
    // Label10, Label13, Label14, Label15, Label17, Label16.
    std::array<QGroupBox *, 8> GroupBox_Input;
    std::array<RadioGroup *, 8> RadioGroup_7700BemTip;
    std::array<QCheckBox *, 8> CheckBox_7700PergMentesites;
    std::array<Label *, 8> Label_Debounce;
    std::array<RadioGroup *, 8> RadioGroup_7700BemEl;
    std::array<LabeledEdit *, 8> LabeledEdit_7700BemTimeOut;
    QGroupBox *GroupBox_7700MODBUS;
    RadioGroup *RadioGroup_7700MbParitas;
    Label *Label5;
    QListWidget *ListBox_7700MbSebesseg;
    LabeledEdit *LabeledEdit_7700MbKeszulekcim;
    QCheckBox *CheckBox_7700MbRFelLe;
    QCheckBox *CheckBox_7700MbRLezaro;
    LabeledEdit *LabeledEdit_7700MbIdokorlat;
    LabeledEdit *LabeledEdit_7700MbValaszKeslIdo;
    Label *Label_7700ParameterAdatforras;
    QPushButton *Button_GyariElsoInicB;

    // Pulse page. The unit labels are Label1, Label2, Label3, Label6, Label7, Label8, Label11,
    // Label12, or Label_RPM1 … Label_RPM8 where the unit can be chosen.
    QGroupBox *GroupBox25;
    std::array<Label *, 8> Label_7700IN;
    std::array<Label *, 8> Label_7700Szamlalo;
    std::array<Label *, 8> Label_7700Overflow;
    std::array<Label *, 8> Label_7700Ido;
    std::array<Label *, 8> Label_Unit;
    std::array<Label *, 8> Label_7700TimeOut;
    std::array<LabeledEdit *, 8> LabeledEdit_7700Ertek;
    std::array<SpeedButton *, 8> SpeedButton_7700ErtekBeiras;
    QPushButton *Button_7700ImpulzusertekBeiras;
    RadioButton *RadioButton_ms = nullptr; ///< only where the unit can be chosen
    RadioButton *RadioButton_RPM = nullptr; ///< only where the unit can be chosen
    QGroupBox *GroupBox23;
    std::array<Label *, 8> Label_7700Szakadas;
    std::array<Label *, 8> Label_7700Zarlat;
    QGroupBox *GroupBox26;
    std::array<Label *, 8> Label_7700AltHibaBit;
    QGroupBox *GroupBox27;
    std::array<Label *, 8> Label_7700MegorzodoAltHibaBit;
    QPushButton *Button_7700ImpulzusKiolvasas;
    SpeedButton *SpeedButton_7700FolymatosKiolvasas;
    Label *Label_7700Adatforras;
    QPushButton *Button_7700HibabitTorles;
    QPushButton *Button_GyariElsoInic;

    // Right column.
    QListWidget *ListBox_ComPortLista;
    Label *Label_Portok;
    QPushButton *Button_PortokLekerdezese;
    Shape *Shape_TX;
    Label *Label_TX;
    Shape *Shape_RX;
    Label *Label_RX;
    Shape *Shape_Port;
    QPushButton *Button_Megnyitas;
    QPushButton *Button_Bezaras;
    QPushButton *Button_FileMegnyitas;
    QPushButton *Button_FileMentes;
    QPushButton *Button_KX7700GyariBeall;
    QPushButton *Button_KX7700AktBeallKiolvasas;
    QPushButton *Button_KX7700Letoltes;

    // Timers, named as the components. The first four are the link's own, made and wired
    // by it.
    Timer *Timer_TX = nullptr;
    Timer *Timer_RX = nullptr;
    Timer *Timer_KuldVesz = nullptr;
    Timer *Timer_KuldVesz_TimeOut = nullptr;
    std::unique_ptr<Timer> Timer_ValaszVarasLekezeles;
    std::unique_ptr<Timer> Timer_Macro;
    std::unique_ptr<Timer> Timer_FolyamatosKiolvasas;
    std::array<std::unique_ptr<Timer>, 8> Timer_KX7700Imp;

    // Event handlers.
    void FormCreate();
    void FormClose();
    void Button_PortokLekerdezeseClick();
    void Button_MegnyitasClick();
    void Button_BezarasClick();
    void Button_FileMegnyitasClick();
    void Button_FileMentesClick();
    void Button_KX7700GyariBeallClick();
    void Button_KX7700AktBeallKiolvasasClick();
    void Button_KX7700LetoltesClick();
    /// Shared by Button_GyariElsoInic and Button_GyariElsoInicB.
    void Button_GyariElsoInicClick();
    void Button_7700ImpulzusKiolvasasClick();
    void Button_7700HibabitTorlesClick();
    void Button_7700ImpulzusertekBeirasClick();
    /// Shared by the eight selection buttons; Sender is the button clicked.
    void SpeedButton_7700ErtekBeiras1Click(QObject *Sender);
    /// Shared by the desired-value edits: the edit that was double-clicked reads "0".
    void LabeledEdit_7700Ertek1DblClick(QObject *Sender);
    void RadioButton_msClick();
    void RadioButton_RPMClick();
    void Timer_TXTimer();
    void Timer_RXTimer();
    void Timer_KuldVeszTimer();
    void Timer_KuldVesz_TimeOutTimer();
    void Timer_ValaszVarasLekezelesTimer();
    void Timer_MacroTimer();
    void Timer_FolyamatosKiolvasasTimer();
    /// Shared by the eight lamp timers; Sender is the timer that expired.
    void Timer_KX7700Imp1Timer(Timer *Sender);

    /// Builds VersionText from the profile's date and sets the window title.
    void SetTitle();
    /// Puts the English texts on the window (pc-en): captions, hints, and every radio group's
    /// caption and items, which leaves the groups without a selection.
    void ApplyEnglishTexts();

    // Serial port and program INI file.
    void CopyListBoxReversed(QListWidget *source, QListWidget *target);
    void ComPort1PortOpen();
    void ComPort1PortClose();
    /// The open port was lost: close it as the close button would and say why, once.
    void ComPort1PortLost(const SystemError &reason);
    void UpdateButtons();
    void ResetSequencers();
    void ReadIniFile();
    void WriteIniFile();

    // Ports that explain themselves: tooltips, the hint, hot-plug and the remembered adapter.
    /// Why ports that exist cannot be opened, in the right column's space between the refresh
    /// button and the lamps; hidden when every port opens. Its tooltip holds the whole text.
    Label *Label_PortHint;
    /// Lets the device folders settle after a change before the list is refreshed.
    std::unique_ptr<Timer> Timer_PortWatch;
    /// Tells when the device folders change (only with a port system in the platform).
    QFileSystemWatcher *PortWatcher = nullptr;
    /// An entry was picked in the list (or the selection left it).
    void ListBox_ComPortListaSelectionChanged();
    /// A device folder changed: refresh after the settling time.
    void PortFoldersChanged();
    /// Refreshes the list once the device folders settled; while the port is open, once it
    /// closes.
    void Timer_PortWatchTimer();
    /// Refreshes the list as the refresh button does, keeping the chosen entry (absent and
    /// greyed while it is away) or else the selected one while it is there.
    void RefreshPortListKeepingSelection();
    /// The failed-open box's lines after its first for an absent port: the system's reason
    /// and the advice to plug the adapter in again.
    QString AbsentPortOpenText(const QString &port) const;
    /// Why a port failed to open, in the program's language, and on a line of its own what to
    /// do where there is advice: the survey's words where it knows the cause, else the
    /// system's reason.
    QString PortOpenExplained(const QString &port, const SystemError &error) const;
    /// English in pc-en, Hungarian elsewhere.
    Language TextLanguage() const;

    // Network ports: serial device servers' ports the technician added to the list.
    /// The added ports with their margins, in the list's order, as the program INI file
    /// keeps them.
    QList<NetworkPortsIni::Entry> NetworkPorts;
    /// Whether a network port's connection is under way: the open button's wait.
    bool PortConnecting = false;
    /// Shown in the port hint's space while connecting: what is being reached, and the
    /// cancel button (Escape).
    Label *Label_Connecting;
    QPushButton *Button_ConnectCancel;
    /// Reads the added network ports from the program INI file.
    void ReadNetworkPorts();
    /// Adds the port after the others, or sets the margin of the one of that name, keeps it
    /// in the program INI file and, while no port is open, selects it.
    bool AddNetworkPort(const QString &name, int margin);
    /// Takes the port off the list and out of the program INI file; not the open port.
    bool RemoveNetworkPort(const QString &name);
    /// Opens the port, a network port's connection bounded in time and cancellable, the
    /// window answering meanwhile. False with the reason when it failed; with none when the
    /// technician cancelled or the window was closed.
    bool OpenPortWaiting(const QString &port, SystemError *reason);
    /// Ends the connection under way; nothing is said of it.
    void Button_ConnectCancelClick();
    /// The margin on the response time-out of the open port (none on a local port).
    ResponseMargin ToolsResponseMargin() const override;
    QStringList ToolsNetworkPorts() const override;
    bool ToolsAddNetworkPort(const QString &name, int margin) override;
    bool ToolsRemoveNetworkPort(const QString &name) override;

    // Settings page.
    SettingsPage ReadSettingsPage() const;
    void WriteSettingsPage(const SettingsPage &page);
    /// Checks the settings page; on the first failure shows its message, focuses the control
    /// and returns false.
    bool ValidateSettings();
    /// Shows a start-up data source code on both data-source labels.
    void ShowStartupSource(quint8 code);

    // Pulse page.
    void ApplyCounterSelection(QObject *Sender);
    void ShowUnitCaptions(IntervalUnit unit);

    // DispatcherHost.
    QString WriteSettingsPayload() override;
    QString CounterWritePayload() override;
    /// Where the window takes every operation that ended: records it in the history, releases
    /// the continuous refresh where the operation's failure does, and shows what it brought.
    void OperationFinished(const OperationResult &result) override;

    /// Shows a settings reply on the settings page and, for the current settings, the start-up
    /// data source.
    virtual void DecodeSettings(const OperationResult &result);
    /// Shows a pulse readout on the pulse page and hands it to the tools.
    virtual void ShowPulseReadout(const OperationResult &result);
    virtual void ReleaseContinuousRefresh();
    /// Hands the settings read for comparison to the tools; the page stays as it is.
    void CompareSettings(const OperationResult &result);
    /// Records the operation in the history.
    void RecordOperation(const OperationResult &result);
    void CreateHistory();
    void SetHistoryProgram();
    /// Records, as the port closes, the operation it cuts short and the end of a continuous
    /// refresh under way; lost when the port was lost, not closed by the technician.
    void RecordPortClosing(bool lost);

    // ToolsHost.
    bool ToolsPortOpen() const override;
    SettingsPage ToolsSettingsPage() const override;
    bool ToolsStartComparison() override;
    bool ToolsComparisonRunning() const override;
    PortInfo ToolsPortInfo() const override;
    bool ToolsStartReadout() override;
    bool ToolsReadoutRunning() const override;
    QString ToolsLastSettingsFile() const override { return LastSettingsFile; }
    IntervalUnit ToolsIntervalUnit() const override;
    bool ToolsVisitEntries(QList<HistoryEntry> *entries, QString *reason) override;
    bool ToolsChainEnd(qint64 *sequence, QString *hash) override;
    void ToolsReportMade(const OperationRecord &record, const QString &site,
                         const QString &technician) override;
    PortSurvey ToolsSurveyPorts() override;
    bool ToolsSelectPort(const QString &path) override;

    // Assistive tools: accessible names, states in words, announcements.
    /// Names the controls that their captions alone do not tell apart and makes the lamps,
    /// flags and readouts report their state in words, in the profile's language.
    void ApplyAccessibleNames();
    /// What the pulse page's readouts and flags say now, one text each.
    QStringList PulsePageReading() const;
    /// One announcement for the whole pulse page after a readout, when anything on it reads
    /// differently from the last one.
    void AnnouncePulsePage();
    /// The port lamp changed with the port.
    void AnnouncePortLamp();
    /// What the pulse page said at its last announcement.
    QStringList AnnouncedPulsePage;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void BuildSettingsPage();
    void BuildPulsePage();
    void BuildRightColumn();
    void BuildPortHint();
    void BuildConnecting();
    /// Shows or hides the connecting state: the cancel control in place of the hint, and the
    /// port list, its buttons and the tools that change ports out of reach meanwhile.
    void ShowConnecting(const QString &port, bool connecting);
    /// Writes the added network ports into the program INI file.
    void WriteNetworkPorts();
    /// Whether the open was cancelled by the technician or by closing the window.
    bool ConnectCancelled = false;
    /// The window was closed while connecting: it closes once the wait is over.
    bool CloseWhenConnected = false;
    /// The margin of the open port and the round trip it came from (-1: set).
    ResponseMargin OpenMargin;
    void CreatePortWatch();
    void WatchPortFolders();
    /// Empties the list and looks at the system: the ports that can be opened now, and in
    /// survey what the port system knows of them and of those that cannot be opened (nothing
    /// without a port system). A failed look says why in a box and lists nothing.
    QStringList ListPorts(PortSurvey &survey);
    /// Shows the choice in the list: its entries, the absent ones greyed, the selected one.
    void ShowPortChoice();
    /// Selects the choice's selected entry in the list.
    void ShowSelectedPort();
    void ShowPortExplanations();
    void SetTabOrder();
    void CreateTimers();
    /// The link on the platform's port, its lamps painted into Shape_TX and Shape_RX.
    void CreateLink();
    void CreateLogic();
    void ConnectEvents();
    const MessageTexts &Texts() const;
};
