/*
 * Builds the descriptions of the four programs and hands them out as constants. Two family
 * functions fill in what related programs share, and one maker per program calls its family
 * function first, then adds or overrides the rest. ProfileFor keeps the finished objects and picks
 * one by id. A family function alone leaves fields open, so a new program needs a maker of its own
 * as well as a case there.
 */
#include "Profile.h"

namespace {

// The values fill SettingsFileTexts by position, and all nine are QStrings: two swapped lines
// still compile and put the wrong words in a box or dialog. A member added to the struct needs its
// text at the same place in both tables.
const SettingsFileTexts EnglishFileTexts {
    QStringLiteral("tvf"),
    QStringLiteral("Save settings to file"),
    QStringLiteral("Open settings file"),
    QStringLiteral("TRAVON77 Settings File (*.tvf)|*.tvf"),
    QStringLiteral("Settings   Last used file: "),
    QStringLiteral("The save operation is failed."),
    QStringLiteral(
        "Check the write-protected mode in storage and there is enough free space on it."),
    QStringLiteral("This file is not a TRAVON77 settings."),
    QStringLiteral("The file is corrupt."),
};

// Same order as the English table. The extension differs too, "tvb" against "tvf", so it has to
// agree with the pattern in the filter of its own table.
const SettingsFileTexts HungarianFileTexts {
    QStringLiteral("tvb"),
    QStringLiteral("Beállítás mentése fájlba"),
    QStringLiteral("Beállítás fájl megnyitása"),
    QStringLiteral("TRAVON77 beállítás fájl (*.tvb)|*.tvb"),
    QStringLiteral("Beállítások   Utoljára használt fájl: "),
    QStringLiteral("A fájlba mentés nem sikerült."),
    QStringLiteral(
        "Ellenörizze, hogy nem írásvédett-e a háttértár és van-e rajta elég szabad hely."),
    QStringLiteral("Ez nem TRAVON77 beállítás fájl."),
    QStringLiteral("A fájl hibás."),
};

// The edits of inputs 7 and 8 carry the same "double click" hint as the others in every
// profile, so the reset is bound on all eight everywhere: the hint keeps its promise.
constexpr std::array<bool, 8> AllEightReset {true, true, true, true, true, true, true, true};

// Leaves titlePrefix, the version date and settingsFile to the maker, because the two pc programs
// differ there. The four pulse page hints are not set and stay empty.
Profile pcFamily(BuildProfile id)
{
    // The braces zero the numbers and flags, so a field that nobody assigns later reads 0, false
    // or empty, not an indeterminate value.
    Profile p {};
    p.id = id;
    p.titleSuffix = QStringLiteral("   Orlant Kft.");
    p.banner = QStringLiteral("TRAVON77 Pulse Collector");
    p.pulseTabCaption = QStringLiteral("Beszámolt impulzusok, hibaüzenetek");
    p.modbusCaption = QStringLiteral("MODBUS RS-485");
    p.mbIdokorlatLabel = QStringLiteral("Időkorlát [10 ms]:");
    p.mbValaszKeslIdoLabel = QStringLiteral("Válasz késl. [ms]:");
    p.timeOutLabelLeft = 293;
    p.timeOutLabelWidth = 61;
    p.timeOutLabelAlignment = Qt::AlignHCenter | Qt::AlignTop;
    p.parameterAdatforrasWidth = 289;
    p.gyariElsoInicBPosition = QPoint(431, 480);
    p.debounceCheckBoxWidth = 87;
    p.startOnPulsePage = false;
    p.doubleClickResets = AllEightReset;
    p.unitChoice = false;
    return p;
}

// Both plain programs are Hungarian, so the title prefix and the settings file texts are set here;
// the makers still owe the version date.
Profile plainFamily(BuildProfile id)
{
    Profile p {};
    p.id = id;
    p.titlePrefix = QStringLiteral("TRAVON77 beállító program   V");
    p.titleSuffix = QStringLiteral("   Orlant kft.");
    p.banner = QStringLiteral("TRAVON77");
    p.pulseTabCaption = QStringLiteral("Beszámolt impulzusok, hibaüzenetek megtekintése");
    p.modbusCaption = QStringLiteral("MODBUS modul paraméterei");
    p.mbIdokorlatLabel = QStringLiteral("Időkorlát * 10 ms:");
    p.mbValaszKeslIdoLabel = QStringLiteral("Válasz késl. * 1 ms:");
    p.counterOverflowHint
        = QStringLiteral("A számláló elérte a 4'000'000'000 értéket és lenullázódott.");
    p.intervalTimeOutHint
        = QStringLiteral("A megadott időtartamon belül nem érkezett újabb impulzus.");
    p.selectCounterHint = QStringLiteral(
        "A \"Letölt a KX7700-be\" gomb megnyomásakor a kijelölt érték a számlálóba íródik.");
    p.writeCountersHint = QStringLiteral("Megnyomásakor a kívánt érték a számlálóba íródik.");
    p.timeOutLabelLeft = 300;
    p.timeOutLabelWidth = 84;
    p.timeOutLabelAlignment = Qt::AlignLeft | Qt::AlignTop;
    p.parameterAdatforrasWidth = 199;
    p.gyariElsoInicBPosition = QPoint(543, 456);
    p.debounceCheckBoxWidth = 71;
    p.startOnPulsePage = false;
    p.doubleClickResets = AllEightReset;
    p.unitChoice = false;
    p.settingsFile = HungarianFileTexts;
    return p;
}

// The captions from pcFamily are still Hungarian in this profile. With the day first the title
// becomes "TRAVON77 configurator   v08-12-2014   Orlant Kft.".
Profile makePcEn()
{
    Profile p = pcFamily(BuildProfile::PcEn);
    p.titlePrefix = QStringLiteral("TRAVON77 configurator   v");
    p.versionYear = 2014;
    p.versionMonth = 12;
    p.versionDay = 8;
    p.versionDayFirst = true;
    p.settingsFile = EnglishFileTexts;
    return p;
}

Profile makePc()
{
    Profile p = pcFamily(BuildProfile::Pc);
    p.titlePrefix = QStringLiteral("TRAVON77 beállító program   v");
    p.versionYear = 2014;
    p.versionMonth = 12;
    p.versionDay = 8;
    p.versionDayFirst = false;
    p.settingsFile = HungarianFileTexts;
    return p;
}

Profile makePlain()
{
    Profile p = plainFamily(BuildProfile::Plain);
    p.versionYear = 2009;
    p.versionMonth = 5;
    p.versionDay = 13;
    p.versionDayFirst = false;
    return p;
}

// The last two assignments override the false that plainFamily gave them, so they must follow its
// call.
Profile makePlainRpm()
{
    Profile p = plainFamily(BuildProfile::PlainRpm);
    p.versionYear = 2010;
    p.versionMonth = 6;
    p.versionDay = 7;
    p.versionDayFirst = false;
    p.startOnPulsePage = true;
    p.unitChoice = true;
    return p;
}

} // namespace

// The first call builds all four profiles, whichever is asked for. The reference stays valid until
// the program's static objects are destroyed, so a window can hold it without copying.
const Profile &ProfileFor(BuildProfile id)
{
    static const Profile pcEn = makePcEn();
    static const Profile pc = makePc();
    static const Profile plain = makePlain();
    static const Profile plainRpm = makePlainRpm();
    // There is no default label, which lets a compiler that checks enum switches name a missing
    // case. PlainRpm, and a value without a case, reaches the return at the end.
    switch (id) {
    case BuildProfile::PcEn:
        return pcEn;
    case BuildProfile::Pc:
        return pc;
    case BuildProfile::Plain:
        return plain;
    case BuildProfile::PlainRpm:
        break;
    }
    return plainRpm;
}
