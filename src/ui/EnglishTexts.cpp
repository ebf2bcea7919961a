/*
 * Builds the table of English window texts, one entry per control and property: a caption, the
 * items of a radio group or a hint. Small helpers append to a single list, and loops spread the
 * texts that repeat over the eight inputs and the eight error bits. Controls are named by plain
 * strings, so the compiler does not notice a misspelt or renamed one. The table is built on first
 * use and shared from then on.
 */
#include "EnglishTexts.h"

#include "monitor/ErrorBitNames.h"

namespace {

QList<WindowText> makeTexts()
{
    QList<WindowText> t;
    // A caption is stored as a list of one string, which gives it the same shape as the several
    // items of a radio group.
    const auto caption = [&t](const QString &control, const QString &text) {
        t.append({control, WindowText::Caption, {text}});
    };
    // Covers controls whose names differ only in a final 1 to 8 and whose text is the same: the
    // stem "Label_7700Overflow" reaches Label_7700Overflow1 up to Label_7700Overflow8.
    const auto family = [&](const QString &stem, const QString &text) {
        for (int n = 1; n <= 8; ++n)
            caption(stem + QString::number(n), text);
    };
    // Adds two entries under one control name, so the name alone does not identify an entry; the
    // property is needed as well.
    const auto radioGroup
        = [&t](const QString &control, const QString &text, const QStringList &items) {
              t.append({control, WindowText::Caption, {text}});
              t.append({control, WindowText::Items, items});
          };

    caption("TabSheet_BeallithatoLetolthetoPar", "General settings");
    caption("TabSheet_Impulzusok", "Counted pulses, Error messages");

    // The input groups and their debounce captions have names of their own.
    const char *const inputGroups[8] = {"GroupBox8",  "GroupBox22", "GroupBox18", "GroupBox19",
                                        "GroupBox20", "GroupBox21", "GroupBox40", "GroupBox41"};
    // Listed by input, not by label number: input 7 has Label17 and input 8 has Label16. The order
    // makes no difference while all eight get the same caption, but it would as soon as the text
    // named the input.
    const char *const debounceCaptions[8]
        = {"Label4", "Label9", "Label10", "Label13", "Label14", "Label15", "Label17", "Label16"};
    // Inputs count from 1 in names and captions, the arrays from 0, hence n - 1. For n = 2,
    // GroupBox22 becomes "Input 2" and Label9 belongs to the same input.
    for (int n = 1; n <= 8; ++n) {
        caption(inputGroups[n - 1], QStringLiteral("Input %1").arg(n));
        radioGroup(QStringLiteral("RadioGroup_7700BemTip%1").arg(n), "Type", {"NAMUR", "Contact"});
        caption(QStringLiteral("CheckBox_7700PergMentesites%1").arg(n), "Debounced");
        caption(debounceCaptions[n - 1], "input");
        radioGroup(QStringLiteral("RadioGroup_7700BemEl%1").arg(n), "Counted event",
                   {"Close", "Open"});
        caption(QStringLiteral("LabeledEdit_7700BemTimeOut%1").arg(n),
                "Max. time between pulses [ms]:");
    }

    radioGroup("RadioGroup_7700MbParitas", "Parity", {"None", "Even", "Odd"});
    caption("Label5", "Baud rate");
    caption("LabeledEdit_7700MbKeszulekcim", "Address [1-247]:");
    caption("CheckBox_7700MbRFelLe", "Pull up and pull down R");
    caption("CheckBox_7700MbRLezaro", "Termination resistor");
    caption("LabeledEdit_7700MbIdokorlat", "Comm. timeout [10 ms]:");
    caption("LabeledEdit_7700MbValaszKeslIdo", "Answer delay [ms]:");
    caption("Label_7700ParameterAdatforras", "Data source at startup:");

    caption("Label_Portok", "List of serial ports");
    caption("Button_PortokLekerdezese", "Refresh list");
    caption("Button_Megnyitas", "Open serial port");
    caption("Button_Bezaras", "Close serial port");
    caption("Button_FileMegnyitas", "Open settings file");
    caption("Button_FileMentes", "Save settings to file");
    caption("Button_KX7700GyariBeall", "Read factory defaults from instrument");
    caption("Button_KX7700AktBeallKiolvasas", "Read settings from instrument");
    caption("Button_KX7700Letoltes", "Write settings to instrument");

    caption("GroupBox25",
            "Counted pulses, time between last two pulses, modify the value of counters");
    family("Label_7700Overflow", "+ 4 billions");
    family("Label_7700TimeOut", "> max. time");
    // A plain family does not fit here, because the caption carries the input number and each edit
    // also gets a hint: for n = 3 the caption is "New value for IN3:".
    for (int n = 1; n <= 8; ++n) {
        const QString edit = QStringLiteral("LabeledEdit_7700Ertek%1").arg(n);
        caption(edit, QStringLiteral("New value for IN%1:").arg(n));
        t.append({edit, WindowText::Hint, {"Double click: set value to zero"}});
    }
    family("SpeedButton_7700ErtekBeiras", "Select");
    caption("Button_7700ImpulzusertekBeiras", "Write selected values to instrument");

    caption("GroupBox23", "NAMUR errors (The red background color inicates the error state.)");
    family("Label_7700Szakadas", "Open");
    family("Label_7700Zarlat", "Shorted");
    caption("GroupBox26", "Current error states");
    caption("GroupBox27", "Error states until cleared");
    // The profile is fixed to PcEn because this table is English whoever asks for it. Current and
    // latched flags take their captions from the same array, so the two groups cannot drift apart.
    const std::array<QString, 8> &flags = ErrorBitNames(BuildProfile::PcEn);
    // Error bits count from 0, so the control names end in 0 to 7 and the family helper, which
    // starts at 1, cannot be used.
    for (int b = 0; b < 8; ++b) {
        caption(QStringLiteral("Label_7700AltHibaBit%1").arg(b), flags[b]);
        caption(QStringLiteral("Label_7700MegorzodoAltHibaBit%1").arg(b), flags[b]);
    }
    caption("Button_GyariElsoInicB", "First initialization");
    caption("Button_GyariElsoInic", "First initialization");
    caption("Label_7700Adatforras", "Data source at startup:");
    caption("Button_7700HibabitTorles", "Clear");
    caption("Button_7700ImpulzusKiolvasas", "Refresh");
    caption("SpeedButton_7700FolymatosKiolvasas", "Continuous refresh");
    return t;
}

} // namespace

const QList<WindowText> &EnglishWindowTexts()
{
    // The static is initialised by the first call only; later calls return the same list, and the
    // reference stays valid until the program ends.
    static const QList<WindowText> texts = makeTexts();
    return texts;
}
