/*
 * Checks a freshly built main window, control by control, against a hand-written table of the
 * layout, and then checks how a few of its controls behave. expectations() builds the table for
 * one build profile; controls_data() turns it into rows and controls() compares each row with the
 * live widget. While the table is written it also fills a process-wide list of language pairs,
 * which the test for stray foreign texts reads. The remaining tests build their own Fixture, so no
 * window state passes between them; only controls() keeps a window from row to row.
 */
#include "operations/SettingsTexts.h"
#include "tests/support/MemoryPort.h"
#include "tests/support/Profiles.h"
#include "tests/support/RecordingMessages.h"
#include "tests/support/VirtualClock.h"
#include "ui/Profile.h"
#include "ui/TForm_Main.h"
#include "ui/WindowPlatform.h"
#include "ui/widgets/ControlText.h"

#include <QDir>
#include <QRadioButton>
#include <QSet>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>

namespace {

QString profileName(BuildProfile p)
{
    return QString::fromLatin1(ProfileName(p));
}

/// One control as the layout lists it. A coordinate of -1 is not checked.
struct Expect
{
    // Declaring the constructor below suppresses the implicit default one, which
    // Q_DECLARE_METATYPE needs, so it is asked for again here.
    Expect() = default;
    // Lets a control be written as a brace list of three strings in add(); everything else starts
    // from the defaults below and is changed only where the control differs.
    Expect(const QString &name, const QString &kind, const QString &parent)
        : name(name)
        , kind(kind)
        , parent(parent)
    { }

    QString name;
    QString kind;
    QString parent;
    // Relative to the parent widget, as QWidget::geometry() reports it, not to the window.
    int x = -1, y = -1, w = -1, h = -1;
    int right = -1; ///< right edge of a right-justified label
    // An unset optional here or below means controls() skips the comparison; a set one is
    // compared, whatever it holds.
    std::optional<QString> text;
    std::optional<QStringList> items;
    // For lists and radio groups -1 is a real expectation, "nothing selected", and is not the same
    // as leaving the optional unset.
    std::optional<int> state; ///< selection index, or checked / down as 0 / 1
    // Must be set for a LabeledEdit, because controls() fails an edit whose row leaves it out.
    std::optional<QString> editText;
    // Compared for LabeledEdit controls only, so the 0 never matters for other kinds.
    int maxLength = 0;
    bool enabled = true;
    // Compared with isHidden(), which tells whether the control itself is hidden, not whether it
    // can be seen on the current page.
    bool hidden = false;
    QString hint;
    int fontPixels = 11;
    bool bold = false;
    // Zero means the alignment is not checked. Only the horizontal part is ever compared.
    Qt::Alignment alignment = {};
};

/// Every Hungarian text of the window with its English counterpart, gathered while the
/// expectations are written, for the check that no text of the other language shows.
QList<QPair<QString, QString>> &textPairs()
{
    // One list for the whole process. Each call of expectations() appends to it again, so a reader
    // that wants the pairs of one call has to clear it first.
    static QList<QPair<QString, QString>> pairs;
    return pairs;
}

// Returns the expected state of the window right after construction for profile p, and as a side
// effect records language pairs through T. Which pairs are recorded does not depend on p: T gets
// both languages each time, and texts that differ by family are chosen outside it.
QList<Expect> expectations(BuildProfile p)
{
    const bool en = p == BuildProfile::PcEn;
    const bool plain = isPlainFamily(p);
    const bool rpm = p == BuildProfile::PlainRpm;
    // Picks the text for the profile and records the pair. Texts equal in both languages, such as
    // "NAMUR", are left out, since they would otherwise count as foreign in every window.
    const auto T = [en](const QString &hu, const QString &english) {
        if (hu != english)
            textPairs().append({hu, english});
        return en ? english : hu;
    };
    // Applies T item by item, so english needs at least as many entries as hu. For {"NAMUR",
    // "Kontaktus"} and {"NAMUR", "Contact"} just the second pair is recorded.
    const auto TL = [&](const QStringList &hu, const QStringList &english) {
        QStringList shown;
        for (int i = 0; i < hu.size(); ++i)
            shown.append(T(hu.at(i), english.at(i)));
        return shown;
    };

    QList<Expect> e;
    // The reference points into e, and the next add may move the elements. Finish with one control
    // before adding another.
    const auto add = [&e](Expect x) -> Expect & {
        e.append(x);
        return e.last();
    };
    // Leaving out width or height stores -1, so controls() does not check that size. Returns its
    // argument so that a text can be assigned in the same statement.
    const auto at = [](Expect &x, int left, int top, int width = -1, int height = -1) -> Expect & {
        x.x = left;
        x.y = top;
        x.w = width;
        x.h = height;
        return x;
    };

    // Top level.
    {
        Expect &x = add({"Panel4", "Panel", "Form_Main"});
        at(x, 17, 17, 647, 36);
        x.text = plain ? "TRAVON77" : "TRAVON77 Pulse Collector";
        x.fontPixels = 24;
    }
    at(add({"PageControl_KX7700", "QTabWidget", "Form_Main"}), 9, 60, 655, 596);
    // The direct parent of a page is the tab widget's inner stack; parentName() skips that, so the
    // page control is given as the parent.
    add({"TabSheet_BeallithatoLetolthetoPar", "QWidget", "PageControl_KX7700"}).text
        = T("Beállítások", "General settings");
    // Called only to record the pair; the result is dropped. The tab has three captions, one
    // English and two Hungarian, which the two-way choice in T cannot express, so the caption
    // itself is picked below.
    T("Beszámolt impulzusok, hibaüzenetek", "Counted pulses, Error messages");
    add({"TabSheet_Impulzusok", "QWidget", "PageControl_KX7700"}).text = en
        ? "Counted pulses, Error messages"
        : (plain ? "Beszámolt impulzusok, hibaüzenetek megtekintése"
                 : "Beszámolt impulzusok, hibaüzenetek");
    {
        Expect &x = add({"GroupBox_SorosPortKivalasztasa", "QGroupBox", "Form_Main"});
        at(x, 672, 18, 242, 410).text = "";
        x.fontPixels = 12;
    }
    at(add({"GroupBox_FajlMuveletek", "QGroupBox", "Form_Main"}), 672, 444, 242, 75).text = "";
    at(add({"GroupBox_KeszulekOlvasasIras", "QGroupBox", "Form_Main"}), 672, 528, 242, 131).text
        = "";

    // Settings page.
    const QString settings = "TabSheet_BeallithatoLetolthetoPar";
    // Indexed by input number minus one. The designer names do not follow the input numbers, so
    // they have to be listed: input 3 is GroupBox18 and input 7 is GroupBox40.
    const char *groups[8] = {"GroupBox8",  "GroupBox22", "GroupBox18", "GroupBox19",
                             "GroupBox20", "GroupBox21", "GroupBox40", "GroupBox41"};
    // The label under each input's check box, in input order. Mind the end: Label17 belongs to
    // input 7 and Label16 to input 8.
    const char *debounce[8]
        = {"Label4", "Label9", "Label10", "Label13", "Label14", "Label15", "Label17", "Label16"};
    // Two columns, at 17 and 336, filled row by row: odd inputs stand on the left and even ones on
    // the right.
    const QPoint places[8]
        = {{17, 4}, {336, 4}, {17, 108}, {336, 108}, {17, 211}, {336, 211}, {17, 314}, {336, 314}};
    for (int i = 0; i < 8; ++i) {
        const QString n = QString::number(i + 1);
        Expect &g = add({groups[i], "QGroupBox", settings});
        // The last two boxes are one pixel taller, 101 against 100. The number goes into both
        // languages, so input 3 gives the pair "IN3 (#3 bemenet)" and "Input 3".
        at(g, places[i].x(), places[i].y(), 294, i >= 6 ? 101 : 100).text
            = T("IN" + n + " (#" + n + " bemenet)", "Input " + n);

        Expect &type = add({"RadioGroup_7700BemTip" + n, "RadioGroup", groups[i]});
        at(type, 9, 17, 95, 44).text = T("Bemenet típus", "Type");
        type.items = TL({"NAMUR", "Kontaktus"}, {"NAMUR", "Contact"});
        // Neither item is chosen until something sets the input type.
        type.state = -1;

        Expect &check = add({"CheckBox_7700PergMentesites" + n, "QCheckBox", groups[i]});
        at(check, 106, 26, plain ? 71 : 87).text = T("Bemenet", "Debounced");
        check.state = 0;

        at(add({debounce[i], "Label", groups[i]}), 108, 43).text = T("pergésmentesítés", "input");

        Expect &edge = add({"RadioGroup_7700BemEl" + n, "RadioGroup", groups[i]});
        at(edge, 198, 17, 87, 44).text = T("Számlálandó", "Counted event");
        edge.items = TL({"Zárások", "Nyitások"}, {"Close", "Open"});
        edge.state = -1;

        Expect &time = add({"LabeledEdit_7700BemTimeOut" + n, "LabeledEdit", groups[i]});
        at(time, 181, 69, 104).text
            = T("Max. idő 2 impulzus között [ms]:", "Max. time between pulses [ms]:");
        time.editText = "";
        time.maxLength = 10;
    }

    const QString mb = "GroupBox_7700MODBUS";
    // This caption varies with the family rather than the language, so it bypasses T and records
    // no pair.
    at(add({mb, "QGroupBox", settings}), 17, 426, 294, 135).text
        = plain ? "MODBUS modul paraméterei" : "MODBUS RS-485";
    {
        Expect &x = add({"RadioGroup_7700MbParitas", "RadioGroup", mb});
        at(x, 9, 17, 121, 62).text = T("Paritás bit", "Parity");
        x.items = TL({"Nincs (None)", "Páros (Even)", "Páratlan (Odd)"}, {"None", "Even", "Odd"});
        x.state = -1;
    }
    at(add({"Label5", "Label", mb}), 11, 86).text = T("Adatátviteli sebesség", "Baud rate");
    {
        Expect &x = add({"ListBox_7700MbSebesseg", "QListWidget", mb});
        // The box is only 27 pixels high for nine entries, so the items below are compared from
        // the list's contents, not from what is visible.
        at(x, 9, 103, 121, 27);
        x.items = QStringList {"300 bit/sec.",   "600 bit/sec.",   "1200 bit/sec.",
                               "2400 bit/sec.",  "4800 bit/sec.",  "9600 bit/sec.",
                               "14400 bit/sec.", "19200 bit/sec.", "38400 bit/sec."};
        x.state = -1;
    }
    // Takes the finished caption instead of a pair, because two of its callers choose among three
    // texts. Height is not passed, as controls() checks one fixed height for all edits.
    const auto mbEdit = [&](const QString &name, int left, int top, int width, const QString &text,
                            int maxLength) {
        Expect &x = add({name, "LabeledEdit", mb});
        at(x, left, top, width).text = text;
        x.editText = "";
        x.maxLength = maxLength;
    };
    mbEdit("LabeledEdit_7700MbKeszulekcim", 250, 17, 35,
           T("Készülékcím [1-247]:", "Address [1-247]:"), 3);
    {
        Expect &x = add({"CheckBox_7700MbRFelLe", "QCheckBox", mb});
        at(x, 146, 43).text = T("RS-485 fel-, lehúzó R", "Pull up and pull down R");
        x.state = 0;
        Expect &y = add({"CheckBox_7700MbRLezaro", "QCheckBox", mb});
        at(y, 146, 60).text = T("RS-485 lezáró R", "Termination resistor");
        y.state = 0;
    }
    // These two calls only record the pairs. The plain family words both captions differently ("*
    // 10 ms", "* 1 ms"), so the captions are chosen by hand in the mbEdit calls that follow.
    T("Időkorlát [10 ms]:", "Comm. timeout [10 ms]:");
    T("Válasz késl. [ms]:", "Answer delay [ms]:");
    mbEdit("LabeledEdit_7700MbIdokorlat", 233, 78, 52,
           en ? "Comm. timeout [10 ms]:" : (plain ? "Időkorlát * 10 ms:" : "Időkorlát [10 ms]:"),
           5);
    mbEdit("LabeledEdit_7700MbValaszKeslIdo", 250, 103, 35,
           en ? "Answer delay [ms]:" : (plain ? "Válasz késl. * 1 ms:" : "Válasz késl. [ms]:"), 3);
    {
        Expect &x = add({"Label_7700ParameterAdatforras", "Label", settings});
        at(x, 336, 454, plain ? 199 : 289).text
            = T("Indításkori adatforrás: ", "Data source at startup:");
        x.alignment = Qt::AlignHCenter;
        // Present in each profile but disabled and hidden; a similar button sits on the pulse
        // page. Only its place depends on the family.
        Expect &b = add({"Button_GyariElsoInicB", "QPushButton", settings});
        at(b, plain ? 543 : 431, plain ? 456 : 480, 87, 16).text
            = T("1. inicializálás", "First initialization");
        b.enabled = false;
        b.hidden = true;
    }

    // Pulse page.
    const QString pulses = "TabSheet_Impulzusok";
    at(add({"GroupBox25", "QGroupBox", pulses}), 17, 13, 622, 281).text
        = T("Beszámolt impulzusok, utolsó két impulzus között eltelt idő [ms], kívánt számláló "
            "érték megadása",
            "Counted pulses, time between last two pulses, modify the value of counters");
    // Spacing is 26 pixels with a single step of 25, and that step falls at a different row than
    // in editTops. The offset between the two is 5 in most rows but 6 in rows 4 and 5 (109 - 103,
    // 135 - 129), so neither table can be computed from the other.
    const int labelTops[8] = {31, 57, 83, 109, 135, 160, 186, 212};
    const int editTops[8] = {26, 52, 78, 103, 129, 155, 181, 207};
    // Names of the unit labels in input order, with gaps in the numbering. The rpm profile uses
    // Label_RPM1 to Label_RPM8 in their place.
    const char *units[8]
        = {"Label1", "Label2", "Label3", "Label6", "Label7", "Label8", "Label11", "Label12"};
    // Exists in Hungarian only and is used for the plain family alone, so it is not passed through
    // T.
    const QString selectHint
        = "A \"Letölt a KX7700-be\" gomb megnyomásakor a kijelölt érték a számlálóba íródik.";
    for (int i = 0; i < 8; ++i) {
        const QString n = QString::number(i + 1);
        const int top = labelTops[i];
        {
            Expect &x = add({"Label_7700IN" + n, "Label", "GroupBox25"});
            // No width is given, so controls() checks instead that the text fits the label's
            // actual width.
            at(x, 7, top).text = "IN" + n;
            x.fontPixels = 15;
            x.alignment = Qt::AlignRight;
        }
        // Both value columns are right-justified: the right edge is fixed, at 109 for the counter
        // and 272 for the time, while the left edge moves with the text. Hence x and w stay
        // unchecked.
        for (const QString &stem : {QString("Label_7700Szamlalo"), QString("Label_7700Ido")}) {
            Expect &x = add({stem + n, "Label", "GroupBox25"});
            x.y = top;
            x.right = stem == "Label_7700Ido" ? 272 : 109;
            x.text = "???";
            x.fontPixels = 12;
            x.bold = true;
            x.alignment = Qt::AlignRight;
        }
        {
            Expect &x = add({"Label_7700Overflow" + n, "Label", "GroupBox25"});
            at(x, 112, top, 61).text = T("+ 4 milliárd", "+ 4 billions");
            x.enabled = false;
            x.fontPixels = 12;
            x.alignment = Qt::AlignHCenter;
        }
        {
            // Only the name depends on the profile. The text is "ms" in the rpm window too, in
            // line with RadioButton_ms being the one checked at the start.
            Expect &x = add({rpm ? "Label_RPM" + n : units[i], "Label", "GroupBox25"});
            at(x, 276, top).text = "ms";
            x.fontPixels = 12;
        }
        {
            // The plain family has a wider, left-aligned box here, 84 pixels from 300; the others
            // centre the text in 61 pixels from 293.
            Expect &x = add({"Label_7700TimeOut" + n, "Label", "GroupBox25"});
            at(x, plain ? 300 : 293, top, plain ? 84 : 61).text = T("> max. idő", "> max. time");
            x.enabled = false;
            x.fontPixels = 12;
            x.alignment = plain ? Qt::AlignLeft : Qt::AlignHCenter;
        }
        {
            Expect &x = add({"LabeledEdit_7700Ertek" + n, "LabeledEdit", "GroupBox25"});
            at(x, 474, editTops[i], 78).text
                = T("Kívánt érték " + n + ":", "New value for IN" + n + ":");
            x.editText = "0";
            x.maxLength = 10;
            // Goes through T like a caption, because shownTexts() gathers tooltips as well.
            x.hint = T("Dupla kattintás: kívánt érték = 0", "Double click: set value to zero");
        }
        {
            Expect &x = add({"SpeedButton_7700ErtekBeiras" + n, "SpeedButton", "GroupBox25"});
            at(x, 561, editTops[i], 40, 22).text = T("Kijelöl", "Select");
            x.state = 0;
            x.hint = plain ? selectHint : "";
        }
    }
    {
        Expect &x = add({"Button_7700ImpulzusertekBeiras", "QPushButton", "GroupBox25"});
        at(x, 392, 241, 212, 23).text = T("Kijelölt számláló értékek készülékbe írása",
                                          "Write selected values to instrument");
        x.enabled = false;
        x.hint = plain ? "Megnyomásakor a kívánt érték a számlálóba íródik." : "";
    }
    // The unit choice exists in this one profile; unitControlsOnlyWhereChosen() checks that the
    // others lack it. The two buttons overlap: the first spans 232 to 257, the second starts at
    // 248.
    if (rpm) {
        Expect &ms = add({"RadioButton_ms", "RadioButton", "GroupBox25"});
        at(ms, 256, 232, 113, 25).text = "ms";
        ms.state = 1;
        Expect &perMinute = add({"RadioButton_RPM", "RadioButton", "GroupBox25"});
        at(perMinute, 256, 248, 113, 25).text = "fordulat / perc";
        perMinute.state = 0;
    }

    at(add({"GroupBox23", "QGroupBox", pulses}), 17, 306, 622, 66).text
        = T("NAMUR hibák (A hibás bemeneteket vörös háttér jelzi az adott hibatípus szövege "
            "mögött.)",
            "NAMUR errors (The red background color inicates the error state.)");
    // Left edges of the eight columns, one per input. Each column holds an open-circuit label at
    // 22 and a short-circuit label at 40, both disabled while there is no error.
    const int columns[8] = {9, 84, 160, 237, 313, 390, 466, 543};
    for (int i = 0; i < 8; ++i) {
        const QString n = QString::number(i + 1);
        Expect &open = add({"Label_7700Szakadas" + n, "Label", "GroupBox23"});
        at(open, columns[i], 22, 61).text = T("Szakadás", "Open");
        open.enabled = false;
        open.alignment = Qt::AlignHCenter;
        Expect &shorted = add({"Label_7700Zarlat" + n, "Label", "GroupBox23"});
        at(shorted, columns[i], 40, 61).text = T("Zárlat", "Shorted");
        shorted.enabled = false;
        shorted.alignment = Qt::AlignHCenter;
    }
    at(add({"GroupBox26", "QGroupBox", pulses}), 17, 383, 182, 161).text
        = T("Jelenlegi hiba jelzések", "Current error states");
    at(add({"GroupBox27", "QGroupBox", pulses}), 207, 383, 190, 161).text
        = T("Törlésig megőrződő hiba jelzések", "Error states until cleared");
    // The position in the list is the bit number that ends the control's name, so entry 2 belongs
    // to Label_7700AltHibaBit2.
    const QStringList flagsHu {"A beállítások megsérültek", "A mért adatok elvesztek",
                               "8,2 V tápfeszültség hiba",  "A modul hiányzik v. hibás",
                               "Inkompatibilis modul",      "NAMUR bemeneti hiba",
                               "Számláló > 4 milliárd",     "Idő > maximális megengedett"};
    // Has to keep the order of flagsHu, since the two are paired by index; a swapped entry would
    // give a wrong expected caption and a wrong language pair.
    const QStringList flagsEn {"Invalid settings",        "Invalid counted values",
                               "8.2 V NAMUR power error", "MODBUS module error",
                               "Not MODBUS module",       "NAMUR input error",
                               "Counter > 4 billions",    "Time > max. enabled"};
    const int flagTops[8] = {17, 34, 52, 69, 86, 103, 121, 138};
    for (int b = 0; b < 8; ++b) {
        QString hint;
        // Only bits 6 and 7 carry a tooltip, and only in the plain family. For the other rows
        // controls() expects none.
        if (plain && b == 6)
            hint = "A számláló elérte a 4'000'000'000 értéket és lenullázódott.";
        if (plain && b == 7)
            hint = "A megadott időtartamon belül nem érkezett újabb impulzus.";
        // Both boxes show the same eight flags at the same places inside their own parent. Bit 2,
        // for example, is at top 52 in GroupBox26 and again in GroupBox27, with the same caption
        // and hint.
        for (const char *family : {"Label_7700AltHibaBit", "Label_7700MegorzodoAltHibaBit"}) {
            const QString parent
                = QString(family) == "Label_7700AltHibaBit" ? "GroupBox26" : "GroupBox27";
            Expect &x = add({family + QString::number(b), "Label", parent});
            at(x, 9, flagTops[b], 164).text = T(flagsHu.at(b), flagsEn.at(b));
            x.hint = hint;
            x.alignment = Qt::AlignHCenter;
        }
    }
    {
        Expect &x = add({"Button_7700ImpulzusKiolvasas", "QPushButton", pulses});
        at(x, 448, 415, 153, 29).text = T("Adatok frissítése", "Refresh");
        x.enabled = false;
        // Starts disabled and up. The test of the toggle buttons has to enable it before clicking.
        Expect &c = add({"SpeedButton_7700FolymatosKiolvasas", "SpeedButton", pulses});
        at(c, 447, 456, 153, 24).text = T("Folyamatos adatfrissítés", "Continuous refresh");
        c.enabled = false;
        c.state = 0;
        Expect &s = add({"Label_7700Adatforras", "Label", pulses});
        at(s, 414, 523, 225).text = T("Indításkori adatforrás: ", "Data source at startup:");
        s.alignment = Qt::AlignHCenter;
        Expect &clear = add({"Button_7700HibabitTorles", "QPushButton", pulses});
        at(clear, 270, 547, 52, 16).text = T("Törlés", "Clear");
        clear.enabled = false;
        Expect &init = add({"Button_GyariElsoInic", "QPushButton", pulses});
        at(init, 69, 547, 87, 16).text = T("1. inicializálás", "First initialization");
        init.enabled = false;
        init.hidden = true;
    }

    // Right column.
    const QString port = "GroupBox_SorosPortKivalasztasa";
    // Presets what the controls of this box share, the parent and a 12 pixel font. The returned
    // reference lets a caller override it, as the TX and RX captions do, and is valid only until
    // the next add.
    const auto portControl = [&](const QString &name, const QString &kind, int left, int top,
                                 int width, int height) -> Expect & {
        Expect &x = add({name, kind, port});
        at(x, left, top, width, height);
        x.fontPixels = 12;
        return x;
    };
    {
        Expect &list = portControl("ListBox_ComPortLista", "QListWidget", 12, 24, 212, 116);
        // Set but without entries, so controls() verifies that the list starts empty; leaving
        // items unset would skip that check.
        list.items = QStringList();
        list.state = -1;
        Expect &label = portControl("Label_Portok", "Label", 12, 141, 212, -1);
        label.text = T("Soros portok listája", "List of serial ports");
        label.alignment = Qt::AlignHCenter;
        portControl("Button_PortokLekerdezese", "QPushButton", 10, 163, 214, 27).text
            = T("A lista frissítése", "Refresh list");
        // The lamp and its caption have the same rectangle, so the text covers the coloured area.
        // RX below is built the same way.
        portControl("Shape_TX", "Shape", 28, 252, 65, 29);
        Expect &tx = portControl("Label_TX", "Label", 28, 252, 65, 29);
        tx.text = "TX";
        tx.fontPixels = 13;
        tx.bold = true;
        tx.alignment = Qt::AlignHCenter;
        portControl("Shape_RX", "Shape", 144, 252, 65, 29);
        Expect &rx = portControl("Label_RX", "Label", 144, 252, 65, 29);
        rx.text = "RX";
        rx.fontPixels = 13;
        rx.bold = true;
        rx.alignment = Qt::AlignHCenter;
        // Larger than the open button on every side, so it shows as a frame around it: 9 pixels
        // left, 10 right, 5 above and 5 below. window() checks that it contains the button.
        portControl("Shape_Port", "Shape", 28, 284, 178, 41);
        portControl("Button_Megnyitas", "QPushButton", 37, 289, 159, 31).text
            = T("Soros port megnyitás", "Open serial port");
        Expect &close = portControl("Button_Bezaras", "QPushButton", 28, 326, 178, 32);
        close.text = T("Soros port bezárás", "Close serial port");
        close.enabled = false;
    }
    // Unlike portControl this keeps the default 11 pixel font. The rectangle is left, top, width,
    // height.
    const auto button = [&](const QString &parent, const QString &name, QRect r,
                            const QString &text, bool enabled) {
        Expect &x = add({name, "QPushButton", parent});
        at(x, r.x(), r.y(), r.width(), r.height()).text = text;
        x.enabled = enabled;
    };
    button("GroupBox_FajlMuveletek", "Button_FileMegnyitas", {13, 20, 220, 21},
           T("Beállítás fájl megnyitása", "Open settings file"), true);
    button("GroupBox_FajlMuveletek", "Button_FileMentes", {13, 46, 220, 21},
           T("Beállítások fájlba mentése", "Save settings to file"), true);
    // This and the next two buttons start disabled, whereas the two file buttons above can be used
    // at once.
    button("GroupBox_KeszulekOlvasasIras", "Button_KX7700GyariBeall", {10, 28, 223, 20},
           T("Gyári alapértékek kiolvasása", "Read factory defaults from instrument"), false);
    button("GroupBox_KeszulekOlvasasIras", "Button_KX7700AktBeallKiolvasas", {10, 62, 223, 21},
           T("Beállítások kiolvasása a készülékből", "Read settings from instrument"), false);
    button("GroupBox_KeszulekOlvasasIras", "Button_KX7700Letoltes", {10, 97, 223, 20},
           T("Beállítások készülékbe írása", "Write settings to instrument"), false);
    return e;
}

/// A window of one profile on a virtual clock, an in-memory port and recorded messages.
struct Fixture
{
    // The settings file path lies in the fixture's own temporary folder and the locale is the
    // fixed C locale, so results do not depend on the machine's user settings.
    explicit Fixture(BuildProfile p)
        : port(clock)
        , platform {clock,
                    port,
                    messages,
                    QLocale::c(),
                    [] { return QStringList(); },
                    folder.filePath("travon77.ini")}
        , window(ProfileFor(p), platform)
    { }

    // The order of the members matters. They are constructed from top to bottom, whatever the
    // initialiser list says: port takes clock, platform takes the folder's path and the members
    // above it, and window takes platform. Destruction runs the other way, so the window goes
    // first and the folder is deleted last.
    QTemporaryDir folder;
    VirtualClock clock;
    MemoryPort port;
    RecordingMessages messages;
    WindowPlatform platform;
    TForm_Main window;
};

// The nearest ancestor that is a control of the layout (the tab widget's inner stack is not).
QString parentName(const QWidget *w)
{
    // Starts above w itself. For a tab page the first parent is the stack, whose name begins with
    // "qt_", so the walk goes on to PageControl_KX7700.
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        if (!p->objectName().isEmpty() && !p->objectName().startsWith("qt_"))
            return p->objectName();
    }
    // Reached when no ancestor has a usable name, for instance for the top-level window.
    return QString();
}

// Every text the window shows or holds ready to show: captions, items, tabs, hints, title.
QStringList shownTexts(const TForm_Main &window)
{
    QStringList texts {window.windowTitle()};
    // Searches the whole tree, so controls on the hidden page and hidden buttons are included
    // without switching tabs.
    for (const QWidget *w : window.findChildren<QWidget *>()) {
        texts << w->toolTip();
        // Radio items and the captions of edits need no case of their own: the former are buttons
        // and the latter are separate labels. What stands inside an edit field is not gathered.
        if (qobject_cast<const QLabel *>(w) || qobject_cast<const QAbstractButton *>(w)
            || qobject_cast<const QGroupBox *>(w))
            texts << controlText(w);
        if (auto *list = qobject_cast<const QListWidget *>(w)) {
            for (int i = 0; i < list->count(); ++i)
                texts << list->item(i)->text();
        }
        if (auto *tabs = qobject_cast<const QTabWidget *>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                texts << tabs->tabText(i);
        }
    }
    // Many widgets have no tooltip or caption; their empty entries say nothing about the language.
    texts.removeAll(QString());
    return texts;
}

} // namespace

// Stands outside the unnamed namespace because the macro specialises a Qt template, which has to
// happen at global scope. It allows Expect to be a test data column.
Q_DECLARE_METATYPE(Expect)

class tst_WindowMain : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs each private slot as a test, and calls the slot with the same name plus _data
    // first to fill its rows. Renaming one of a pair separates the test from its data.
    void controls_data();
    void controls();
    void window_data();
    void window();
    void noTextOfTheOtherLanguage_data();
    void noTextOfTheOtherLanguage();
    void unitControlsOnlyWhereChosen_data();
    void unitControlsOnlyWhereChosen();
    void doubleClickResetsDesiredValue_data();
    void doubleClickResetsDesiredValue();
    void toggleButtonsAreIndependent();
    void unitRadioButtonsAreExclusive();
    void timers_data();
    void timers();
    void tabOrder_data();
    void tabOrder();
    void settingsPageTextsAsShown_data();
    void settingsPageTextsAsShown();
};

// Makes one row per control and profile, named like "profile/control", so a failure points at the
// widget. The rows of a profile follow one another, which controls() relies on to reuse its
// window.
void tst_WindowMain::controls_data()
{
    QTest::addColumn<int>("profile");
    QTest::addColumn<Expect>("expect");
    for (BuildProfile p : AllProfiles) {
        for (const Expect &x : expectations(p))
            QTest::newRow(qPrintable(profileName(p) + "/" + x.name)) << int(p) << x;
    }
}

// Checks one control. QCOMPARE and QVERIFY leave the function at the first failure, so later lines
// may count on earlier ones, such as exactly one widget having been found.
void tst_WindowMain::controls()
{
    QFETCH(int, profile);
    QFETCH(Expect, expect);
    // Kept between rows, so a window is built once per run of rows with the same profile and not
    // once per control. The checks must therefore only read: a change made here would be seen by
    // the rows after it.
    static std::unique_ptr<Fixture> fixture;
    static int fixtureProfile = -1;
    if (!fixture || fixtureProfile != profile) {
        // Destroys the old window before the new one is built; assigning straight away would have
        // both alive for a moment.
        fixture.reset();
        fixture = std::make_unique<Fixture>(BuildProfile(profile));
        fixtureProfile = profile;
    }
    TForm_Main &window = fixture->window;

    // Looks for all widgets with the name, so that a duplicate fails just like a missing control.
    const QList<QWidget *> found = window.findChildren<QWidget *>(expect.name);
    QCOMPARE(found.size(), 1);
    QWidget *w = found.first();
    // The meta-object gives the name of the class that declares Q_OBJECT, so this tells the
    // project's own control types from plain Qt ones.
    QCOMPARE(QString(w->metaObject()->className()), expect.kind);
    QCOMPARE(parentName(w), expect.parent);

    const QRect g = w->geometry();
    if (expect.x >= 0)
        QCOMPARE(g.x(), expect.x);
    if (expect.y >= 0)
        QCOMPARE(g.y(), expect.y);
    if (expect.w >= 0)
        QCOMPARE(g.width(), expect.w);
    if (expect.h >= 0)
        QCOMPARE(g.height(), expect.h);
    // Computed as x plus width because QRect::right() gives one less. A label 20 pixels wide with
    // an expected edge of 109 has to start at 89.
    if (expect.right >= 0)
        QCOMPARE(g.x() + g.width(), expect.right);

    if (expect.text)
        QCOMPARE(controlText(w), *expect.text);
    if (auto *label = qobject_cast<QLabel *>(w)) {
        // A label's text fits its box unless the box was drawn narrower.
        if (expect.w < 0 && expect.right < 0)
            QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->width());
        // The mask drops the vertical flags, which the table does not describe.
        if (expect.alignment)
            QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask, expect.alignment);
        // Holds for every label, including those whose box was drawn too narrow for the text:
        // lines may be cut at the side but not in height.
        QVERIFY(label->height() >= label->fontMetrics().height());
    }
    // Items belong to a radio group or a list widget. For any other kind the cast in the else
    // branch gives null and the row fails.
    if (expect.items) {
        if (auto *group = qobject_cast<RadioGroup *>(w)) {
            QCOMPARE(group->items(), *expect.items);
        } else {
            auto *list = qobject_cast<QListWidget *>(w);
            QVERIFY(list);
            QStringList items;
            for (int i = 0; i < list->count(); ++i)
                items << list->item(i)->text();
            QCOMPARE(items, *expect.items);
        }
    }
    if (expect.state) {
        // Neither a valid index nor 0 or 1, and not the -1 for "nothing selected" either. A state
        // expected of a control that has none thus fails instead of matching by chance.
        int state = -2;
        // The order of the casts counts: a SpeedButton is asked for down(), so it is tried before
        // the general button case. Its bool becomes 0 or 1, matching the table.
        if (auto *group = qobject_cast<RadioGroup *>(w))
            state = group->itemIndex();
        else if (auto *list = qobject_cast<QListWidget *>(w))
            state = list->currentRow();
        else if (auto *speed = qobject_cast<SpeedButton *>(w))
            state = speed->down();
        else if (auto *button = qobject_cast<QAbstractButton *>(w))
            state = button->isChecked();
        QCOMPARE(state, *expect.state);
        // The index alone could say -1 while a button still looks pressed, so each button is asked
        // too.
        if (auto *group = qobject_cast<RadioGroup *>(w); group && *expect.state < 0) {
            for (int i = 0; i < group->count(); ++i)
                QVERIFY(!group->button(i)->isChecked());
        }
    }
    // Runs for every LabeledEdit, with or without an expectation, so a row that forgets editText
    // fails rather than going unchecked.
    if (auto *edit = qobject_cast<LabeledEdit *>(w)) {
        QVERIFY(expect.editText);
        QCOMPARE(edit->text(), *expect.editText);
        QCOMPARE(edit->maxLength(), expect.maxLength);
        QCOMPARE(edit->height(), 21);
        QLabel *caption = edit->editLabel();
        // The caption is a sibling of the edit and not its child, so both positions are in the
        // same coordinates and can be compared directly.
        QCOMPARE(caption->parentWidget(), edit->parentWidget());
        // QRect::right() is the last pixel inside the caption, hence the + 1. A caption at 100
        // with width 50 has right() 149, so the edit has to start at 150 plus LabelSpacing.
        QCOMPARE(caption->geometry().right() + 1 + LabeledEdit::LabelSpacing, edit->x());
        // The caption extends to the left of the edit, so one that is too long would run out of
        // the parent at its left side.
        QVERIFY(caption->x() >= 0);
    }
    // isEnabled() is also false when a parent is disabled, so this covers the boxes around the
    // control as well.
    QCOMPARE(w->isEnabled(), expect.enabled);
    // The page control shows one page at a time; the pages themselves are never hidden.
    if (!qobject_cast<QStackedWidget *>(w->parentWidget()))
        QCOMPARE(w->isHidden(), expect.hidden);
    // Compared for every control, so a tooltip that the table does not list is a failure too.
    QCOMPARE(w->toolTip(), expect.hint);
    // family() returns the requested name, not the font found on the system, so this also passes
    // where Arial is not installed.
    QCOMPARE(w->font().family(), QStringLiteral("Arial"));
    // pixelSize() is -1 for a font set in points, so the window has to set its fonts in pixels.
    QCOMPARE(w->font().pixelSize(), expect.fontPixels);
    QCOMPARE(w->font().bold(), expect.bold);
    // At the start each lamp has the button colour of the palette, which makes it blend into its
    // surroundings.
    if (auto *shape = qobject_cast<Shape *>(w))
        QCOMPARE(shape->brushColour(), QGuiApplication::palette().color(QPalette::Button));
}

// Title and version are given as separate literals, so neither is derived from the other. Small
// differences count: the order of the parts, a lower or upper case v, the letter case of the last
// word. Only plain-rpm opens on the pulse page.
void tst_WindowMain::window_data()
{
    QTest::addColumn<int>("profile");
    QTest::addColumn<QString>("versionText");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("startPage");
    QTest::newRow("pc-en") << int(BuildProfile::PcEn) << "08-12-2014"
                           << "TRAVON77 configurator   v08-12-2014   Orlant Kft."
                           << "TabSheet_BeallithatoLetolthetoPar";
    QTest::newRow("pc") << int(BuildProfile::Pc) << "2014-12-08"
                        << "TRAVON77 beállító program   v2014-12-08   Orlant Kft."
                        << "TabSheet_BeallithatoLetolthetoPar";
    QTest::newRow("plain") << int(BuildProfile::Plain) << "2009-05-13"
                           << "TRAVON77 beállító program   V2009-05-13   Orlant kft."
                           << "TabSheet_BeallithatoLetolthetoPar";
    QTest::newRow("plain-rpm") << int(BuildProfile::PlainRpm) << "2010-06-07"
                               << "TRAVON77 beállító program   V2010-06-07   Orlant kft."
                               << "TabSheet_Impulzusok";
}

void tst_WindowMain::window()
{
    QFETCH(int, profile);
    QFETCH(QString, versionText);
    QFETCH(QString, title);
    QFETCH(QString, startPage);
    Fixture f {BuildProfile(profile)};
    QCOMPARE(f.window.objectName(), QStringLiteral("Form_Main"));
    QCOMPARE(f.window.VersionText, versionText);
    QCOMPARE(f.window.windowTitle(), title);
    QCOMPARE(f.window.PageControl_KX7700->currentWidget()->objectName(), startPage);
    QCOMPARE(f.window.size(), QSize(TForm_Main::ClientWidth, TForm_Main::ClientHeight));
    // Equal limits would mean a window of fixed size; this one has to stay resizable.
    QVERIFY(f.window.minimumSize() != f.window.maximumSize());
    // A layout would move the children and override the fixed coordinates that controls() checks.
    QVERIFY(f.window.layout() == nullptr);

    // The port lamp lies behind the open button and frames it.
    const QObjectList stack = f.window.GroupBox_SorosPortKivalasztasa->children();
    // children() follows the stacking order, with later widgets drawn on top, so a smaller index
    // means lying further back.
    QVERIFY(stack.indexOf(f.window.Shape_Port) < stack.indexOf(f.window.Button_Megnyitas));
    // With the table's numbers, 28 to 206 by 284 to 325 encloses 37 to 196 by 289 to 320.
    QVERIFY(f.window.Shape_Port->geometry().contains(f.window.Button_Megnyitas->geometry()));
}

void tst_WindowMain::noTextOfTheOtherLanguage_data()
{
    QTest::addColumn<int>("profile");
    for (BuildProfile p : AllProfiles)
        QTest::newRow(qPrintable(profileName(p))) << int(p);
}

// Takes the recorded pairs, picks the side that does not belong to the profile and looks for those
// texts in the window.
void tst_WindowMain::noTextOfTheOtherLanguage()
{
    QFETCH(int, profile);
    // Building the rows of controls() has already filled the list, possibly several times over;
    // this starts from a single pass.
    textPairs().clear();
    // Called for its side effect only. Any profile would record the same pairs.
    expectations(BuildProfile::PcEn);
    // Sets, because captions repeated for the eight inputs are recorded eight times.
    QSet<QString> hungarian, english;
    for (const auto &[hu, en] : textPairs()) {
        hungarian.insert(hu);
        english.insert(en);
    }
    const QSet<QString> &foreign
        = BuildProfile(profile) == BuildProfile::PcEn ? hungarian : english;
    // With nothing to look for the loop below would pass for any window, so a failure to record
    // pairs is caught here.
    QVERIFY(!foreign.isEmpty());

    Fixture f {BuildProfile(profile)};
    // Compares whole texts and not parts of them, so a word common to both languages inside a
    // longer caption does no harm.
    for (const QString &text : shownTexts(f.window))
        QVERIFY2(!foreign.contains(text), qPrintable(text));
}

void tst_WindowMain::unitControlsOnlyWhereChosen_data()
{
    // Borrows the rows of the other test, one per profile; the column names have to stay what
    // QFETCH asks for here.
    noTextOfTheOtherLanguage_data();
}

void tst_WindowMain::unitControlsOnlyWhereChosen()
{
    QFETCH(int, profile);
    const bool rpm = BuildProfile(profile) == BuildProfile::PlainRpm;
    Fixture f {BuildProfile(profile)};
    const auto exists = [&f](const char *name) {
        return f.window.findChild<QWidget *>(name) != nullptr;
    };
    // Each line tests both directions: the control has to exist in the rpm profile and has to be
    // absent elsewhere.
    QCOMPARE(exists("RadioButton_ms"), rpm);
    QCOMPARE(exists("RadioButton_RPM"), rpm);
    // The first and last label of each set stand for all eight: Label_RPM1 and Label_RPM8 here,
    // Label1 and Label12 below.
    QCOMPARE(exists("Label_RPM1"), rpm);
    QCOMPARE(exists("Label_RPM8"), rpm);
    QCOMPARE(exists("Label1"), !rpm);
    QCOMPARE(exists("Label12"), !rpm);
    // Without the controls the window's own pointer has to be null, so code using it must test it
    // first.
    QCOMPARE(f.window.RadioButton_ms != nullptr, rpm);
}

void tst_WindowMain::doubleClickResetsDesiredValue_data()
{
    QTest::addColumn<int>("profile");
    QTest::addColumn<int>("input");
    for (BuildProfile p : AllProfiles) {
        for (int n = 1; n <= 8; ++n)
            QTest::newRow(qPrintable(QStringLiteral("%1/IN%2").arg(profileName(p)).arg(n)))
                << int(p) << n;
    }
}

void tst_WindowMain::doubleClickResetsDesiredValue()
{
    QFETCH(int, profile);
    QFETCH(int, input);
    Fixture f {BuildProfile(profile)};
    // The edits are on the pulse page, which is not the start page of every profile, and the mouse
    // test needs them visible.
    f.window.PageControl_KX7700->setCurrentWidget(f.window.TabSheet_Impulzusok);
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    LabeledEdit *edit = f.window.LabeledEdit_7700Ertek[input - 1];
    // The next input, wrapping round at the end: input 1 is paired with index 1 (input 2), and
    // input 8 with index 0 (input 1). It shows that a double click reaches only its own field.
    LabeledEdit *other = f.window.LabeledEdit_7700Ertek[input % 8];
    edit->setText("12345");
    other->setText("777");
    QTest::mouseDClick(edit, Qt::LeftButton);
    QCOMPARE(edit->text(), QStringLiteral("0"));
    QCOMPARE(other->text(), QStringLiteral("777"));

    // A chosen counter's edit is disabled and takes no double click.
    edit->setText("42");
    // Only the enabled state differs from the double click above, so a changed text could come
    // from nothing else.
    edit->setEnabled(false);
    QTest::mouseDClick(edit, Qt::LeftButton);
    QCOMPARE(edit->text(), QStringLiteral("42"));
}

// Presses all toggle buttons and then releases one, to show that none of them affects another.
void tst_WindowMain::toggleButtonsAreIndependent()
{
    Fixture f {BuildProfile::Pc};
    f.window.PageControl_KX7700->setCurrentWidget(f.window.TabSheet_Impulzusok);
    // It starts disabled, and a disabled button would ignore the click.
    f.window.SpeedButton_7700FolymatosKiolvasas->setEnabled(true);
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    QList<SpeedButton *> buttons(f.window.SpeedButton_7700ErtekBeiras.begin(),
                                 f.window.SpeedButton_7700ErtekBeiras.end());
    // Appended last, so indexes 0 to 7 are the inputs' buttons and the refresh button comes after
    // them.
    buttons << f.window.SpeedButton_7700FolymatosKiolvasas;
    for (SpeedButton *b : buttons)
        QTest::mouseClick(b, Qt::LeftButton);
    // Checked after all the clicks: if the buttons excluded one another, only the last one would
    // still be down.
    for (SpeedButton *b : buttons)
        QVERIFY(b->down());
    // A second click on input 4's button has to release that one and leave the rest down.
    QTest::mouseClick(buttons.at(3), Qt::LeftButton);
    for (SpeedButton *b : buttons)
        QCOMPARE(b->down(), b != buttons.at(3));
}

void tst_WindowMain::unitRadioButtonsAreExclusive()
{
    Fixture f {BuildProfile::PlainRpm};
    // No page change is needed, since this profile opens on the pulse page where the two buttons
    // are.
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    // Clicks near the left edge, at the button's round mark. The point is at 248 + 12 = 260 in the
    // box, just below the other button, which ends at 257.
    QTest::mouseClick(f.window.RadioButton_RPM, Qt::LeftButton, {}, QPoint(8, 12));
    QVERIFY(f.window.RadioButton_RPM->isChecked());
    QVERIFY(!f.window.RadioButton_ms->isChecked());
    // The way back is done in code instead of by mouse, so the exclusion is shown for both kinds
    // of change.
    f.window.RadioButton_ms->setChecked(true);
    QVERIFY(!f.window.RadioButton_RPM->isChecked());
}

void tst_WindowMain::timers_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("interval"); // -1: set by the code that starts the timer
    QTest::newRow("TX") << "Timer_TX" << false << -1;
    QTest::newRow("RX") << "Timer_RX" << false << -1;
    QTest::newRow("KuldVesz") << "Timer_KuldVesz" << false << -1;
    QTest::newRow("KuldVesz_TimeOut") << "Timer_KuldVesz_TimeOut" << false << -1;
    // The three timers that run from the start have their intervals fixed here. The eight input
    // timers at the end are stopped but already hold 500.
    QTest::newRow("ValaszVarasLekezeles") << "Timer_ValaszVarasLekezeles" << true << 20;
    QTest::newRow("Macro") << "Timer_Macro" << true << 20;
    QTest::newRow("FolyamatosKiolvasas") << "Timer_FolyamatosKiolvasas" << true << 100;
    for (int n = 1; n <= 8; ++n)
        QTest::newRow(qPrintable(QStringLiteral("KX7700Imp%1").arg(n)))
            << QStringLiteral("Timer_KX7700Imp%1").arg(n) << false << 500;
}

void tst_WindowMain::timers()
{
    QFETCH(QString, name);
    QFETCH(bool, enabled);
    QFETCH(int, interval);
    Fixture f {BuildProfile::Pc};
    TForm_Main &w = f.window;
    // The window holds some timers as plain pointers and others in owning pointers, so the latter
    // are unwrapped with get(). The list only borrows them and must not outlive the window.
    QList<Timer *> all {w.Timer_TX,
                        w.Timer_RX,
                        w.Timer_KuldVesz,
                        w.Timer_KuldVesz_TimeOut,
                        w.Timer_ValaszVarasLekezeles.get(),
                        w.Timer_Macro.get(),
                        w.Timer_FolyamatosKiolvasas.get()};
    for (const auto &lamp : w.Timer_KX7700Imp)
        all << lamp.get();
    Timer *timer = nullptr;
    for (Timer *t : all) {
        if (t->name() == name)
            timer = t;
    }
    // No timer carries the name from the row; without this stop the next line would use a null
    // pointer.
    QVERIFY(timer);
    QCOMPARE(timer->enabled(), enabled);
    if (interval >= 0)
        QCOMPARE(timer->interval(), interval);
}

void tst_WindowMain::tabOrder_data()
{
    noTextOfTheOtherLanguage_data();
}

void tst_WindowMain::tabOrder()
{
    QFETCH(int, profile);
    const BuildProfile p = BuildProfile(profile);
    Fixture f {p};
    QStringList expected;
    // Within one input the time limit edit comes before the debounce check box.
    const auto input = [&expected](int n) {
        expected << QStringLiteral("LabeledEdit_7700BemTimeOut%1").arg(n)
                 << QStringLiteral("CheckBox_7700PergMentesites%1").arg(n);
    };
    // Input 4 comes before input 3, and inputs 7 and 8 follow only after the MODBUS controls, so
    // the order cannot be produced by counting from 1 to 8.
    for (int n : {1, 2, 4, 3, 5, 6})
        input(n);
    expected << "ListBox_7700MbSebesseg"
             << "LabeledEdit_7700MbKeszulekcim"
             << "CheckBox_7700MbRFelLe"
             << "CheckBox_7700MbRLezaro"
             << "LabeledEdit_7700MbIdokorlat"
             << "LabeledEdit_7700MbValaszKeslIdo";
    input(7);
    input(8);
    expected << "Button_GyariElsoInicB";
    for (int n = 1; n <= 8; ++n)
        expected << QStringLiteral("LabeledEdit_7700Ertek%1").arg(n);
    expected << "Button_7700ImpulzusertekBeiras";
    // Only this profile has the two unit buttons, and they sit between the write button and the
    // refresh button.
    if (p == BuildProfile::PlainRpm)
        expected << "RadioButton_ms"
                 << "RadioButton_RPM";
    expected << "Button_7700ImpulzusKiolvasas"
             << "Button_7700HibabitTorles"
             << "Button_GyariElsoInic"
             << "Button_Megnyitas"
             << "ListBox_ComPortLista"
             << "Button_PortokLekerdezese"
             << "Button_Bezaras"
             << "Button_FileMegnyitas"
             << "Button_FileMentes"
             << "Button_KX7700GyariBeall"
             << "Button_KX7700AktBeallKiolvasas"
             << "Button_KX7700Letoltes";

    // The named focusable controls in focus-chain order, starting after the page control.
    QStringList chain;
    QList<QRadioButton *> typeItems;
    // A tab widget passes its focus on to its tab bar, so the walk begins at the widget that
    // really takes the focus.
    QWidget *start = f.window.PageControl_KX7700->focusProxy()
        ? f.window.PageControl_KX7700->focusProxy()
        : f.window.PageControl_KX7700;
    // The focus chain is a ring through all widgets of the window, hidden ones included, so one
    // round back to start covers both pages without switching tabs.
    for (QWidget *w = start->nextInFocusChain(); w != start; w = w->nextInFocusChain()) {
        // The radio items are not in the expected list, so those of input 1 are gathered apart for
        // the check at the end.
        if (auto *radio = qobject_cast<QRadioButton *>(w);
            radio && radio->parentWidget() == f.window.RadioGroup_7700BemTip[0])
            typeItems << radio;
        if (w->objectName().isEmpty() || !(w->focusPolicy() & Qt::TabFocus))
            continue;
        // Controls that are not listed are ignored, so an additional one does not fail the test. A
        // missing or misplaced listed control does, because it changes chain.
        if (expected.contains(w->objectName()))
            chain << w->objectName();
    }
    QCOMPARE(chain, expected);
    // The input type's items lead input 1's controls.
    QCOMPARE(typeItems.size(), 2);
    // Asks for the direct neighbour, with no filtering, so nothing at all may stand between the
    // type items and the first item of the edge group.
    QWidget *afterType = typeItems.last()->nextInFocusChain();
    QCOMPARE(afterType, f.window.RadioGroup_7700BemEl[0]->button(0));
}

void tst_WindowMain::settingsPageTextsAsShown_data()
{
    QTest::addColumn<BuildProfile>("profile");
    for (BuildProfile p : AllProfiles)
        QTest::newRow(ProfileName(p)) << p;
}

void tst_WindowMain::settingsPageTextsAsShown()
{
    // Code without the window names the settings page's fields with these texts, so they
    // must be the window's own.
    QFETCH(BuildProfile, profile);
    Fixture f(profile);
    const SettingsPageTexts &t = SettingsPageTextsFor(profile);
    const auto shown = [&f](const QString &name) {
        const QWidget *w = f.window.findChild<QWidget *>(name);
        // A missing control gives a text that names it, so the failed comparison shows which one
        // is absent instead of using a null pointer.
        return w ? controlText(w) : QStringLiteral("<no %1>").arg(name);
    };
    const auto items = [&f](const QString &name) {
        const RadioGroup *g = f.window.findChild<RadioGroup *>(name);
        return g ? g->items() : QStringList();
    };
    // Same names in the same input order as in expectations(). A renamed box has to be changed in
    // both places.
    const char *const groups[8] = {"GroupBox8",  "GroupBox22", "GroupBox18", "GroupBox19",
                                   "GroupBox20", "GroupBox21", "GroupBox40", "GroupBox41"};
    // Each label holds the second half of a caption that SettingsTexts keeps as one: for input 1
    // "Bemenet" and Label4's "pergésmentesítés" are joined by a space, in English "Debounced" and
    // "input".
    const char *const debounceLabels[8]
        = {"Label4", "Label9", "Label10", "Label13", "Label14", "Label15", "Label17", "Label16"};
    for (int n = 1; n <= 8; ++n) {
        QCOMPARE(t.InputGroup[n - 1], shown(groups[n - 1]));
        // The texts hold one entry for all inputs, and the loop compares it with each input's
        // control, so the eight also have to agree among themselves.
        QCOMPARE(t.BemTip, shown(QStringLiteral("RadioGroup_7700BemTip%1").arg(n)));
        QCOMPARE(t.BemTipItems, items(QStringLiteral("RadioGroup_7700BemTip%1").arg(n)));
        QCOMPARE(t.BemEl, shown(QStringLiteral("RadioGroup_7700BemEl%1").arg(n)));
        QCOMPARE(t.BemElItems, items(QStringLiteral("RadioGroup_7700BemEl%1").arg(n)));
        QCOMPARE(t.BemTimeOut, shown(QStringLiteral("LabeledEdit_7700BemTimeOut%1").arg(n)));
        // The check box's caption continues in the label under it.
        QCOMPARE(t.PergMentesites,
                 shown(QStringLiteral("CheckBox_7700PergMentesites%1").arg(n)) + ' '
                     + shown(debounceLabels[n - 1]));
    }
    QCOMPARE(t.Modbus, shown("GroupBox_7700MODBUS"));
    QCOMPARE(t.MbParitas, shown("RadioGroup_7700MbParitas"));
    QCOMPARE(t.MbParitasItems, items("RadioGroup_7700MbParitas"));
    QCOMPARE(t.MbSebesseg, shown("Label5"));
    const QListWidget *baud = f.window.findChild<QListWidget *>("ListBox_7700MbSebesseg");
    QVERIFY(baud);
    // Comes before the loop because the loop indexes both lists by the widget's count.
    QCOMPARE(t.MbSebessegItems.size(), baud->count());
    for (int i = 0; i < baud->count(); ++i)
        QCOMPARE(t.MbSebessegItems[i], baud->item(i)->text());
    QCOMPARE(t.MbKeszulekcim, shown("LabeledEdit_7700MbKeszulekcim"));
    QCOMPARE(t.MbRFelLe, shown("CheckBox_7700MbRFelLe"));
    QCOMPARE(t.MbRLezaro, shown("CheckBox_7700MbRLezaro"));
    QCOMPARE(t.MbIdokorlat, shown("LabeledEdit_7700MbIdokorlat"));
    QCOMPARE(t.MbValaszKeslIdo, shown("LabeledEdit_7700MbValaszKeslIdo"));
}

// Creates the application object the widgets need and runs the slots. The include after it brings
// in the meta-object code, which is necessary because the Q_OBJECT class is defined in a source
// file.
QTEST_MAIN(tst_WindowMain)
#include "tst_window_main.moc"
