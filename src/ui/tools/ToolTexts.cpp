/*
 * Builds two complete sets of user-visible texts, one English and one Hungarian, and picks one for
 * a build profile. Two file-local functions each fill a ToolTexts field by field, and ToolTextsFor
 * keeps both results in static objects and hands out a const reference to one of them. Both
 * functions set the same fields in the same order, which makes it easy to compare them side by
 * side. Numbered markers such as %1 stay in the texts for QString::arg to fill in later, so a
 * marker has to mean the same value in both languages.
 */
#include "ToolTexts.h"

namespace {

// Starts from a default ToolTexts and assigns each field by name. A field forgotten here still
// compiles and keeps its default value, so a new field needs a line in this function and in
// Hungarian().
ToolTexts English()
{
    ToolTexts t;
    // A fixed value, not the profile passed to ToolTextsFor: whatever English profile was asked
    // for, the set reports PcEn.
    t.language = BuildProfile::PcEn;
    t.toolsButton = QStringLiteral("Tools");
    t.toolsHint = QStringLiteral("Readout log, pulse-rate trend, link monitor, compare with the "
                                 "instrument, commissioning report, find the instrument (also on "
                                 "the right mouse button)");
    t.cancel = QStringLiteral("Cancel");
    // By the usual menu convention the trailing ellipsis marks a command that asks for something
    // first, here a file; the trend and link monitor captions below go without it. The ellipsis is
    // one non-ASCII character, so the compiler must read this source in the encoding it is saved
    // in.
    t.readoutLog = QStringLiteral("Readout log to file…");
    t.trend = QStringLiteral("Pulse-rate trend");
    t.linkMonitor = QStringLiteral("Link monitor");
    t.compare = QStringLiteral("Compare with the instrument");
    // The dot is a character of the text itself, so the mark needs no separate icon.
    t.loggingMark = QStringLiteral("● Logging");
    t.loggingHint = QStringLiteral("Every pulse readout is appended to %1");

    t.logDialogTitle = QStringLiteral("Log pulse readouts to file");
    // Written as label, bar, pattern, which is not the form QFileDialog takes for its name
    // filters. The part after the bar is read as a pattern and is the same in both languages; only
    // the label is translated.
    t.logFilter = QStringLiteral("CSV file (*.csv)|*.csv");
    // %1 is the log's path and %2 the reason. The last sentence is fixed, so the text fits only
    // where logging has really ended or never started.
    t.logFailed = QStringLiteral("The readout log %1 cannot be written: %2\nLogging is off.");
    // Lower case and without a full stop, so that it can stand as the reason inside logFailed:
    // "The readout log a.csv cannot be written: the file was removed or replaced", then "Logging
    // is off." on the next line.
    t.logRemoved = QStringLiteral("the file was removed or replaced");

    t.trendTitle = QStringLiteral("Pulse-rate trend");
    // Quotes the captions Refresh and Continuous refresh; if those buttons are renamed, this hint
    // has to follow or it sends the user to a button that is not there.
    t.noReadouts = QStringLiteral("No pulse readouts yet.\nOpen the port and press Refresh; "
                                  "with Continuous refresh the plot keeps growing.");
    t.rateAxis = QStringLiteral("pulses / s");
    // The span is written out and has no marker, so it must agree with the time range the plot
    // really covers.
    t.timeAxis = QStringLiteral("last 10 minutes");
    t.inputColumn = QStringLiteral("Input");
    t.counterColumn = QStringLiteral("Counter");
    t.rateColumn = QStringLiteral("Pulses / s");
    t.legendHint = QStringLiteral("Click an input in the legend to show or hide it.");

    t.linkMonitorTitle = QStringLiteral("Link monitor");
    t.copy = QStringLiteral("Copy");
    t.saveText = QStringLiteral("Save as text…");
    t.clear = QStringLiteral("Clear");
    t.saveTextTitle = QStringLiteral("Save the link monitor as text");
    t.textFilter = QStringLiteral("Text file (*.txt)|*.txt");
    // The full stop belongs to the text, so a reason passed as %2 should come without its own.
    t.saveFailed = QStringLiteral("The text could not be saved to %1: %2.");

    t.compareTitle = QStringLiteral("Compare with the instrument");
    t.compareButton = QStringLiteral("Read and compare");
    t.compareHint = QStringLiteral("Reads the instrument's current settings without changing "
                                   "the page and lists where the page differs.");
    t.compareReading = QStringLiteral("Reading the instrument's settings…");
    t.compareFieldColumn = QStringLiteral("Field");
    t.comparePageColumn = QStringLiteral("Page");
    t.compareInstrumentColumn = QStringLiteral("Instrument");
    t.compareIdentical = QStringLiteral("Identical: the instrument is set as the page shows.");
    t.compareDiffers = QStringLiteral("Fields that differ: %1");
    t.comparePortClosed = QStringLiteral("Open the serial port first.");
    t.compareBusy = QStringLiteral("The instrument is busy with another operation; try again.");
    t.compareFailed = QStringLiteral("The instrument's settings could not be read.");

    t.report = QStringLiteral("Commissioning report…");
    t.reportDialogTitle = QStringLiteral("Commissioning report");
    t.reportCompareWith = QStringLiteral("Compare with the settings file %1");
    // Tells the reader where the report's values come from: with the port closed they are the
    // page's settings and say nothing about what the instrument holds.
    t.reportPortClosed = QStringLiteral(
        "The serial port is closed: the report shows the settings page, not read from an "
        "instrument.");
    t.reportOk = QStringLiteral("OK");
    t.reportPreviewTitle = QStringLiteral("Commissioning report – preview");
    t.reportSavePdf = QStringLiteral("Save as PDF…");
    t.reportSaveTitle = QStringLiteral("Save the report as PDF");
    t.reportPdfFilter = QStringLiteral("PDF document (*.pdf)|*.pdf");
    t.reportSaveFailed = QStringLiteral("The report cannot be saved to %1: %2");
    // Takes only the file's path, with no reason, and announces that the report goes on without
    // the comparison file.
    t.reportFileFailed
        = QStringLiteral("The settings file %1 cannot be opened; the report is made without it.");

    t.trendPlot = QStringLiteral("Pulse-rate plot");
    t.trendTable = QStringLiteral("Counters and pulse rates");
    t.trendTableKeys = QStringLiteral("Space shows or hides the line of the current input.");
    t.linkLines = QStringLiteral("Frames on the line");
    t.compareResult = QStringLiteral("Result");
    t.compareTable = QStringLiteral("Fields that differ");

    t.findInstrument = QStringLiteral("Find the instrument");
    t.findTitle = QStringLiteral("Find the instrument");
    t.findSearching = QStringLiteral("Asking every free port for a pulse readout…");
    t.findAgain = QStringLiteral("Search again");
    t.findCancelled = QStringLiteral("Cancelled.");
    t.findNone = QStringLiteral("The instrument answered on no port; the list says why for "
                                "each.");
    // %1 is the port's name here, whereas in findSeveral below %1 is the number of ports. The port
    // is only selected; opening it is left to the user.
    t.findOne = QStringLiteral("The instrument is on %1, now selected in the port list.");
    // %1 is the count and %2 the first port that answered. With 2 and COM3 it reads "The
    // instrument answered on 2 ports; the first, COM3, is selected in the port list." The plural
    // is fixed, so a single hit needs findOne.
    t.findSeveral = QStringLiteral("The instrument answered on %1 ports; the first, %2, is "
                                   "selected in the port list.");
    t.history = QStringLiteral("History…");
    t.historyTitle = QStringLiteral("History of the instruments");
    t.historySiteFilter = QStringLiteral("Site");
    t.historyAdapterFilter = QStringLiteral("Adapter, serial number or port");
    t.historyExport = QStringLiteral("Export as CSV…");
    t.historyExportTitle = QStringLiteral("Export the history as CSV");
    t.historyCsvFilter = QStringLiteral("CSV file (*.csv)|*.csv");
    t.historyShared = QStringLiteral("Shared history on the server");
    t.historyReading = QStringLiteral("Reading the shared history…");
    t.networkPort = QStringLiteral("Network port…");
    t.networkTitle = QStringLiteral("Network port");
    t.networkForm = QStringLiteral("Form:");
    t.networkRaw = QStringLiteral("Raw TCP (tcp://), the device server sets the line");
    t.networkRfc2217
        = QStringLiteral("Telnet with RFC 2217 (rfc2217://), the program sets the line");
    t.networkHost = QStringLiteral("Host:");
    t.networkTcpPort = QStringLiteral("TCP port:");
    t.networkMargin = QStringLiteral("Extra time-out (ms):");
    t.networkMarginMeasured = QStringLiteral("measured when connecting");
    t.networkNoSecurity
        = QStringLiteral("Raw TCP and RFC 2217 carry no authentication or encryption: use them on "
                         "a trusted network only, or through an SSH tunnel.");
    t.networkAdd = QStringLiteral("Add to the list");
    t.networkAdded = QStringLiteral("Network ports in the list:");
    t.networkRemove = QStringLiteral("Remove from the list");
    t.networkConnecting = QStringLiteral("Connecting to %1 …");
    // %1 is the margin and %2 the round trip, both in milliseconds. The plus sign is in the text,
    // so the number comes without one: 150 and 40 give "+150 ms (network port; round trip 40 ms,
    // measured when connecting)".
    t.marginMeasured = QStringLiteral("Response time-out margin: +%1 ms (network port; round trip "
                                      "%2 ms, measured when connecting)");
    // For a margin set by hand there is no measured round trip, so %1 is the only marker; a
    // further arg() call would find nothing to replace and Qt would print a warning.
    t.marginSet
        = QStringLiteral("Response time-out margin: +%1 ms (network port; set for this port)");
    return t;
}

// The counterpart of English(), under the same rule that each field must be assigned. Sentence
// order may differ, but the marker numbers may not: arg() goes by number, not by position.
ToolTexts Hungarian()
{
    ToolTexts t;
    // Pc stands for the Hungarian set as a whole, even when ToolTextsFor was asked with a
    // different profile that is not English.
    t.language = BuildProfile::Pc;
    t.toolsButton = QStringLiteral("Eszközök");
    t.toolsHint = QStringLiteral("Kiolvasási napló, impulzusgyakoriság-görbe, kapcsolatfigyelő, "
                                 "összehasonlítás a készülékkel, üzembe helyezési jegyzőkönyv, a "
                                 "készülék keresése (a jobb egérgombbal is)");
    t.cancel = QStringLiteral("Mégse");
    t.readoutLog = QStringLiteral("Kiolvasások naplózása fájlba…");
    t.trend = QStringLiteral("Impulzusgyakoriság-görbe");
    t.linkMonitor = QStringLiteral("Kapcsolatfigyelő");
    t.compare = QStringLiteral("Összehasonlítás a készülékkel");
    t.loggingMark = QStringLiteral("● Naplózás");
    t.loggingHint = QStringLiteral("Minden impulzuskiolvasás ide kerül: %1");

    t.logDialogTitle = QStringLiteral("Impulzuskiolvasások naplózása fájlba");
    t.logFilter = QStringLiteral("CSV-fájl (*.csv)|*.csv");
    // Hungarian endings and articles depend on the word they attach to, which is unknown for an
    // inserted path. The path therefore stands in brackets here and after a colon in loggingHint,
    // where it needs neither.
    t.logFailed = QStringLiteral("A kiolvasási napló (%1) nem írható: %2\nA naplózás leállt.");
    t.logRemoved = QStringLiteral("a fájlt törölték vagy lecserélték");

    t.trendTitle = QStringLiteral("Impulzusgyakoriság-görbe");
    // The typographic quotes „ and ” are ordinary characters to the compiler and need no escaping;
    // a straight quote in their place would end the literal.
    t.noReadouts = QStringLiteral("Még nincs impulzuskiolvasás.\nNyissa meg a portot, és "
                                  "nyomja meg az „Adatok frissítése” gombot; a „Folyamatos "
                                  "adatfrissítés” gombbal a görbe folyamatosan bővül.");
    t.rateAxis = QStringLiteral("impulzus / s");
    t.timeAxis = QStringLiteral("az utolsó 10 perc");
    t.inputColumn = QStringLiteral("Bemenet");
    t.counterColumn = QStringLiteral("Számláló");
    t.rateColumn = QStringLiteral("Impulzus / s");
    t.legendHint
        = QStringLiteral("Kattintson egy bemenetre a jelmagyarázatban az elrejtéséhez vagy újbóli "
                         "megjelenítéséhez.");

    t.linkMonitorTitle = QStringLiteral("Kapcsolatfigyelő");
    t.copy = QStringLiteral("Másolás");
    t.saveText = QStringLiteral("Mentés szövegként…");
    t.clear = QStringLiteral("Törlés");
    t.saveTextTitle = QStringLiteral("A kapcsolatfigyelő mentése szövegként");
    t.textFilter = QStringLiteral("Szövegfájl (*.txt)|*.txt");
    // The reason %2 moves into brackets, while English puts it after a colon; the numbers keep
    // their meaning, so the same arg() call serves both.
    t.saveFailed = QStringLiteral("A szöveg nem menthető ide: %1 (%2).");

    t.compareTitle = QStringLiteral("Összehasonlítás a készülékkel");
    t.compareButton = QStringLiteral("Kiolvasás és összehasonlítás");
    t.compareHint = QStringLiteral("Kiolvassa a készülék jelenlegi beállításait a lap "
                                   "módosítása nélkül, és felsorolja az eltérő mezőket.");
    t.compareReading = QStringLiteral("A készülék beállításainak kiolvasása…");
    t.compareFieldColumn = QStringLiteral("Mező");
    t.comparePageColumn = QStringLiteral("Lap");
    t.compareInstrumentColumn = QStringLiteral("Készülék");
    t.compareIdentical
        = QStringLiteral("Azonos: a készülék beállítása megegyezik a lapon láthatóval.");
    t.compareDiffers = QStringLiteral("Eltérő mezők: %1");
    t.comparePortClosed = QStringLiteral("Előbb nyissa meg a soros portot.");
    t.compareBusy = QStringLiteral("A készülék éppen egy másik műveletet végez; próbálja újra.");
    t.compareFailed = QStringLiteral("A készülék beállításai nem olvashatók ki.");

    t.report = QStringLiteral("Üzembe helyezési jegyzőkönyv…");
    t.reportDialogTitle = QStringLiteral("Üzembe helyezési jegyzőkönyv");
    t.reportCompareWith = QStringLiteral("Összehasonlítás ezzel a beállításfájllal: %1");
    t.reportPortClosed = QStringLiteral(
        "A soros port zárva van: a jegyzőkönyv a beállítási lapot mutatja, nem a készülékből "
        "kiolvasott adatokat.");
    t.reportOk = QStringLiteral("OK");
    t.reportPreviewTitle = QStringLiteral("Üzembe helyezési jegyzőkönyv – nyomtatási kép");
    t.reportSavePdf = QStringLiteral("Mentés PDF-ként…");
    t.reportSaveTitle = QStringLiteral("A jegyzőkönyv mentése PDF-ként");
    t.reportPdfFilter = QStringLiteral("PDF-dokumentum (*.pdf)|*.pdf");
    t.reportSaveFailed = QStringLiteral("A jegyzőkönyv nem menthető (%1): %2");
    t.reportFileFailed
        = QStringLiteral("A beállításfájl (%1) nem nyitható meg; a jegyzőkönyv nélküle készül.");

    t.trendPlot = QStringLiteral("Impulzusgyakoriság-grafikon");
    t.trendTable = QStringLiteral("Számlálók és impulzusgyakoriságok");
    t.trendTableKeys
        = QStringLiteral("A szóköz elrejti vagy újra megjeleníti a kijelölt bemenet vonalát.");
    t.linkLines = QStringLiteral("Keretek a vonalon");
    t.compareResult = QStringLiteral("Eredmény");
    t.compareTable = QStringLiteral("Eltérő mezők");

    t.findInstrument = QStringLiteral("A készülék keresése");
    t.findTitle = QStringLiteral("A készülék keresése");
    t.findSearching = QStringLiteral("Minden szabad port lekérdezése egy impulzuskiolvasással…");
    t.findAgain = QStringLiteral("Keresés újra");
    t.findCancelled = QStringLiteral("Megszakítva.");
    t.findNone = QStringLiteral("A készülék egyik porton sem válaszolt; a lista portonként "
                                "megmondja, miért.");
    t.findOne = QStringLiteral("A készülék ezen a porton van: %1; a portlistában kiválasztva.");
    // Hungarian keeps the noun in the singular after a number, so "%1 porton" is right for any
    // count; the markers are the count and the first port, as in English.
    t.findSeveral = QStringLiteral("A készülék %1 porton válaszolt; az első (%2) a portlistában "
                                   "kiválasztva.");
    t.history = QStringLiteral("Előzmények…");
    t.historyTitle = QStringLiteral("A készülékek előzményei");
    t.historySiteFilter = QStringLiteral("Helyszín");
    t.historyAdapterFilter = QStringLiteral("Átalakító, sorozatszám vagy port");
    t.historyExport = QStringLiteral("Exportálás CSV-be…");
    t.historyExportTitle = QStringLiteral("Az előzmények exportálása CSV-be");
    t.historyCsvFilter = QStringLiteral("CSV-fájl (*.csv)|*.csv");
    t.historyShared = QStringLiteral("Közös előzmények a kiszolgálón");
    t.historyReading = QStringLiteral("A közös előzmények olvasása…");
    t.networkPort = QStringLiteral("Hálózati port…");
    t.networkTitle = QStringLiteral("Hálózati port");
    t.networkForm = QStringLiteral("Forma:");
    t.networkRaw = QStringLiteral("Nyers TCP (tcp://), a vonalat az eszközszerver állítja be");
    t.networkRfc2217
        = QStringLiteral("Telnet RFC 2217-tel (rfc2217://), a vonalat a program állítja be");
    t.networkHost = QStringLiteral("Gép:");
    t.networkTcpPort = QStringLiteral("TCP-port:");
    t.networkMargin = QStringLiteral("Többletidő (ms):");
    t.networkMarginMeasured = QStringLiteral("csatlakozáskor mérve");
    t.networkNoSecurity
        = QStringLiteral("A nyers TCP és az RFC 2217 nem hitelesít és nem titkosít: csak "
                         "megbízható hálózaton, vagy SSH-alagúton át használja.");
    t.networkAdd = QStringLiteral("Felvétel a listára");
    t.networkAdded = QStringLiteral("Hálózati portok a listán:");
    t.networkRemove = QStringLiteral("Törlés a listáról");
    t.networkConnecting = QStringLiteral("Csatlakozás: %1 …");
    // The round trip comes at the end of the sentence, yet it is still %2 and the margin still %1.
    t.marginMeasured = QStringLiteral(
        "A válaszidő többlete: +%1 ms (hálózati port; csatlakozáskor mért oda-vissza idő: %2 ms)");
    t.marginSet
        = QStringLiteral("A válaszidő többlete: +%1 ms (hálózati port; erre a portra beállítva)");
    return t;
}

} // namespace

// The reference stays valid until static objects are destroyed at program exit, so a caller can
// keep it without copying, as TechnicianTools does in its texts member. The set is const and
// shared by all callers with the same language.
const ToolTexts &ToolTextsFor(BuildProfile profile)
{
    // Both sets are built on the first call, whichever is asked for, and later calls only choose
    // between them. Initialisation of local statics is thread-safe in C++, so simultaneous first
    // calls still build each set once.
    static const ToolTexts english = English();
    static const ToolTexts hungarian = Hungarian();
    // Hungarian is the fallback: a profile for which isEnglish answers false gets it, so a further
    // language would need its own branch here besides its own function.
    return isEnglish(profile) ? english : hungarian;
}
