#include "ReportTexts.h"

#include "monitor/ErrorBitNames.h"

namespace {

ReportTexts English()
{
    ReportTexts t;
    t.title = QStringLiteral("Commissioning report");
    t.notFromInstrument = QStringLiteral(
        "Not read from an instrument: the settings below are the program's settings page.");
    t.readingTime = QStringLiteral("Readings taken");
    t.program = QStringLiteral("Program");
    t.programLine = QStringLiteral("%1 %2, profile %3");
    t.where = QStringLiteral("Site");
    t.site = QStringLiteral("Site or tag");
    t.technician = QStringLiteral("Technician");
    t.note = QStringLiteral("Note");
    t.link = QStringLiteral("Link");
    t.port = QStringLiteral("Serial port");
    t.description = QStringLiteral("Adapter");
    t.manufacturer = QStringLiteral("Maker");
    t.serialNumber = QStringLiteral("Serial number");
    t.byId = QStringLiteral("By-id name");
    t.virtualPort = QStringLiteral("virtual port (pseudo-terminal)");
    t.simulatedPort = QStringLiteral("simulated instrument");
    t.settings = QStringLiteral("Settings read from the instrument");
    t.pageSettings = QStringLiteral("Settings page of the program");
    t.input = QStringLiteral("Input");
    t.modbus = QStringLiteral("MODBUS RS-485");
    t.dataSource = QStringLiteral("Data source at startup");
    t.readout = QStringLiteral("Pulse readout");
    t.counter = QStringLiteral("Counter");
    t.intervalMs = QStringLiteral("Interval [ms]");
    t.intervalRpm = QStringLiteral("Interval [RPM]");
    t.pulse = QStringLiteral("Pulse");
    t.open = QStringLiteral("Open");
    t.shortCircuit = QStringLiteral("Shorted");
    t.timeOut = QStringLiteral("> max. time");
    t.overflow = QStringLiteral("+ 4 billions");
    t.generalErrors = QStringLiteral("Error states");
    t.currentErrors = QStringLiteral("Current error states");
    t.latchedErrors = QStringLiteral("Error states until cleared");
    t.errorBits = ErrorBitNames(BuildProfile::PcEn);
    t.active = QStringLiteral("active");
    t.inactive = QStringLiteral("-");
    t.reference = QStringLiteral("Compared with the settings file %1");
    t.identical = QStringLiteral("identical");
    t.differences = QStringLiteral("%1 difference(s):");
    t.field = QStringLiteral("Field");
    t.fileColumn = QStringLiteral("File");
    t.instrumentColumn = QStringLiteral("Instrument");
    t.pageColumn = QStringLiteral("Settings page");
    t.signature = QStringLiteral("Signature");
    t.date = QStringLiteral("Date");
    t.identity = QStringLiteral("Report identity");
    t.identityFooter = QStringLiteral("Report %1");
    t.pageOf = QStringLiteral("page %1 of %2");
    t.endOfReport = QStringLiteral("End of report %1");
    t.asFound = QStringLiteral("As found");
    t.foundSettings = QStringLiteral("Settings as found, read %1");
    t.foundReadout = QStringLiteral("Pulse readout as found, %1");
    t.noSettingsBeforeChange
        = QStringLiteral("No settings were read before the first change (%1).");
    t.noReadoutBeforeChange
        = QStringLiteral("No pulse readout was taken before the first change (%1).");
    t.noSettingsRead = QStringLiteral("No settings were read during this visit.");
    t.noReadoutRead = QStringLiteral("No pulse readout was taken during this visit.");
    t.asLeft = QStringLiteral("As left");
    t.asLeftText = QStringLiteral(
        "The settings and the pulse readout above, read when this report was made.");
    t.leftAsFound = QStringLiteral("The settings are as they were found.");
    t.leftDiffers = QStringLiteral("%1 field(s) differ from the settings as found:");
    t.foundColumn = QStringLiteral("As found");
    t.leftColumn = QStringLiteral("As left");
    t.changes = QStringLiteral("Changes during this visit");
    t.visitBegan = QStringLiteral("The visit began %1.");
    t.noChanges = QStringLiteral("Nothing was written to the instrument during this visit.");
    t.changeTime = QStringLiteral("Time");
    t.changeOperation = QStringLiteral("Change");
    t.changeOutcome = QStringLiteral("Outcome");
    t.changeDetails = QStringLiteral("Details");
    t.visitUnreadable = QStringLiteral("The history of this visit cannot be read: %1");
    return t;
}

ReportTexts Hungarian()
{
    ReportTexts t;
    t.title = QStringLiteral("Üzembe helyezési jegyzőkönyv");
    t.notFromInstrument = QStringLiteral(
        "Nem készülékből kiolvasott adatok: az alábbi beállítások a program beállítási lapjáról "
        "származnak.");
    t.readingTime = QStringLiteral("A kiolvasás ideje");
    t.program = QStringLiteral("Program");
    t.programLine = QStringLiteral("%1 %2, %3 változat");
    t.where = QStringLiteral("Helyszín");
    t.site = QStringLiteral("Telephely vagy azonosító");
    t.technician = QStringLiteral("Üzembe helyező");
    t.note = QStringLiteral("Megjegyzés");
    t.link = QStringLiteral("Kapcsolat");
    t.port = QStringLiteral("Soros port");
    t.description = QStringLiteral("Adapter");
    t.manufacturer = QStringLiteral("Gyártó");
    t.serialNumber = QStringLiteral("Sorozatszám");
    t.byId = QStringLiteral("Állandó név (by-id)");
    t.virtualPort = QStringLiteral("virtuális port (pszeudoterminál)");
    t.simulatedPort = QStringLiteral("szimulált készülék");
    t.settings = QStringLiteral("A készülékből kiolvasott beállítások");
    t.pageSettings = QStringLiteral("A program beállítási lapja");
    t.input = QStringLiteral("Bemenet");
    t.modbus = QStringLiteral("MODBUS RS-485");
    t.dataSource = QStringLiteral("Indításkori adatforrás");
    t.readout = QStringLiteral("Impulzuskiolvasás");
    t.counter = QStringLiteral("Számláló");
    t.intervalMs = QStringLiteral("Impulzusköz [ms]");
    t.intervalRpm = QStringLiteral("Fordulatszám [f/p]");
    t.pulse = QStringLiteral("Impulzus");
    t.open = QStringLiteral("Szakadás");
    t.shortCircuit = QStringLiteral("Zárlat");
    t.timeOut = QStringLiteral("> max. idő");
    t.overflow = QStringLiteral("+ 4 milliárd");
    t.generalErrors = QStringLiteral("Hibajelzések");
    t.currentErrors = QStringLiteral("Jelenlegi hiba jelzések");
    t.latchedErrors = QStringLiteral("Törlésig megőrződő hiba jelzések");
    t.errorBits = ErrorBitNames(BuildProfile::Pc);
    t.active = QStringLiteral("aktív");
    t.inactive = QStringLiteral("-");
    t.reference = QStringLiteral("Összehasonlítás ezzel a beállításfájllal: %1");
    t.identical = QStringLiteral("azonos");
    t.differences = QStringLiteral("%1 eltérés:");
    t.field = QStringLiteral("Mező");
    t.fileColumn = QStringLiteral("Fájl");
    t.instrumentColumn = QStringLiteral("Készülék");
    t.pageColumn = QStringLiteral("Beállítási lap");
    t.signature = QStringLiteral("Aláírás");
    t.date = QStringLiteral("Dátum");
    t.identity = QStringLiteral("Jegyzőkönyv-azonosító");
    t.identityFooter = QStringLiteral("Jegyzőkönyv: %1");
    t.pageOf = QStringLiteral("%1. oldal, összesen %2");
    t.endOfReport = QStringLiteral("A jegyzőkönyv vége: %1");
    t.asFound = QStringLiteral("Érkezéskori állapot");
    t.foundSettings = QStringLiteral("Beállítások érkezéskor, kiolvasva: %1");
    t.foundReadout = QStringLiteral("Impulzuskiolvasás érkezéskor: %1");
    t.noSettingsBeforeChange
        = QStringLiteral("Az első módosítás (%1) előtt nem történt beállításolvasás.");
    t.noReadoutBeforeChange
        = QStringLiteral("Az első módosítás (%1) előtt nem történt impulzuskiolvasás.");
    t.noSettingsRead = QStringLiteral("A kiszállás során nem történt beállításolvasás.");
    t.noReadoutRead = QStringLiteral("A kiszállás során nem történt impulzuskiolvasás.");
    t.asLeft = QStringLiteral("Távozáskori állapot");
    t.asLeftText = QStringLiteral(
        "A fenti beállítások és impulzuskiolvasás, a jegyzőkönyv készítésekor kiolvasva.");
    t.leftAsFound = QStringLiteral("A beállítások megegyeznek az érkezéskoriakkal.");
    t.leftDiffers = QStringLiteral("%1 mező tér el az érkezéskori beállításoktól:");
    t.foundColumn = QStringLiteral("Érkezéskor");
    t.leftColumn = QStringLiteral("Távozáskor");
    t.changes = QStringLiteral("A kiszállás során végzett módosítások");
    t.visitBegan = QStringLiteral("A kiszállás kezdete: %1.");
    t.noChanges = QStringLiteral("A kiszállás során nem történt beírás a készülékbe.");
    t.changeTime = QStringLiteral("Időpont");
    t.changeOperation = QStringLiteral("Módosítás");
    t.changeOutcome = QStringLiteral("Eredmény");
    t.changeDetails = QStringLiteral("Részletek");
    t.visitUnreadable = QStringLiteral("A kiszállás előzményei nem olvashatók: %1");
    return t;
}

} // namespace

const ReportTexts &ReportTextsFor(BuildProfile profile)
{
    static const ReportTexts english = English();
    static const ReportTexts hungarian = Hungarian();
    return isEnglish(profile) ? english : hungarian;
}
