/*
 * Checks how a pulse counter's reply becomes what the monitor shows, and how counter values become
 * a write command. The first tests call the text functions directly with edge values. The next
 * ones fill a reply array byte by byte, read it as a PulseReadout and let BuildPulseView turn it
 * into lamps, fault colours and texts. The last ones go the other way, from typed text to a number
 * and from numbers to the command's comma-separated bytes. The record starts at element 1 of the
 * array, so each array index is one more than the record offset.
 */
#include "monitor/CounterWrite.h"
#include "monitor/PulseDisplay.h"
#include "protocol/PulseReadout.h"

#include <QTest>

namespace {

// Two locales with different decimal signs, named outright so that the expected texts do not
// depend on the machine's settings.
const QLocale CommaLocale(QLocale::Hungarian, QLocale::Hungary);
const QLocale DotLocale = QLocale::c();

using ReplyArray = std::array<quint8, 251>;

/// Puts a 32-bit value at a record offset of a reply array, least significant byte first.
void putUInt32(ReplyArray &reply, int offset, quint32 v)
{
    // Element 0 lies before the record, hence the + 1. For example, 1000 (0x3E8) at offset 6 puts
    // 0xE8 in element 7 and 0x03 in element 8.
    for (int i = 0; i < 4; ++i)
        reply[offset + 1 + i] = quint8(v >> (8 * i));
}

/// The readout in a reply array whose element k + 1 holds byte k of the record.
PulseReadout ReadoutOf(const ReplyArray &reply)
{
    return PulseReadout::FromBytes(&reply[1]);
}

} // namespace

// Found by QCOMPARE through argument-dependent lookup, so a failure shows both values.
char *toString(const ValueText &v)
{
    // QCOMPARE frees this text with delete[], so it must come from QTest::toString or another new
    // char[].
    return QTest::toString(QStringLiteral("\"%1\" at %2 pt").arg(v.text).arg(v.pointSize));
}

// Lets the unit be a column of test data. It has to stand outside any namespace and before the
// first use of the type in addColumn or QFETCH.
Q_DECLARE_METATYPE(IntervalUnit)

class TestPulseMonitor : public QObject
{
    Q_OBJECT

private slots:
    void formatGrouped_data();
    void formatGrouped();
    void counterText_data();
    void counterText();
    void intervalMsText_data();
    void intervalMsText();
    void intervalRpmText_data();
    void intervalRpmText();

    void faultRows_data();
    void faultRows();
    void errorIndicators_data();
    void errorIndicators();
    void intervalsFollowUnit_data();
    void intervalsFollowUnit();
    void unitCaptions();

    void counterWritePayload();
    void counterValueFromText_data();
    void counterValueFromText();
};

void TestPulseMonitor::formatGrouped_data()
{
    QTest::addColumn<quint64>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << quint64(0) << "0";
    QTest::newRow("three digits") << quint64(999) << "999";
    QTest::newRow("four digits") << quint64(1000) << "1 000";
    QTest::newRow("999 999") << quint64(999999) << "999 999";
    QTest::newRow("1 000 000") << quint64(1000000) << "1 000 000";
    // Above 2147483647, so a detour through a signed 32-bit number would show.
    QTest::newRow("four thousand million") << quint64(4000000000) << "4 000 000 000";
    QTest::newRow("largest") << quint64(18446744073709551615ull) << "18 446 744 073 709 551 615";
}

void TestPulseMonitor::formatGrouped()
{
    QFETCH(quint64, value);
    QFETCH(QString, text);
    QCOMPARE(FormatGrouped(value), text);
}

void TestPulseMonitor::counterText_data()
{
    QTest::addColumn<quint32>("counter");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pointSize");
    QTest::newRow("zero") << 0u << "0" << 12;
    QTest::newRow("999 999") << 999999u << "999 999" << 12;
    // The seventh digit is where the size drops from 12 to 8 points.
    QTest::newRow("1 000 000") << 1000000u << "1 000 000" << 8;
    QTest::newRow("4 000 000 000") << 4000000000u << "4 000 000 000" << 8;
    QTest::newRow("largest") << 4294967295u << "4 294 967 295" << 8;
}

void TestPulseMonitor::counterText()
{
    QFETCH(quint32, counter);
    QFETCH(QString, text);
    QFETCH(int, pointSize);
    QCOMPARE(CounterText(counter), (ValueText {text, pointSize}));
}

void TestPulseMonitor::intervalMsText_data()
{
    QTest::addColumn<quint32>("interval");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pointSize");
    // The largest 32-bit value means that there is no measurement. Its dash is set in the small
    // size, although it is short.
    QTest::newRow("none measured") << 0xFFFFFFFFu << "-" << 8;
    // One less is an ordinary interval again and is written out in full.
    QTest::newRow("one below none") << 0xFFFFFFFEu << "4 294 967 294" << 8;
    QTest::newRow("zero") << 0u << "0" << 12;
    QTest::newRow("999 999") << 999999u << "999 999" << 12;
    QTest::newRow("1 000 000") << 1000000u << "1 000 000" << 8;
}

void TestPulseMonitor::intervalMsText()
{
    QFETCH(quint32, interval);
    QFETCH(QString, text);
    QFETCH(int, pointSize);
    QCOMPARE(IntervalMsText(interval), (ValueText {text, pointSize}));
}

void TestPulseMonitor::intervalRpmText_data()
{
    QTest::addColumn<quint32>("interval");
    QTest::addColumn<bool>("timedOut");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");

    // The speed is 60000 / interval, here 60000 / 6000 = 10. From 10 upwards it is shown whole,
    // below that with one decimal.
    QTest::newRow("6000 ms: 10, whole") << 6000u << false << CommaLocale << "10";
    QTest::newRow("7500 ms: 8, one decimal, comma") << 7500u << false << CommaLocale << "8,0";
    QTest::newRow("7500 ms: 8, one decimal, dot") << 7500u << false << DotLocale << "8.0";
    // Speeds carry no space between thousands, unlike counters and intervals in ms.
    QTest::newRow("60 ms: 1000") << 60u << false << CommaLocale << "1000";
    QTest::newRow("1 ms: 60000") << 1u << false << DotLocale << "60000";
    // 60000 / 6001 is about 9.998. The number of decimals is chosen before rounding, so this gives
    // 10.0 and not 10.
    QTest::newRow("just below 10 rounds to 10.0") << 6001u << false << DotLocale << "10.0";
    // Zero has to be caught before the division.
    QTest::newRow("zero") << 0u << false << CommaLocale << "-";
    // Unlike the text in ms there is no dash here: 60000 / 4294967295 simply rounds to zero,
    // written with the locale's decimal sign.
    QTest::newRow("none measured, comma") << 0xFFFFFFFFu << false << CommaLocale << "0,0";
    QTest::newRow("none measured, dot") << 0xFFFFFFFFu << false << DotLocale << "0.0";
    // A time-out overrides the interval, even zero, and its text has a dot under the comma locale
    // as well.
    QTest::newRow("none measured, timed out") << 0xFFFFFFFFu << true << CommaLocale << "0.0";
    QTest::newRow("turning, timed out") << 60u << true << CommaLocale << "0.0";
    QTest::newRow("zero, timed out") << 0u << true << CommaLocale << "0.0";
    // Halves go away from zero: 12.5, 37.5 and 6.25 exactly.
    QTest::newRow("12.5 up") << 4800u << false << DotLocale << "13";
    QTest::newRow("37.5 up") << 1600u << false << DotLocale << "38";
    // Rounding halves to even would give 6.2 here, and 12 for 12.5 above; 37.5 comes to 38 either
    // way.
    QTest::newRow("6.25 up") << 9600u << false << DotLocale << "6.3";
    // 0.15 is stored just below; the decimal digits decide.
    QTest::newRow("0.15 up") << 400000u << false << DotLocale << "0.2";
    QTest::newRow("below half down") << 4801u << false << DotLocale << "12";
}

void TestPulseMonitor::intervalRpmText()
{
    QFETCH(quint32, interval);
    QFETCH(bool, timedOut);
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    // The size stays at 12 points for every speed, dashes included.
    QCOMPARE(IntervalRpmText(interval, timedOut, locale), (ValueText {text, 12}));
}

void TestPulseMonitor::faultRows_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("row");
    QTest::newRow("OpenFlags: Szakadas") << 2 << 0;
    QTest::newRow("ShortFlags: Zarlat") << 3 << 1;
    QTest::newRow("TimeOutFlags: TimeOut") << 4 << 2;
    QTest::newRow("OverflowFlags: Overflow") << 5 << 3;
}

void TestPulseMonitor::faultRows()
{
    QFETCH(int, offset);
    QFETCH(int, row);
    // Inputs 1, 3 and 8 faulty in one row, the other rows and the lamps clear.
    ReplyArray reply {};
    // 0x85 is 1000 0101 in binary: bits 0, 2 and 7, where bit n stands for input n + 1.
    reply[offset + 1] = 0x85;
    const PulseView view = BuildPulseView(ReadoutOf(reply), IntervalUnit::Ms, DotLocale);
    const IndicatorState on {Colour::Red, Colour::White, true};
    const IndicatorState off {Colour::ButtonFace, Colour::WindowText, false};
    for (int n = 0; n < 8; ++n) {
        const InputView &in = view.inputs[n];
        // The order here must follow the row numbers in the data table, which are those of record
        // bytes 2 to 5.
        const IndicatorState rows[] = {in.open, in.shortCircuit, in.timeOut, in.overflow};
        for (int r = 0; r < 4; ++r) {
            const bool set = r == row && (n == 0 || n == 2 || n == 7);
            QCOMPARE(rows[r], set ? on : off);
        }
        QVERIFY(!in.lightLamp);
    }
}

void TestPulseMonitor::errorIndicators_data()
{
    QTest::addColumn<quint8>("errorBits");
    QTest::addColumn<bool>("firstInit");
    // True when bit 0 or bit 1 is set; the last row sets the other six bits to show that they do
    // not count.
    QTest::newRow("none") << quint8(0x00) << false;
    QTest::newRow("settings damaged") << quint8(0x01) << true;
    QTest::newRow("measured data lost alone") << quint8(0x02) << true;
    QTest::newRow("both") << quint8(0x03) << true;
    QTest::newRow("all others") << quint8(0xFC) << false;
}

void TestPulseMonitor::errorIndicators()
{
    QFETCH(quint8, errorBits);
    QFETCH(bool, firstInit);
    ReplyArray reply {};
    reply[71] = errorBits;
    // For 0x01 this gives 0xFE, so each lamp must differ between the two columns.
    reply[72] = quint8(~errorBits); // latched bits: the other half, so the columns cannot mix
    reply[2] = 0x42; // lamps of inputs 2 and 7
    const PulseView view = BuildPulseView(ReadoutOf(reply), IntervalUnit::Ms, DotLocale);
    const ErrorIndicatorState on {Colour::Red, Colour::White};
    const ErrorIndicatorState off {Colour::ButtonFace, Colour::WindowText};
    for (int k = 0; k < 8; ++k) {
        const bool set = (errorBits >> k) & 1;
        QCOMPARE(view.currentErrors[k], set ? on : off);
        QCOMPARE(view.latchedErrors[k], set ? off : on);
        QCOMPARE(view.inputs[k].lightLamp, k == 1 || k == 6);
    }
    // The latched bits have no say: in the row without current errors they are all set, and the
    // result is still false.
    QCOMPARE(view.firstInitialisationVisible, firstInit);
    QCOMPARE(FirstInitialisationVisible(errorBits), firstInit);
}

void TestPulseMonitor::intervalsFollowUnit_data()
{
    QTest::addColumn<IntervalUnit>("unit");
    QTest::addColumn<QStringList>("texts");
    // Intervals of inputs 1..8: 6000, 7500, 0, FFFFFFFF, 60, 1000000, 60 (timed out), 0.
    QTest::newRow("ms") << IntervalUnit::Ms
                        << QStringList {"6 000", "7 500", "0", "-", "60", "1 000 000", "60", "0"};
    // Input 6 gives 60000 / 1000000 = 0.06, rounded to 0,1. Input 7 has timed out, hence its dot
    // among the commas.
    QTest::newRow("rpm") << IntervalUnit::Rpm
                         << QStringList {"10", "8,0", "-", "0,0", "1000", "0,1", "0.0", "-"};
    // The empty list stands for a view in which no input has an interval text.
    QTest::newRow("neither") << IntervalUnit::None << QStringList {};
}

void TestPulseMonitor::intervalsFollowUnit()
{
    QFETCH(IntervalUnit, unit);
    QFETCH(QStringList, texts);
    ReplyArray reply {};
    const quint32 intervals[8] = {6000, 7500, 0, 0xFFFFFFFF, 60, 1000000, 60, 0};
    for (int n = 0; n < 8; ++n) {
        // Counters fill record bytes 6 to 37 and intervals 38 to 69, four bytes per input.
        // Starting at 999999 leaves input 1 with six digits and gives the others seven, so both
        // text sizes occur.
        putUInt32(reply, 6 + 4 * n, 999999 + quint32(n));
        putUInt32(reply, 38 + 4 * n, intervals[n]);
    }
    // Element 5 is record byte 4, the time-out flags, and 0x40 is bit 6.
    reply[5] = 0x40; // time-out on input 7
    const PulseView view = BuildPulseView(ReadoutOf(reply), unit, CommaLocale);
    for (int n = 0; n < 8; ++n) {
        // Counters never depend on the unit.
        QCOMPARE(view.inputs[n].counter.text, FormatGrouped(999999 + n));
        QCOMPARE(view.inputs[n].counter.pointSize, n == 0 ? 12 : 8);
        if (texts.isEmpty()) {
            QVERIFY(!view.inputs[n].interval);
            continue;
        }
        // QVERIFY leaves the function on failure, so the next line never reads an empty optional.
        QVERIFY(view.inputs[n].interval);
        QCOMPARE(view.inputs[n].interval->text, texts[n]);
    }
}

void TestPulseMonitor::unitCaptions()
{
    QCOMPARE(UnitCaptionsFor(IntervalUnit::Ms),
             (UnitCaptions {QStringLiteral("ms"), QStringLiteral("> max. idő")}));
    // A longer interval is a lower speed, so the comparison in the caption turns round with the
    // unit.
    QCOMPARE(UnitCaptionsFor(IntervalUnit::Rpm),
             (UnitCaptions {QStringLiteral("f/p"), QStringLiteral("< min. fordulat")}));
    QVERIFY(!UnitCaptionsFor(IntervalUnit::None));
}

void TestPulseMonitor::counterWritePayload()
{
    // Counters 1 and 8 chosen; the caller passes zeros for the others.
    const QString text = CounterWritePayload(129, {1000, 0, 0, 0, 0, 0, 0, 3999999999u});
    QCOMPARE(text,
             QStringLiteral("4,6,129,232,3,0,0,") + QStringLiteral("0,0,0,0,").repeated(6)
                 + QStringLiteral("255,39,107,238"));
    // Three leading numbers and eight counters of four bytes each: 3 + 32 = 35.
    QCOMPARE(text.split(QLatin1Char(',')).size(), 35);

    // With no counter chosen the payload keeps its full length.
    const QString none = CounterWritePayload(0, {});
    QCOMPARE(none, QStringLiteral("4,6,0") + QStringLiteral(",0").repeated(32));
}

void TestPulseMonitor::counterValueFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<quint32>("value");
    QTest::newRow("comma decimal") << "12,6" << CommaLocale << 13u;
    QTest::newRow("dot decimal") << "12.6" << DotLocale << 13u;
    // Typed values round halves to even, so 12.5 becomes 12, whereas the speed display makes 13 of
    // it.
    QTest::newRow("half to even, down") << "12.5" << DotLocale << 12u;
    QTest::newRow("half to even, up") << "13,5" << CommaLocale << 14u;
    QTest::newRow("largest counter") << "3999999999" << DotLocale << 3999999999u;
    QTest::newRow("zero") << "0" << CommaLocale << 0u;
    // 4294967297 is 2^32 + 1; a number too large for a counter is neither refused nor limited but
    // keeps its low 32 bits.
    QTest::newRow("low 32 bits") << "4294967297" << DotLocale << 1u;
}

void TestPulseMonitor::counterValueFromText()
{
    QFETCH(QString, text);
    QFETCH(QLocale, locale);
    QFETCH(quint32, value);
    QCOMPARE(CounterValueFromText(text, locale), value);
}

QTEST_GUILESS_MAIN(TestPulseMonitor)
#include "tst_pulsemonitor.moc"
