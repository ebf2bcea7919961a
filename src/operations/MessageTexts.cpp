#include "MessageTexts.h"

namespace {

MessageTexts HungarianTexts()
{
    MessageTexts t;
    t.NoReply = QStringLiteral("A TRAVON77 nem válaszolt.");
    t.WrongDeviceTail = QStringLiteral(" című periféria nem TRAVON77.");
    t.WriteRefused = QStringLiteral("Egy vagy több paraméter hibás értékű.");
    t.WriteNotStored = QStringLiteral("A KX7700 EEPROM égetés sikertelen.");
    t.WriteDone = QStringLiteral("A letöltés sikeresen befejeződött.");

    t.Unchecked = QStringLiteral("Nincs bejelölt");
    t.Unselected = QStringLiteral("Nincs bejelölt");
    t.BaudRateName = QStringLiteral("Adatátviteli sebesség");
    t.MissingNumber = QStringLiteral("Hiányzó vagy hibás szám");
    t.BelowLowerLimit = QStringLiteral("A számérték nem lehet kisebb,\n\rmint ");
    t.AboveUpperLimit = QStringLiteral("A számérték nem lehet nagyobb,\n\rmint ");

    t.DataSourcePrefix = QStringLiteral("Indításkori adatforrás: ");
    t.SettingsLost = QStringLiteral("A beállítások elvesztek!");
    t.PulsePageLost = t.SettingsLost;
    t.EepromFailed = QStringLiteral("EEPROM hiba!");
    return t;
}

MessageTexts PlainTexts()
{
    MessageTexts t = HungarianTexts();
    // The older programs name the instrument in the wrong-device message and tell on the pulse
    // page that the measured data, not the settings, were lost.
    t.WrongDeviceTail = QStringLiteral(" című periféria nem KX7700.");
    t.PulsePageLost = QStringLiteral("A mért adatok elvesztek!");
    return t;
}

MessageTexts EnglishTexts()
{
    MessageTexts t;
    t.NoReply = QStringLiteral("The TRAVON77 have not responded.");
    t.WrongDeviceTail = QStringLiteral(" This is not a TRAVON77.");
    t.WriteRefused = QStringLiteral("Parameters error.");
    t.WriteNotStored = QStringLiteral("EEPROM error.");
    t.WriteDone = QStringLiteral("Ready.");

    t.Unchecked = QStringLiteral("Unchecked");
    t.Unselected = QStringLiteral("Unselected");
    t.BaudRateName = QStringLiteral("Baud rate");
    t.MissingNumber = QStringLiteral("Missing or invalid number");
    t.BelowLowerLimit = QStringLiteral("The value min. limit is ");
    t.AboveUpperLimit = QStringLiteral("The value max. limit is ");

    t.DataSourcePrefix = QStringLiteral("Data source at startup: ");
    t.SettingsLost = QStringLiteral("The settings failed.");
    t.PulsePageLost = t.SettingsLost;
    t.EepromFailed = QStringLiteral("EEPROM error.");
    return t;
}

} // namespace

const MessageTexts &MessageTextsFor(BuildProfile profile)
{
    static const MessageTexts english = EnglishTexts();
    static const MessageTexts hungarian = HungarianTexts();
    static const MessageTexts plain = PlainTexts();
    switch (profile) {
    case BuildProfile::PcEn:
        return english;
    case BuildProfile::Pc:
        return hungarian;
    case BuildProfile::Plain:
    case BuildProfile::PlainRpm:
        break;
    }
    return plain;
}
