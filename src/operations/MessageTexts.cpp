#include "MessageTexts.h"

#include "base/Wording.h"

namespace {

MessageTexts Texts(BuildProfile profile)
{
    const Wording &w = Wording::Of(profile);
    MessageTexts t;
    //% "The TRAVON77 have not responded."
    t.NoReply = w.trId("op.noReply");
    // The plain layout names the instrument here: " című periféria nem KX7700."
    //% " This is not a TRAVON77."
    t.WrongDeviceTail = w.trId("op.wrongDeviceTail");
    //% "Parameters error."
    t.WriteRefused = w.trId("op.writeRefused");
    //% "EEPROM error."
    t.WriteNotStored = w.trId("op.writeNotStored");
    //% "Ready."
    t.WriteDone = w.trId("op.writeDone");

    //% "Unchecked"
    t.Unchecked = w.trId("check.unchecked");
    //% "Unselected"
    t.Unselected = w.trId("check.unselected");
    //% "Baud rate"
    t.BaudRateName = w.trId("check.baudRateName");
    //% "Missing or invalid number"
    t.MissingNumber = w.trId("check.missingNumber");
    // The Hungarian breaks the line inside the sentence, LF then CR: "kisebb,\n\rmint ".
    //% "The value min. limit is "
    t.BelowLowerLimit = w.trId("check.belowLowerLimit");
    //% "The value max. limit is "
    t.AboveUpperLimit = w.trId("check.aboveUpperLimit");

    //% "Data source at startup: "
    t.DataSourcePrefix = w.trId("source.prefix");
    //% "The settings failed."
    t.SettingsLost = w.trId("source.settingsLost");
    // The plain layout says on the pulse page that the measured data were lost.
    //% "The settings failed."
    t.PulsePageLost = w.trId("source.pulsePageLost");
    //% "EEPROM error."
    t.EepromFailed = w.trId("source.eepromFailed");
    return t;
}

} // namespace

const MessageTexts &MessageTextsFor(BuildProfile profile)
{
    static const std::array<MessageTexts, 4> all
        = {Texts(BuildProfile::PcEn), Texts(BuildProfile::Pc), Texts(BuildProfile::Plain),
           Texts(BuildProfile::PlainRpm)};
    return all[static_cast<size_t>(profile)];
}
