#include "ReportTexts.h"

#include "base/Wording.h"

#include <array>

#include "monitor/ErrorBitNames.h"

namespace {

ReportTexts Texts(BuildProfile profile)
{
    const Wording &w = Wording::Of(profile);
    ReportTexts t;
    //% "Commissioning report"
    t.title = w.trId("report.title");
    //% "Not read from an instrument: the settings below are the program's settings page."
    t.notFromInstrument = w.trId("report.notFromInstrument");
    //% "Readings taken"
    t.readingTime = w.trId("report.readingTime");
    //% "Program"
    t.program = w.trId("report.program");
    //% "%1 %2, profile %3"
    t.programLine = w.trId("report.programLine");
    //% "Site"
    t.where = w.trId("report.where");
    //% "Site or tag"
    t.site = w.trId("report.site");
    //% "Technician"
    t.technician = w.trId("report.technician");
    //% "Note"
    t.note = w.trId("report.note");
    //% "Link"
    t.link = w.trId("report.link");
    //% "Serial port"
    t.port = w.trId("report.port");
    //% "Adapter"
    t.description = w.trId("report.description");
    //% "Maker"
    t.manufacturer = w.trId("report.manufacturer");
    //% "Serial number"
    t.serialNumber = w.trId("report.serialNumber");
    //% "By-id name"
    t.byId = w.trId("report.byId");
    //% "virtual port (pseudo-terminal)"
    t.virtualPort = w.trId("report.virtualPort");
    //% "simulated instrument"
    t.simulatedPort = w.trId("report.simulatedPort");
    //% "Settings read from the instrument"
    t.settings = w.trId("report.settings");
    //% "Settings page of the program"
    t.pageSettings = w.trId("report.pageSettings");
    //% "Input"
    t.input = w.trId("report.input");
    //% "MODBUS RS-485"
    t.modbus = w.trId("report.modbus");
    //% "Data source at startup"
    t.dataSource = w.trId("report.dataSource");
    //% "Pulse readout"
    t.readout = w.trId("report.readout");
    //% "Counter"
    t.counter = w.trId("report.counter");
    //% "Interval [ms]"
    t.intervalMs = w.trId("report.intervalMs");
    //% "Interval [RPM]"
    t.intervalRpm = w.trId("report.intervalRpm");
    //% "Pulse"
    t.pulse = w.trId("report.pulse");
    //% "Open"
    t.open = w.trId("report.open");
    //% "Shorted"
    t.shortCircuit = w.trId("report.shortCircuit");
    //% "> max. time"
    t.timeOut = w.trId("report.timeOut");
    //% "+ 4 billions"
    t.overflow = w.trId("report.overflow");
    //% "Error states"
    t.generalErrors = w.trId("report.generalErrors");
    //% "Current error states"
    t.currentErrors = w.trId("report.currentErrors");
    //% "Error states until cleared"
    t.latchedErrors = w.trId("report.latchedErrors");
    t.errorBits = ErrorBitNames(profile);
    //% "active"
    t.active = w.trId("report.active");
    //% "-"
    t.inactive = w.trId("report.inactive");
    //% "Compared with the settings file %1"
    t.reference = w.trId("report.reference");
    //% "identical"
    t.identical = w.trId("report.identical");
    //% "%1 difference(s):"
    t.differences = w.trId("report.differences");
    //% "Field"
    t.field = w.trId("report.field");
    //% "File"
    t.fileColumn = w.trId("report.fileColumn");
    //% "Instrument"
    t.instrumentColumn = w.trId("report.instrumentColumn");
    //% "Settings page"
    t.pageColumn = w.trId("report.pageColumn");
    //% "Signature"
    t.signature = w.trId("report.signature");
    //% "Date"
    t.date = w.trId("report.date");
    //% "Report identity"
    t.identity = w.trId("report.identity");
    //% "Report %1"
    t.identityFooter = w.trId("report.identityFooter");
    //% "page %1 of %2"
    t.pageOf = w.trId("report.pageOf");
    //% "End of report %1"
    t.endOfReport = w.trId("report.endOfReport");
    //% "As found"
    t.asFound = w.trId("report.asFound");
    //% "Settings as found, read %1"
    t.foundSettings = w.trId("report.foundSettings");
    //% "Pulse readout as found, %1"
    t.foundReadout = w.trId("report.foundReadout");
    //% "No settings were read before the first change (%1)."
    t.noSettingsBeforeChange = w.trId("report.noSettingsBeforeChange");
    //% "No pulse readout was taken before the first change (%1)."
    t.noReadoutBeforeChange = w.trId("report.noReadoutBeforeChange");
    //% "No settings were read during this visit."
    t.noSettingsRead = w.trId("report.noSettingsRead");
    //% "No pulse readout was taken during this visit."
    t.noReadoutRead = w.trId("report.noReadoutRead");
    //% "As left"
    t.asLeft = w.trId("report.asLeft");
    //% "The settings and the pulse readout above, read when this report was made."
    t.asLeftText = w.trId("report.asLeftText");
    //% "The settings are as they were found."
    t.leftAsFound = w.trId("report.leftAsFound");
    //% "%1 field(s) differ from the settings as found:"
    t.leftDiffers = w.trId("report.leftDiffers");
    //% "As found"
    t.foundColumn = w.trId("report.foundColumn");
    //% "As left"
    t.leftColumn = w.trId("report.leftColumn");
    //% "Changes during this visit"
    t.changes = w.trId("report.changes");
    //% "The visit began %1."
    t.visitBegan = w.trId("report.visitBegan");
    //% "Nothing was written to the instrument during this visit."
    t.noChanges = w.trId("report.noChanges");
    //% "Time"
    t.changeTime = w.trId("report.changeTime");
    //% "Change"
    t.changeOperation = w.trId("report.changeOperation");
    //% "Outcome"
    t.changeOutcome = w.trId("report.changeOutcome");
    //% "Details"
    t.changeDetails = w.trId("report.changeDetails");
    //% "The history of this visit cannot be read: %1"
    t.visitUnreadable = w.trId("report.visitUnreadable");
    return t;
}

} // namespace

const ReportTexts &ReportTextsFor(BuildProfile profile)
{
    static const std::array<ReportTexts, 4> all
        = {Texts(BuildProfile::PcEn), Texts(BuildProfile::Pc), Texts(BuildProfile::Plain),
           Texts(BuildProfile::PlainRpm)};
    return all[static_cast<size_t>(profile)];
}
