// The pulse page of the window on the virtual clock: how a readout is shown, the unit choice,
// the counter selection and write-back, the clearing of the latched errors, the continuous
// refresh and the activity lamps.
#include "WindowFixture.h"
#include "ui/widgets/Colours.h"

#include <QtTest>

namespace {

// Upper bound handed to the waits that let an operation run to its end, as against the short waits
// for a step that comes soon.
constexpr qint64 Limit = 30000;

/// A pulse readout as the instrument sends it, field by field.
struct Readout
{
    // Zero is the value with which a readout is shown at all; otherStatusEndsSilently covers 1 and
    // 2. The defaults as a whole make a plain Readout() a good readout with no fault and no pulse.
    quint8 status = 0;
    quint8 pulse = 0;
    quint8 open = 0;
    quint8 shorted = 0;
    quint8 timeOut = 0;
    quint8 overflow = 0;
    std::array<quint32, 8> counters {};
    std::array<quint32, 8> intervals {};
    quint8 errors = 0;
    quint8 latched = 0;
    quint8 source = 0;

    // Lays the fields out in wire order: six flag bytes, eight counters, eight intervals, three
    // closing bytes, 6 + 32 + 32 + 3 = 73 in total. The order of the members above has no
    // influence on this; a new field has to be placed here too.
    QByteArray bytes() const
    {
        QByteArray b = Bytes({status, pulse, open, shorted, timeOut, overflow});
        // The counters go out as a block before the intervals, not in pairs per input. Each value
        // is sent low byte first, so 1000 (0x3E8) becomes E8 03 00 00.
        for (const auto *values : {&counters, &intervals})
            for (quint32 v : *values)
                for (int shift = 0; shift < 32; shift += 8)
                    b.append(char((v >> shift) & 0xFF));
        return b + Bytes({errors, latched, source});
    }
};

/// Shows the readout as the value of a good readout.
void show(WindowFixture &f, const Readout &r)
{
    // The result is built by hand and given straight to the window, so tests using this need
    // neither an open port nor a running operation. The bytes still pass through
    // Protocol::Reply::Decode, so the field layout is exercised as well.
    OperationResult result;
    result.operation = Operation::ReadPulses;
    result.outcome = OperationOutcome::Done;
    result.request = Protocol::Request::Plain(Protocol::Command::ReadPulses);
    result.reply = Protocol::Reply::Decode(Protocol::Command::ReadPulses, r.bytes());
    f->ShowPulseReadout(result);
}

// Judges by the background colour alone; a lamp that is off has the button face colour, as the
// last test checks.
bool lit(const Label *lamp)
{
    return lamp->backgroundColour() == toQColor(Colour::Activity);
}

// Both colours must match, so a label with a red background but ordinary text fails. A failing
// QVERIFY2 returns from this helper only: the failure is recorded under the label's object name,
// but the calling test runs on.
void verifyIndicator(const Label *label, bool active)
{
    QVERIFY2(label->backgroundColour() == toQColor(active ? Colour::Red : Colour::ButtonFace),
             qPrintable(label->objectName()));
    QVERIFY2(label->textColour() == toQColor(active ? Colour::White : Colour::WindowText),
             qPrintable(label->objectName()));
}

// n is the input's number counted from one, while the widget arrays count from zero. The text is
// compared in full, so the unusual \n\r order of the line breaks matters.
QString counterMessage(BuildProfile p, int n)
{
    return isEnglish(p)
        ? QStringLiteral("New value for IN%1:\n\rThe value max. limit is 3999999999").arg(n)
        : QStringLiteral("Kívánt érték %1:\n\rA számérték nem lehet nagyobb,\n\r"
                         "mint 3999999999")
              .arg(n);
}

// Counts payloads that are equal in full, not those that merely begin with the given bytes. The
// cast gives the int that QCOMPARE needs against a plain literal, as it does not compare mixed
// types.
int count(const QList<QByteArray> &payloads, const QByteArray &payload)
{
    return int(payloads.count(payload));
}

} // namespace

// Needed before BuildProfile can be a column type for addColumn and QFETCH. The macro specialises
// a Qt template and so must stand outside the unnamed namespace.
Q_DECLARE_METATYPE(BuildProfile)

class tst_WindowMonitor : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots in the order declared here and calls a slot named with _data
    // first to fill the table for its partner. The suffix must therefore follow the test's name
    // exactly.
    void valueTexts_data();
    void valueTexts();
    void revolutionsPerMinute_data();
    void revolutionsPerMinute();
    void unitCaptionsChangeAtOnceValuesAtNextReadout();
    void faultIndicators_data();
    void faultIndicators();
    void errorBitsAndFirstInitialisationButtons_data();
    void errorBitsAndFirstInitialisationButtons();
    void unknownDataSourceLeavesLabels_data();
    void unknownDataSourceLeavesLabels();
    void otherStatusEndsSilently_data();
    void otherStatusEndsSilently();
    void counterAboveMaximumIsRefused_data();
    void counterAboveMaximumIsRefused();
    void counterWrite_data();
    void counterWrite();
    void refreshPausesOffThePulsePage();
    void refreshPressedWhileReadoutWaitsDoesNothing();
    void clearDuringContinuousRefresh();
    void failedReadoutReleasesRefreshBeforeItsMessage_data();
    void failedReadoutReleasesRefreshBeforeItsMessage();
    void lampStaysLitUntil500msAfterLastPulse();
};

// The rows sit on both sides of the size change: 999 999 is the last value at 12 points and 1 000
// 000 the first at 8.
void tst_WindowMonitor::valueTexts_data()
{
    QTest::addColumn<BuildProfile>("profile");
    QTest::addColumn<quint32>("value");
    QTest::addColumn<QString>("counterText");
    QTest::addColumn<int>("counterPoints");
    QTest::addColumn<QString>("intervalText");
    QTest::addColumn<int>("intervalPoints");
    for (BuildProfile p : AllProfiles) {
        const char *name = ProfileName(p);
        QTest::addRow("%s/0", name) << p << 0u << "0" << 12 << "0" << 12;
        QTest::addRow("%s/999 999", name) << p << 999999u << "999 999" << 12 << "999 999" << 12;
        QTest::addRow("%s/1 000 000", name)
            << p << 1000000u << "1 000 000" << 8 << "1 000 000" << 8;
        QTest::addRow("%s/3 999 999 999", name)
            << p << 3999999999u << "3 999 999 999" << 8 << "3 999 999 999" << 8;
        // The highest 32-bit value is an ordinary number for a counter but means no measurement
        // for an interval, which shows a dash. The dash keeps the 8 points that the size of the
        // value calls for.
        QTest::addRow("%s/FFFFFFFF", name) << p << 0xFFFFFFFFu << "4 294 967 295" << 8 << "-" << 8;
    }
}

void tst_WindowMonitor::valueTexts()
{
    QFETCH(BuildProfile, profile);
    QFETCH(quint32, value);
    QFETCH(QString, counterText);
    QFETCH(int, counterPoints);
    QFETCH(QString, intervalText);
    QFETCH(int, intervalPoints);

    WindowFixture f(profile);
    // Another size first, so that the size of this readout is seen to be set.
    Readout other;
    // A small value is preceded by a large one and the reverse: 999 999 follows 1 000 000, which
    // leaves the labels at 8 points, so finding 12 afterwards proves that the second readout set
    // them.
    other.counters.fill(value < 1000000 ? 1000000 : 0);
    other.intervals.fill(value < 1000000 ? 1000000 : 0);
    show(f, other);
    Readout r;
    r.counters.fill(value);
    r.intervals.fill(value);
    show(f, r);
    for (int i = 0; i < 8; ++i) {
        QCOMPARE(f->Label_7700Szamlalo[i]->text(), counterText);
        QCOMPARE(f->Label_7700Szamlalo[i]->font().pointSize(), counterPoints);
        QCOMPARE(f->Label_7700Ido[i]->text(), intervalText);
        QCOMPARE(f->Label_7700Ido[i]->font().pointSize(), intervalPoints);
    }
}

// The expected text is 60000 divided by the interval in ms, with one decimal below 10 and none
// from 10 up. So 7500 gives 8,0 and 60 gives 1000, here without the gap between thousands that the
// ms view uses.
void tst_WindowMonitor::revolutionsPerMinute_data()
{
    QTest::addColumn<quint32>("interval");
    QTest::addColumn<bool>("timedOut");
    QTest::addColumn<QString>("text");
    // The window's locale is Hungarian: the decimal sign is the comma.
    QTest::newRow("6000 ms") << 6000u << false << "10";
    // 60000 / 5999 is about 10.002 and drops its decimals, so it reads the same as 6000 ms.
    QTest::newRow("5999 ms") << 5999u << false << "10";
    QTest::newRow("7500 ms") << 7500u << false << "8,0";
    QTest::newRow("59999 ms") << 59999u << false << "1,0";
    QTest::newRow("60 ms") << 60u << false << "1000";
    // A zero interval would mean a division by zero, so it has a text of its own.
    QTest::newRow("0 ms") << 0u << false << "-";
    // 60000 / 4294967295 rounds to zero, so the missing interval needs no dash in this unit,
    // unlike in ms.
    QTest::newRow("no interval") << 0xFFFFFFFFu << false << "0,0";
    // A timeout takes precedence over the interval: even 6000 ms, otherwise 10, reads as zero.
    // This text has a point where the calculated 0,0 has the locale's comma, which tells the two
    // cases apart.
    QTest::newRow("no interval, timed out") << 0xFFFFFFFFu << true << "0.0";
    QTest::newRow("6000 ms, timed out") << 6000u << true << "0.0";
}

void tst_WindowMonitor::revolutionsPerMinute()
{
    QFETCH(quint32, interval);
    QFETCH(bool, timedOut);
    QFETCH(QString, text);

    WindowFixture f(BuildProfile::PlainRpm);
    // A user's click; RadioButton's own click() is the signal it raises when checked.
    f->RadioButton_RPM->click();
    QVERIFY(f->RadioButton_RPM->isChecked());
    Readout big;
    big.intervals.fill(1000000); // shown at 8 points in milliseconds
    show(f, big);
    Readout r;
    r.intervals.fill(interval);
    // 0xFF sets the timeout bit of all eight inputs, so that the loop below can expect the same
    // text in each row.
    r.timeOut = timedOut ? 0xFF : 0;
    show(f, r);
    for (int i = 0; i < 8; ++i) {
        QCOMPARE(f->Label_7700Ido[i]->text(), text);
        // The size has to return to 12 after the large readout, since these texts are short
        // whatever the interval was.
        QCOMPARE(f->Label_7700Ido[i]->font().pointSize(), 12);
    }
}

void tst_WindowMonitor::unitCaptionsChangeAtOnceValuesAtNextReadout()
{
    WindowFixture f(BuildProfile::PlainRpm);
    QVERIFY(f->RadioButton_ms->isChecked());
    Readout r;
    r.intervals.fill(6000);
    show(f, r);
    // A failing QCOMPARE leaves the lambda only, so later steps of the test still run after a
    // mismatch.
    const auto verifyRow = [&](const QString &value, const QString &unit, const QString &timeOut) {
        for (int i = 0; i < 8; ++i) {
            QCOMPARE(f->Label_7700Ido[i]->text(), value);
            QCOMPARE(f->Label_Unit[i]->text(), unit);
            QCOMPARE(f->Label_7700TimeOut[i]->text(), timeOut);
        }
    };
    verifyRow("6 000", "ms", "> max. idő");

    f->RadioButton_RPM->click();
    // The click changes the unit and the timeout caption but not the number, which stays the old 6
    // 000 until a readout is shown. Only then does it become 60000 / 6000 = 10.
    verifyRow("6 000", "f/p", "< min. fordulat");
    show(f, r);
    verifyRow("10", "f/p", "< min. fordulat");

    f->RadioButton_ms->click();
    verifyRow("10", "ms", "> max. idő");
    show(f, r);
    verifyRow("6 000", "ms", "> max. idő");

    // With neither unit chosen (as a settings file can leave it) the values stay.
    f->RadioButton_ms->setChecked(false);
    // The interval must differ from the 6000 on show; with the same value, an update could not be
    // told from labels left alone.
    r.intervals.fill(7000);
    show(f, r);
    verifyRow("6 000", "ms", "> max. idő");
}

void tst_WindowMonitor::faultIndicators_data()
{
    QTest::addColumn<BuildProfile>("profile");
    for (BuildProfile p : AllProfiles)
        QTest::newRow(ProfileName(p)) << p;
}

void tst_WindowMonitor::faultIndicators()
{
    QFETCH(BuildProfile, profile);

    WindowFixture f(profile);
    // Taken before the first readout, to show later that a lit indicator changes its colours and
    // enabled state but not its caption.
    const QString openCaption = f->Label_7700Szakadas[0]->text();
    Readout r;
    // Bit i belongs to input i + 1. Thus 0x81 marks inputs 1 and 8 as open, 0x02 input 2 as
    // shorted, 0x24 inputs 3 and 6 as timed out and 0x80 input 8 as overflowed. Different masks
    // reveal a mix-up between the four rows, and input 8 carries two faults at once.
    r.open = 0x81;
    r.shorted = 0x02;
    r.timeOut = 0x24;
    r.overflow = 0x80;
    show(f, r);
    for (int i = 0; i < 8; ++i) {
        const quint8 bit = quint8(1u << i);
        const std::pair<const Label *, bool> rows[] = {
            {f->Label_7700Szakadas[i], (r.open & bit) != 0},
            {f->Label_7700Zarlat[i], (r.shorted & bit) != 0},
            {f->Label_7700TimeOut[i], (r.timeOut & bit) != 0},
            {f->Label_7700Overflow[i], (r.overflow & bit) != 0},
        };
        for (const auto &[label, active] : rows) {
            verifyIndicator(label, active);
            QCOMPARE(label->isEnabled(), active);
        }
    }
    QCOMPARE(f->Label_7700Szakadas[0]->text(), openCaption);

    // An empty readout must undo what the previous one lit; a window that only switched indicators
    // on would pass the first half and fail here.
    show(f, Readout());
    for (int i = 0; i < 8; ++i) {
        for (const Label *label : {f->Label_7700Szakadas[i], f->Label_7700Zarlat[i],
                                   f->Label_7700TimeOut[i], f->Label_7700Overflow[i]}) {
            verifyIndicator(label, false);
            QVERIFY(!label->isEnabled());
        }
    }
}

void tst_WindowMonitor::errorBitsAndFirstInitialisationButtons_data()
{
    QTest::addColumn<BuildProfile>("profile");
    for (BuildProfile p : AllProfiles)
        QTest::newRow(ProfileName(p)) << p;
}

void tst_WindowMonitor::errorBitsAndFirstInitialisationButtons()
{
    QFETCH(BuildProfile, profile);

    WindowFixture f(profile);
    Readout r;
    r.errors = 0x02; // measured data lost, alone
    // 0x82 is bits 1 and 7. The latched byte differs from the present one, so swapping the two
    // rows of labels would be noticed.
    r.latched = 0x82;
    show(f, r);
    // isHidden() looks at the button's own state, whereas isVisible() would also depend on whether
    // its page and window are on show.
    QVERIFY(!f->Button_GyariElsoInic->isHidden());
    QVERIFY(!f->Button_GyariElsoInicB->isHidden());
    for (int b = 0; b < 8; ++b) {
        verifyIndicator(f->Label_7700AltHibaBit[b], b == 1);
        verifyIndicator(f->Label_7700MegorzodoAltHibaBit[b], b == 1 || b == 7);
        // Unlike the fault indicators of the inputs, these labels stay enabled when their bit is
        // clear.
        QVERIFY(f->Label_7700AltHibaBit[b]->isEnabled());
    }

    // Latched bits alone do not ask for the initialisation.
    r.errors = 0x80;
    // Bit 1 is now set in the latched byte (0x83) but not in the present one (0x80). The buttons
    // must go, so they follow bit 1 of the present errors, and another present error does not
    // bring them up.
    r.latched = 0x83;
    show(f, r);
    QVERIFY(f->Button_GyariElsoInic->isHidden());
    QVERIFY(f->Button_GyariElsoInicB->isHidden());
    for (int b = 0; b < 8; ++b) {
        verifyIndicator(f->Label_7700AltHibaBit[b], b == 7);
        verifyIndicator(f->Label_7700MegorzodoAltHibaBit[b], b == 0 || b == 1 || b == 7);
    }
}

void tst_WindowMonitor::unknownDataSourceLeavesLabels_data()
{
    QTest::addColumn<BuildProfile>("profile");
    for (BuildProfile p : AllProfiles)
        QTest::newRow(ProfileName(p)) << p;
}

void tst_WindowMonitor::unknownDataSourceLeavesLabels()
{
    QFETCH(BuildProfile, profile);

    WindowFixture f(profile);
    Readout r;
    // A known source comes first to give the labels a definite state for the unknown value 5 to
    // leave untouched.
    r.source = 2;
    show(f, r);
    const QString pulseText = f->Label_7700Adatforras->text();
    const QColor pulseColour = f->Label_7700Adatforras->backgroundColour();
    const QString settingsText = f->Label_7700ParameterAdatforras->text();
    // Guards the comparisons below: without it they would also hold if no readout had ever changed
    // the label.
    QVERIFY(pulseText.endsWith("RAM2"));
    r.source = 5;
    show(f, r);
    QCOMPARE(f->Label_7700Adatforras->text(), pulseText);
    QCOMPARE(f->Label_7700Adatforras->backgroundColour(), pulseColour);
    QCOMPARE(f->Label_7700ParameterAdatforras->text(), settingsText);
}

void tst_WindowMonitor::otherStatusEndsSilently_data()
{
    QTest::addColumn<int>("status");
    QTest::newRow("2") << 2;
    QTest::newRow("1") << 1;
}

void tst_WindowMonitor::otherStatusEndsSilently()
{
    QFETCH(int, status);

    WindowFixture f(BuildProfile::Pc);
    Readout r;
    r.status = quint8(status);
    // The remaining fields are filled with values that would show on the window, so any use of
    // this readout in spite of its status is caught below.
    r.pulse = 0xFF;
    r.open = 0xFF;
    r.counters.fill(5);
    r.errors = 0x03;
    r.source = 2;
    f.answerWith(r.bytes());
    QVERIFY(f.openPort());
    f->PageControl_KX7700->setCurrentWidget(f->TabSheet_Impulzusok);
    f->SpeedButton_7700FolymatosKiolvasas->click();
    QVERIFY(f->SpeedButton_7700FolymatosKiolvasas->down());
    // The write is awaited first because OpStep is also 0 when nothing is running; waiting for 0
    // alone could end before the request has gone out.
    QVERIFY(f.runUntil([&] { return f.port.written.size() == 1; }));
    QVERIFY(f.runUntil([&] { return f.operations().OpStep == 0; }));
    QCOMPARE(f.operations().OpStep, 0);

    QVERIFY(f.messages.boxes.isEmpty());
    // The question marks are the text from before any good readout.
    QCOMPARE(f->Label_7700Szamlalo[0]->text(), QStringLiteral("???"));
    QVERIFY(!lit(f->Label_7700IN[0]));
    QVERIFY(!f->Label_7700Szakadas[0]->isEnabled());
    QVERIFY(f->Button_GyariElsoInic->isHidden());
    QVERIFY(!f->Label_7700Adatforras->text().endsWith("RAM2"));
    // Not a failure: the refresh goes on.
    QVERIFY(f->SpeedButton_7700FolymatosKiolvasas->down());
    f.run(1000);
    QVERIFY(f.port.written.size() > 2);
}

void tst_WindowMonitor::counterAboveMaximumIsRefused_data()
{
    QTest::addColumn<BuildProfile>("profile");
    for (BuildProfile p : AllProfiles)
        QTest::newRow(ProfileName(p)) << p;
}

void tst_WindowMonitor::counterAboveMaximumIsRefused()
{
    QFETCH(BuildProfile, profile);

    WindowFixture f(profile);
    QVERIFY(f.openPort());
    // Index 1 is input 2, hence the 2 in the expected message.
    LabeledEdit *edit = f->LabeledEdit_7700Ertek[1];
    SpeedButton *select = f->SpeedButton_7700ErtekBeiras[1];
    // This is just above the limit yet still fits in 32 bits (up to 4294967295), so the refusal
    // comes from the limit and not from an overflow.
    edit->setText("4000000000");
    select->click();
    QCOMPARE(f.messages.texts(), QStringList {counterMessage(profile, 2)});
    QCOMPARE(f.messages.boxes[0].kind, RecordingMessages::Box::Error);
    QCOMPARE(edit->text(), QStringLiteral("3999999999"));
    QVERIFY(!select->down());
    QVERIFY(edit->isEnabled());
    QVERIFY(!f->Button_7700ImpulzusertekBeiras->isEnabled());

    // The refusal has already put the limit into the edit, so the same click now succeeds without
    // a second message.
    select->click();
    QCOMPARE(f.messages.boxes.size(), 1);
    QVERIFY(select->down());
    QVERIFY(!edit->isEnabled());
    QVERIFY(f->Button_7700ImpulzusertekBeiras->isEnabled());

    // Un-choosing frees the edit and keeps its text; a new text is checked at the next choice.
    select->click();
    QVERIFY(edit->isEnabled());
    QCOMPARE(edit->text(), QStringLiteral("3999999999"));
    // The lower bound works the same way: a negative number is refused and replaced by the nearest
    // allowed value, 0.
    edit->setText("-1");
    select->click();
    QCOMPARE(f.messages.boxes.size(), 2);
    QCOMPARE(edit->text(), QStringLiteral("0"));
    QVERIFY(!select->down());
}

void tst_WindowMonitor::counterWrite_data()
{
    QTest::addColumn<QStringList>("texts"); // an empty text: the counter is not chosen
    QTest::addColumn<QStringList>("chosenTexts"); // the edits once chosen
    QTest::addColumn<QByteArray>("payload");

    // A payload is 4, 6, a mask of the chosen counters, then eight values of four bytes, low byte
    // first. Counters not chosen are sent as zero with their mask bit clear. Counter 3 has mask 4,
    // and 12,6 is rounded to 13.
    const QByteArray zeros(4, '\0');
    QTest::newRow("12,6 in counter 3")
        << QStringList {"", "", "12,6", "", "", "", "", ""}
        << QStringList {"0", "0", "13", "0", "0", "0", "0", "0"}
        << Bytes({4, 6, 4}) + zeros + zeros + Bytes({13, 0, 0, 0}) + zeros.repeated(5);
    // Mask 129 is 1 + 128, counters 1 and 8. The bytes 232, 3 are 3 * 256 + 232 = 1000, and 255,
    // 39, 107, 238 are 3999999999, the highest value accepted.
    QTest::newRow("counters 1 and 8")
        << QStringList {"1000", "", "", "", "", "", "", "3999999999"}
        << QStringList {"1000", "0", "0", "0", "0", "0", "0", "3999999999"}
        << Bytes({4, 6, 129, 232, 3, 0, 0}) + zeros.repeated(6) + Bytes({255, 39, 107, 238});
    QTest::newRow("none chosen") << QStringList(8, QString()) << QStringList(8, "0")
                                 << Bytes({4, 6, 0}) + zeros.repeated(8);
}

void tst_WindowMonitor::counterWrite()
{
    QFETCH(QStringList, texts);
    QFETCH(QStringList, chosenTexts);
    QFETCH(QByteArray, payload);

    WindowFixture f(BuildProfile::Pc); // Hungarian locale: the comma is the decimal sign
    // With all rates at zero the simulated counters do not advance, so the values read back can be
    // compared exactly with those written.
    f.instrument.setRates(QList<double>(8, 0.0));
    f.connectInstrument();
    QVERIFY(f.openPort());
    bool anyChosen = false;
    for (int i = 0; i < 8; ++i) {
        if (texts[i].isEmpty())
            continue;
        anyChosen = true;
        f->LabeledEdit_7700Ertek[i]->setText(texts[i]);
        f->SpeedButton_7700ErtekBeiras[i]->click();
        QVERIFY(f->SpeedButton_7700ErtekBeiras[i]->down());
        QVERIFY(!f->LabeledEdit_7700Ertek[i]->isEnabled());
    }
    for (int i = 0; i < 8; ++i)
        QCOMPARE(f->LabeledEdit_7700Ertek[i]->text(), chosenTexts[i]);
    QVERIFY(f.messages.boxes.isEmpty());

    f->Button_7700ImpulzusertekBeiras->click();
    // 131 is the step in which a request that has been sent waits for its answer. Checking here
    // shows that the choice is released before the answer arrives.
    QVERIFY(f.runUntil([&] { return f.operations().OpStep == 131; }));
    // The choice is cleared as the request is built.
    for (int i = 0; i < 8; ++i) {
        QVERIFY(!f->SpeedButton_7700ErtekBeiras[i]->down());
        QVERIFY(f->LabeledEdit_7700Ertek[i]->isEnabled());
        QCOMPARE(f->LabeledEdit_7700Ertek[i]->text(), chosenTexts[i]);
    }
    // Clearing a choice disables the button, whereas in the row with none chosen it stays enabled
    // as it was at the start.
    QCOMPARE(f->Button_7700ImpulzusertekBeiras->isEnabled(), !anyChosen);

    QVERIFY(f.runUntilIdle(Limit));
    QCOMPARE(f.sentPayloads(), QList<QByteArray> {payload});
    QVERIFY(f.messages.boxes.isEmpty());
    // The instrument's answer, its readout after the write, is shown.
    for (int i = 0; i < 8; ++i) {
        const bool chosen = !texts[i].isEmpty();
        QCOMPARE(f.instrument.counter(i + 1), chosen ? chosenTexts[i].toUInt() : 0u);
        // The label groups its digits with spaces and the edit does not, so the spaces are removed
        // before comparing.
        QCOMPARE(f->Label_7700Szamlalo[i]->text().remove(' '), chosen ? chosenTexts[i] : "0");
    }
}

void tst_WindowMonitor::refreshPausesOffThePulsePage()
{
    WindowFixture f(BuildProfile::Pc);
    f.connectInstrument();
    QVERIFY(f.openPort());
    f->PageControl_KX7700->setCurrentWidget(f->TabSheet_Impulzusok);
    f->SpeedButton_7700FolymatosKiolvasas->click();
    f.run(1000);
    QVERIFY(count(f.sentPayloads(), Bytes({4, 4})) >= 3);

    f->PageControl_KX7700->setCurrentWidget(f->TabSheet_BeallithatoLetolthetoPar);
    QVERIFY(f.runUntilIdle(Limit)); // the readout in flight ends
    // Must be read after the wait for idle, or the readout still running at the page change could
    // be counted as sent during the pause.
    const qsizetype sent = f.port.written.size();
    f.run(2000);
    QCOMPARE(f.port.written.size(), sent);
    // The button stays down, so leaving the page pauses the refresh without ending it, and coming
    // back resumes it with no new click.
    QVERIFY(f->SpeedButton_7700FolymatosKiolvasas->down());

    f->PageControl_KX7700->setCurrentWidget(f->TabSheet_Impulzusok);
    QVERIFY(f.runUntil([&] { return f.operations().OpStep == 130; }, 100));
    f.run(1000);
    QVERIFY(f.port.written.size() >= sent + 3);
    QVERIFY(f.messages.boxes.isEmpty());
}

void tst_WindowMonitor::refreshPressedWhileReadoutWaitsDoesNothing()
{
    WindowFixture f(BuildProfile::Pc);
    f.connectInstrument();
    QVERIFY(f.openPort());
    f->Button_7700ImpulzusKiolvasas->click();
    QVERIFY(f.runUntil([&] { return f.port.written.size() == 1; }));
    f->Button_7700ImpulzusKiolvasas->click();
    // Still the waiting step: the second click neither restarts the operation nor moves it on.
    QCOMPARE(f.operations().OpStep, 131);
    QVERIFY(f.runUntilIdle(Limit));
    // The extra second would bring out a request that had been queued by the second click instead
    // of dropped.
    f.run(1000);
    QCOMPARE(f.sentPayloads(), QList<QByteArray> {Bytes({4, 4})});
    QVERIFY(f->Label_7700Szamlalo[0]->text() != QStringLiteral("???"));
}

void tst_WindowMonitor::clearDuringContinuousRefresh()
{
    WindowFixture f(BuildProfile::Pc);
    f.instrument.setErrorBits(0x04); // a supply fault that comes and goes, latched
    f.instrument.setErrorBits(0);
    f.connectInstrument();
    QVERIFY(f.openPort());
    f->PageControl_KX7700->setCurrentWidget(f->TabSheet_Impulzusok);
    f->SpeedButton_7700FolymatosKiolvasas->click();
    // The second request goes out after the first answer has been dealt with, so the latched bit
    // is already on show while a readout is in flight.
    QVERIFY(f.runUntil([&] { return count(f.sentPayloads(), Bytes({4, 4})) == 2; }));
    QCOMPARE(f.operations().OpStep, 131);
    verifyIndicator(f->Label_7700MegorzodoAltHibaBit[2], true);

    f->Button_7700HibabitTorles->click(); // a readout is in flight: only the refresh stops
    QVERIFY(!f->SpeedButton_7700FolymatosKiolvasas->down());
    QCOMPARE(f.operations().OpStep, 131);
    QVERIFY(f.runUntilIdle(Limit));
    f.run(1000);
    // Still the two readouts: the first click sent no clear request, neither at once nor after the
    // readout ended, and the indicator therefore stays lit.
    QCOMPARE(f.sentPayloads(), QList<QByteArray>(2, Bytes({4, 4})));
    verifyIndicator(f->Label_7700MegorzodoAltHibaBit[2], true);

    f->Button_7700HibabitTorles->click();
    QVERIFY(f.runUntilIdle(Limit));
    f.run(1000);
    // Two readouts plus the clear request (4, 5). No readout follows it, so the indicator goes out
    // on the answer to the clear request itself.
    QCOMPARE(f.sentPayloads().size(), 3);
    QCOMPARE(f.sentPayloads().last(), Bytes({4, 5}));
    verifyIndicator(f->Label_7700MegorzodoAltHibaBit[2], false);
    QVERIFY(f.messages.boxes.isEmpty());
}

void tst_WindowMonitor::failedReadoutReleasesRefreshBeforeItsMessage_data()
{
    QTest::addColumn<BuildProfile>("profile");
    QTest::addColumn<bool>("wrongDevice"); // else no reply
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("transmissions");
    // Silence is met with repeated sending, ten transmissions in all, before the message; an
    // answer from the wrong device ends the operation after one.
    QTest::newRow("pc/no reply") << BuildProfile::Pc << false << "A TRAVON77 nem válaszolt." << 10;
    QTest::newRow("pc-en/no reply")
        << BuildProfile::PcEn << false << "The TRAVON77 have not responded." << 10;
    QTest::newRow("plain/wrong device")
        << BuildProfile::Plain << true << "A #15 című periféria nem KX7700." << 1;
    QTest::newRow("pc-en/wrong device")
        << BuildProfile::PcEn << true << "A #15 This is not a TRAVON77." << 1;
}

void tst_WindowMonitor::failedReadoutReleasesRefreshBeforeItsMessage()
{
    QFETCH(BuildProfile, profile);
    QFETCH(bool, wrongDevice);
    QFETCH(QString, message);
    QFETCH(int, transmissions);

    WindowFixture f(profile);
    if (wrongDevice)
        f.answerWith(Bytes({129}));
    QVERIFY(f.openPort());
    f->PageControl_KX7700->setCurrentWidget(f->TabSheet_Impulzusok);
    f->SpeedButton_7700FolymatosKiolvasas->click();
    // Both start at values the checks below reject, so the test also fails if the callback is
    // never run.
    bool downWhileBoxOpen = true;
    int opStepWhileBoxOpen = 0;
    // Samples the window at the moment the message is up. The refresh must be released by then, or
    // it could start the next readout behind the open box.
    f.messages.whileBoxOpen = [&] {
        downWhileBoxOpen = f->SpeedButton_7700FolymatosKiolvasas->down();
        opStepWhileBoxOpen = f.operations().OpStep;
    };

    QVERIFY(f.runUntil([&] { return !f.messages.boxes.isEmpty(); }, Limit));
    QVERIFY(!downWhileBoxOpen);
    QCOMPARE(opStepWhileBoxOpen, -1);
    // Time enough for a refresh that was not really stopped to send again or raise a second
    // message; the counts below rule out both.
    f.run(3000);
    QCOMPARE(f.messages.texts(), QStringList {message});
    QCOMPARE(f.messages.boxes[0].kind, RecordingMessages::Box::Error);
    QCOMPARE(f.sentPayloads(), QList<QByteArray>(transmissions, Bytes({4, 4})));
    QCOMPARE(f.operations().OpStep, 0);
}

void tst_WindowMonitor::lampStaysLitUntil500msAfterLastPulse()
{
    WindowFixture f(BuildProfile::Pc);
    Readout pulseOn3;
    pulseOn3.pulse = 0x04;
    Readout pulseOn1;
    pulseOn1.pulse = 0x01;

    show(f, pulseOn3); // t = 0
    QVERIFY(lit(f->Label_7700IN[2]));
    for (int i : {0, 1, 3, 4, 5, 6, 7})
        QVERIFY(!lit(f->Label_7700IN[i]));
    f.run(300);
    QVERIFY(lit(f->Label_7700IN[2]));
    // This pulse restarts the 500 ms: the lamp on input 3 now has to last until 300 + 500 = 800
    // instead of going out at 500.
    show(f, pulseOn3); // t = 300
    f.run(200);
    // A readout without a pulse neither puts out the lamp of input 3 nor extends it. Input 1
    // starts its own period here, ending at 500 + 500 = 1000, so the lamps are timed
    // independently.
    show(f, pulseOn1); // t = 500: no pulse on input 3, its lamp is left alone
    QVERIFY(lit(f->Label_7700IN[0]));
    // Stopping one millisecond short and then taking that last step pins the end to exactly 800.
    f.run(299);
    QVERIFY(lit(f->Label_7700IN[2])); // t = 799
    f.run(1);
    QVERIFY(!lit(f->Label_7700IN[2])); // t = 800
    QCOMPARE(f->Label_7700IN[2]->backgroundColour(), toQColor(Colour::ButtonFace));
    // The timer has to stop once it has put out the lamp; the next pulse starts it again.
    QVERIFY(!f->Timer_KX7700Imp[2]->enabled());
    QVERIFY(lit(f->Label_7700IN[0]));
    f.run(199);
    QVERIFY(lit(f->Label_7700IN[0])); // t = 999
    f.run(1);
    QVERIFY(!lit(f->Label_7700IN[0])); // t = 1000
}

// Supplies main() with the application object that widgets need. The moc file is included below
// because the class with Q_OBJECT is defined in a source file rather than a header.
QTEST_MAIN(tst_WindowMonitor)
#include "tst_window_monitor.moc"
