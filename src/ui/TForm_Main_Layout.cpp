// The controls of the window as the layout draws them at 96 dpi: absolute places, no layouts.

#include "TForm_Main.h"

#include "monitor/ErrorBitNames.h"
#include "ui/widgets/ControlText.h"
#include "ui/widgets/GroupBoxStyle.h"

#include <QFontMetrics>
#include <type_traits>

namespace {

QFont arial(int pixels, bool bold = false)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

template<class W>
W *make(QWidget *parent, const QString &name, const QRect &geometry, const QString &text = {})
{
    auto *w = new W(parent);
    w->setObjectName(name);
    if constexpr (std::is_same_v<W, QGroupBox>)
        w->setStyle(GroupBoxStyle::instance());
    if (!text.isEmpty())
        setControlText(w, text);
    w->setGeometry(geometry);
    return w;
}

// A label is one text line high in its font. Without a width it is as wide as its text, as a
// label that sizes itself to its caption.
Label *makeLabel(QWidget *parent, const QString &name, int left, int top, int width,
                 const QString &text, Qt::Alignment alignment = Qt::AlignLeft,
                 const QFont *font = nullptr)
{
    auto *label = new Label(parent);
    label->setObjectName(name);
    if (font)
        label->setFont(*font);
    label->setText(text);
    label->setAlignment(alignment | Qt::AlignTop);
    const QFontMetrics metrics(label->font());
    if (width < 0)
        width = metrics.horizontalAdvance(text) + 1;
    label->setGeometry(left, top, width, metrics.height());
    return label;
}

// A right-justified label whose right edge stays where the layout puts it.
Label *makeRightLabel(QWidget *parent, const QString &name, int right, int top, int width,
                      const QString &text, const QFont &font)
{
    return makeLabel(parent, name, right - width, top, width, text, Qt::AlignRight, &font);
}

LabeledEdit *makeEdit(QWidget *parent, const QString &name, int left, int top, int width,
                      const QString &caption, int maxLength)
{
    auto *edit = make<LabeledEdit>(parent, name, QRect(left, top, width, 21));
    edit->setCaption(caption);
    edit->setMaxLength(maxLength);
    return edit;
}

RadioGroup *makeRadioGroup(QWidget *parent, const QString &name, const QRect &geometry,
                           const QString &caption, const QStringList &items)
{
    auto *group = make<RadioGroup>(parent, name, geometry, caption);
    group->setItems(items);
    return group;
}

QPushButton *makeButton(QWidget *parent, const QString &name, const QRect &geometry,
                        const QString &text, bool enabled = true)
{
    auto *button = make<QPushButton>(parent, name, geometry, text);
    button->setAutoDefault(false);
    button->setEnabled(enabled);
    return button;
}

constexpr int LabelTops[8] = {31, 57, 83, 109, 135, 160, 186, 212};
constexpr int EditTops[8] = {26, 52, 78, 103, 129, 155, 181, 207};
constexpr int FaultColumns[8] = {9, 84, 160, 237, 313, 390, 466, 543};
constexpr int FlagTops[8] = {17, 34, 52, 69, 86, 103, 121, 138};

QString nth(const char *stem, int n)
{
    return QString::fromLatin1(stem) + QString::number(n);
}

} // namespace

void TForm_Main::BuildSettingsPage()
{
    QWidget *page = TabSheet_BeallithatoLetolthetoPar;
    static const char *const groupNames[8]
        = {"GroupBox8",  "GroupBox22", "GroupBox18", "GroupBox19",
           "GroupBox20", "GroupBox21", "GroupBox40", "GroupBox41"};
    static const char *const debounceNames[8]
        = {"Label4", "Label9", "Label10", "Label13", "Label14", "Label15", "Label17", "Label16"};
    static const QPoint groupPlaces[8]
        = {{17, 4}, {336, 4}, {17, 108}, {336, 108}, {17, 211}, {336, 211}, {17, 314}, {336, 314}};

    for (int i = 0; i < 8; ++i) {
        const int n = i + 1;
        const QSize size(294, n >= 7 ? 101 : 100);
        QGroupBox *group = make<QGroupBox>(page, groupNames[i], QRect(groupPlaces[i], size),
                                           QStringLiteral("IN%1 (#%1 bemenet)").arg(n));
        GroupBox_Input[i] = group;
        RadioGroup_7700BemTip[i]
            = makeRadioGroup(group, nth("RadioGroup_7700BemTip", n), QRect(9, 17, 95, 44),
                             QStringLiteral("Bemenet típus"), {"NAMUR", "Kontaktus"});
        CheckBox_7700PergMentesites[i]
            = make<QCheckBox>(group, nth("CheckBox_7700PergMentesites", n),
                              QRect(106, 26, profile.debounceCheckBoxWidth, 17), "Bemenet");
        Label_Debounce[i] = makeLabel(group, debounceNames[i], 108, 43, -1, "pergésmentesítés");
        RadioGroup_7700BemEl[i]
            = makeRadioGroup(group, nth("RadioGroup_7700BemEl", n), QRect(198, 17, 87, 44),
                             QStringLiteral("Számlálandó"), {"Zárások", "Nyitások"});
        LabeledEdit_7700BemTimeOut[i] = makeEdit(group, nth("LabeledEdit_7700BemTimeOut", n), 181,
                                                 69, 104, "Max. idő 2 impulzus között [ms]:", 10);
    }

    GroupBox_7700MODBUS = make<QGroupBox>(page, "GroupBox_7700MODBUS", QRect(17, 426, 294, 135),
                                          profile.modbusCaption);
    QGroupBox *mb = GroupBox_7700MODBUS;
    RadioGroup_7700MbParitas
        = makeRadioGroup(mb, "RadioGroup_7700MbParitas", QRect(9, 17, 121, 62), "Paritás bit",
                         {"Nincs (None)", "Páros (Even)", "Páratlan (Odd)"});
    Label5 = makeLabel(mb, "Label5", 11, 86, -1, "Adatátviteli sebesség");
    ListBox_7700MbSebesseg
        = make<QListWidget>(mb, "ListBox_7700MbSebesseg", QRect(9, 103, 121, 27));
    ListBox_7700MbSebesseg->addItems({"300 bit/sec.", "600 bit/sec.", "1200 bit/sec.",
                                      "2400 bit/sec.", "4800 bit/sec.", "9600 bit/sec.",
                                      "14400 bit/sec.", "19200 bit/sec.", "38400 bit/sec."});
    ListBox_7700MbSebesseg->setCurrentRow(-1);
    LabeledEdit_7700MbKeszulekcim
        = makeEdit(mb, "LabeledEdit_7700MbKeszulekcim", 250, 17, 35, "Készülékcím [1-247]:", 3);
    CheckBox_7700MbRFelLe = make<QCheckBox>(mb, "CheckBox_7700MbRFelLe", QRect(146, 43, 140, 17),
                                            "RS-485 fel-, lehúzó R");
    CheckBox_7700MbRLezaro
        = make<QCheckBox>(mb, "CheckBox_7700MbRLezaro", QRect(146, 60, 140, 17), "RS-485 lezáró R");
    LabeledEdit_7700MbIdokorlat
        = makeEdit(mb, "LabeledEdit_7700MbIdokorlat", 233, 78, 52, profile.mbIdokorlatLabel, 5);
    LabeledEdit_7700MbValaszKeslIdo = makeEdit(mb, "LabeledEdit_7700MbValaszKeslIdo", 250, 103, 35,
                                               profile.mbValaszKeslIdoLabel, 3);

    Label_7700ParameterAdatforras
        = makeLabel(page, "Label_7700ParameterAdatforras", 336, 454,
                    profile.parameterAdatforrasWidth, "Indításkori adatforrás: ", Qt::AlignHCenter);
    Button_GyariElsoInicB = makeButton(page, "Button_GyariElsoInicB",
                                       QRect(profile.gyariElsoInicBPosition, QSize(87, 16)),
                                       "1. inicializálás", false);
    Button_GyariElsoInicB->setVisible(false);
}

void TForm_Main::BuildPulsePage()
{
    QWidget *page = TabSheet_Impulzusok;
    const QFont inputFont = arial(15);
    const QFont valueFont = arial(12, true);
    const QFont smallFont = arial(12);
    static const char *const unitNames[8]
        = {"Label1", "Label2", "Label3", "Label6", "Label7", "Label8", "Label11", "Label12"};

    GroupBox25 = make<QGroupBox>(page, "GroupBox25", QRect(17, 13, 622, 281),
                                 "Beszámolt impulzusok, utolsó két impulzus között eltelt idő "
                                 "[ms], kívánt számláló érték megadása");
    QGroupBox *rows = GroupBox25;
    for (int i = 0; i < 8; ++i) {
        const int n = i + 1;
        const int top = LabelTops[i];
        const int editTop = EditTops[i];
        Label_7700IN[i] = makeLabel(rows, nth("Label_7700IN", n), 7, top, -1,
                                    QStringLiteral("IN%1").arg(n), Qt::AlignRight, &inputFont);
        Label_7700Szamlalo[i]
            = makeRightLabel(rows, nth("Label_7700Szamlalo", n), 109, top, 75, "???", valueFont);
        Label_7700Overflow[i] = makeLabel(rows, nth("Label_7700Overflow", n), 112, top, 61,
                                          "+ 4 milliárd", Qt::AlignHCenter, &smallFont);
        Label_7700Overflow[i]->setEnabled(false);
        Label_7700Ido[i]
            = makeRightLabel(rows, nth("Label_7700Ido", n), 272, top, 96, "???", valueFont);
        const QString unitName = profile.unitChoice ? nth("Label_RPM", n) : unitNames[i];
        Label_Unit[i] = makeLabel(rows, unitName, 276, top, 17, "ms", Qt::AlignLeft, &smallFont);
        Label_7700TimeOut[i]
            = makeLabel(rows, nth("Label_7700TimeOut", n), profile.timeOutLabelLeft, top,
                        profile.timeOutLabelWidth, "> max. idő",
                        profile.timeOutLabelAlignment & Qt::AlignHorizontal_Mask, &smallFont);
        Label_7700TimeOut[i]->setEnabled(false);

        LabeledEdit *edit = makeEdit(rows, nth("LabeledEdit_7700Ertek", n), 474, editTop, 78,
                                     QStringLiteral("Kívánt érték %1:").arg(n), 10);
        edit->setText("0");
        edit->setToolTip("Dupla kattintás: kívánt érték = 0");
        LabeledEdit_7700Ertek[i] = edit;

        SpeedButton *select = make<SpeedButton>(rows, nth("SpeedButton_7700ErtekBeiras", n),
                                                QRect(561, editTop, 40, 22), "Kijelöl");
        select->setToolTip(profile.selectCounterHint);
        SpeedButton_7700ErtekBeiras[i] = select;
    }
    Button_7700ImpulzusertekBeiras
        = makeButton(rows, "Button_7700ImpulzusertekBeiras", QRect(392, 241, 212, 23),
                     "Kijelölt számláló értékek készülékbe írása", false);
    Button_7700ImpulzusertekBeiras->setToolTip(profile.writeCountersHint);
    if (profile.unitChoice) {
        RadioButton_ms = make<RadioButton>(rows, "RadioButton_ms", QRect(256, 232, 113, 25), "ms");
        RadioButton_RPM = make<RadioButton>(rows, "RadioButton_RPM", QRect(256, 248, 113, 25),
                                            "fordulat / perc");
        RadioButton_ms->setChecked(true);
    }

    GroupBox23 = make<QGroupBox>(page, "GroupBox23", QRect(17, 306, 622, 66),
                                 "NAMUR hibák (A hibás bemeneteket vörös háttér jelzi az adott "
                                 "hibatípus szövege mögött.)");
    for (int i = 0; i < 8; ++i) {
        const int n = i + 1;
        Label_7700Szakadas[i] = makeLabel(GroupBox23, nth("Label_7700Szakadas", n), FaultColumns[i],
                                          22, 61, "Szakadás", Qt::AlignHCenter);
        Label_7700Zarlat[i] = makeLabel(GroupBox23, nth("Label_7700Zarlat", n), FaultColumns[i], 40,
                                        61, "Zárlat", Qt::AlignHCenter);
        Label_7700Szakadas[i]->setEnabled(false);
        Label_7700Zarlat[i]->setEnabled(false);
    }

    GroupBox26
        = make<QGroupBox>(page, "GroupBox26", QRect(17, 383, 182, 161), "Jelenlegi hiba jelzések");
    GroupBox27 = make<QGroupBox>(page, "GroupBox27", QRect(207, 383, 190, 161),
                                 "Törlésig megőrződő hiba jelzések");
    // The layout is drawn in Hungarian; the English window's captions come with its texts.
    const std::array<QString, 8> &flagTexts = ErrorBitNames(BuildProfile::Pc);
    for (int b = 0; b < 8; ++b) {
        Label_7700AltHibaBit[b] = makeLabel(GroupBox26, nth("Label_7700AltHibaBit", b), 9,
                                            FlagTops[b], 164, flagTexts[b], Qt::AlignHCenter);
        Label_7700MegorzodoAltHibaBit[b]
            = makeLabel(GroupBox27, nth("Label_7700MegorzodoAltHibaBit", b), 9, FlagTops[b], 164,
                        flagTexts[b], Qt::AlignHCenter);
    }
    for (Label *flag : {Label_7700AltHibaBit[6], Label_7700MegorzodoAltHibaBit[6]})
        flag->setToolTip(profile.counterOverflowHint);
    for (Label *flag : {Label_7700AltHibaBit[7], Label_7700MegorzodoAltHibaBit[7]})
        flag->setToolTip(profile.intervalTimeOutHint);

    Button_7700ImpulzusKiolvasas = makeButton(page, "Button_7700ImpulzusKiolvasas",
                                              QRect(448, 415, 153, 29), "Adatok frissítése", false);
    SpeedButton_7700FolymatosKiolvasas
        = make<SpeedButton>(page, "SpeedButton_7700FolymatosKiolvasas", QRect(447, 456, 153, 24),
                            "Folyamatos adatfrissítés");
    SpeedButton_7700FolymatosKiolvasas->setEnabled(false);
    Label_7700Adatforras = makeLabel(page, "Label_7700Adatforras", 414, 523, 225,
                                     "Indításkori adatforrás: ", Qt::AlignHCenter);
    Button_7700HibabitTorles
        = makeButton(page, "Button_7700HibabitTorles", QRect(270, 547, 52, 16), "Törlés", false);
    Button_GyariElsoInic = makeButton(page, "Button_GyariElsoInic", QRect(69, 547, 87, 16),
                                      "1. inicializálás", false);
    Button_GyariElsoInic->setVisible(false);
}

void TForm_Main::BuildRightColumn()
{
    GroupBox_SorosPortKivalasztasa
        = make<QGroupBox>(this, "GroupBox_SorosPortKivalasztasa", QRect(672, 18, 242, 410));
    GroupBox_SorosPortKivalasztasa->setFont(arial(12));
    QGroupBox *port = GroupBox_SorosPortKivalasztasa;
    ListBox_ComPortLista = make<QListWidget>(port, "ListBox_ComPortLista", QRect(12, 24, 212, 116));
    Label_Portok = makeLabel(port, "Label_Portok", 12, 141, 212, "Soros portok listája",
                             Qt::AlignHCenter, nullptr);
    Button_PortokLekerdezese = makeButton(port, "Button_PortokLekerdezese", QRect(10, 163, 214, 27),
                                          "A lista frissítése");

    // Each lamp label lies on its shape and lets it show through.
    const QFont lampFont = arial(13, true);
    Shape_TX = make<Shape>(port, "Shape_TX", QRect(28, 252, 65, 29));
    Label_TX = make<Label>(port, "Label_TX", Shape_TX->geometry(), "TX");
    Shape_RX = make<Shape>(port, "Shape_RX", QRect(144, 252, 65, 29));
    Label_RX = make<Label>(port, "Label_RX", Shape_RX->geometry(), "RX");
    for (Label *lamp : {Label_TX, Label_RX}) {
        lamp->setFont(lampFont);
        lamp->setAlignment(Qt::AlignCenter);
    }

    // The port lamp is made before the open button, so it lies behind it and frames it.
    Shape_Port = make<Shape>(port, "Shape_Port", QRect(28, 284, 178, 41));
    Button_Megnyitas
        = makeButton(port, "Button_Megnyitas", QRect(37, 289, 159, 31), "Soros port megnyitás");
    Button_Bezaras
        = makeButton(port, "Button_Bezaras", QRect(28, 326, 178, 32), "Soros port bezárás", false);
    BuildPortHint();

    GroupBox_FajlMuveletek
        = make<QGroupBox>(this, "GroupBox_FajlMuveletek", QRect(672, 444, 242, 75));
    Button_FileMegnyitas = makeButton(GroupBox_FajlMuveletek, "Button_FileMegnyitas",
                                      QRect(13, 20, 220, 21), "Beállítás fájl megnyitása");
    Button_FileMentes = makeButton(GroupBox_FajlMuveletek, "Button_FileMentes",
                                   QRect(13, 46, 220, 21), "Beállítások fájlba mentése");

    GroupBox_KeszulekOlvasasIras
        = make<QGroupBox>(this, "GroupBox_KeszulekOlvasasIras", QRect(672, 528, 242, 131));
    QGroupBox *device = GroupBox_KeszulekOlvasasIras;
    Button_KX7700GyariBeall = makeButton(device, "Button_KX7700GyariBeall", QRect(10, 28, 223, 20),
                                         "Gyári alapértékek kiolvasása", false);
    Button_KX7700AktBeallKiolvasas
        = makeButton(device, "Button_KX7700AktBeallKiolvasas", QRect(10, 62, 223, 21),
                     "Beállítások kiolvasása a készülékből", false);
    Button_KX7700Letoltes = makeButton(device, "Button_KX7700Letoltes", QRect(10, 97, 223, 20),
                                       "Beállítások készülékbe írása", false);
}

// One focus chain in the order the layout gives: the pages, the settings page's input groups
// 1, 2, 4, 3, 5, 6, the MODBUS group, 7, 8, the pulse page, then the right column.
void TForm_Main::SetTabOrder()
{
    QList<QWidget *> order {PageControl_KX7700};
    const auto radioItems = [&order](RadioGroup *group) {
        for (int i = 0; i < group->count(); ++i)
            order.append(group->button(i));
    };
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

    for (LabeledEdit *edit : LabeledEdit_7700Ertek)
        order << edit;
    order << Button_7700ImpulzusertekBeiras;
    if (RadioButton_ms)
        order << RadioButton_ms << RadioButton_RPM;
    order << Button_7700ImpulzusKiolvasas << Button_7700HibabitTorles << Button_GyariElsoInic;

    order << Button_Megnyitas << ListBox_ComPortLista << Button_PortokLekerdezese << Button_Bezaras
          << Button_FileMegnyitas << Button_FileMentes << Button_KX7700GyariBeall
          << Button_KX7700AktBeallKiolvasas << Button_KX7700Letoltes;

    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));
}
