/*
 * Checks the comparison of two settings pages: which fields count as different, and how a
 * difference is worded in the language of a build profile. Most cases are table rows that start
 * from two copies of one valid page, put a value into the same field of both through Set, and
 * compare the outcome flattened by Lines with a single expected line. Values are judged by
 * meaning, so blanks around a number or a list index past the end need not make a difference.
 * Further tests cover equal pages, the order of several differences, and the captions shared with
 * validation.
 */
#include "operations/SettingsCompare.h"
#include "operations/SettingsTexts.h"
#include "tests/support/ValidSettingsPage.h"

#include <QTest>

// Lets QVariant hold the enum, which the profile column and its QFETCH in oneField depend on.
Q_DECLARE_METATYPE(BuildProfile)

namespace {

/// Sets one field named by its comparison key from text: choices by index, check boxes by 0/1,
/// edits as the text itself.
void Set(SettingsPage &p, const QString &key, const QString &value)
{
    // Text that is no integer gives 0 here, which does no harm because the edit branches use value
    // and not index.
    const int index = value.toInt();
    if (key.startsWith("input")) {
        // The digit after "input" counts from 1 and the array from 0, so "input3.type" reaches
        // Inputs[2]. A single digit is read.
        InputSettings &in = p.Inputs[key.mid(5, 1).toInt() - 1];
        // Skips the seven characters of a prefix such as "input3.", leaving "type".
        const QString field = key.mid(7);
        if (field == "type")
            in.BemTip = index;
        else if (field == "debounce")
            in.PergMentesites = index;
        else if (field == "counts")
            in.BemEl = index;
        else
            in.BemTimeOut = value;
    } else if (key == "modbus.parity") {
        p.MbParitas = index;
    } else if (key == "modbus.baud") {
        p.MbSebesseg = index;
    } else if (key == "modbus.address") {
        p.MbKeszulekcim = value;
    } else if (key == "modbus.pull_resistors") {
        p.MbRFelLe = index;
    } else if (key == "modbus.termination") {
        p.MbRLezaro = index;
    } else if (key == "modbus.timeout_10ms") {
        p.MbIdokorlat = value;
    } else {
        // Any key not matched above ends here; among the rows below that is modbus.reply_delay_ms
        // alone. A new key needs its own branch, or it would change this field.
        p.MbValaszKeslIdo = value;
    }
}

// Flattens each difference into one string, so that a failed QCOMPARE prints readable text and one
// comparison covers key, caption and both values.
QStringList Lines(const QList<SettingsDifference> &differences)
{
    QStringList lines;
    for (const SettingsDifference &d : differences)
        lines << d.key + " | " + d.field + " | " + d.first + " | " + d.second;
    return lines;
}

} // namespace

class TestSettingsCompare : public QObject
{
    Q_OBJECT

private slots:
    void identicalPages();
    void oneField_data();
    void oneField();
    void differencesInPageOrder();
    void captionsForValidation();
};

void TestSettingsCompare::identicalPages()
{
    QVERIFY(
        CompareSettings(ValidSettingsPage(), ValidSettingsPage(), BuildProfile::PcEn).isEmpty());
    // Fields without a value on both sides are equal too, so two fresh pages give no difference.
    QVERIFY(CompareSettings(SettingsPage(), SettingsPage(), BuildProfile::Pc).isEmpty());
}

void TestSettingsCompare::oneField_data()
{
    QTest::addColumn<BuildProfile>("profile");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("expected"); ///< "field | first | second", empty: no difference

    const auto en = BuildProfile::PcEn;
    const auto hu = BuildProfile::Pc;
    const auto plain = BuildProfile::Plain;
    QTest::newRow("type en") << en << "input3.type"
                             << "0"
                             << "1"
                             << "Input 3: Type | NAMUR | Contact";
    QTest::newRow("type hu") << hu << "input3.type"
                             << "1"
                             << "0"
                             << "IN3 (#3 bemenet): Bemenet típus | Kontaktus | NAMUR";
    // Index -1 means that no button is chosen; it differs from item 0 and has a text of its own.
    QTest::newRow("type unchosen") << hu << "input1.type"
                                   << "-1"
                                   << "0"
                                   << "IN1 (#1 bemenet): Bemenet típus | Nincs bejelölt | NAMUR";
    // An index beyond the last item is taken as the last one: 5 counts as 1, Contact, and the
    // pages agree.
    QTest::newRow("type past the end is the last item") << en << "input2.type"
                                                        << "1"
                                                        << "5"
                                                        << "";
    QTest::newRow("debounce en") << en << "input8.debounce"
                                 << "1"
                                 << "0"
                                 << "Input 8: Debounced input | on | off";
    QTest::newRow("debounce hu") << hu << "input8.debounce"
                                 << "0"
                                 << "1"
                                 << "IN8 (#8 bemenet): Bemenet pergésmentesítés | ki | be";
    QTest::newRow("counts en") << en << "input5.counts"
                               << "0"
                               << "1"
                               << "Input 5: Counted event | Close | Open";
    QTest::newRow("counts hu") << hu << "input5.counts"
                               << "0"
                               << "1"
                               << "IN5 (#5 bemenet): Számlálandó | Zárások | Nyitások";
    QTest::newRow("max time") << en << "input1.max_time_ms"
                              << "1000"
                              << "1001"
                              << "Input 1: Max. time between pulses [ms] | 1000 | 1001";
    // Blanks around the number are ignored on both sides.
    QTest::newRow("max time blanks") << en << "input1.max_time_ms"
                                     << " 1000"
                                     << "1000 "
                                     << "";
    // Numbers are compared by value and not by spelling, so 1000.0 equals 1000.
    QTest::newRow("max time same number") << en << "input1.max_time_ms"
                                          << "1000.0"
                                          << "1000"
                                          << "";
    // An empty edit is not the same as zero, and the report shows a placeholder for it instead of
    // a blank.
    QTest::newRow("max time empty")
        << hu << "input4.max_time_ms"
        << ""
        << "0"
        << "IN4 (#4 bemenet): Max. idő 2 impulzus között [ms] | (üres) | 0";
    // Text that is no number is still compared, again without the blanks around it.
    QTest::newRow("max time no number") << en << "input4.max_time_ms"
                                        << "x"
                                        << " x "
                                        << "";
    QTest::newRow("parity en") << en << "modbus.parity"
                               << "-1"
                               << "2"
                               << "MODBUS RS-485: Parity | Unchecked | Odd";
    QTest::newRow("parity hu") << hu << "modbus.parity"
                               << "0"
                               << "1"
                               << "MODBUS RS-485: Paritás bit | Nincs (None) | Páros (Even)";
    // The same rule as for the input type: 2 is the last parity item, and 7 falls back to it.
    QTest::newRow("parity past the end") << en << "modbus.parity"
                                         << "2"
                                         << "7"
                                         << "";
    QTest::newRow("baud en") << en << "modbus.baud"
                             << "7"
                             << "8"
                             << "MODBUS RS-485: Baud rate | 19200 bit/sec. | 38400 bit/sec.";
    QTest::newRow("baud unselected hu")
        << hu << "modbus.baud"
        << "-1"
        << "0"
        << "MODBUS RS-485: Adatátviteli sebesség | Nincs bejelölt | 300 bit/sec.";
    // The list box differs from the radio groups here: 9 lies behind the last entry, 8, and counts
    // as nothing selected, the same as -1, instead of as the last entry.
    QTest::newRow("baud outside the list") << en << "modbus.baud"
                                           << "9"
                                           << "-1"
                                           << "";
    QTest::newRow("address") << en << "modbus.address"
                             << "17"
                             << "247"
                             << "MODBUS RS-485: Address [1-247] | 17 | 247";
    QTest::newRow("pull resistors hu") << hu << "modbus.pull_resistors"
                                       << "1"
                                       << "0"
                                       << "MODBUS RS-485: RS-485 fel-, lehúzó R | be | ki";
    QTest::newRow("termination en") << en << "modbus.termination"
                                    << "0"
                                    << "1"
                                    << "MODBUS RS-485: Termination resistor | off | on";
    // This profile has its own group heading and writes the unit as a factor, so the expected text
    // differs from the Hungarian Pc rows in more than the field name.
    QTest::newRow("time-out plain") << plain << "modbus.timeout_10ms"
                                    << "100"
                                    << "200"
                                    << "MODBUS modul paraméterei: Időkorlát * 10 ms | 100 | 200";
    QTest::newRow("time-out en") << en << "modbus.timeout_10ms"
                                 << "100"
                                 << "200"
                                 << "MODBUS RS-485: Comm. timeout [10 ms] | 100 | 200";
    QTest::newRow("reply delay hu") << hu << "modbus.reply_delay_ms"
                                    << "5"
                                    << "0"
                                    << "MODBUS RS-485: Válasz késl. [ms] | 5 | 0";
    QTest::newRow("reply delay en") << en << "modbus.reply_delay_ms"
                                    << "5"
                                    << "0"
                                    << "MODBUS RS-485: Answer delay [ms] | 5 | 0";
}

void TestSettingsCompare::oneField()
{
    QFETCH(BuildProfile, profile);
    QFETCH(QString, key);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, expected);
    // Both pages start from the same values, so only the field under test can differ. An
    // additional reported line would fail the row as well.
    SettingsPage a = ValidSettingsPage();
    SettingsPage b = ValidSettingsPage();
    Set(a, key, first);
    Set(b, key, second);
    const QStringList lines = Lines(CompareSettings(a, b, profile));
    // The rows leave the key out of the expected text, so it is put in front here. An empty
    // expectation means an empty list, not a list with one empty line.
    QCOMPARE(lines, expected.isEmpty() ? QStringList() : QStringList {key + " | " + expected});
}

void TestSettingsCompare::differencesInPageOrder()
{
    SettingsPage a = ValidSettingsPage();
    SettingsPage b = ValidSettingsPage();
    // The changes are made out of page order on purpose of the check below: inputs by number
    // first, then the MODBUS fields, whatever the order of assignment.
    b.MbValaszKeslIdo = "6";
    b.Inputs[7].BemTimeOut = "1";
    // Turns 0 into 1 and 1 into 0, so the field differs from page a whichever of the two the valid
    // page holds.
    b.Inputs[0].BemEl = 1 - a.Inputs[0].BemEl;
    b.MbSebesseg = 0;
    QStringList keys;
    for (const SettingsDifference &d : CompareSettings(a, b, BuildProfile::PcEn))
        keys << d.key;
    QCOMPARE(keys,
             QStringList(
                 {"input1.counts", "input8.max_time_ms", "modbus.baud", "modbus.reply_delay_ms"}));
}

void TestSettingsCompare::captionsForValidation()
{
    // Validation names the failing control with the caption as the page shows it.
    const SettingsCaptions en = SettingsCaptionsFor(BuildProfile::PcEn);
    // These captions keep the colon of the page, while the difference lines above show the same
    // caption without it. Index 7 is the eighth input.
    QCOMPARE(en.BemTimeOut[7], QStringLiteral("Max. time between pulses [ms]:"));
    QCOMPARE(en.MbKeszulekcim, QStringLiteral("Address [1-247]:"));
    const SettingsCaptions plain = SettingsCaptionsFor(BuildProfile::PlainRpm);
    // The plain profiles write the unit as a factor, "* 1 ms", where the others use brackets.
    QCOMPARE(plain.MbValaszKeslIdo, QStringLiteral("Válasz késl. * 1 ms:"));
    QCOMPARE(plain.BemTip[0], QStringLiteral("Bemenet típus"));
}

// The tests need no window, so a QCoreApplication is enough. The moc output is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestSettingsCompare)
#include "tst_settingscompare.moc"
