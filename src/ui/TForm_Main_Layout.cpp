// The controls of the window as the layout draws them at 96 dpi: absolute places, no layouts.
// The frame, the settings page and the right column are WindowLayout's.

#include "TForm_Main.h"

#include "WindowLayout.h"
#include "monitor/ErrorBitNames.h"

using namespace WindowLayout;

namespace {

// Tops in pixels of the eight input rows inside their group box. A row is 26 below the one before,
// except for a single step of 25 (135 to 160 here, 78 to 103 in EditTops), and an edit sits 5 or 6
// above its label. No one step or offset gives both columns, so the places are listed.
constexpr int LabelTops[8] = {31, 57, 83, 109, 135, 160, 186, 212};
constexpr int EditTops[8] = {26, 52, 78, 103, 129, 155, 181, 207};
// Left edges of the eight input columns in the NAMUR group, 75 to 77 apart. The flags are 61 wide,
// so the last one ends at 543 + 61 = 604, inside the 622 of the group.
constexpr int FaultColumns[8] = {9, 84, 160, 237, 313, 390, 466, 543};
// Tops of the eight error bits, 17 or 18 apart. Both error groups use them, so a bit's current and
// latched flags stand at the same height.
constexpr int FlagTops[8] = {17, 34, 52, 69, 86, 103, 121, 138};

// Builds an object name from a stem and a number, used as given: the input loops pass i + 1 and
// start at "Label_7700IN1", while the error bit loop passes b and starts at
// "Label_7700AltHibaBit0". The stem is read as Latin-1.
QString nth(const char *stem, int n)
{
    return QString::fromLatin1(stem) + QString::number(n);
}

} // namespace

// WindowLayout creates the controls and this method copies the pointers into the form's members,
// through which the other methods reach them. The tab sheet has to exist before the call, and
// SetTabOrder and ApplyAccessibleNames use these members, so they come after it.
void TForm_Main::BuildSettingsPage()
{
    const WindowLayout::SettingsControls c
        = WindowLayout::BuildSettingsPage(TabSheet_BeallithatoLetolthetoPar, profile);
    GroupBox_Input = c.inputGroups;
    RadioGroup_7700BemTip = c.inputType;
    CheckBox_7700PergMentesites = c.debounce;
    Label_Debounce = c.debounceLabel;
    RadioGroup_7700BemEl = c.countedEdge;
    LabeledEdit_7700BemTimeOut = c.inputTimeOut;
    GroupBox_7700MODBUS = c.modbus;
    RadioGroup_7700MbParitas = c.parity;
    Label5 = c.baudLabel;
    ListBox_7700MbSebesseg = c.baud;
    LabeledEdit_7700MbKeszulekcim = c.address;
    CheckBox_7700MbRFelLe = c.pullResistors;
    CheckBox_7700MbRLezaro = c.terminator;
    LabeledEdit_7700MbIdokorlat = c.timeLimit;
    LabeledEdit_7700MbValaszKeslIdo = c.replyDelay;
    Label_7700ParameterAdatforras = c.dataSource;
    Button_GyariElsoInicB = c.firstInit;
}

// Places are relative to the parent: the rows' coordinates count from GroupBox25, those of the
// groups and lower buttons from the page. Index i of each array belongs to input i + 1, and
// ApplyAccessibleNames relies on the same pairing.
void TForm_Main::BuildPulsePage()
{
    QWidget *page = TabSheet_Impulzusok;
    const QFont inputFont = Arial(15);
    const QFont valueFont = Arial(12, true);
    const QFont smallFont = Arial(12);
    // These names follow no regular numbering (Label3 is followed by Label6, Label8 by Label11),
    // so nth cannot make them. Label5 is the baud rate list's label on the settings page.
    static const char *const unitNames[8]
        = {"Label1", "Label2", "Label3", "Label6", "Label7", "Label8", "Label11", "Label12"};

    GroupBox25 = Make<QGroupBox>(page, "GroupBox25", QRect(17, 13, 622, 281),
                                 "Beszámolt impulzusok, utolsó két impulzus között eltelt idő "
                                 "[ms], kívánt számláló érték megadása");
    QGroupBox *rows = GroupBox25;
    for (int i = 0; i < 8; ++i) {
        const int n = i + 1;
        const int top = LabelTops[i];
        const int editTop = EditTops[i];
        Label_7700IN[i] = MakeLabel(rows, nth("Label_7700IN", n), 7, top, -1,
                                    QStringLiteral("IN%1").arg(n), Qt::AlignRight, &inputFont);
        Label_7700Szamlalo[i]
            = MakeRightLabel(rows, nth("Label_7700Szamlalo", n), 109, top, 75, "???", valueFont);
        Label_7700Overflow[i] = MakeLabel(rows, nth("Label_7700Overflow", n), 112, top, 61,
                                          "+ 4 milliárd", Qt::AlignHCenter, &smallFont);
        // The fault flags start disabled. Their spoken state does not come from this: it is asked
        // from PulsePage.FaultActive.
        Label_7700Overflow[i]->setEnabled(false);
        Label_7700Ido[i]
            = MakeRightLabel(rows, nth("Label_7700Ido", n), 272, top, 96, "???", valueFont);
        // A profile with a unit choice names the unit labels Label_RPM1 to Label_RPM8; the others
        // take the irregular names above.
        const QString unitName = profile.unitChoice ? nth("Label_RPM", n) : unitNames[i];
        Label_Unit[i] = MakeLabel(rows, unitName, 276, top, 17, "ms", Qt::AlignLeft, &smallFont);
        // Place, width and alignment differ by profile. The mask keeps the horizontal part of the
        // alignment: AlignRight | AlignVCenter, for example, becomes AlignRight.
        Label_7700TimeOut[i]
            = MakeLabel(rows, nth("Label_7700TimeOut", n), profile.timeOutLabelLeft, top,
                        profile.timeOutLabelWidth, "> max. idő",
                        profile.timeOutLabelAlignment & Qt::AlignHorizontal_Mask, &smallFont);
        Label_7700TimeOut[i]->setEnabled(false);

        LabeledEdit *edit = MakeEdit(rows, nth("LabeledEdit_7700Ertek", n), 474, editTop, 78,
                                     QStringLiteral("Kívánt érték %1:").arg(n), 10);
        edit->setText("0");
        edit->setToolTip("Dupla kattintás: kívánt érték = 0");
        LabeledEdit_7700Ertek[i] = edit;

        SpeedButton *select = Make<SpeedButton>(rows, nth("SpeedButton_7700ErtekBeiras", n),
                                                QRect(561, editTop, 40, 22), "Kijelöl");
        select->setToolTip(profile.selectCounterHint);
        SpeedButton_7700ErtekBeiras[i] = select;
    }
    Button_7700ImpulzusertekBeiras
        = MakeButton(rows, "Button_7700ImpulzusertekBeiras", QRect(392, 241, 212, 23),
                     "Kijelölt számláló értékek készülékbe írása", false);
    Button_7700ImpulzusertekBeiras->setToolTip(profile.writeCountersHint);
    // Without a unit choice the two buttons are not created. SetTabOrder tests RadioButton_ms for
    // null, and the file handlers ask profile.unitChoice before they touch either button.
    if (profile.unitChoice) {
        RadioButton_ms = Make<RadioButton>(rows, "RadioButton_ms", QRect(256, 232, 113, 25), "ms");
        RadioButton_RPM = Make<RadioButton>(rows, "RadioButton_RPM", QRect(256, 248, 113, 25),
                                            "fordulat / perc");
        // Agrees with the "ms" caption that every unit label was given in the loop above.
        RadioButton_ms->setChecked(true);
    }

    GroupBox23 = Make<QGroupBox>(page, "GroupBox23", QRect(17, 306, 622, 66),
                                 "NAMUR hibák (A hibás bemeneteket vörös háttér jelzi az adott "
                                 "hibatípus szövege mögött.)");
    // One column per input, with the open circuit flag at 22 and the short circuit flag at 40
    // below it.
    for (int i = 0; i < 8; ++i) {
        const int n = i + 1;
        Label_7700Szakadas[i] = MakeLabel(GroupBox23, nth("Label_7700Szakadas", n), FaultColumns[i],
                                          22, 61, "Szakadás", Qt::AlignHCenter);
        Label_7700Zarlat[i] = MakeLabel(GroupBox23, nth("Label_7700Zarlat", n), FaultColumns[i], 40,
                                        61, "Zárlat", Qt::AlignHCenter);
        Label_7700Szakadas[i]->setEnabled(false);
        Label_7700Zarlat[i]->setEnabled(false);
    }

    GroupBox26
        = Make<QGroupBox>(page, "GroupBox26", QRect(17, 383, 182, 161), "Jelenlegi hiba jelzések");
    GroupBox27 = Make<QGroupBox>(page, "GroupBox27", QRect(207, 383, 190, 161),
                                 "Törlésig megőrződő hiba jelzések");
    // The layout is drawn in Hungarian; the English window's captions come with its texts.
    const std::array<QString, 8> &flagTexts = ErrorBitNames(BuildProfile::Pc);
    // Here b is the bit number itself, counted from 0, as PulsePage.CurrentError and LatchedError
    // take it. ApplyAccessibleNames puts the label's text into the spoken name, so it has to run
    // when the captions are in place.
    for (int b = 0; b < 8; ++b) {
        Label_7700AltHibaBit[b] = MakeLabel(GroupBox26, nth("Label_7700AltHibaBit", b), 9,
                                            FlagTops[b], 164, flagTexts[b], Qt::AlignHCenter);
        Label_7700MegorzodoAltHibaBit[b]
            = MakeLabel(GroupBox27, nth("Label_7700MegorzodoAltHibaBit", b), 9, FlagTops[b], 164,
                        flagTexts[b], Qt::AlignHCenter);
    }
    // Bits 6 and 7 are the two that get a hint, the same one on the current and the latched flag.
    for (Label *flag : {Label_7700AltHibaBit[6], Label_7700MegorzodoAltHibaBit[6]})
        flag->setToolTip(profile.counterOverflowHint);
    for (Label *flag : {Label_7700AltHibaBit[7], Label_7700MegorzodoAltHibaBit[7]})
        flag->setToolTip(profile.intervalTimeOutHint);

    Button_7700ImpulzusKiolvasas = MakeButton(page, "Button_7700ImpulzusKiolvasas",
                                              QRect(448, 415, 153, 29), "Adatok frissítése", false);
    SpeedButton_7700FolymatosKiolvasas
        = Make<SpeedButton>(page, "SpeedButton_7700FolymatosKiolvasas", QRect(447, 456, 153, 24),
                            "Folyamatos adatfrissítés");
    // Stays disabled until UpdateButtons runs with the port open; the same method releases and
    // disables it again on closing.
    SpeedButton_7700FolymatosKiolvasas->setEnabled(false);
    Label_7700Adatforras = MakeLabel(page, "Label_7700Adatforras", 414, 523, 225,
                                     "Indításkori adatforrás: ", Qt::AlignHCenter);
    Button_7700HibabitTorles
        = MakeButton(page, "Button_7700HibabitTorles", QRect(270, 547, 52, 16), "Törlés", false);
    Button_GyariElsoInic = MakeButton(page, "Button_GyariElsoInic", QRect(69, 547, 87, 16),
                                      "1. inicializálás", false);
    // Hidden, but still a full member of the form: SetTabOrder lists it and UpdateButtons enables
    // it with the port, so the pointer must stay valid. Qt passes over hidden controls when Tab is
    // pressed.
    Button_GyariElsoInic->setVisible(false);
}

// The parent is the window and not a tab sheet, so the port, file and instrument groups stay in
// view whichever page is shown. The members are filled as in BuildSettingsPage.
void TForm_Main::BuildRightColumn()
{
    const WindowLayout::RightColumn c = WindowLayout::BuildRightColumn(this);
    GroupBox_SorosPortKivalasztasa = c.portGroup;
    ListBox_ComPortLista = c.portList;
    Label_Portok = c.portListLabel;
    Button_PortokLekerdezese = c.refreshPorts;
    Shape_TX = c.txShape;
    Label_TX = c.txLabel;
    Shape_RX = c.rxShape;
    Label_RX = c.rxLabel;
    Shape_Port = c.portShape;
    Button_Megnyitas = c.open;
    Button_Bezaras = c.close;
    GroupBox_FajlMuveletek = c.fileGroup;
    Button_FileMegnyitas = c.openFile;
    Button_FileMentes = c.saveFile;
    GroupBox_KeszulekOlvasasIras = c.deviceGroup;
    Button_KX7700GyariBeall = c.readDefaults;
    Button_KX7700AktBeallKiolvasas = c.readSettings;
    Button_KX7700Letoltes = c.writeSettings;
    // The port hint and the connection's wait share the panel's empty space.
    BuildPortHint();
}

// One focus chain in the order the layout gives: the pages, the settings page's input groups
// 1, 2, 4, 3, 5, 6, the MODBUS group, 7, 8, the pulse page, then the right column.
void TForm_Main::SetTabOrder()
{
    // The controls are first collected in order and linked at the end, so moving a stop means
    // moving one entry. All three build methods must have run, since their members are read here.
    QList<QWidget *> order {PageControl_KX7700};
    // Adds each item of a group as a stop of its own, not the group.
    const auto radioItems = [&order](RadioGroup *group) {
        for (int i = 0; i < group->count(); ++i)
            order.append(group->button(i));
    };
    // Takes the index from 0, so input(3) adds the stops of input 4.
    const auto input = [&](int i) {
        radioItems(RadioGroup_7700BemTip[i]);
        radioItems(RadioGroup_7700BemEl[i]);
        order.append(LabeledEdit_7700BemTimeOut[i]);
        order.append(CheckBox_7700PergMentesites[i]);
    };
    for (int i : {0, 1, 3, 2, 4, 5})
        input(i);
    radioItems(RadioGroup_7700MbParitas);
    order << ListBox_7700MbSebesseg << LabeledEdit_7700MbKeszulekcim << CheckBox_7700MbRFelLe
          << CheckBox_7700MbRLezaro << LabeledEdit_7700MbIdokorlat
          << LabeledEdit_7700MbValaszKeslIdo;
    input(6);
    input(7);
    order << Button_GyariElsoInicB;

    // Tab goes from one desired value straight to the next: the select buttons beside them are not
    // in the list, nor is the continuous refresh button.
    for (LabeledEdit *edit : LabeledEdit_7700Ertek)
        order << edit;
    order << Button_7700ImpulzusertekBeiras;
    // Null when the profile has no unit choice; the two buttons are created together, so one test
    // serves for both.
    if (RadioButton_ms)
        order << RadioButton_ms << RadioButton_RPM;
    order << Button_7700ImpulzusKiolvasas << Button_7700HibabitTorles << Button_GyariElsoInic;

    order << Button_Megnyitas << ListBox_ComPortLista << Button_PortokLekerdezese << Button_Bezaras
          << Button_FileMegnyitas << Button_FileMentes << Button_KX7700GyariBeall
          << Button_KX7700AktBeallKiolvasas << Button_KX7700Letoltes;

    // Links neighbours from the front: A, B, C gives A to B, then B to C. The direction matters,
    // because each call places the second control after the first, which must already be in its
    // place.
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));
}
