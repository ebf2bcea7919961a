// The simulated instrument as the program sees it: line characters in, line characters out.
#include "link/InstrumentLink.h"
#include "link/TransactionEngine.h"
#include "protocol/LineCode.h"
#include "sim/Instrument.h"
#include "sim/SimLink.h"
#include "tests/support/MemoryPort.h"
#include "tests/support/VirtualClock.h"

#include <QtTest>

namespace {

// Takes the spaced hex of a line listing: "4F C1" gives two bytes.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// Narrows each int to one byte, so payloads can be written in decimal as 0 to 255.
QByteArray payload(std::initializer_list<int> bytes)
{
    QByteArray out;
    for (int b : bytes)
        out.append(char(b));
    return out;
}

// Frames the payload for the default address and turns the frame into line characters, ready to be
// fed to the link.
QByteArray requestChars(const QByteArray &payload)
{
    return SimLink::Encode(SimLink::RequestFrame(payload));
}

// Decodes a reply and returns its data bytes, or fails the test when the frame is not sound.
QByteArray replyData(const QByteArray &chars)
{
    quint8 low = 0;
    const QByteArray frame = LineCode::Decode(chars, low);
    // The shortest reply is 5 bytes: address, length, one data byte and two of CRC. Building a
    // frame again from the data bytes and comparing the whole checks address, length and CRC in
    // one step.
    if (frame.size() < 5 || SimLink::ReplyFrame(frame.mid(2, frame.size() - 4)) != frame) {
        qWarning() << "not a reply frame:" << chars.toHex(' ');
        // An empty array equals no expected reply, so the comparison in the calling test fails,
        // with the warning above giving the characters.
        return {};
    }
    return frame.mid(2, frame.size() - 4);
}

// The settings block of the known state: input 8 a contact input with debounce off counting
// openings, input 6 watched for 1000 ms, 9600 bit/s, MODBUS address 17.
const char *const KnownBlock = "00 00 00 00 00 00 00 07 10 27 00 00 10 27 00 00 10 27 00 00 "
                               "10 27 00 00 10 27 00 00 E8 03 00 00 10 27 00 00 10 27 00 00 "
                               "01 06 11 00 64 00 00";

// 1.5 s into a run: input 1 pulsing at 2 Hz, input 2 at 0.8 Hz (one pulse), input 3 overflowed
// by a pulse, open circuits on inputs 4 and 8 (8 is a contact input, so it cannot tell), a
// short on input 5, input 6 past its 1000 ms, and lost measured data.
void makeKnownState(Instrument &instrument)
{
    // The settings come before the time is advanced, because input 6's limit of 1000 ms has to be
    // in force during the 1500 ms.
    instrument.setCurrentSettings(hex(KnownBlock));
    // In 1.5 s, 2 Hz gives three pulses. At 0.8 Hz the period is 1250 ms, so input 2 pulses once.
    instrument.setRates({2, 0.8, 0, 0, 0, 0, 0, 0});
    instrument.setOpen(4, true);
    instrument.setOpen(8, true);
    instrument.setShort(5, true);
    instrument.setErrorBits(Instrument::MeasuredDataLost);
    instrument.advance(1500);
    // 3999999999 is the highest count: the next pulse takes the counter to 0 and raises the
    // overflow. It is set after the advance, so that this one pulse is the only step from it.
    instrument.setCounter(3, 3999999999u);
    instrument.pulse(3);
}

} // namespace

// Most tests build an Instrument, wrap it in a SimLink and pass encoded requests to feed(), which
// returns the characters of the answer or none. The instrument holds the state and the link does
// the framing and the scripted faults, so a test can check either the reply or the instrument
// itself. The last test puts the real transaction engine in the place of the hand-made requests.
class tst_Sim : public QObject
{
    Q_OBJECT

private slots:
    void readReplies_data();
    void readReplies();
    void pulseFlagsClearWhenRead();
    void writeSettingsRoundTrip();
    void writeSettingsRefused_data();
    void writeSettingsRefused();
    void counterWriteWithMask129();
    void clearingKeepsOnlyPresentErrors();
    void noAnswer_data();
    void noAnswer();
    void scriptedFaults_data();
    void scriptedFaults();
    void servesTheEngineInMemory();
};

void tst_Sim::readReplies_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("chunk");

    // The request has 16 characters, so a chunk of 16 passes it in one call. The reply's second
    // byte, sent as 01 83, is 0x31 = 49 data bytes: status, block and data source.
    QTest::newRow("4,1 settings") << hex("4F C1 02 80 08 88 01 84 04 80 01 80 02 8C 00 8B")
                                  << hex("4F C8 01 83 00 80 00 80 00 80 00 80 00 80 00 80 00 80 00 "
                                         "80 07 80 00 81 07 82 00 80 00 80 00 81 07 82 00 80 00 80 "
                                         "00 81 07 82 00 80 00 80 00 81 07 82 00 80 00 80 00 81 07 "
                                         "82 00 80 00 80 08 8E 03 80 00 80 00 80 00 81 07 82 00 80 "
                                         "00 80 00 81 07 82 00 80 00 80 01 80 06 80 01 81 00 80 04 "
                                         "86 00 80 00 80 01 80 09 8C 09 8B")
                                  << 16;
    // Fed one character at a time, the receiver has to keep its state between calls. The flags
    // after the status show the known state: 07 for pulses on inputs 1 to 3, 08 for the open
    // circuit on input 4 only, 10 for the short on 5, 20 for the time-out on 6 and 04 for the
    // overflow on 3.
    QTest::newRow("4,4 readout, one character at a time")
        << hex("4F C1 02 80 08 88 01 84 04 80 04 80 02 80 03 8B")
        << hex("4F C8 09 84 00 80 07 80 08 80 00 81 00 82 04 80 03 80 00 80 00 80 00 80 01 80 "
               "00 80 00 80 00 80 00 80 00 80 00 80 00 80 00 80 00 80 00 80 00 80 00 80 00 80 "
               "00 80 00 80 00 80 00 80 00 80 00 80 00 80 00 80 00 80 00 80 00 80 00 80 00 80 "
               "00 80 04 8F 01 80 00 80 00 80 0F 8F 0F 8F 0F 8F 0F 8F 0F 8F 0F 8F 0F 8F 0F 8F "
               "0F 8F 0F 8F 0F 8F 0F 8F 0F 8F 0F 8F 0F 8F 0F 8F 0F 8F 0F 8F 0F 8F 0F 8F 0F 8F "
               "0F 8F 0F 8F 0F 8F 0F 8F 0F 8F 0F 8F 0F 8F 02 8E 02 8E 01 80 09 8D 05 85")
        << 1;
}

void tst_Sim::readReplies()
{
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, reply);
    QFETCH(int, chunk);

    Instrument instrument;
    makeKnownState(instrument);
    SimLink link(instrument);
    QByteArray out;
    for (int i = 0; i < request.size(); i += chunk)
        out += link.feed(request.mid(i, chunk));
    // Compared as spaced hex, so a failure prints characters that can be lined up with the
    // listing.
    QCOMPARE(out.toHex(' '), reply.toHex(' '));
    QCOMPARE(link.sentReplies().size(), 1);
    QVERIFY(link.sentReplies().first().intact);
}

void tst_Sim::pulseFlagsClearWhenRead()
{
    Instrument instrument;
    makeKnownState(instrument);
    SimLink link(instrument);
    const QByteArray first = replyData(link.feed(requestChars(payload({4, 4}))));
    // Bits 0 to 2: inputs 1 and 2 pulsed during the run, input 3 by the single pulse that
    // overflowed it.
    QCOMPARE(quint8(first[1]), quint8(0x07));
    instrument.advance(500); // input 1 pulses once more
    const QByteArray second = replyData(link.feed(requestChars(payload({4, 4}))));
    // The first read cleared all three flags. In the 500 ms since then only input 1 has pulsed, as
    // input 2's next pulse is due at 2500 ms.
    QCOMPARE(quint8(second[1]), quint8(0x01));
    // Reading clears the flags but not the counts: three pulses in 1.5 s and one more at 2 s make
    // 4.
    QCOMPARE(instrument.counter(1), 4u);
    QCOMPARE(instrument.interval(1), 500u);
}

void tst_Sim::writeSettingsRoundTrip()
{
    Instrument instrument;
    SimLink link(instrument);
    const QByteArray block = hex(KnownBlock);
    QCOMPARE(replyData(link.feed(requestChars(payload({4, 3}) + block))), payload({0}));

    const QByteArray current = replyData(link.feed(requestChars(payload({4, 1}))));
    // The source byte after the block says that the settings now come from Ram1.
    QCOMPARE(current, payload({0}) + block + char(Instrument::Ram1));
    // The factory block stays what it was.
    QCOMPARE(replyData(link.feed(requestChars(payload({4, 2})))),
             payload({0}) + Instrument::FactorySettings());
}

void tst_Sim::writeSettingsRefused_data()
{
    // The offsets are places in the settings block: 40 is the parity, 41 the baud code, 42 the
    // address. The rows take values just outside and on the limits: 247, 9 and 3 are the highest
    // accepted, and 0 is refused for all three.
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("eepromFails");
    QTest::addColumn<int>("status");

    QTest::newRow("address 0") << 42 << 0 << false << 1;
    QTest::newRow("address 248") << 42 << 248 << false << 1;
    QTest::newRow("address 247") << 42 << 247 << false << 0;
    QTest::newRow("baud 0") << 41 << 0 << false << 1;
    QTest::newRow("baud 10") << 41 << 10 << false << 1;
    QTest::newRow("baud 9") << 41 << 9 << false << 0;
    QTest::newRow("parity 0") << 40 << 0 << false << 1;
    QTest::newRow("parity 4") << 40 << 4 << false << 1;
    QTest::newRow("parity 3") << 40 << 3 << false << 0;
    // Address 5 is in range, so the write reaches the EEPROM and its failure gives status 2.
    QTest::newRow("EEPROM fails") << 42 << 5 << true << 2;
    // Both causes are present and status 1 wins, so the range is checked before anything is
    // stored.
    QTest::newRow("range before EEPROM") << 42 << 0 << true << 1;
}

void tst_Sim::writeSettingsRefused()
{
    QFETCH(int, offset);
    QFETCH(int, value);
    QFETCH(bool, eepromFails);
    QFETCH(int, status);

    Instrument instrument;
    instrument.setEepromFailure(eepromFails);
    SimLink link(instrument);
    // Starting from the factory block, only the one changed byte can be the reason for a refusal.
    QByteArray block = Instrument::FactorySettings();
    block[offset] = char(value);
    QCOMPARE(replyData(link.feed(requestChars(payload({4, 3}) + block))), payload({status}));
    // A refused write leaves the settings as they were, and so does one that fails at the EEPROM.
    QCOMPARE(instrument.currentSettings(), status == 0 ? block : Instrument::FactorySettings());
}

void tst_Sim::counterWriteWithMask129()
{
    Instrument instrument;
    // With the rates at zero no counter moves by itself, so the counts below are exact.
    instrument.setRates({0, 0, 0, 0, 0, 0, 0, 0});
    for (int input = 1; input <= 8; ++input)
        instrument.setCounter(input, 100u * input);
    instrument.setCounter(1, 3999999999u);
    instrument.pulse(1); // overflow on input 1
    SimLink link(instrument);

    // Unchosen counters carry values that must be ignored.
    QByteArray request = payload({4, 6, 129, 232, 3, 0, 0});
    for (int input = 2; input <= 7; ++input)
        request += payload({9, 9, 9, 9});
    // 255, 39, 107, 238 is 0xEE6B27FF = 3999999999, the highest count, low byte first.
    request += payload({255, 39, 107, 238});
    const QByteArray reply = replyData(link.feed(requestChars(request)));

    QCOMPARE(reply.size(), Instrument::ReadoutSize);
    QCOMPARE(quint8(reply[0]), quint8(0));
    QCOMPARE(quint8(reply[5]), quint8(0)); // the written counter's overflow has ended
    // Counter 1 starts at byte 6 of the readout and counter 8 at 6 + 7 * 4 = 34.
    QCOMPARE(reply.mid(6, 4), payload({232, 3, 0, 0}));
    QCOMPARE(reply.mid(34, 4), payload({255, 39, 107, 238}));
    QCOMPARE(instrument.counter(1), 1000u);
    // The unchosen counters keep 200 to 700; the nines sent for them have no effect.
    for (int input = 2; input <= 7; ++input)
        QCOMPARE(instrument.counter(input), 100u * input);
    QCOMPARE(instrument.counter(8), 3999999999u);
    // ... but the overflow is still remembered among the latched errors.
    QCOMPARE(quint8(reply[70]) & Instrument::CounterOverflow, 0);
    QCOMPARE(quint8(reply[71]) & Instrument::CounterOverflow, int(Instrument::CounterOverflow));
}

void tst_Sim::clearingKeepsOnlyPresentErrors()
{
    Instrument instrument;
    instrument.setRates({0, 0, 0, 0, 0, 0, 0, 0});
    // The second call replaces the present bits and does not add to them: damaged settings go from
    // the present errors but stay among the latched ones.
    instrument.setErrorBits(Instrument::SettingsDamaged | Instrument::MeasuredDataLost);
    instrument.setErrorBits(Instrument::MeasuredDataLost); // damaged settings went away
    instrument.setOpen(2, true);
    SimLink link(instrument);

    const QByteArray before = replyData(link.feed(requestChars(payload({4, 4}))));
    // 0x02 for lost data and 0x20 for the open circuit on input 2. The latched byte adds the 0x01
    // of the damaged settings, which are over.
    QCOMPARE(quint8(before[70]), quint8(0x22));
    QCOMPARE(quint8(before[71]), quint8(0x23));

    // Clearing drops only the bit that is no longer present: 0x23 becomes 0x22, since lost data
    // and the open circuit still exist and stay latched.
    const QByteArray cleared = replyData(link.feed(requestChars(payload({4, 5}))));
    QCOMPARE(cleared.size(), Instrument::ReadoutSize);
    QCOMPARE(quint8(cleared[70]), quint8(0x22));
    QCOMPARE(quint8(cleared[71]), quint8(0x22));

    // First initialisation ends the damaged-settings and lost-data errors and the lost source.
    Instrument lost(true);
    SimLink lostLink(lost);
    // Byte 48 is the last of the 49 data bytes, the data source. It reads 21 until the first
    // initialisation has run.
    QCOMPARE(quint8(replyData(lostLink.feed(requestChars(payload({4, 1}))))[48]), quint8(21));
    QCOMPARE(replyData(lostLink.feed(requestChars(payload({4, 7})))), payload({0}));
    // Mask 0x03 takes in both the damaged-settings and the lost-data bit.
    QCOMPARE(lost.errorBits() & 0x03, 0);
    QCOMPARE(lost.dataSource(), quint8(Instrument::Ram1));
}

void tst_Sim::noAnswer_data()
{
    QTest::addColumn<QByteArray>("chars");

    const QByteArray good = requestChars(payload({4, 1}));
    // The frame is 1F 02, two bytes of header CRC, 04 01 and two bytes of payload CRC. Index 2
    // therefore changes the header's CRC and index 7 the payload's, each by one bit.
    QByteArray badHeader = SimLink::RequestFrame(payload({4, 1}));
    badHeader[2] = char(badHeader[2] ^ 1);
    QByteArray badPayload = SimLink::RequestFrame(payload({4, 1}));
    badPayload[7] = char(badPayload[7] ^ 1);

    QTest::newRow("header CRC wrong") << SimLink::Encode(badHeader);
    QTest::newRow("payload CRC wrong") << SimLink::Encode(badPayload);
    // 0x1E addresses device 14; the frame is otherwise correct.
    QTest::newRow("other address") << SimLink::Encode(SimLink::RequestFrame(payload({4, 1}), 0x1E));
    // From here to "counter write too short" the frames are correct and only the payload is
    // unusable, which must also be met with silence and not with an error status.
    QTest::newRow("empty payload") << SimLink::Encode(SimLink::RequestFrame({}));
    QTest::newRow("unknown command") << requestChars(payload({4, 9}));
    QTest::newRow("not a 4") << requestChars(payload({5, 1}));
    QTest::newRow("read with an extra byte") << requestChars(payload({4, 1, 0}));
    // Six bytes where a counter write needs 35.
    QTest::newRow("counter write too short") << requestChars(payload({4, 6, 1, 0, 0, 0}));
    // 0F 81 carries the same nibbles as 4F C1 but lacks the 0x40 that marks the start of a frame.
    QTest::newRow("no start mark") << QByteArray(good).replace(0, 2, "\x0F\x81");
    // Character 9 is the high half of the payload's first byte, so the 4 never completes and the
    // frame ends one byte short.
    QTest::newRow("character lost") << QByteArray(good).remove(9, 1);
    // The last two characters are one byte, the end of the payload's CRC, so the receiver is left
    // waiting in the middle of a frame.
    QTest::newRow("truncated") << good.left(good.size() - 2);
}

void tst_Sim::noAnswer()
{
    QFETCH(QByteArray, chars);

    Instrument instrument;
    SimLink link(instrument);
    QCOMPARE(link.feed(chars), QByteArray());
    QVERIFY(link.sentReplies().isEmpty());
    // The receiver is ready again for the next good frame.
    QCOMPARE(replyData(link.feed(requestChars(payload({4, 2})))).size(), 48);
}

void tst_Sim::scriptedFaults_data()
{
    QTest::addColumn<Faults>("faults");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<QByteArray>("recorded");

    const QByteArray request = requestChars(payload({4, 4}));
    // The whole reply is replaced by a one-byte frame holding 129, and that byte is also what the
    // link records as sent.
    QTest::newRow("wrong device") << Faults(Fault::WrongDevice)
                                  << hex("4F C8 01 80 01 88 01 88 0B 8D") << payload({129});
    QTest::newRow("silence") << Faults(Fault::Silence) << QByteArray() << QByteArray();
    // The request's own characters come back first, then a frame with the status alone. Only the
    // status is recorded as a reply, not the echo.
    QTest::newRow("echo, then the status alone")
        << (Fault::Echo | Fault::StatusOnly)
        << request + SimLink::Encode(SimLink::ReplyFrame(payload({0}))) << payload({0});
}

void tst_Sim::scriptedFaults()
{
    QFETCH(Faults, faults);
    QFETCH(QByteArray, expected);
    QFETCH(QByteArray, recorded);

    Instrument instrument;
    makeKnownState(instrument);
    SimLink link(instrument);
    link.scriptFaults(faults);
    QCOMPARE(link.feed(requestChars(payload({4, 4}))).toHex(' '), expected.toHex(' '));
    // An empty recorded cell means that nothing was sent, so the list of sent replies must be
    // empty as well.
    QCOMPARE(link.sentReplies().size(), recorded.isEmpty() ? 0 : 1);
    if (!recorded.isEmpty())
        QCOMPARE(link.sentReplies().first().data, recorded);
    // Only the scripted request misbehaves.
    QCOMPARE(replyData(link.feed(requestChars(payload({4, 4})))).size(), Instrument::ReadoutSize);
}

void tst_Sim::servesTheEngineInMemory()
{
    VirtualClock clock;
    MemoryPort port(clock);
    InstrumentLink wire(clock, port);
    TransactionEngine &engine = wire.engine();
    port.open("sim", nullptr);

    Instrument instrument; // input 6 pulses at 20 Hz
    SimLink link(instrument);
    // The responder gives the instrument its time from the test's clock. The lambda holds the
    // clock by reference, so the clock must outlive the port's use of it.
    port.responder = MakeResponder(link, [&clock] { return clock.now(); });
    // The two calls queue up, one fault for each request: the first try gets trailing garbage, the
    // second a wrong CRC, and the third is answered normally. This is why the engine needs three
    // tries.
    link.scriptFaults(Fault::GarbageAfter);
    link.scriptFaults(Fault::BadCrc);

    clock.advance(1000);
    // The engine has to know how much data to expect before it starts: 73 bytes, the length of a
    // readout.
    engine.ExpectedDataLength = 73;
    engine.StartKuldVesz(15, "4,4");
    // Waits in virtual time until a result is set, for at most 5000 ms, so the retries cost no
    // real waiting.
    QVERIFY(clock.advanceUntil([&] { return engine.KuldVeszResult != 0; }, 5000));
    QCOMPARE(engine.KuldVeszResult, quint8(2));
    QCOMPARE(engine.TryCount, 3);
    // The reply's data bytes start at index 1 of the engine's buffer. They must equal the last
    // reply sent, not one from the two spoilt tries.
    const QByteArray accepted(reinterpret_cast<const char *>(&engine.ReplyData[1]), 73);
    QCOMPARE(link.sentReplies().size(), 3);
    QVERIFY(link.sentReplies().last().intact);
    QCOMPARE(accepted, link.sentReplies().last().data);
    // The instrument counted on the test's clock: 20 Hz for at least the first second.
    QVERIFY(instrument.counter(6) >= 20);
}

QTEST_GUILESS_MAIN(tst_Sim)
#include "tst_sim.moc"
