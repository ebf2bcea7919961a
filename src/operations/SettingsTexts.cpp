/*
 * Supplies the wording of the settings page for each build profile. One function per wording fills
 * a whole SettingsPageTexts, and SettingsPageTextsFor keeps the finished objects and picks one by
 * profile. SettingsCaptionsFor copies from that object the captions that validation needs, so
 * messages and page share one source. BareCaption and ChoiceText are small helpers for showing
 * captions and items elsewhere.
 */
#include "SettingsTexts.h"

namespace {

// An item's position is the baud index stored in the page, so reordering or inserting a rate
// changes what existing indices mean. Both languages share this list.
const QStringList BaudItems {"300 bit/sec.",   "600 bit/sec.",   "1200 bit/sec.",
                             "2400 bit/sec.",  "4800 bit/sec.",  "9600 bit/sec.",
                             "14400 bit/sec.", "19200 bit/sec.", "38400 bit/sec."};

// Each field is assigned by hand, so a field added to SettingsPageTexts stays empty until it is
// filled here and in Hungarian(). The order of the choice items must be the same in both, since an
// index is worded with either.
SettingsPageTexts English()
{
    SettingsPageTexts t;
    for (int n = 0; n < 8; ++n)
        t.InputGroup[n] = QStringLiteral("Input %1").arg(n + 1);
    t.BemTip = QStringLiteral("Type");
    t.BemTipItems = QStringList {"NAMUR", "Contact"};
    t.PergMentesites = QStringLiteral("Debounced input");
    t.BemEl = QStringLiteral("Counted event");
    t.BemElItems = QStringList {"Close", "Open"};
    t.BemTimeOut = QStringLiteral("Max. time between pulses [ms]:");
    t.Modbus = QStringLiteral("MODBUS RS-485");
    t.MbParitas = QStringLiteral("Parity");
    t.MbParitasItems = QStringList {"None", "Even", "Odd"};
    t.MbSebesseg = QStringLiteral("Baud rate");
    t.MbSebessegItems = BaudItems;
    t.MbKeszulekcim = QStringLiteral("Address [1-247]:");
    t.MbRFelLe = QStringLiteral("Pull up and pull down R");
    t.MbRLezaro = QStringLiteral("Termination resistor");
    t.MbIdokorlat = QStringLiteral("Comm. timeout [10 ms]:");
    t.MbValaszKeslIdo = QStringLiteral("Answer delay [ms]:");
    t.Checked = QStringLiteral("on");
    t.NotChecked = QStringLiteral("off");
    t.Empty = QStringLiteral("(empty)");
    return t;
}

SettingsPageTexts Hungarian()
{
    SettingsPageTexts t;
    // One arg() call replaces both %1 marks with the same number: n = 2 gives "IN3 (#3 bemenet)".
    for (int n = 0; n < 8; ++n)
        t.InputGroup[n] = QStringLiteral("IN%1 (#%1 bemenet)").arg(n + 1);
    t.BemTip = QStringLiteral("Bemenet típus");
    t.BemTipItems = QStringList {"NAMUR", "Kontaktus"};
    t.PergMentesites = QStringLiteral("Bemenet pergésmentesítés");
    t.BemEl = QStringLiteral("Számlálandó");
    t.BemElItems = QStringList {"Zárások", "Nyitások"};
    t.BemTimeOut = QStringLiteral("Max. idő 2 impulzus között [ms]:");
    t.Modbus = QStringLiteral("MODBUS RS-485");
    t.MbParitas = QStringLiteral("Paritás bit");
    t.MbParitasItems = QStringList {"Nincs (None)", "Páros (Even)", "Páratlan (Odd)"};
    t.MbSebesseg = QStringLiteral("Adatátviteli sebesség");
    t.MbSebessegItems = BaudItems;
    t.MbKeszulekcim = QStringLiteral("Készülékcím [1-247]:");
    t.MbRFelLe = QStringLiteral("RS-485 fel-, lehúzó R");
    t.MbRLezaro = QStringLiteral("RS-485 lezáró R");
    t.MbIdokorlat = QStringLiteral("Időkorlát [10 ms]:");
    t.MbValaszKeslIdo = QStringLiteral("Válasz késl. [ms]:");
    t.Checked = QStringLiteral("be");
    t.NotChecked = QStringLiteral("ki");
    t.Empty = QStringLiteral("(üres)");
    return t;
}

SettingsPageTexts Plain()
{
    // The older layout names the MODBUS group and words the two time captions differently.
    SettingsPageTexts t = Hungarian();
    t.Modbus = QStringLiteral("MODBUS modul paraméterei");
    t.MbIdokorlat = QStringLiteral("Időkorlát * 10 ms:");
    t.MbValaszKeslIdo = QStringLiteral("Válasz késl. * 1 ms:");
    return t;
}

} // namespace

const SettingsPageTexts &SettingsPageTextsFor(BuildProfile profile)
{
    // The first call builds all three objects, whichever profile it asks for. Later calls return
    // references to them, so a caller may keep the reference.
    static const SettingsPageTexts english = English();
    static const SettingsPageTexts hungarian = Hungarian();
    static const SettingsPageTexts plain = Plain();
    switch (profile) {
    case BuildProfile::PcEn:
        return english;
    case BuildProfile::Pc:
        return hungarian;
    // Both plain profiles share one wording and leave the switch for the final return, which also
    // gives the function a result on every path.
    case BuildProfile::Plain:
    case BuildProfile::PlainRpm:
        break;
    }
    return plain;
}

SettingsCaptions SettingsCaptionsFor(BuildProfile profile)
{
    const SettingsPageTexts &t = SettingsPageTextsFor(profile);
    SettingsCaptions c;
    // The eight inputs share one caption, so a message built from it does not tell which input
    // failed; the number is in the control name that ValidateSettings returns.
    for (int n = 0; n < 8; ++n) {
        c.BemTip[n] = t.BemTip;
        c.BemEl[n] = t.BemEl;
        c.BemTimeOut[n] = t.BemTimeOut;
    }
    c.MbParitas = t.MbParitas;
    c.MbKeszulekcim = t.MbKeszulekcim;
    c.MbIdokorlat = t.MbIdokorlat;
    c.MbValaszKeslIdo = t.MbValaszKeslIdo;
    return c;
}

QString BareCaption(const QString &caption)
{
    // Trimming comes first so that a blank after the colon does not hide it. One colon at most is
    // removed: "Address [1-247]:" becomes "Address [1-247]", and "Parity" stays as it is.
    QString text = caption.trimmed();
    if (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text;
}

QString ChoiceText(int index, const QStringList &items, const QString &none)
{
    return index >= 0 && index < items.size() ? items[index] : none;
}
