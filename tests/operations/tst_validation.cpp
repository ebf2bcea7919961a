/*
 * Checks the validation of a settings page, from a single number or choice up to the whole page.
 * Numbers are read in a given locale, rounded half to even and only then held against their
 * limits; a refused text comes with a message and a replacement. The page tests spoil a valid
 * page, run ValidateSettings on it and look at the reported control, the message and what became
 * of the page, which is changed in place. Together they fix the order of the checks: choices come
 * before edits, and the first fault ends the run.
 */
#include "operations/Validation.h"
#include "tests/support/ValidSettingsPage.h"

#include <QTest>

namespace {

// Fixed locales keep the results independent of the machine's settings. Hungarian takes a decimal
// comma and US English a decimal point, so the same text can be a number in one and invalid in the
// other.
const QLocale Hungarian(QLocale::Hungarian, QLocale::Hungary);
const QLocale English(QLocale::English, QLocale::UnitedStates);

// Fills in the captions that the expected messages quote. Edit captions end in a colon and choice
// captions do not, and the messages repeat them unchanged. The baud rate name is not set here,
// although its message contains it.
SettingsCaptions HungarianCaptions()
{
    SettingsCaptions c;
    c.BemTip.fill(QStringLiteral("Bemenet típus"));
    c.BemEl.fill(QStringLiteral("Számlálandó"));
    c.MbParitas = QStringLiteral("Paritás bit");
    c.BemTimeOut.fill(QStringLiteral("Max. idő 2 impulzus között [ms]:"));
    c.MbKeszulekcim = QStringLiteral("Készülékcím [1-247]:");
    c.MbIdokorlat = QStringLiteral("Időkorlát [10 ms]:");
    c.MbValaszKeslIdo = QStringLiteral("Válasz késl. [ms]:");
    return c;
}

// The English counterpart; the texts must match the expected messages of the English rows letter
// for letter.
SettingsCaptions EnglishCaptions()
{
    SettingsCaptions c;
    c.BemTip.fill(QStringLiteral("Type"));
    c.BemEl.fill(QStringLiteral("Counted event"));
    c.MbParitas = QStringLiteral("Parity");
    c.BemTimeOut.fill(QStringLiteral("Max. time between pulses [ms]:"));
    c.MbKeszulekcim = QStringLiteral("Address [1-247]:");
    c.MbIdokorlat = QStringLiteral("Comm. timeout [10 ms]:");
    c.MbValaszKeslIdo = QStringLiteral("Answer delay [ms]:");
    return c;
}

/// The field behind a control of the page, by the control's objectName.
int *Choice(SettingsPage &page, const QString &control)
{
    // Control names count from 1 and the array from 0: RadioGroup_7700BemTip3 is found at n = 2
    // and gives Inputs[2].
    for (int n = 0; n < 8; ++n) {
        if (control == QStringLiteral("RadioGroup_7700BemTip%1").arg(n + 1))
            return &page.Inputs[n].BemTip;
        if (control == QStringLiteral("RadioGroup_7700BemEl%1").arg(n + 1))
            return &page.Inputs[n].BemEl;
    }
    if (control == QLatin1String("RadioGroup_7700MbParitas"))
        return &page.MbParitas;
    if (control == QLatin1String("ListBox_7700MbSebesseg"))
        return &page.MbSebesseg;
    // Null tells the callers that the name belongs to no choice, so that they can try Edit
    // instead.
    return nullptr;
}

// Counterpart of Choice for the text fields. The pointer leads into the given page, so writing
// through it changes that page, and it must not outlive it. Null means that the name is not an
// edit.
QString *Edit(SettingsPage &page, const QString &control)
{
    for (int n = 0; n < 8; ++n)
        if (control == QStringLiteral("LabeledEdit_7700BemTimeOut%1").arg(n + 1))
            return &page.Inputs[n].BemTimeOut;
    if (control == QLatin1String("LabeledEdit_7700MbKeszulekcim"))
        return &page.MbKeszulekcim;
    if (control == QLatin1String("LabeledEdit_7700MbIdokorlat"))
        return &page.MbIdokorlat;
    if (control == QLatin1String("LabeledEdit_7700MbValaszKeslIdo"))
        return &page.MbValaszKeslIdo;
    return nullptr;
}

/// Clears a choice, or puts a text into an edit.
void Spoil(SettingsPage &page, const QString &control, const QString &text)
{
    // Choices are tried first, and text is ignored for them. For an unknown name QFAIL marks the
    // test as failed but returns from this helper only, so the calling test still runs on.
    if (int *choice = Choice(page, control))
        *choice = -1;
    else if (QString *edit = Edit(page, control))
        *edit = text;
    else
        QFAIL(qPrintable("no such control " + control));
}

} // namespace

class TestValidation : public QObject
{
    Q_OBJECT

private slots:
    void checkNumberRange_data();
    void checkNumberRange();
    void englishNumberMessages();
    void checkChoices();
    void validateSettings_data();
    void validateSettings();
    void freshPageStopsAtFirstInputType_data();
    void freshPageStopsAtFirstInputType();
    void validPageIsNormalised();
    void editsUpToTheFailureAreNormalised();
    void onlyTheFirstFaultIsReported();
};

// Each row gives a text, its locale and limits, and the three results: accepted or not, the
// message, and the text that should stand in the edit afterwards. An accepted row has an empty
// message.
void TestValidation::checkNumberRange_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("hungarian");
    QTest::addColumn<double>("lower");
    QTest::addColumn<double>("upper");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("newText");

    const QString time = QStringLiteral("Max. idő 2 impulzus között [ms]:");
    const QString address = QStringLiteral("Készülékcím [1-247]:");
    // The caption stands before a limit message and after the one for a missing number, so the
    // rows join time or address with these parts in different order.
    const QString tooSmall = QStringLiteral("\n\rA számérték nem lehet kisebb,\n\rmint ");
    const QString tooLarge = QStringLiteral("\n\rA számérték nem lehet nagyobb,\n\rmint ");
    const QString missing = QStringLiteral("Hiányzó vagy hibás szám\n\r");
    // A double holds this limit exactly, so the rows right at the border are not blurred by its
    // precision.
    const double maxTime = 3999999999.0;

    // With the caption of the maximum-time edit: 0 .. 3999999999.
    QTest::newRow("2,5 to even 2") << "2,5" << true << 0.0 << maxTime << true << ""
                                   << "2";
    // A half goes to the even neighbour: 2,5 falls to 2 while 3,5 rises to 4. Plain rounding up
    // would give 3 for the first.
    QTest::newRow("3,5 to even 4") << "3,5" << true << 0.0 << maxTime << true << ""
                                   << "4";
    QTest::newRow("0,5 to even 0") << "0,5" << true << 0.0 << maxTime << true << ""
                                   << "0";
    QTest::newRow("2,6 up") << "2,6" << true << 0.0 << maxTime << true << ""
                            << "3";
    // The new text is written afresh from the number, so leading zeros, blanks and exponents
    // disappear even when the value is unchanged.
    QTest::newRow("leading zeros") << "0010" << true << 0.0 << maxTime << true << ""
                                   << "10";
    QTest::newRow("surrounding blanks") << " 12 " << true << 0.0 << maxTime << true << ""
                                        << "12";
    QTest::newRow("exponent") << "1e3" << true << 0.0 << maxTime << true << ""
                              << "1000";
    QTest::newRow("largest") << "3999999999" << true << 0.0 << maxTime << true << ""
                             << "3999999999";
    // Rounding comes before the limit check. The typed value lies above the limit, yet it rounds
    // to 3999999999 and passes.
    QTest::newRow("largest with fraction") << "3999999999,4" << true << 0.0 << maxTime << true << ""
                                           << "3999999999";
    // A number out of range is replaced by the limit it crossed, here the upper one.
    QTest::newRow("one more") << "4000000000" << true << 0.0 << maxTime << false
                              << time + tooLarge + "3999999999"
                              << "3999999999";
    // Without a usable number the replacement is the lower limit, which is 0 for this edit.
    QTest::newRow("empty") << "" << true << 0.0 << maxTime << false << missing + time << "0";
    QTest::newRow("blank") << "  " << true << 0.0 << maxTime << false << missing + time << "0";
    QTest::newRow("letters") << "abc" << true << 0.0 << maxTime << false << missing + time << "0";
    // The locale is applied strictly: a point is no decimal sign in Hungarian, and the text is
    // refused instead of being read as 25 or 2.
    QTest::newRow("point in a comma locale")
        << "2.5" << true << 0.0 << maxTime << false << missing + time << "0";
    QTest::newRow("group separator")
        << "1 000" << true << 0.0 << maxTime << false << missing + time << "0";
    // Not-a-number and the infinities are reported as missing numbers. An infinity therefore gets
    // no limit message, and its replacement is the lower limit even for a positive one.
    QTest::newRow("nan") << "nan" << true << 0.0 << maxTime << false << missing + time << "0";
    QTest::newRow("NaN") << "NaN" << true << 0.0 << maxTime << false << missing + time << "0";
    QTest::newRow("inf") << "inf" << true << 0.0 << maxTime << false << missing + time << "0";
    QTest::newRow("-inf") << "-inf" << true << 0.0 << maxTime << false << missing + time << "0";
    // Too large for a double, so it counts as an invalid number and not as one above the limit;
    // the new text is 0, not 3999999999.
    QTest::newRow("overflow") << "1e400" << true << 0.0 << maxTime << false << missing + time
                              << "0";
    // The limit is odd, so the half goes up to the even 4000000000 and is refused, unlike the row
    // with ,4.
    QTest::newRow("largest, half up to even")
        << "3999999999,5" << true << 0.0 << maxTime << false << time + tooLarge + "3999999999"
        << "3999999999";
    // The result is written as "0", without the minus sign that a rounded negative double can
    // keep.
    QTest::newRow("-0,4 rounds to 0") << "-0,4" << true << 0.0 << maxTime << true << ""
                                      << "0";
    // Rounds to -1, which is below 0, so the lower limit replaces it.
    QTest::newRow("-0,6 rounds to -1")
        << "-0,6" << true << 0.0 << maxTime << false << time + tooSmall + "0"
        << "0";

    // With the caption of the address edit: 1 .. 247, in a point locale.
    QTest::newRow("247.4 passes") << "247.4" << false << 1.0 << 247.0 << true << ""
                                  << "247";
    QTest::newRow("247.6 fails") << "247.6" << false << 1.0 << 247.0 << false
                                 << address + tooLarge + "247"
                                 << "247";
    QTest::newRow("lower limit") << "1" << false << 1.0 << 247.0 << true << ""
                                 << "1";
    // Below the limit as typed, but rounded to 1 before the check. The next row, 0.5, goes to the
    // even 0 and fails.
    QTest::newRow("0.6 passes as 1") << "0.6" << false << 1.0 << 247.0 << true << ""
                                     << "1";
    QTest::newRow("0.5 fails as 0")
        << "0.5" << false << 1.0 << 247.0 << false << address + tooSmall + "1"
        << "1";
    QTest::newRow("1.5 passes as 2") << "1.5" << false << 1.0 << 247.0 << true << ""
                                     << "2";
    // 248 is the even neighbour of 247.5, so this fails, while 246.5 in the next row goes down to
    // 246 and passes.
    QTest::newRow("247.5 rounds to 248 and fails")
        << "247.5" << false << 1.0 << 247.0 << false << address + tooLarge + "247"
        << "247";
    QTest::newRow("246.5 passes as 246") << "246.5" << false << 1.0 << 247.0 << true << ""
                                         << "246";
    QTest::newRow("0") << "0" << false << 1.0 << 247.0 << false << address + tooSmall + "1"
                       << "1";
    QTest::newRow("300") << "300" << false << 1.0 << 247.0 << false << address + tooLarge + "247"
                         << "247";
    // Shows that the replacement follows the lower limit and is not a fixed 0.
    QTest::newRow("missing gives the lower limit")
        << "" << false << 1.0 << 247.0 << false << missing + address << "1";
    // The comma groups digits in US English, but grouped input is refused, so this is neither 1
    // nor 1000.
    QTest::newRow("comma in a point locale")
        << "1,000" << false << 1.0 << 247.0 << false << missing + address << "1";
    QTest::newRow("inf in a point locale")
        << "inf" << false << 1.0 << 247.0 << false << missing + address << "1";
}

void TestValidation::checkNumberRange()
{
    QFETCH(QString, text);
    QFETCH(bool, hungarian);
    QFETCH(double, lower);
    QFETCH(double, upper);
    QFETCH(bool, ok);
    QFETCH(QString, message);
    QFETCH(QString, newText);

    // The rows carry no caption; it is picked by the lower limit, 0 for the time edit and 1 for
    // the address edit. A row with another lower limit would get the address caption.
    const QString caption = lower == 0 ? QStringLiteral("Max. idő 2 impulzus között [ms]:")
                                       : QStringLiteral("Készülékcím [1-247]:");
    // The message texts stay Hungarian even where the number is read in the English locale, since
    // language and number format are separate arguments.
    const NumberCheck check
        = CheckNumberRange(text, caption, lower, upper, hungarian ? Hungarian : English,
                           MessageTextsFor(BuildProfile::Pc));
    QCOMPARE(check.ok, ok);
    QCOMPARE(check.message, message);
    QCOMPARE(check.newText, newText);
}

void TestValidation::englishNumberMessages()
{
    const MessageTexts &texts = MessageTextsFor(BuildProfile::PcEn);
    const QString address = QStringLiteral("Address [1-247]:");

    // One value above, one below and one that is no number give the three kinds of message in
    // English.
    NumberCheck check = CheckNumberRange(QStringLiteral("300"), address, 1, 247, English, texts);
    QCOMPARE(check.message, QStringLiteral("Address [1-247]:\n\rThe value max. limit is 247"));
    check = CheckNumberRange(QStringLiteral("0"), address, 1, 247, English, texts);
    QCOMPARE(check.message, QStringLiteral("Address [1-247]:\n\rThe value min. limit is 1"));
    check = CheckNumberRange(QStringLiteral("x"), address, 1, 247, English, texts);
    QCOMPARE(check.message, QStringLiteral("Missing or invalid number\n\rAddress [1-247]:"));
    // An invalid text falls back to the lower limit in English too.
    QCOMPARE(check.newText, QStringLiteral("1"));
}

void TestValidation::checkChoices()
{
    // A marker text shows that a passed check leaves the message alone. The accepted indexes are
    // 0, the smallest valid one, and 8.
    QString message = QStringLiteral("untouched");
    QVERIFY(CheckRadioGroup(0, QStringLiteral("Paritás bit"), MessageTextsFor(BuildProfile::Pc),
                            &message));
    QVERIFY(CheckListBox(8, QStringLiteral("Baud rate"), MessageTextsFor(BuildProfile::PcEn),
                         &message));
    QCOMPARE(message, QStringLiteral("untouched"));

    // A failed check overwrites the message with the complaint, a line break and the caption. In
    // English the two kinds of control have different words, Unchecked and Unselected, which is
    // why both are tried.
    QVERIFY(!CheckRadioGroup(-1, QStringLiteral("Paritás bit"),
                             MessageTextsFor(BuildProfile::Plain), &message));
    QCOMPARE(message, QStringLiteral("Nincs bejelölt\n\rParitás bit"));
    QVERIFY(!CheckListBox(-1, QStringLiteral("Baud rate"), MessageTextsFor(BuildProfile::PcEn),
                          &message));
    QCOMPARE(message, QStringLiteral("Unselected\n\rBaud rate"));
}

// Each row names one control to spoil in an otherwise valid page. The text goes into edits only,
// so choice rows leave both text columns empty.
void TestValidation::validateSettings_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("textAfter");

    QTest::newRow("input type 3") << false << "RadioGroup_7700BemTip3"
                                  << ""
                                  << "Nincs bejelölt\n\rBemenet típus"
                                  << "";
    QTest::newRow("counted event 8") << false << "RadioGroup_7700BemEl8"
                                     << ""
                                     << "Nincs bejelölt\n\rSzámlálandó"
                                     << "";
    QTest::newRow("parity") << false << "RadioGroup_7700MbParitas"
                            << ""
                            << "Nincs bejelölt\n\rParitás bit"
                            << "";
    // The Hungarian message for the list box uses the same words as the one for radio groups; the
    // English rows further down tell them apart.
    QTest::newRow("baud rate") << false << "ListBox_7700MbSebesseg"
                               << ""
                               << "Nincs bejelölt\n\rAdatátviteli sebesség"
                               << "";
    QTest::newRow("empty time 5") << false << "LabeledEdit_7700BemTimeOut5"
                                  << ""
                                  << "Hiányzó vagy hibás szám\n\rMax. idő 2 impulzus között [ms]:"
                                  << "0";
    QTest::newRow("time 1 too large")
        << false << "LabeledEdit_7700BemTimeOut1"
        << "4000000000"
        << "Max. idő 2 impulzus között [ms]:\n\rA számérték nem lehet nagyobb,\n\rmint 3999999999"
        << "3999999999";
    QTest::newRow("address 0") << false << "LabeledEdit_7700MbKeszulekcim"
                               << "0"
                               << "Készülékcím [1-247]:\n\rA számérték nem lehet kisebb,\n\rmint 1"
                               << "1";
    QTest::newRow("address 300")
        << false << "LabeledEdit_7700MbKeszulekcim"
        << "300"
        << "Készülékcím [1-247]:\n\rA számérték nem lehet nagyobb,\n\rmint 247"
        << "247";
    // This row and the next ones step just past the limits: 65536 is over 65535, 256 is over 255,
    // and -1 is under 0. The text afterwards is the limit that was crossed.
    QTest::newRow("time-out 65536")
        << false << "LabeledEdit_7700MbIdokorlat"
        << "65536"
        << "Időkorlát [10 ms]:\n\rA számérték nem lehet nagyobb,\n\rmint 65535"
        << "65535";
    QTest::newRow("reply delay 256")
        << false << "LabeledEdit_7700MbValaszKeslIdo"
        << "256"
        << "Válasz késl. [ms]:\n\rA számérték nem lehet nagyobb,\n\rmint 255"
        << "255";
    QTest::newRow("reply delay -1")
        << false << "LabeledEdit_7700MbValaszKeslIdo"
        << "-1"
        << "Válasz késl. [ms]:\n\rA számérték nem lehet kisebb,\n\rmint 0"
        << "0";
    // Not-a-number is refused through the page check too, with 0 as the replacement.
    QTest::newRow("reply delay nan") << false << "LabeledEdit_7700MbValaszKeslIdo"
                                     << "nan"
                                     << "Hiányzó vagy hibás szám\n\rVálasz késl. [ms]:"
                                     << "0";

    QTest::newRow("en input type 1") << true << "RadioGroup_7700BemTip1"
                                     << ""
                                     << "Unchecked\n\rType"
                                     << "";
    QTest::newRow("en baud rate") << true << "ListBox_7700MbSebesseg"
                                  << ""
                                  << "Unselected\n\rBaud rate"
                                  << "";
    QTest::newRow("en address 300") << true << "LabeledEdit_7700MbKeszulekcim"
                                    << "300"
                                    << "Address [1-247]:\n\rThe value max. limit is 247"
                                    << "247";
    QTest::newRow("en time-out -5") << true << "LabeledEdit_7700MbIdokorlat"
                                    << "-5"
                                    << "Comm. timeout [10 ms]:\n\rThe value min. limit is 0"
                                    << "0";
    QTest::newRow("en empty time 8")
        << true << "LabeledEdit_7700BemTimeOut8"
        << ""
        << "Missing or invalid number\n\rMax. time between pulses [ms]:"
        << "0";
}

// Spoils one control, validates the page and expects exactly that control to be reported.
// Captions, locale and message texts are switched together by the language flag.
void TestValidation::validateSettings()
{
    QFETCH(bool, english);
    QFETCH(QString, control);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(QString, textAfter);

    SettingsPage page = ValidSettingsPage();
    Spoil(page, control, text);
    const ValidationResult result = ValidateSettings(
        page, english ? EnglishCaptions() : HungarianCaptions(), english ? English : Hungarian,
        MessageTextsFor(english ? BuildProfile::PcEn : BuildProfile::Pc));
    QVERIFY(!result.ok);
    QCOMPARE(result.failingControl, control);
    QCOMPARE(result.message, message);
    // An edit must now hold the replacement text, which shows that a failed check still writes to
    // the page. A choice has no replacement and stays at -1. Choice cannot be null here once Spoil
    // has accepted the name and Edit has not.
    if (QString *edit = Edit(page, control))
        QCOMPARE(*edit, textAfter);
    else
        QCOMPARE(*Choice(page, control), -1);
}

void TestValidation::freshPageStopsAtFirstInputType_data()
{
    // The profile travels as an int, a type QVariant already knows, and is cast back to the enum
    // in the test.
    QTest::addColumn<int>("profile");
    QTest::addColumn<QString>("message");

    QTest::newRow("pc") << int(BuildProfile::Pc) << "Nincs bejelölt\n\rBemenet típus";
    QTest::newRow("plain") << int(BuildProfile::Plain) << "Nincs bejelölt\n\rBemenet típus";
    QTest::newRow("pc-en") << int(BuildProfile::PcEn) << "Unchecked\n\rType";
}

void TestValidation::freshPageStopsAtFirstInputType()
{
    QFETCH(int, profile);
    QFETCH(QString, message);

    const bool english = BuildProfile(profile) == BuildProfile::PcEn;
    // A fresh page has no input type chosen, so the first check of the run already fails, in each
    // of the profiles listed.
    SettingsPage page;
    const ValidationResult result
        = ValidateSettings(page, english ? EnglishCaptions() : HungarianCaptions(),
                           english ? English : Hungarian, MessageTextsFor(BuildProfile(profile)));
    QVERIFY(!result.ok);
    QCOMPARE(result.failingControl, QStringLiteral("RadioGroup_7700BemTip1"));
    QCOMPARE(result.message, message);
    // The page must be left as it was: the run ended before it reached an edit, so no text was
    // filled in or replaced.
    QCOMPARE(page, SettingsPage());
}

void TestValidation::validPageIsNormalised()
{
    // Mixes texts that need rounding or tidying with limits that pass as they are. 2,5 becomes 2,
    // 3,5 becomes 4, 247,4 becomes 247, and the time-out loses its blanks and leading zero to
    // become 10000.
    SettingsPage page = ValidSettingsPage();
    page.Inputs[0].BemTimeOut = QStringLiteral("2,5");
    page.Inputs[1].BemTimeOut = QStringLiteral("3,5");
    page.Inputs[7].BemTimeOut = QStringLiteral("3999999999");
    page.MbKeszulekcim = QStringLiteral("247,4");
    page.MbIdokorlat = QStringLiteral(" 010000 ");
    page.MbValaszKeslIdo = QStringLiteral("255");

    const ValidationResult result
        = ValidateSettings(page, HungarianCaptions(), Hungarian, MessageTextsFor(BuildProfile::Pc));
    QVERIFY(result.ok);
    QVERIFY(result.failingControl.isEmpty());
    QVERIFY(result.message.isEmpty());

    // The whole page is compared, so fields not set here must come through unchanged. This needs
    // the edits of the valid page to be in their tidy form already.
    SettingsPage expected = ValidSettingsPage();
    expected.Inputs[0].BemTimeOut = QStringLiteral("2");
    expected.Inputs[1].BemTimeOut = QStringLiteral("4");
    expected.Inputs[7].BemTimeOut = QStringLiteral("3999999999");
    expected.MbKeszulekcim = QStringLiteral("247");
    expected.MbIdokorlat = QStringLiteral("10000");
    expected.MbValaszKeslIdo = QStringLiteral("255");
    QCOMPARE(page, expected);
}

void TestValidation::editsUpToTheFailureAreNormalised()
{
    SettingsPage page = ValidSettingsPage();
    // The time edits come before the address. 7,5 goes to the even 8, so a rewritten field is easy
    // to tell from a skipped one.
    for (InputSettings &input : page.Inputs)
        input.BemTimeOut = QStringLiteral("7,5");
    // Rounds to 248 and fails, which ends the run at this edit and puts 247 in its place.
    page.MbKeszulekcim = QStringLiteral("247,6");
    page.MbIdokorlat = QStringLiteral("1,5");
    // This would turn into 2, and the 300 below into 255, if the run went on after the address.
    page.MbValaszKeslIdo = QStringLiteral("300");

    const ValidationResult result
        = ValidateSettings(page, HungarianCaptions(), Hungarian, MessageTextsFor(BuildProfile::Pc));
    QVERIFY(!result.ok);
    QCOMPARE(result.failingControl, QStringLiteral("LabeledEdit_7700MbKeszulekcim"));
    for (const InputSettings &input : page.Inputs)
        QCOMPARE(input.BemTimeOut, QStringLiteral("8"));
    QCOMPARE(page.MbKeszulekcim, QStringLiteral("247"));
    // Neither checked nor rewritten.
    QCOMPARE(page.MbIdokorlat, QStringLiteral("1,5"));
    // This second fault is not reported, because the address failed first.
    QCOMPARE(page.MbValaszKeslIdo, QStringLiteral("300"));
}

void TestValidation::onlyTheFirstFaultIsReported()
{
    SettingsPage page = ValidSettingsPage();
    // The text would become 2 if the edits of input 2 were checked before the choices of input 3.
    // It has to stay 2,5, which proves that the choices of all inputs are checked ahead of the
    // first edit.
    page.Inputs[1].BemTimeOut = QStringLiteral("2,5");
    // The earliest of three faults. The baud rate and the address that follow are invalid as well
    // but must not show up in the result.
    page.Inputs[2].BemEl = -1;
    page.MbSebesseg = -1;
    page.MbKeszulekcim = QStringLiteral("0");
    // Taken after the spoiling, since the page should keep its faulty values when a choice fails.
    const SettingsPage before = page;

    const ValidationResult result
        = ValidateSettings(page, HungarianCaptions(), Hungarian, MessageTextsFor(BuildProfile::Pc));
    QVERIFY(!result.ok);
    QCOMPARE(result.failingControl, QStringLiteral("RadioGroup_7700BemEl3"));
    QCOMPARE(result.message, QStringLiteral("Nincs bejelölt\n\rSzámlálandó"));
    QCOMPARE(page, before);
}

// No window is needed here, so a QCoreApplication is enough. The class with Q_OBJECT lives in this
// source file, hence the moc include after it.
QTEST_GUILESS_MAIN(TestValidation)
#include "tst_validation.moc"
