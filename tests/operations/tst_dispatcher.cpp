/*
 * Runs the dispatcher through its operations against a simulated instrument, on virtual time. A
 * test presses a button through Request() or sets OpStep itself, then advances the clock; the
 * timer ticks start the request, which travels encoded through an in-memory port to a function of
 * the test, whose data bytes come back as a reply frame. What the window is asked to do and the
 * message boxes land in one shared log, in the order they happen, so a comparison of that log
 * checks order as well as content. OpStep holds 100 to 170 for a request not yet started, the
 * number plus one while waiting, and 0 or -1 at the end.
 */
#include "link/InstrumentLink.h"
#include "link/TransactionEngine.h"
#include "operations/Dispatcher.h"
#include "operations/MessageTexts.h"
#include "operations/SettingsBlock.h"
#include "protocol/Crc16.h"
#include "protocol/Frame.h"
#include "protocol/LineCode.h"
#include "protocol/Reply.h"
#include "protocol/Request.h"
#include "tests/support/MemoryPort.h"
#include "tests/support/RecordingMessages.h"
#include "tests/support/VirtualClock.h"

#include <QTest>
#include <memory>

namespace {

constexpr int Silent = -1; ///< the instrument outcome "no reply at all"

/// Data bytes of the instrument's full reply to each command code.
int ReplyLength(int commandCode)
{
    switch (commandCode) {
    case 1:
        return 49;
    case 2:
        return 48;
    case 4:
    case 5:
    case 6:
        return 73;
    default:
        return 1;
    }
}

QString ByteList(const QByteArray &bytes)
{
    QStringList list;
    for (char b : bytes)
        list << QString::number(quint8(b));
    return list.join(QLatin1Char(','));
}

/// The payload of a request frame, from the characters written to the line.
QByteArray RequestPayload(const QByteArray &characters)
{
    quint8 lowNibble = 0;
    // Undoes the line code first. The frame then has four bytes before the payload, with the
    // payload's length in the second, and two bytes of CRC after it, which mid() leaves off by
    // using that length.
    const QByteArray frame = LineCode::Decode(characters, lowNibble);
    // Too short to hold the four leading bytes: the caller gets an empty payload, and Commands()
    // shows it as "?".
    if (frame.size() < 4)
        return {};
    return frame.mid(4, quint8(frame[1]));
}

/// The characters of the instrument's reply frame carrying the given data bytes.
QByteArray ReplyCharacters(const QByteArray &data)
{
    QByteArray frame;
    // The first byte is 0x80 plus the address 15, the same address the Rig gives the dispatcher.
    // If one is changed the other has to follow.
    frame.append(char(0x80 + 15));
    frame.append(char(data.size()));
    frame.append(data);
    // The CRC covers the two leading bytes and the data and goes out low byte first. A reply of
    // one data byte thus makes a frame of 2 + 1 + 2 = 5 bytes, the E + 4 of the time-out sums.
    const quint16 crc = Crc16(reinterpret_cast<const quint8 *>(frame.constData()), frame.size());
    frame.append(char(crc & 0xFF));
    frame.append(char(crc >> 8));
    return LineCode::Encode(reinterpret_cast<const quint8 *>(frame.constData()), frame.size());
}

/// A full reply with the given status; the other data bytes carry the command code, so a
/// display can tell which reply it was handed.
QByteArray FullReply(int commandCode, int status)
{
    // For code 4 this gives 73 bytes of 4, of which the first is then replaced by the status. The
    // byte right after the status is the one the log shows, hence "show 4/4".
    QByteArray data(ReplyLength(commandCode), char(commandCode));
    data[0] = char(status);
    return data;
}

// Declared ahead because the host keeps a reference to the rig while the rig holds the host as a
// member. For the same reason OperationFinished() is defined only after Rig.
class Rig;

} // namespace

// The macro specialises a Qt template and has to stand in the global namespace, so the unnamed
// namespace is closed for it and opened again below.
Q_DECLARE_METATYPE(Operation)
Q_DECLARE_METATYPE(OperationOutcome)

namespace {

/// Records what the dispatcher asks of the window.
class FakeHost : public DispatcherHost
{
public:
    explicit FakeHost(Rig &rig)
        : m_rig(rig)
    { }

    QString WriteSettingsPayload() override
    {
        // The calls are counted so that a test can tell when the page is read: at the tick that
        // starts the write, not when the button is pressed.
        ++settingsPayloadCalls;
        return settingsPayload;
    }
    QString CounterWritePayload() override
    {
        ++counterPayloadCalls;
        return counterPayload;
    }
    /// Logs what the window does with the value: the release of the continuous refresh, and
    /// the display of a result that is Done, by command and first data byte.
    void OperationFinished(const OperationResult &result) override;

    QString settingsPayload;
    // Every ending in order, failures and results without data included; the log shows a result
    // only when there is something to display.
    QList<QPair<Operation, OperationOutcome>> ended;
    QString counterPayload;
    int settingsPayloadCalls = 0;
    int counterPayloadCalls = 0;

private:
    Rig &m_rig;
};

/// The dispatcher wired as the window wires it: an engine on an in-memory port, both 20 ms
/// timers on the virtual clock, and an instrument answering from the test. Everything the
/// window is asked to do, and every box with the OpStep it sees while open, goes into log.
class Rig
{
public:
    // Pass withMacro as false to see the -1 of a failed operation; with the macro timer running it
    // becomes 0 on the next tick.
    explicit Rig(BuildProfile profile = BuildProfile::Plain, bool withMacro = true)
        : texts(MessageTextsFor(profile))
    {
        QVERIFY(port.open(QStringLiteral("ttyMEM"), nullptr));
        port.responder = [this](const QByteArray &characters) -> QByteArray {
            const QByteArray payload = RequestPayload(characters);
            // Recorded for each transmission, before an answer is sought, so repeats and
            // unanswered requests are in the list too.
            requests << payload;
            // With no instrument set, or with empty data from it, nothing goes back and the
            // engine's time-out takes its course.
            const QByteArray data = instrument ? instrument(payload) : QByteArray();
            return data.isEmpty() ? QByteArray() : ReplyCharacters(data);
        };
        messages.whileBoxOpen = [this] {
            const RecordingMessages::Box &box = messages.boxes.last();
            // Gives entries such as "error@-1: ...". The step is read while the box is open, which
            // pins down that OpStep already has its final value when the user sees the message.
            log << QStringLiteral("%1@%2: %3")
                       .arg(box.kind == RecordingMessages::Box::Error ? "error" : "info")
                       .arg(dispatcher.OpStep)
                       .arg(box.text);
        };
        // As the window does at start.
        dispatcher.DeviceAddress = 15;
        dispatcher.NoReplyText = texts.NoReply;
        dispatcher.WrongDeviceText = texts.WrongDeviceTail;
        opTimer->setOnTick([this] { dispatcher.RunOperation(); });
        opTimer->setInterval(20);
        opTimer->setEnabled(true);
        macroTimer->setOnTick([this] { dispatcher.RunMacro(); });
        macroTimer->setInterval(20);
        macroTimer->setEnabled(withMacro);
    }

    /// The command codes of the requests sent, repeated transmissions counted once.
    QString Commands() const
    {
        QStringList codes;
        for (const QByteArray &payload : requests) {
            const QString code = payload.size() > 1 ? QString::number(payload[1]) : "?";
            if (codes.isEmpty() || codes.last() != code)
                codes << code;
        }
        return codes.join(QLatin1Char(','));
    }

    /// Runs until the operation in hand has ended (OpStep 0 or -1).
    bool RunToEnd(qint64 limit = 30000)
    {
        return clock.advanceUntil([this] { return dispatcher.OpStep <= 0; }, limit);
    }

    const MessageTexts &texts;
    // Members are built in this order and depend on it: port and link take the clock, the
    // dispatcher takes engine, messages, host and texts. The two timers come after the dispatcher
    // and are therefore destroyed before it.
    VirtualClock clock;
    MemoryPort port {clock};
    InstrumentLink link {clock, port};
    TransactionEngine &engine = link.engine();
    Timer *timeOut = &link.timeOutTimer();
    RecordingMessages messages;
    FakeHost host {*this};
    Dispatcher dispatcher {engine, messages, host, texts};
    std::unique_ptr<Timer> opTimer = clock.create(QStringLiteral("Timer_ValaszVarasLekezeles"));
    std::unique_ptr<Timer> macroTimer = clock.create(QStringLiteral("Timer_Macro"));

    QStringList log;
    QList<QByteArray> requests;
    /// Given a request payload, the reply's data bytes (empty: silence).
    std::function<QByteArray(const QByteArray &)> instrument;
};

// Notes the ending for every outcome, then the release, then what would be displayed. The
// dispatcher calls it before it opens an error box, as the expected logs show with "release" ahead
// of the error text.
void FakeHost::OperationFinished(const OperationResult &result)
{
    ended << qMakePair(result.operation, result.outcome);
    if (ReleasesContinuousRefresh(result))
        m_rig.log << QStringLiteral("release");
    if (result.outcome != OperationOutcome::Done)
        return;
    QString shown;
    int first = 0;
    // Settings() and Readout() give null when the reply holds no such block. A completed settings
    // write has neither, so it ends here without a display entry.
    if (const Protocol::InstrumentSettings *block = result.reply.Settings()) {
        shown = result.operation == Operation::ReadSettingsForComparison ? QStringLiteral("compare")
                                                                         : QStringLiteral("decode");
        // The first byte after the status, which FullReply() fills with the command code.
        first = block->inputFlags[0];
    } else if (const PulseReadout *readout = result.reply.Readout()) {
        shown = QStringLiteral("show");
        first = readout->PulseFlags;
    } else {
        return;
    }
    // Command of the request, then the code found in the reply: "decode 2/2". Differing numbers
    // would mean that a reply was matched with another request's result.
    m_rig.log << QStringLiteral("%1 %2/%3").arg(shown).arg(int(result.request.command)).arg(first);
}

/// Presses the button of an operation (10: the first-initialisation macro); answers whether
/// the request was taken.
bool Request(Dispatcher &dispatcher, int op)
{
    switch (op) {
    case 100:
        dispatcher.ReadSettings();
        return true;
    case 110:
        dispatcher.ReadFactoryDefaults();
        return true;
    case 120:
        dispatcher.WriteSettings();
        return true;
    case 130:
        return dispatcher.ReadPulses();
    case 140:
        return dispatcher.ClearLatchedErrors();
    case 150:
        return dispatcher.WriteCounters();
    case 10:
        return dispatcher.StartFirstInitialisation();
    case 170:
        return dispatcher.ReadSettingsForComparison();
    }
    qFatal("no operation %d", op);
}

/// Counters 1 and 8 chosen, 1000 and 3999999999.
const QString CounterPayload = QStringLiteral("4,6,129,232,3,0,0,")
    + QStringLiteral("0,0,0,0,").repeated(6) + QStringLiteral("255,39,107,238");

// Supplies the values behind the expected payload of the settings write. 1000 becomes 232,3,0,0,
// as 232 + 3 * 256 = 1000, and 10000 becomes 16,39, as 16 + 39 * 256 = 10000.
SettingsPage KnownPage()
{
    SettingsPage page;
    for (InputSettings &input : page.Inputs)
        input = {1, false, 1, QStringLiteral("1000")};
    page.MbParitas = 2;
    page.MbSebesseg = 8;
    page.MbKeszulekcim = QStringLiteral("17");
    page.MbRFelLe = true;
    page.MbRLezaro = true;
    page.MbIdokorlat = QStringLiteral("10000");
    page.MbValaszKeslIdo = QStringLiteral("5");
    return page;
}

} // namespace

class TestDispatcher : public QObject
{
    Q_OBJECT

private slots:
    void startSteps_data();
    void startSteps();
    void guardedRequests_data();
    void guardedRequests();
    void settingsReadAbandonsReadout();
    void waitSteps_data();
    void waitSteps();
    void shortReplyIsNotShown_data();
    void shortReplyIsNotShown();
    void firstInitialisation_data();
    void firstInitialisation();
    void otherStepsAreIgnored();
    void outcome_data();
    void outcome();
    void replyParts_data();
    void replyParts();
    void counterWriteMask_data();
    void counterWriteMask();
    void commandsThatChangeTheInstrument_data();
    void commandsThatChangeTheInstrument();
};

void TestDispatcher::startSteps_data()
{
    QTest::addColumn<int>("op");
    QTest::addColumn<int>("commandCode");
    QTest::addColumn<QString>("payload");
    QTest::addColumn<int>("expectedDataLength");
    QTest::addColumn<int>("timeOut");
    QTest::addColumn<int>("waitStep");

    // Time-out: 2 ms per byte of the request (payload + 6) and of the reply (E + 4), plus X.
    QTest::newRow("read settings") << 100 << 1 << "4,1" << 49 << 16 + 106 << 101;
    // Waits in the same step 101 as the read of the current settings. The reply is one byte
    // shorter, 2 * (48 + 4) = 104.
    QTest::newRow("read factory defaults") << 110 << 2 << "4,2" << 48 << 16 + 104 << 101;
    // The payload is 2 + 8 + 32 + 7 = 49 bytes, so the request takes 2 * 55 = 110 and the one-byte
    // reply 2 * 5 = 10. Only this operation has an X, 1000 ms on top.
    QTest::newRow("write settings")
        << 120 << 3
        << "4,3,7,7,7,7,7,7,7,7,232,3,0,0,232,3,0,0,232,3,0,0,232,3,0,0,232,3,0,0,232,3,0,0,"
           "232,3,0,0,232,3,0,0,3,9,17,3,16,39,5"
        << 1 << 110 + 10 + 1000 << 121;
    // The three operations answered by a readout share the wait step 131 and the reply time 2 *
    // (73 + 4) = 154.
    QTest::newRow("read pulses") << 130 << 4 << "4,4" << 73 << 16 + 154 << 131;
    QTest::newRow("clear latched errors") << 140 << 5 << "4,5" << 73 << 16 + 154 << 131;
    // 3 bytes up to the mask and 8 counters of 4 bytes make 35, hence 2 * (35 + 6) = 82.
    QTest::newRow("write counters") << 150 << 6 << CounterPayload << 73 << 82 + 154 << 131;
    // Sends the same command as the plain read; the wait step of its own, 171, is what keeps the
    // two apart.
    QTest::newRow("read settings to compare") << 170 << 1 << "4,1" << 49 << 16 + 106 << 171;
}

void TestDispatcher::startSteps()
{
    QFETCH(int, op);
    QFETCH(int, commandCode);
    QFETCH(QString, payload);
    QFETCH(int, expectedDataLength);
    QFETCH(int, timeOut);
    QFETCH(int, waitStep);

    Rig rig;
    rig.host.settingsPayload = WriteSettingsPayload(KnownPage());
    rig.host.counterPayload = CounterPayload;
    QVERIFY(Request(rig.dispatcher, op));
    // Pressing the button only sets the step. Nothing else happens until the next tick of the 20
    // ms timer.
    QCOMPARE(rig.dispatcher.OpStep, op);

    rig.clock.advance(20);
    QCOMPARE(rig.dispatcher.OpStep, waitStep);
    QCOMPARE(rig.dispatcher.CommandCode, commandCode);
    QCOMPARE(rig.engine.ExpectedDataLength, expectedDataLength);
    QCOMPARE(rig.host.settingsPayloadCalls, op == 120 ? 1 : 0);
    QCOMPARE(rig.host.counterPayloadCalls, op == 150 ? 1 : 0);
    // The tick has handed the request to the engine, but it has not reached the port yet; that
    // takes the further millisecond below.
    QVERIFY(rig.requests.isEmpty());

    rig.clock.advance(1);
    QCOMPARE(rig.requests.size(), 1);
    QCOMPARE(ByteList(rig.requests.first()), payload);
    // The time-out already runs when the request is out, with an interval worked out for this
    // request and its expected reply.
    QVERIFY(rig.timeOut->enabled());
    QCOMPARE(rig.timeOut->interval(), timeOut);
}

void TestDispatcher::guardedRequests_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("op");
    QTest::addColumn<bool>("taken");

    // The 131, 101 and 121 in the first column are wait steps, so a reply is outstanding in these
    // rows.
    QTest::newRow("read pulses while busy") << 131 << 130 << false;
    QTest::newRow("clear while busy") << 131 << 140 << false;
    QTest::newRow("write counters while busy") << 101 << 150 << false;
    QTest::newRow("first initialisation while busy") << 121 << 10 << false;
    QTest::newRow("read pulses when idle") << 0 << 130 << true;
    // -1 is the end of a failed operation and counts as idle, otherwise no guarded request could
    // follow a failure.
    QTest::newRow("clear after a failure") << -1 << 140 << true;
    QTest::newRow("write counters when idle") << 0 << 150 << true;
    QTest::newRow("first initialisation after a failure") << -1 << 10 << true;
    // The two reads and the write of the settings are not guarded: they replace whatever is in
    // hand, even the first initialisation at 161.
    QTest::newRow("read settings while busy") << 131 << 100 << true;
    QTest::newRow("factory defaults while busy") << 161 << 110 << true;
    QTest::newRow("write settings while busy") << 131 << 120 << true;
    // The read to compare is guarded although it sends the same command as the unguarded settings
    // read.
    QTest::newRow("compare while busy") << 131 << 170 << false;
    QTest::newRow("compare after a failure") << -1 << 170 << true;
}

void TestDispatcher::guardedRequests()
{
    QFETCH(int, before);
    QFETCH(int, op);
    QFETCH(bool, taken);

    Rig rig;
    // Written directly to pretend a state; since the clock is not advanced, no tick can change it
    // before the checks.
    rig.dispatcher.OpStep = before;
    QCOMPARE(Request(rig.dispatcher, op), taken);
    // The macro has a step counter of its own. Starting it leaves OpStep alone, here even at -1,
    // until the macro timer ticks.
    if (op == 10) {
        QCOMPARE(rig.dispatcher.MacroStep, taken ? 10 : 0);
        QCOMPARE(rig.dispatcher.OpStep, before);
    } else {
        QCOMPARE(rig.dispatcher.OpStep, taken ? op : before);
        QCOMPARE(rig.dispatcher.MacroStep, 0);
    }
    // The counter selection is only consumed when the write really starts.
    QCOMPARE(rig.host.counterPayloadCalls, 0);
}

void TestDispatcher::settingsReadAbandonsReadout()
{
    Rig rig;
    rig.port.replyDelay = 60; // the readout's reply comes after the settings request
    rig.instrument = [](const QByteArray &payload) {
        return FullReply(payload[1], 0);
    };

    QVERIFY(rig.dispatcher.ReadPulses());
    // 20 ms to the tick that starts the readout and 1 ms for it to go out. Its reply is due 60 ms
    // later, so the settings read comes in between.
    rig.clock.advance(21);
    QCOMPARE(rig.Commands(), QStringLiteral("4"));
    rig.dispatcher.ReadSettings();
    QVERIFY(rig.RunToEnd());
    // Runs on past the end, so anything still under way would show up in the log as a second
    // entry.
    rig.clock.advance(1000);

    // A single entry, for command 1 with the data of command 1: the readout's reply was neither
    // displayed nor taken for the answer to the settings read.
    QCOMPARE(rig.log, QStringList {QStringLiteral("decode 1/1")});
    QCOMPARE(rig.Commands(), QStringLiteral("4,1"));
    QCOMPARE(rig.dispatcher.OpStep, 0);
}

void TestDispatcher::waitSteps_data()
{
    QTest::addColumn<int>("profile");
    QTest::addColumn<int>("op");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<int>("opStep");
    QTest::addColumn<QStringList>("log");

    const int plain = int(BuildProfile::Plain);
    // All failures of this kind are seen at step -1, while the success message below comes at 0.
    const QString noReply = QStringLiteral("error@-1: A TRAVON77 nem válaszolt.");
    const QString wrongDevice = QStringLiteral("error@-1: A #15 című periféria nem KX7700.");
    const QString refused = QStringLiteral("error@-1: Egy vagy több paraméter hibás értékű.");
    const QString notStored = QStringLiteral("error@-1: A KX7700 EEPROM égetés sikertelen.");
    const QString done = QStringLiteral("info@0: A letöltés sikeresen befejeződött.");
    const QString release = QStringLiteral("release");
    const QStringList nothing;

    // The number in a row's name is the wait step, one above the operation in the third column.
    QTest::newRow("101 no reply") << plain << 100 << Silent << -1 << QStringList {noReply};
    QTest::newRow("101 status 129") << plain << 100 << 129 << -1 << QStringList {wrongDevice};
    // For reads the statuses 1 to 3 end quietly at 0: no box, and nothing displayed even though
    // the reply has its full length.
    QTest::newRow("101 status 1") << plain << 100 << 1 << 0 << nothing;
    QTest::newRow("101 status 2") << plain << 100 << 2 << 0 << nothing;
    QTest::newRow("101 status 0") << plain << 100 << 0 << 0 << QStringList {"decode 1/1"};
    QTest::newRow("101 status 3") << plain << 100 << 3 << 0 << nothing;
    QTest::newRow("101 factory status 0") << plain << 110 << 0 << 0 << QStringList {"decode 2/2"};
    QTest::newRow("101 factory no reply") << plain << 110 << Silent << -1 << QStringList {noReply};

    QTest::newRow("121 no reply") << plain << 120 << Silent << -1 << QStringList {noReply};
    QTest::newRow("121 status 129") << plain << 120 << 129 << -1 << QStringList {wrongDevice};
    // Statuses 1 and 2 have a message of their own only for the settings write. An unlisted status
    // such as 3 ends quietly here too, without the success box.
    QTest::newRow("121 status 1") << plain << 120 << 1 << -1 << QStringList {refused};
    QTest::newRow("121 status 2") << plain << 120 << 2 << -1 << QStringList {notStored};
    QTest::newRow("121 status 0") << plain << 120 << 0 << 0 << QStringList {done};
    QTest::newRow("121 status 3") << plain << 120 << 3 << 0 << nothing;

    // Failures at 131 and 161 release the continuous refresh, ahead of the box. Those of the
    // settings operations, 101, 121 and 171, do not.
    QTest::newRow("131 no reply") << plain << 130 << Silent << -1 << QStringList {release, noReply};
    QTest::newRow("131 status 129")
        << plain << 130 << 129 << -1 << QStringList {release, wrongDevice};
    QTest::newRow("131 status 1") << plain << 130 << 1 << 0 << nothing;
    QTest::newRow("131 status 2") << plain << 130 << 2 << 0 << nothing;
    QTest::newRow("131 status 0") << plain << 130 << 0 << 0 << QStringList {"show 4/4"};
    QTest::newRow("131 status 3") << plain << 130 << 3 << 0 << nothing;
    QTest::newRow("131 clear status 0") << plain << 140 << 0 << 0 << QStringList {"show 5/5"};
    QTest::newRow("131 clear status 129")
        << plain << 140 << 129 << -1 << QStringList {release, wrongDevice};
    QTest::newRow("131 counters status 0") << plain << 150 << 0 << 0 << QStringList {"show 6/6"};
    QTest::newRow("131 counters no reply")
        << plain << 150 << Silent << -1 << QStringList {release, noReply};

    // Read to compare: the page is left alone, failures are those of the settings read.
    QTest::newRow("171 status 0") << plain << 170 << 0 << 0 << QStringList {"compare 1/1"};
    QTest::newRow("171 no reply") << plain << 170 << Silent << -1 << QStringList {noReply};
    QTest::newRow("171 status 129") << plain << 170 << 129 << -1 << QStringList {wrongDevice};
    QTest::newRow("171 status 1") << plain << 170 << 1 << 0 << nothing;

    QTest::newRow("161 no reply") << plain << 160 << Silent << -1 << QStringList {release, noReply};
    QTest::newRow("161 status 129")
        << plain << 160 << 129 << -1 << QStringList {release, wrongDevice};
    QTest::newRow("161 status 1") << plain << 160 << 1 << 0 << nothing;
    QTest::newRow("161 status 2") << plain << 160 << 2 << 0 << nothing;
    // Success shows nothing, as the reply to this command is the status alone.
    QTest::newRow("161 status 0") << plain << 160 << 0 << 0 << nothing;
    QTest::newRow("161 status 3") << plain << 160 << 3 << 0 << nothing;

    const int rpm = int(BuildProfile::PlainRpm);
    QTest::newRow("plain-rpm 161 status 129")
        << rpm << 160 << 129 << -1 << QStringList {release, wrongDevice};
    QTest::newRow("plain-rpm 121 status 2") << rpm << 120 << 2 << -1 << QStringList {notStored};

    const int pc = int(BuildProfile::Pc);
    QTest::newRow("pc 101 no reply") << pc << 100 << Silent << -1 << QStringList {noReply};
    QTest::newRow("pc 101 status 129")
        << pc << 100 << 129 << -1
        << QStringList {QStringLiteral("error@-1: A #15 című periféria nem TRAVON77.")};
    QTest::newRow("pc 121 status 1") << pc << 120 << 1 << -1 << QStringList {refused};
    QTest::newRow("pc 121 status 2") << pc << 120 << 2 << -1 << QStringList {notStored};
    QTest::newRow("pc 121 status 0") << pc << 120 << 0 << 0 << QStringList {done};

    const int en = int(BuildProfile::PcEn);
    QTest::newRow("pc-en 131 no reply")
        << en << 130 << Silent << -1
        << QStringList {release, QStringLiteral("error@-1: The TRAVON77 have not responded.")};
    QTest::newRow("pc-en 131 status 129")
        << en << 130 << 129 << -1
        << QStringList {release, QStringLiteral("error@-1: A #15 This is not a TRAVON77.")};
    QTest::newRow("pc-en 121 status 1")
        << en << 120 << 1 << -1 << QStringList {QStringLiteral("error@-1: Parameters error.")};
    QTest::newRow("pc-en 121 status 2")
        << en << 120 << 2 << -1 << QStringList {QStringLiteral("error@-1: EEPROM error.")};
    QTest::newRow("pc-en 121 status 0")
        << en << 120 << 0 << 0 << QStringList {QStringLiteral("info@0: Ready.")};
}

void TestDispatcher::waitSteps()
{
    QFETCH(int, profile);
    QFETCH(int, op);
    QFETCH(int, outcome);
    QFETCH(int, opStep);
    QFETCH(QStringList, log);

    // Without the macro sequencer, which would turn -1 into 0 on its next tick.
    Rig rig(BuildProfile(profile), false);
    rig.host.settingsPayload = WriteSettingsPayload(KnownPage());
    rig.host.counterPayload = CounterPayload;
    // The payload's second byte is the command code, so the same function can answer every
    // operation of the table.
    rig.instrument = [outcome](const QByteArray &payload) {
        return outcome == Silent ? QByteArray() : FullReply(payload[1], outcome);
    };
    if (op == 160)
        rig.dispatcher.OpStep = 160; // as the macro sets it
    else
        QVERIFY(Request(rig.dispatcher, op));

    QVERIFY(rig.RunToEnd());
    // Two more seconds without a request, to catch a second box or a repeated ending.
    rig.clock.advance(2000);
    QCOMPARE(rig.log, log);
    QCOMPARE(rig.dispatcher.OpStep, opStep);
    // The "@" occurs only in entries made by a box, so this leaves out "release" and the display
    // entries.
    QCOMPARE(rig.messages.boxes.size(), log.filter(QLatin1String("@")).size());
}

void TestDispatcher::shortReplyIsNotShown_data()
{
    QTest::addColumn<int>("op");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("opStep");
    QTest::addColumn<QStringList>("log");

    const QStringList nothing;
    // One byte with status 0 says success but carries no data, so nothing is displayed and no box
    // appears.
    QTest::newRow("settings status 0") << 100 << 0 << 0 << nothing;
    QTest::newRow("factory status 0") << 110 << 0 << 0 << nothing;
    QTest::newRow("pulses status 0") << 130 << 0 << 0 << nothing;
    QTest::newRow("counters status 0") << 150 << 0 << 0 << nothing;
    // A failure status needs no further data: it is reported as with a full reply, and the readout
    // still releases the refresh.
    QTest::newRow("settings status 129")
        << 100 << 129 << -1
        << QStringList {QStringLiteral("error@-1: A #15 című periféria nem KX7700.")};
    QTest::newRow("pulses status 129")
        << 130 << 129 << -1
        << QStringList {QStringLiteral("release"),
                        QStringLiteral("error@-1: A #15 című periféria nem KX7700.")};
}

void TestDispatcher::shortReplyIsNotShown()
{
    QFETCH(int, op);
    QFETCH(int, status);
    QFETCH(int, opStep);
    QFETCH(QStringList, log);

    Rig rig(BuildProfile::Plain, false);
    rig.host.counterPayload = CounterPayload;
    // A good reply first, so that ReplyData holds data a status-only reply would leave behind.
    rig.instrument = [](const QByteArray &payload) {
        return FullReply(payload[1], 0);
    };
    QVERIFY(Request(rig.dispatcher, op));
    QVERIFY(rig.RunToEnd());
    // Confirms that the first, full reply was displayed, so an empty log after the second one
    // means something.
    QCOMPARE(rig.log.size(), 1);
    rig.log.clear();

    rig.instrument = [status](const QByteArray &) {
        return QByteArray(1, char(status));
    };
    QVERIFY(Request(rig.dispatcher, op));
    QVERIFY(rig.RunToEnd());
    rig.clock.advance(1000);
    // The short reply really did arrive and was accepted, as opposed to ending in a time-out.
    QCOMPARE(rig.engine.ReplyDataLength, 1);
    QCOMPARE(rig.log, log);
    QCOMPARE(rig.dispatcher.OpStep, opStep);
}

void TestDispatcher::firstInitialisation_data()
{
    QTest::addColumn<int>("failingCommand");
    QTest::addColumn<int>("failure");
    QTest::addColumn<QString>("commands");
    QTest::addColumn<QStringList>("log");

    const QString noReply = QStringLiteral("error@-1: A TRAVON77 nem válaszolt.");
    const QString wrongDevice = QStringLiteral("error@-1: A #15 című periféria nem KX7700.");
    // The command 0 matches no request, so each one is answered with status 0. The sequence is 7,
    // then 1, then 4, and 7 itself leaves no entry.
    QTest::newRow("all succeed") << 0 << 0 << "7,1,4" << QStringList {"decode 1/1", "show 4/4"};
    QTest::newRow("no instrument") << 7 << Silent << "7" << QStringList {"release", noReply};
    QTest::newRow("initialisation wrong device")
        << 7 << 129 << "7" << QStringList {"release", wrongDevice};
    // The macro stops at the step that fails: no 4 follows. There is no "release" because a
    // settings read failed, not a readout.
    QTest::newRow("settings read silent") << 1 << Silent << "7,1" << QStringList {noReply};
    QTest::newRow("settings read wrong device") << 1 << 129 << "7,1" << QStringList {wrongDevice};
    QTest::newRow("readout silent")
        << 4 << Silent << "7,1,4" << QStringList {"decode 1/1", "release", noReply};
    QTest::newRow("readout wrong device")
        << 4 << 129 << "7,1,4" << QStringList {"decode 1/1", "release", wrongDevice};
}

void TestDispatcher::firstInitialisation()
{
    QFETCH(int, failingCommand);
    QFETCH(int, failure);
    QFETCH(QString, commands);
    QFETCH(QStringList, log);

    Rig rig;
    // The row's values are copied, and each command is answered by its own code, so one failing
    // command leaves the others working.
    rig.instrument = [=](const QByteArray &payload) {
        const int command = payload[1];
        if (command != failingCommand)
            return FullReply(command, 0);
        return failure == Silent ? QByteArray() : FullReply(command, failure);
    };
    QVERIFY(rig.dispatcher.StartFirstInitialisation());
    // Both steps have to be 0: between two operations OpStep alone may be 0 while the macro still
    // has some to start. StartFirstInitialisation() has set MacroStep already, so the wait cannot
    // end at once.
    QVERIFY(rig.clock.advanceUntil(
        [&] { return rig.dispatcher.MacroStep == 0 && rig.dispatcher.OpStep == 0; }, 60000));
    rig.clock.advance(2000);

    QCOMPARE(rig.Commands(), commands);
    QCOMPARE(rig.log, log);
    QCOMPARE(rig.messages.boxes.size(), failingCommand == 0 ? 0 : 1);
    QCOMPARE(rig.dispatcher.MacroStep, 0);
    // After a failure too, since the macro turns the -1 into 0 on its way out.
    QCOMPARE(rig.dispatcher.OpStep, 0);
}

void TestDispatcher::otherStepsAreIgnored()
{
    Rig rig(BuildProfile::Plain, false);
    // Values next to the real steps or beyond them. 100 ms are five ticks each, and none of them
    // may change the step, send a request or open a box.
    for (int step : {1, 99, 102, 180}) {
        rig.dispatcher.OpStep = step;
        rig.clock.advance(100);
        QCOMPARE(rig.dispatcher.OpStep, step);
    }
    QVERIFY(rig.requests.isEmpty());
    QVERIFY(rig.log.isEmpty());
}

void TestDispatcher::outcome_data()
{
    QTest::addColumn<int>("op");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("fullReply");
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<OperationOutcome>("outcome");

    using O = OperationOutcome;
    QTest::newRow("settings done") << 100 << 0 << true << Operation::ReadSettings << O::Done;
    // Status 0 without the block that belongs to it is NoData, not Done, so that Done always comes
    // with something to display for a read.
    QTest::newRow("settings status only")
        << 100 << 0 << false << Operation::ReadSettings << O::NoData;
    QTest::newRow("settings unknown status")
        << 100 << 3 << true << Operation::ReadSettings << O::NoData;
    QTest::newRow("settings silent")
        << 100 << Silent << true << Operation::ReadSettings << O::NoReply;
    QTest::newRow("factory wrong device")
        << 110 << 129 << true << Operation::ReadFactoryDefaults << O::WrongDevice;
    // The full reply to a write is the status byte itself, so one byte is enough for Done here.
    QTest::newRow("write done") << 120 << 0 << true << Operation::WriteSettings << O::Done;
    QTest::newRow("write refused")
        << 120 << 1 << true << Operation::WriteSettings << O::WriteRefused;
    QTest::newRow("write not stored")
        << 120 << 2 << true << Operation::WriteSettings << O::WriteNotStored;
    QTest::newRow("write unknown status")
        << 120 << 3 << true << Operation::WriteSettings << O::NoData;
    QTest::newRow("pulses done") << 130 << 0 << true << Operation::ReadPulses << O::Done;
    QTest::newRow("pulses status 1") << 130 << 1 << true << Operation::ReadPulses << O::NoData;
    QTest::newRow("clear errors done")
        << 140 << 0 << true << Operation::ClearLatchedErrors << O::Done;
    QTest::newRow("counters status only")
        << 150 << 0 << false << Operation::WriteCounters << O::NoData;
    // Once the instrument has answered, a status such as 2 still counts as Done for this
    // operation; a wrong device does not.
    QTest::newRow("first initialisation status 2")
        << 160 << 2 << true << Operation::FirstInitialisation << O::Done;
    QTest::newRow("first initialisation wrong device")
        << 160 << 129 << true << Operation::FirstInitialisation << O::WrongDevice;
    QTest::newRow("compare done") << 170 << 0 << true << Operation::ReadSettingsForComparison
                                  << O::Done;
    QTest::newRow("compare silent")
        << 170 << Silent << true << Operation::ReadSettingsForComparison << O::NoReply;
}

void TestDispatcher::outcome()
{
    QFETCH(int, op);
    QFETCH(int, status);
    QFETCH(bool, fullReply);
    QFETCH(Operation, operation);
    QFETCH(OperationOutcome, outcome);

    Rig rig(BuildProfile::Plain, false);
    rig.host.settingsPayload = WriteSettingsPayload(KnownPage());
    rig.host.counterPayload = CounterPayload;
    rig.instrument = [&](const QByteArray &payload) {
        if (status == Silent)
            return QByteArray();
        return fullReply ? FullReply(payload[1], status) : QByteArray(1, char(status));
    };
    QCOMPARE(rig.dispatcher.RunningOperation(), Operation::None);
    // Without the macro timer nothing else would set this step, and it has no button in Request().
    if (op == 160)
        rig.dispatcher.OpStep = 160; // as the macro sets it
    else
        QVERIFY(Request(rig.dispatcher, op));
    QCOMPARE(rig.dispatcher.RunningOperation(), operation);
    // Pending means asked for but not started: true until the first tick, after which
    // AwaitingReply() takes over.
    QVERIFY(rig.dispatcher.RequestPending());

    // Operations that share the step that waits are still told apart.
    rig.clock.advance(20);
    QCOMPARE(rig.dispatcher.RunningOperation(), operation);
    QVERIFY(!rig.dispatcher.RequestPending());
    QVERIFY(rig.dispatcher.AwaitingReply());
    QVERIFY(rig.host.ended.isEmpty());

    QVERIFY(rig.RunToEnd());
    // Exactly one ending for each operation, whichever way it ends.
    QCOMPARE(rig.host.ended.size(), 1);
    QCOMPARE(rig.host.ended.first().first, operation);
    QCOMPARE(rig.host.ended.first().second, outcome);
    // The result outlives the operation: the outcome can still be asked for when
    // RunningOperation() is back to None.
    QCOMPARE(rig.dispatcher.LastOutcome(), outcome);
    QCOMPARE(rig.dispatcher.RunningOperation(), Operation::None);
    QVERIFY(!rig.dispatcher.AwaitingReply());
    // NoData does not count as a failure, in keeping with OpStep ending at 0 rather than -1 for
    // it.
    const bool failed = outcome != OperationOutcome::Done && outcome != OperationOutcome::NoData;
    QCOMPARE(rig.dispatcher.OperationFailed(), failed);
}

void TestDispatcher::replyParts_data()
{
    QTest::addColumn<int>("op");
    QTest::addColumn<bool>("withDataSource");

    QTest::newRow("current settings") << 100 << true;
    QTest::newRow("factory defaults") << 110 << false;
}

void TestDispatcher::replyParts()
{
    QFETCH(int, op);
    QFETCH(bool, withDataSource);

    // Every data byte its own value: status 0, then 10, 11, ...
    Rig rig(BuildProfile::Plain, false);
    QByteArray reply;
    rig.instrument = [&](const QByteArray &payload) {
        // Byte 0 stays 0, the status; byte i becomes 9 + i. As each value occurs once, a block cut
        // one byte too early or late shows up below.
        reply = QByteArray(Protocol::ReplyLength(Protocol::Command(payload[1])), 0);
        for (int i = 1; i < reply.size(); ++i)
            reply[i] = char(9 + i);
        return reply;
    };
    QVERIFY(Request(rig.dispatcher, op));
    QVERIFY(rig.RunToEnd());
    QCOMPARE(rig.host.ended.first().second, OperationOutcome::Done);

    const Protocol::Reply &data = rig.dispatcher.LastResult().reply;
    QCOMPARE(data.status, std::optional<quint8>(0));
    QVERIFY(data.Is(Protocol::Status::Done));
    // The block is the 47 bytes after the status.
    QVERIFY(data.Settings());
    const QByteArray block = data.Settings()->ToBytes();
    QCOMPARE(quint8(block[0]), quint8(10));
    // Index 46 of the block is byte 47 of the reply, 9 + 47 = 56, so the 47 bytes end there.
    QCOMPARE(quint8(block[46]), quint8(56));
    // Only the current settings carry the byte after the block, here 9 + 48 = 57; for the factory
    // defaults the field has to stay empty instead of holding a made-up value.
    QCOMPARE(rig.dispatcher.LastCommand() == Protocol::Command::ReadSettings, withDataSource);
    QCOMPARE(data.dataSource.has_value(), withDataSource);
    if (withDataSource)
        QCOMPARE(*data.dataSource, quint8(reply.back()));
}

void TestDispatcher::counterWriteMask_data()
{
    QTest::addColumn<QString>("payload");
    QTest::addColumn<int>("mask");

    // The mask has a bit for each counter, 129 = 1 + 128 for the first and the eighth. In the
    // payload 255,39,107,238 is 3999999999, low byte first.
    QTest::newRow("counters 1 and 8") << CounterPayload << 129;
    // Bit 2 stands for counter 3, so the mask is 4.
    QTest::newRow("counter 3") << QStringLiteral("4,6,4") + QStringLiteral(",0,0,0,0").repeated(8)
                               << 4;
    // Too short to name a counter: none named.
    QTest::newRow("no mask") << QStringLiteral("4,6") << 0;
}

void TestDispatcher::counterWriteMask()
{
    QFETCH(QString, payload);
    QFETCH(int, mask);

    Rig rig(BuildProfile::Plain, false);
    rig.host.counterPayload = payload;
    QVERIFY(rig.dispatcher.WriteCounters());
    // No instrument is set, so the operation ends without a reply. The request is kept with the
    // result all the same, and that is what is checked.
    QVERIFY(rig.RunToEnd());
    QCOMPARE(rig.dispatcher.LastCommand(), Protocol::Command::WriteCounters);
    // The request the operation's value carries is the one that went out.
    const Protocol::Request &sent = rig.dispatcher.LastResult().request;
    QCOMPARE(sent.command, Protocol::Command::WriteCounters);
    QCOMPARE(sent.payload, Frame::PayloadOfText(payload));
    // Read from the third payload byte, after the 4 and the command code; a payload of two bytes
    // gives 0.
    QCOMPARE(sent.CounterMask(), quint8(mask));
}

void TestDispatcher::commandsThatChangeTheInstrument_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("changes");

    QTest::newRow("read settings") << 1 << false;
    QTest::newRow("read factory defaults") << 2 << false;
    QTest::newRow("write settings") << 3 << true;
    QTest::newRow("read pulses") << 4 << false;
    // Clearing and counter writes answer with a readout like command 4 does, but they alter what
    // the instrument holds, so the reply's form is no guide here.
    QTest::newRow("clear latched errors") << 5 << true;
    QTest::newRow("write counters") << 6 << true;
    QTest::newRow("first initialisation") << 7 << true;
}

void TestDispatcher::commandsThatChangeTheInstrument()
{
    QFETCH(int, code);
    QFETCH(bool, changes);

    QCOMPARE(Protocol::ChangesInstrument(Protocol::Command(code)), changes);
    // Plain() makes just the two leading bytes, for the codes 3 and 6 as well; the data those
    // commands need is not part of it.
    QCOMPARE(Protocol::Request::Plain(Protocol::Command(code)).Text(),
             QStringLiteral("4,%1").arg(code));
}

QTEST_GUILESS_MAIN(TestDispatcher)
#include "tst_dispatcher.moc"
