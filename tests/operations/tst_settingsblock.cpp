/*
 * Checks the conversion between a raw instrument settings block, the editable SettingsPage and the
 * comma-separated text of a write command. Decoding is tested by changing single bytes of a sample
 * block, encoding by filling a page by hand, and both together by a round trip that must reproduce
 * the block. The remaining tests cover how a data source code turns into a label text and colour,
 * which depends on the build profile and the label. Each test builds its own data, so the tests
 * share no state and can run in any order.
 */
#include "operations/SettingsBlock.h"

#include <QTest>
#include <array>

namespace {

using Block = std::array<quint8, SettingsBlockSize>;

/// A block as an instrument sends it: mixed flags, distinct times, 8E1 at 19200, address 17,
/// both resistors on, time-out 10000 and reply delay 5.
Block SampleBlock()
{
    // Zero-filled first, so a byte not assigned below would still have a fixed value.
    Block b {};
    const quint8 flags[8] = {0, 1, 2, 3, 4, 5, 6, 7};
    for (int n = 0; n < 8; ++n)
        b[n] = flags[n];
    // The values sit on byte boundaries (255 and 256, 65536) and at the top of the 32-bit range,
    // so a swapped or dropped byte shows up.
    const quint32 times[8] = {0, 1, 255, 256, 1000, 65536, 3999999999u, 4294967295u};
    // Each time takes four bytes from offset 8, lowest byte first. For n = 4, 1000 goes to b[24]
    // to b[27] as 232, 3, 0, 0.
    for (int n = 0; n < 8; ++n)
        for (int k = 0; k < 4; ++k)
            b[8 + 4 * n + k] = quint8(times[n] >> (8 * k));
    b[40] = 2;
    b[41] = 8;
    b[42] = 17;
    b[43] = 3;
    // The time-out is a 16-bit value with the low byte first: 16 + 39 * 256 = 10000.
    b[44] = 16;
    b[45] = 39;
    b[46] = 5;
    return b;
}

// Writes the block in the same decimal, comma-separated form as the payload, so the two can be
// compared as strings.
QString Bytes(const Block &b)
{
    QStringList list;
    for (quint8 v : b)
        list << QString::number(v);
    return list.join(QLatin1Char(','));
}

} // namespace

// Qt Test calls each slot once per row of the slot with the same name plus _data, or just once
// where there is none. Renaming one of such a pair without the other breaks the link.
class TestSettingsBlock : public QObject
{
    Q_OBJECT

private slots:
    void inputFlags_data();
    void inputFlags();
    void parityAndBaud_data();
    void parityAndBaud();
    void numbersShownAsReceived();
    void uint32PayloadText_data();
    void uint32PayloadText();
    void writePayloadFromKnownPage();
    void writeAfterReadSendsTheSameBlock();
    void writePayloadRoundsAndCuts();
    void dataSource_data();
    void dataSource();
    void dataSourceLabelsPerProfile();
};

void TestSettingsBlock::inputFlags_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("bemTip");
    QTest::addColumn<bool>("debounceOn");
    QTest::addColumn<int>("bemEl");

    // Bit 2 gives BemTip, bit 1 switches the debounce off and bit 0 gives BemEl. PergMentesites is
    // therefore the inverse of its bit: 2 yields false, 0 yields true.
    QTest::newRow("7: contact, no debounce, openings") << 7 << 1 << false << 1;
    QTest::newRow("0: NAMUR, debounce, closings") << 0 << 0 << true << 0;
    QTest::newRow("2: debounce off only") << 2 << 0 << false << 0;
    QTest::newRow("high bits ignored") << 0xF8 << 0 << true << 0;
    // 0xFD has 101 as its low three bits: type 1, debounce on, edge 1.
    QTest::newRow("high bits ignored with 5") << 0xFD << 1 << true << 1;
}

void TestSettingsBlock::inputFlags()
{
    QFETCH(int, flags);
    QFETCH(int, bemTip);
    QFETCH(bool, debounceOn);
    QFETCH(int, bemEl);

    for (int n = 0; n < 8; ++n) {
        // A fresh sample each time, so only input n carries the tested flags and a decoder reading
        // the wrong byte is caught.
        Block b = SampleBlock();
        b[n] = quint8(flags);
        const SettingsPage page = DecodeSettingsBlock(b.data());
        const InputSettings &input = page.Inputs[n];
        QCOMPARE(input.BemTip, bemTip);
        QCOMPARE(input.PergMentesites, debounceOn);
        QCOMPARE(input.BemEl, bemEl);
    }
}

void TestSettingsBlock::parityAndBaud_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("parityIndex");
    QTest::addColumn<int>("baudIndex");

    // Codes are one higher than the indexes, so 0 gives -1 for both. Above the range the two
    // differ: parity stays at its last index, 2, while a baud code above 9 gives -1.
    QTest::newRow("0") << 0 << -1 << -1;
    QTest::newRow("1") << 1 << 0 << 0;
    QTest::newRow("3") << 3 << 2 << 2;
    QTest::newRow("4") << 4 << 2 << 3;
    QTest::newRow("5") << 5 << 2 << 4;
    QTest::newRow("9") << 9 << 2 << 8;
    QTest::newRow("10") << 10 << 2 << -1;
    QTest::newRow("255") << 255 << 2 << -1;
}

void TestSettingsBlock::parityAndBaud()
{
    QFETCH(int, code);
    QFETCH(int, parityIndex);
    QFETCH(int, baudIndex);

    Block b = SampleBlock();
    // One code goes into both bytes, so each row checks the two mappings side by side.
    b[40] = quint8(code);
    b[41] = quint8(code);
    const SettingsPage page = DecodeSettingsBlock(b.data());
    QCOMPARE(page.MbParitas, parityIndex);
    QCOMPARE(page.MbSebesseg, baudIndex);
}

void TestSettingsBlock::numbersShownAsReceived()
{
    Block b = SampleBlock();
    b[42] = 0; // outside the valid range, shown all the same
    // 0xFE has bit 0 clear and bit 1 set. Bit 0 drives MbRLezaro and bit 1 MbRFelLe, and the
    // higher bits must not matter.
    b[43] = 0xFE;
    SettingsPage page = DecodeSettingsBlock(b.data());

    const QStringList times {QStringLiteral("0"),          QStringLiteral("1"),
                             QStringLiteral("255"),        QStringLiteral("256"),
                             QStringLiteral("1000"),       QStringLiteral("65536"),
                             QStringLiteral("3999999999"), QStringLiteral("4294967295")};
    for (int n = 0; n < 8; ++n)
        QCOMPARE(page.Inputs[n].BemTimeOut, times[n]);
    QCOMPARE(page.MbKeszulekcim, QStringLiteral("0"));
    QCOMPARE(page.MbIdokorlat, QStringLiteral("10000"));
    QCOMPARE(page.MbValaszKeslIdo, QStringLiteral("5"));
    QCOMPARE(page.MbRLezaro, false);
    QCOMPARE(page.MbRFelLe, true);

    // The opposite resistor bits, together with the largest values that the 16-bit time-out and
    // the 8-bit delay can hold.
    b[43] = 1;
    b[44] = 255;
    b[45] = 255;
    b[46] = 255;
    page = DecodeSettingsBlock(b.data());
    QCOMPARE(page.MbRLezaro, true);
    QCOMPARE(page.MbRFelLe, false);
    QCOMPARE(page.MbIdokorlat, QStringLiteral("65535"));
    QCOMPARE(page.MbValaszKeslIdo, QStringLiteral("255"));
}

void TestSettingsBlock::uint32PayloadText_data()
{
    QTest::addColumn<quint32>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("0") << 0u << "0,0,0,0";
    QTest::newRow("1000") << 1000u << "232,3,0,0";
    // 3999999999 is 0xEE6B27FF, sent from the low end as 255, 39, 107, 238.
    QTest::newRow("3999999999") << 3999999999u << "255,39,107,238";
    QTest::newRow("max") << 4294967295u << "255,255,255,255";
    QTest::newRow("byte order") << 0x04030201u << "1,2,3,4";
}

void TestSettingsBlock::uint32PayloadText()
{
    QFETCH(quint32, value);
    QFETCH(QString, text);
    QCOMPARE(UInt32PayloadText(value), text);
}

void TestSettingsBlock::writePayloadFromKnownPage()
{
    SettingsPage page;
    // The three arrays together run through all eight flag combinations. Input 1, with type 1,
    // debounce on and edge 0, becomes 4; input 2, with only the debounce off, becomes 2.
    const int types[8] = {0, 1, 0, 1, 0, 1, 0, 1};
    const bool debounce[8] = {true, true, false, false, true, true, false, false};
    const int edges[8] = {0, 0, 0, 0, 1, 1, 1, 1};
    const char *times[8] = {"0", "1000", "10000", "3999999999", "1", "256", "65535", "65536"};
    // The braces fill InputSettings by position, so reordering its members would change what this
    // line sets.
    for (int n = 0; n < 8; ++n)
        page.Inputs[n] = {types[n], debounce[n], edges[n], QString::fromLatin1(times[n])};
    // Indexes go out one higher: parity 1 as 2, baud 7 as 8.
    page.MbParitas = 1;
    page.MbSebesseg = 7;
    page.MbKeszulekcim = QStringLiteral("247");
    page.MbRFelLe = true;
    page.MbRLezaro = false;
    page.MbIdokorlat = QStringLiteral("10000");
    page.MbValaszKeslIdo = QStringLiteral("255");

    // The text starts with 4,3 and then follows the block layout: eight flags, eight four-byte
    // times, parity, baud, address, resistors, two time-out bytes and the delay.
    QCOMPARE(WriteSettingsPayload(page),
             QStringLiteral("4,3,"
                            "0,4,2,6,1,5,3,7,"
                            "0,0,0,0,232,3,0,0,16,39,0,0,255,39,107,238,"
                            "1,0,0,0,0,1,0,0,255,255,0,0,0,0,1,0,"
                            "2,8,247,2,16,39,255"));
}

void TestSettingsBlock::writeAfterReadSendsTheSameBlock()
{
    // The flags written carry no high bits, so a block without them comes back byte for byte.
    const Block b = SampleBlock();
    // This also relies on the sample's parity and baud codes being in range. A parity code of 4
    // decodes to the same index as 3, so it could not be recovered.
    QCOMPARE(WriteSettingsPayload(DecodeSettingsBlock(b.data())), "4,3," + Bytes(b));
}

void TestSettingsBlock::writePayloadRoundsAndCuts()
{
    Block b = SampleBlock();
    SettingsPage page = DecodeSettingsBlock(b.data());
    // Halves round to the even neighbour: 2.5 becomes 2, but 3.5 becomes 4.
    page.Inputs[0].BemTimeOut = QStringLiteral("2.5");
    page.Inputs[1].BemTimeOut = QStringLiteral("3.5");
    // Numbers too large for their field keep only the low bits: 257 becomes 1, 65537 becomes 1,0
    // and 256 becomes 0.
    page.MbKeszulekcim = QStringLiteral("257");
    page.MbIdokorlat = QStringLiteral("65537");
    page.MbValaszKeslIdo = QStringLiteral("256");
    const QStringList bytes = WriteSettingsPayload(page).split(QLatin1Char(','));
    QCOMPARE(bytes.size(), 2 + SettingsBlockSize);
    // Skips the two leading numbers and the eight flags, leaving the first two times.
    QCOMPARE(bytes.mid(2 + 8, 8).join(QLatin1Char(',')), QStringLiteral("2,0,0,0,4,0,0,0"));
    QCOMPARE(bytes.mid(2 + 42).join(QLatin1Char(',')), QStringLiteral("1,3,1,0,0"));
}

void TestSettingsBlock::dataSource_data()
{
    QTest::addColumn<int>("profile");
    QTest::addColumn<int>("label");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("colour");

    // Enum values travel through the table as int and are cast back in dataSource().
    const int plain = int(BuildProfile::Plain), rpm = int(BuildProfile::PlainRpm),
              pc = int(BuildProfile::Pc), en = int(BuildProfile::PcEn);
    const int settings = int(DataSourceLabel::Settings), pulse = int(DataSourceLabel::Pulse);
    const int lime = int(Colour::Lime), face = int(Colour::ButtonFace), red = int(Colour::Red);
    const QString hu = QStringLiteral("Indításkori adatforrás: ");
    const QString english = QStringLiteral("Data source at startup: ");

    // Codes 1 to 3 name a RAM copy and 11 to 13 an EEPROM copy, 21 reports lost data and 31 an
    // EEPROM error. Codes outside these, such as 0, 4 and 5, give no display.
    QTest::newRow("plain settings 1") << plain << settings << 1 << true << hu + "RAM1" << lime;
    QTest::newRow("plain settings 2") << plain << settings << 2 << true << hu + "RAM2" << lime;
    QTest::newRow("plain settings 3") << plain << settings << 3 << true << hu + "RAM3" << lime;
    QTest::newRow("plain settings 11") << plain << settings << 11 << true << hu + "EEPROM1" << face;
    QTest::newRow("plain settings 13") << plain << settings << 13 << true << hu + "EEPROM3" << face;
    QTest::newRow("plain settings 21")
        << plain << settings << 21 << true << "A beállítások elvesztek!" << red;
    QTest::newRow("plain settings 31") << plain << settings << 31 << true << "EEPROM hiba!" << red;
    // With shown false, the text and colour are only fillers that are never compared.
    QTest::newRow("plain settings 0") << plain << settings << 0 << false << "" << 0;
    QTest::newRow("plain settings 4") << plain << settings << 4 << false << "" << 0;
    QTest::newRow("plain pulse 2") << plain << pulse << 2 << true << hu + "RAM2" << lime;
    QTest::newRow("plain pulse 12") << plain << pulse << 12 << true << hu + "EEPROM2" << face;
    QTest::newRow("plain pulse 21")
        << plain << pulse << 21 << true << "A mért adatok elvesztek!" << red;
    QTest::newRow("plain pulse 5") << plain << pulse << 5 << false << "" << 0;
    QTest::newRow("plain-rpm pulse 21")
        << rpm << pulse << 21 << true << "A mért adatok elvesztek!" << red;
    QTest::newRow("plain-rpm settings 21")
        << rpm << settings << 21 << true << "A beállítások elvesztek!" << red;
    // The Pc profiles use the ButtonFace colour for RAM sources too, where the plain ones use
    // Lime.
    QTest::newRow("pc settings 2") << pc << settings << 2 << true << hu + "RAM2" << face;
    QTest::newRow("pc pulse 3") << pc << pulse << 3 << true << hu + "RAM3" << face;
    QTest::newRow("pc settings 12") << pc << settings << 12 << true << hu + "EEPROM2" << face;
    QTest::newRow("pc settings 21")
        << pc << settings << 21 << true << "A beállítások elvesztek!" << red;
    // Under Pc, code 21 gives the settings text even for the pulse label, unlike the plain
    // profiles, which have a separate text for measured data.
    QTest::newRow("pc pulse 21") << pc << pulse << 21 << true << "A beállítások elvesztek!" << red;
    QTest::newRow("pc pulse 31") << pc << pulse << 31 << true << "EEPROM hiba!" << red;
    QTest::newRow("pc settings 0") << pc << settings << 0 << false << "" << 0;
    QTest::newRow("pc-en settings 3") << en << settings << 3 << true << english + "RAM3" << face;
    QTest::newRow("pc-en pulse 11") << en << pulse << 11 << true << english + "EEPROM1" << face;
    QTest::newRow("pc-en settings 21")
        << en << settings << 21 << true << "The settings failed." << red;
    QTest::newRow("pc-en pulse 21") << en << pulse << 21 << true << "The settings failed." << red;
    QTest::newRow("pc-en pulse 31") << en << pulse << 31 << true << "EEPROM error." << red;
    QTest::newRow("pc-en pulse 4") << en << pulse << 4 << false << "" << 0;
}

void TestSettingsBlock::dataSource()
{
    QFETCH(int, profile);
    QFETCH(int, label);
    QFETCH(int, code);
    QFETCH(bool, shown);
    QFETCH(QString, text);
    QFETCH(int, colour);

    const auto display
        = DataSourceDisplayFor(quint8(code), BuildProfile(profile), DataSourceLabel(label));
    // QCOMPARE leaves the function on failure, so the dereference below is reached only when a
    // value exists.
    QCOMPARE(display.has_value(), shown);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    if (shown)
        QCOMPARE(*display, (DataSourceDisplay {text, Colour(colour)}));
}

void TestSettingsBlock::dataSourceLabelsPerProfile()
{
    QVERIFY(DataSourceSetsBothLabels(BuildProfile::PcEn));
    QVERIFY(DataSourceSetsBothLabels(BuildProfile::Pc));
    QVERIFY(!DataSourceSetsBothLabels(BuildProfile::Plain));
    QVERIFY(!DataSourceSetsBothLabels(BuildProfile::PlainRpm));
}

// Runs without a GUI application object. The moc output is included after it because the Q_OBJECT
// class is defined in this source file rather than in a header.
QTEST_GUILESS_MAIN(TestSettingsBlock)
#include "tst_settingsblock.moc"
