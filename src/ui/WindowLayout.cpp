/*
 * Builds the window's widgets at fixed pixel positions and hands them back in structs of pointers,
 * for other code to fill and connect. BuildFrame comes first: it sets the window's font and makes
 * the two tab pages, one of which BuildSettingsPage then fills, while BuildRightColumn works on
 * the window itself. That order matters because labels without a font of their own are measured
 * with the one they inherit. Captions and sizes that differ between programs come from the
 * Profile, and the small Make functions hold the settings that widgets of one kind share.
 */
#include "WindowLayout.h"

#include "ui/widgets/Colours.h"

#include <QFontMetrics>

namespace WindowLayout {

namespace {

// Builds the object names of the numbered controls: "RadioGroup_7700BemTip" and 3 give
// "RadioGroup_7700BemTip3". The stem is read as Latin-1, so keep it to plain letters.
QString nth(const char *stem, int n)
{
    return QString::fromLatin1(stem) + QString::number(n);
}

} // namespace

QFont Arial(int pixels, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    // The size is in pixels, not points, so the text does not grow with the screen's resolution
    // setting and keeps fitting the fixed geometry.
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

Label *MakeLabel(QWidget *parent, const QString &name, int left, int top, int width,
                 const QString &text, Qt::Alignment alignment, const QFont *font)
{
    auto *label = new Label(parent);
    label->setObjectName(name);
    // The font must be in place before the text is measured below. With a null font the label
    // keeps the one inherited from its parent, so the parent's font has to be set by then.
    if (font)
        label->setFont(*font);
    label->setText(text);
    label->setAlignment(alignment | Qt::AlignTop);
    const QFontMetrics metrics(label->font());
    // A negative width means as wide as the text, plus one pixel to spare. Such a label does not
    // grow if a longer text is set later. The height always follows the font.
    if (width < 0)
        width = metrics.horizontalAdvance(text) + 1;
    label->setGeometry(left, top, width, metrics.height());
    return label;
}

Label *MakeRightLabel(QWidget *parent, const QString &name, int right, int top, int width,
                      const QString &text, const QFont &font)
{
    // Places the label by its right edge: right 200 and width 50 put its left side at 150. The
    // width must be a real one here, because the -1 that MakeLabel accepts would shift the left
    // edge instead of fitting the text.
    return MakeLabel(parent, name, right - width, top, width, text, Qt::AlignRight, &font);
}

LabeledEdit *MakeEdit(QWidget *parent, const QString &name, int left, int top, int width,
                      const QString &caption, int maxLength)
{
    auto *edit = Make<LabeledEdit>(parent, name, QRect(left, top, width, 21));
    edit->setCaption(caption);
    // Limits the number of characters, not the value: the three allowed for the device address
    // also admit 999, so the range has to be checked where the text is read.
    edit->setMaxLength(maxLength);
    return edit;
}

RadioGroup *MakeRadioGroup(QWidget *parent, const QString &name, const QRect &geometry,
                           const QString &caption, const QStringList &items)
{
    auto *group = Make<RadioGroup>(parent, name, geometry, caption);
    group->setItems(items);
    return group;
}

QPushButton *MakeButton(QWidget *parent, const QString &name, const QRect &geometry,
                        const QString &text, bool enabled)
{
    auto *button = Make<QPushButton>(parent, name, geometry, text);
    // In a dialog, push buttons are auto-default, and Enter could then press whichever has the
    // focus. Turning this off leaves them to deliberate clicks.
    button->setAutoDefault(false);
    button->setEnabled(enabled);
    return button;
}

Frame BuildFrame(QWidget *window, const Profile &profile)
{
    const QFont font = Arial(11);
    // Set before any child exists, so that what is made later inherits it and is measured with it.
    window->setFont(font);
    window->resize(ClientWidth, ClientHeight);

    Frame frame {};
    frame.banner = new Panel(window);
    frame.banner->setObjectName(QStringLiteral("Panel4"));
    frame.banner->setGeometry(17, 17, 647, 36);
    QFont bannerFont = font;
    bannerFont.setPixelSize(24);
    frame.banner->setFont(bannerFont);
    frame.banner->setCaption(profile.banner);

    frame.pages = new QTabWidget(window);
    frame.pages->setObjectName(QStringLiteral("PageControl_KX7700"));
    frame.pages->setGeometry(9, 60, 655, 596);
    // Made without a parent, because addTab() below takes the page over. From then on the tab
    // widget owns it.
    frame.settingsPage = new QWidget;
    frame.settingsPage->setObjectName(QStringLiteral("TabSheet_BeallithatoLetolthetoPar"));
    frame.pulsePage = new QWidget;
    frame.pulsePage->setObjectName(QStringLiteral("TabSheet_Impulzusok"));
    // The pages are button face, as the labels' inactive background is, so that an inactive
    // indicator shows only its text.
    for (QWidget *sheet : {frame.settingsPage, frame.pulsePage}) {
        QPalette sheetPalette = sheet->palette();
        sheetPalette.setColor(QPalette::Window, toQColor(Colour::ButtonFace));
        sheet->setPalette(sheetPalette);
        // Without this a plain child widget does not paint its own background, and the palette
        // colour set above would not show.
        sheet->setAutoFillBackground(true);
    }
    // Joining the tab widget also gives the page the window's font. Fill a page only after this,
    // or its labels are measured with the application's default font.
    frame.pages->addTab(frame.settingsPage, QStringLiteral("Beállítások"));
    frame.pages->addTab(frame.pulsePage, profile.pulseTabCaption);
    return frame;
}

SettingsControls BuildSettingsPage(QWidget *page, const Profile &profile)
{
    // The three tables share one index, entry i belonging to input i + 1. The names follow no
    // pattern, so they are listed and not computed: input 7 has Label17 and input 8 has Label16.
    static const char *const groupNames[8]
        = {"GroupBox8",  "GroupBox22", "GroupBox18", "GroupBox19",
           "GroupBox20", "GroupBox21", "GroupBox40", "GroupBox41"};
    static const char *const debounceNames[8]
        = {"Label4", "Label9", "Label10", "Label13", "Label14", "Label15", "Label17", "Label16"};
    // Two columns, at 17 and 336, and four rows: odd inputs stand on the left, even ones on the
    // right. Input 4, for example, is entry 3, at 336, 108.
    static const QPoint groupPlaces[8]
        = {{17, 4}, {336, 4}, {17, 108}, {336, 108}, {17, 211}, {336, 211}, {17, 314}, {336, 314}};

    SettingsControls c {};
    for (int i = 0; i < 8; ++i) {
        const int n = i + 1;
        // The last row is one pixel taller. It ends at 314 + 101 = 415, which leaves 11 pixels
        // above the MODBUS box at 426.
        const QSize size(294, n >= 7 ? 101 : 100);
        QGroupBox *group = Make<QGroupBox>(page, groupNames[i], QRect(groupPlaces[i], size),
                                           QStringLiteral("IN%1 (#%1 bemenet)").arg(n));
        c.inputGroups[i] = group;
        // Positions from here on are relative to the input's own group box, which is why the same
        // numbers serve all eight.
        c.inputType[i]
            = MakeRadioGroup(group, nth("RadioGroup_7700BemTip", n), QRect(9, 17, 95, 44),
                             QStringLiteral("Bemenet típus"), {"NAMUR", "Kontaktus"});
        c.debounce[i]
            = Make<QCheckBox>(group, nth("CheckBox_7700PergMentesites", n),
                              QRect(106, 26, profile.debounceCheckBoxWidth, 17), "Bemenet");
        // The second line of the check box's caption, as a label of its own, because the check box
        // carries only the first word.
        c.debounceLabel[i] = MakeLabel(group, debounceNames[i], 108, 43, -1, "pergésmentesítés");
        c.countedEdge[i]
            = MakeRadioGroup(group, nth("RadioGroup_7700BemEl", n), QRect(198, 17, 87, 44),
                             QStringLiteral("Számlálandó"), {"Zárások", "Nyitások"});
        // Ten characters admit values up to 9999999999, more than 32 bits can hold, so whoever
        // reads the field must allow for overflow.
        c.inputTimeOut[i] = MakeEdit(group, nth("LabeledEdit_7700BemTimeOut", n), 181, 69, 104,
                                     "Max. idő 2 impulzus között [ms]:", 10);
    }

    c.modbus = Make<QGroupBox>(page, "GroupBox_7700MODBUS", QRect(17, 426, 294, 135),
                               profile.modbusCaption);
    QGroupBox *mb = c.modbus;
    c.parity = MakeRadioGroup(mb, "RadioGroup_7700MbParitas", QRect(9, 17, 121, 62), "Paritás bit",
                              {"Nincs (None)", "Páros (Even)", "Páratlan (Odd)"});
    c.baudLabel = MakeLabel(mb, "Label5", 11, 86, -1, "Adatátviteli sebesség");
    c.baud = Make<QListWidget>(mb, "ListBox_7700MbSebesseg", QRect(9, 103, 121, 27));
    // The row number stands for the speed, from 0 for 300 to 8 for 38400, so a change of order
    // changes what a stored or compared row means.
    c.baud->addItems({"300 bit/sec.", "600 bit/sec.", "1200 bit/sec.", "2400 bit/sec.",
                      "4800 bit/sec.", "9600 bit/sec.", "14400 bit/sec.", "19200 bit/sec.",
                      "38400 bit/sec."});
    // No speed is selected at first. Code that reads the list must expect row -1 and a null
    // current item.
    c.baud->setCurrentRow(-1);
    c.address
        = MakeEdit(mb, "LabeledEdit_7700MbKeszulekcim", 250, 17, 35, "Készülékcím [1-247]:", 3);
    c.pullResistors = Make<QCheckBox>(mb, "CheckBox_7700MbRFelLe", QRect(146, 43, 140, 17),
                                      "RS-485 fel-, lehúzó R");
    c.terminator
        = Make<QCheckBox>(mb, "CheckBox_7700MbRLezaro", QRect(146, 60, 140, 17), "RS-485 lezáró R");
    // Five characters reach 99999, which is more than 16 bits hold.
    c.timeLimit
        = MakeEdit(mb, "LabeledEdit_7700MbIdokorlat", 233, 78, 52, profile.mbIdokorlatLabel, 5);
    c.replyDelay = MakeEdit(mb, "LabeledEdit_7700MbValaszKeslIdo", 250, 103, 35,
                            profile.mbValaszKeslIdoLabel, 3);

    c.dataSource
        = MakeLabel(page, "Label_7700ParameterAdatforras", 336, 454,
                    profile.parameterAdatforrasWidth, "Indításkori adatforrás: ", Qt::AlignHCenter);
    c.firstInit = MakeButton(page, "Button_GyariElsoInicB",
                             QRect(profile.gyariElsoInicBPosition, QSize(87, 16)),
                             "1. inicializálás", false);
    // Hidden explicitly, so that showing the window does not bring the button up with the other
    // children. It is also disabled, so using it takes both setVisible(true) and setEnabled(true).
    c.firstInit->setVisible(false);
    return c;
}

RightColumn BuildRightColumn(QWidget *window)
{
    RightColumn c {};
    // The column starts at 672, eight pixels to the right of the tab widget, which ends at 9 + 655
    // = 664.
    c.portGroup
        = Make<QGroupBox>(window, "GroupBox_SorosPortKivalasztasa", QRect(672, 18, 242, 410));
    // Set before the group's children are made, so that the label below the list is measured with
    // this font. The other two groups keep the window's.
    c.portGroup->setFont(Arial(12));
    QGroupBox *port = c.portGroup;
    c.portList = Make<QListWidget>(port, "ListBox_ComPortLista", QRect(12, 24, 212, 116));
    c.portListLabel = MakeLabel(port, "Label_Portok", 12, 141, 212, "Soros portok listája",
                                Qt::AlignHCenter, nullptr);
    c.refreshPorts = MakeButton(port, "Button_PortokLekerdezese", QRect(10, 163, 214, 27),
                                "A lista frissítése");

    // Each lamp label lies on its shape and lets it show through.
    const QFont lampFont = Arial(13, true);
    // The label takes its geometry from the shape, so moving the shape here moves both. It is made
    // after the shape in order to lie above it.
    c.txShape = Make<Shape>(port, "Shape_TX", QRect(28, 252, 65, 29));
    c.txLabel = Make<Label>(port, "Label_TX", c.txShape->geometry(), "TX");
    c.rxShape = Make<Shape>(port, "Shape_RX", QRect(144, 252, 65, 29));
    c.rxLabel = Make<Label>(port, "Label_RX", c.rxShape->geometry(), "RX");
    for (Label *lamp : {c.txLabel, c.rxLabel}) {
        lamp->setFont(lampFont);
        lamp->setAlignment(Qt::AlignCenter);
    }

    // The port lamp is made before the open button, so it lies behind it and frames it.
    c.portShape = Make<Shape>(port, "Shape_Port", QRect(28, 284, 178, 41));
    // Of the lamp, 5 pixels stay visible above and below the button, 9 on its left and 10 on its
    // right. Changing either rectangle changes this frame.
    c.open = MakeButton(port, "Button_Megnyitas", QRect(37, 289, 159, 31), "Soros port megnyitás");
    // Opening starts enabled and closing disabled, which is the state of a closed port. The two
    // have to be switched together when the port opens or closes.
    c.close
        = MakeButton(port, "Button_Bezaras", QRect(28, 326, 178, 32), "Soros port bezárás", false);

    c.fileGroup = Make<QGroupBox>(window, "GroupBox_FajlMuveletek", QRect(672, 444, 242, 75));
    c.openFile = MakeButton(c.fileGroup, "Button_FileMegnyitas", QRect(13, 20, 220, 21),
                            "Beállítás fájl megnyitása");
    c.saveFile = MakeButton(c.fileGroup, "Button_FileMentes", QRect(13, 46, 220, 21),
                            "Beállítások fájlba mentése");

    c.deviceGroup
        = Make<QGroupBox>(window, "GroupBox_KeszulekOlvasasIras", QRect(672, 528, 242, 131));
    QGroupBox *device = c.deviceGroup;
    // The three device buttons start disabled, like the one that closes the port, whereas the file
    // buttons above can be used from the start.
    c.readDefaults = MakeButton(device, "Button_KX7700GyariBeall", QRect(10, 28, 223, 20),
                                "Gyári alapértékek kiolvasása", false);
    c.readSettings = MakeButton(device, "Button_KX7700AktBeallKiolvasas", QRect(10, 62, 223, 21),
                                "Beállítások kiolvasása a készülékből", false);
    c.writeSettings = MakeButton(device, "Button_KX7700Letoltes", QRect(10, 97, 223, 20),
                                 "Beállítások készülékbe írása", false);
    return c;
}

} // namespace WindowLayout
