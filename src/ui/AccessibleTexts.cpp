/*
 * Supplies the words for assistive tools in two languages and picks the set by build profile. Each
 * language has a builder that fills the struct field by field, so a field left out compiles and
 * stays an empty string. A new text therefore needs a line in both builders. The finished sets are
 * built once and handed out by reference.
 */
#include "AccessibleTexts.h"

namespace {

AccessibleTexts English()
{
    AccessibleTexts t;
    // Filled with 3 and the counter text, this reads "IN3 counter".
    t.input = QStringLiteral("IN%1 %2");
    t.desiredValue = QStringLiteral("new value");
    t.selectCounter = QStringLiteral("select for writing");
    t.counter = QStringLiteral("counter");
    t.interval = QStringLiteral("time between pulses");
    t.unit = QStringLiteral("unit");
    t.overflow = QStringLiteral("counter over 4 billions");
    t.timeOut = QStringLiteral("time over the maximum");
    t.openCircuit = QStringLiteral("open circuit");
    t.shortCircuit = QStringLiteral("short circuit");
    t.activity = QStringLiteral("activity lamp");
    // The marker has to survive rewording: QString::arg finds no place for the flag's caption
    // without it, and the flags would all sound alike.
    t.currentError = QStringLiteral("Current error: %1");
    t.latchedError = QStringLiteral("Error until cleared: %1");
    t.txLamp = QStringLiteral("TX");
    t.rxLamp = QStringLiteral("RX");
    t.portLamp = QStringLiteral("Port lamp");
    t.pages = QStringLiteral("Pages");
    t.serialPortGroup = QStringLiteral("Serial port");
    t.fileGroup = QStringLiteral("Settings file");
    t.instrumentGroup = QStringLiteral("Instrument");
    t.portHint = QStringLiteral("Ports that cannot be opened");
    t.lit = QStringLiteral("lit");
    t.dark = QStringLiteral("dark");
    t.portOpen = QStringLiteral("open");
    t.portClosed = QStringLiteral("closed");
    t.active = QStringLiteral("active");
    t.inactive = QStringLiteral("not active");
    t.notRead = QStringLiteral("not read yet");
    t.noInterval = QStringLiteral("none measured");
    t.pulses = QStringLiteral("%1 pulses");
    return t;
}

AccessibleTexts Hungarian()
{
    AccessibleTexts t;
    t.input = QStringLiteral("IN%1 %2");
    // From here on the literals hold accented letters, so the compiler has to read this source in
    // the encoding it is saved in, or they come out garbled.
    t.desiredValue = QStringLiteral("kívánt érték");
    t.selectCounter = QStringLiteral("kijelölés beíráshoz");
    t.counter = QStringLiteral("számláló");
    t.interval = QStringLiteral("impulzusköz");
    t.unit = QStringLiteral("mértékegység");
    t.overflow = QStringLiteral("számláló túlcsordult");
    t.timeOut = QStringLiteral("impulzusköz a maximum felett");
    t.openCircuit = QStringLiteral("szakadás");
    t.shortCircuit = QStringLiteral("zárlat");
    t.activity = QStringLiteral("aktivitáslámpa");
    t.currentError = QStringLiteral("Jelenlegi hiba: %1");
    t.latchedError = QStringLiteral("Törlésig megőrződő hiba: %1");
    t.txLamp = QStringLiteral("TX");
    t.rxLamp = QStringLiteral("RX");
    t.portLamp = QStringLiteral("Portlámpa");
    t.pages = QStringLiteral("Lapok");
    t.serialPortGroup = QStringLiteral("Soros port");
    t.fileGroup = QStringLiteral("Beállításfájl");
    t.instrumentGroup = QStringLiteral("Készülék");
    t.portHint = QStringLiteral("Meg nem nyitható portok");
    t.lit = QStringLiteral("világít");
    t.dark = QStringLiteral("nem világít");
    t.portOpen = QStringLiteral("nyitva");
    t.portClosed = QStringLiteral("zárva");
    t.active = QStringLiteral("aktív");
    t.inactive = QStringLiteral("nem aktív");
    t.notRead = QStringLiteral("még nincs kiolvasva");
    t.noInterval = QStringLiteral("nincs mért idő");
    t.pulses = QStringLiteral("%1 impulzus");
    return t;
}

} // namespace

// Both sets are built on the first call, whichever profile asks, and stay in place until the
// program ends, so callers may keep the reference. A profile that isEnglish does not accept gets
// Hungarian, a newly added one included. Both operands of the conditional are lvalues of one type,
// so it refers to the static object itself and not to a temporary copy.
const AccessibleTexts &AccessibleTextsFor(BuildProfile profile)
{
    static const AccessibleTexts english = English();
    static const AccessibleTexts hungarian = Hungarian();
    return isEnglish(profile) ? english : hungarian;
}
