// The settings block, the pulse readout, requests and replies as bytes and back.
#include "protocol/InstrumentSettings.h"
#include "protocol/PulseReadout.h"
#include "protocol/Reply.h"
#include "protocol/Request.h"

#include <QtTest>

using Protocol::Command;
using Protocol::InstrumentSettings;
using Protocol::Reply;
using Protocol::Request;

namespace {

// Narrows each int to one byte, so a test can list byte values in decimal from 0 to 255: 129
// becomes the byte 0x81, whatever the signedness of char.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (const int v : values)
        out.append(char(v));
    return out;
}

// Views the array's bytes as unsigned, the form the decoders take. The pointer is borrowed and
// carries no length: the array must outlive the call and hold as many bytes as the decoder reads.
// A temporary such as SampleBlock() lasts until the end of the full expression, which is long
// enough for a nested FromBytes call.
const quint8 *data(const QByteArray &b)
{
    return reinterpret_cast<const quint8 *>(b.constData());
}

/// A block as an instrument sends it: mixed flags, distinct times, 8E1 at 19200, address 17,
/// both resistors on, time-out 10000 and reply delay 5.
QByteArray SampleBlock()
{
    QByteArray b(InstrumentSettings::Size, '\0');
    for (int n = 0; n < 8; ++n)
        b[n] = char(n);
    // The values sit on byte borders: 255 fills one byte and 256 starts the second, 65536 needs
    // the third, and the last two exceed the signed 32-bit range, so a decoder that swaps bytes or
    // sign-extends gives a different number.
    const quint32 times[8] = {0, 1, 255, 256, 1000, 65536, 3999999999u, 4294967295u};
    // Each time takes four bytes from offset 8, least significant first. The fifth, 1000 = 0x3E8,
    // therefore lies at offsets 24 to 27 as E8 03 00 00.
    for (int n = 0; n < 8; ++n)
        for (int k = 0; k < 4; ++k)
            b[8 + 4 * n + k] = char(quint8(times[n] >> (8 * k)));
    b[40] = 2;
    b[41] = 8;
    b[42] = 17;
    b[43] = 3;
    // The time-out is a 16-bit value with its low byte first: 16 + 39 * 256 = 10000.
    b[44] = 16;
    b[45] = 39;
    b[46] = 5;
    return b;
}

/// A readout record with every field distinct.
QByteArray SampleReadout()
{
    QByteArray r(PulseReadout::Length, '\0');
    r[0] = 0; // status
    r[1] = char(0x11);
    r[2] = char(0x22);
    r[3] = char(0x33);
    r[4] = char(0x44);
    r[5] = char(0x55);
    // Counters fill bytes 6 to 37 and intervals bytes 38 to 69, eight little-endian 32-bit values
    // each. Counter 3 is 0x01020304 * 3 = 0x0306090C, stored as 0C 09 06 03. Within a value the
    // four bytes differ, so a swapped order or a wrong offset shows. The intervals have the top
    // bit set, which also exposes signed arithmetic.
    for (int n = 0; n < 8; ++n) {
        for (int k = 0; k < 4; ++k) {
            r[6 + 4 * n + k] = char(quint8((0x01020304u * quint32(n + 1)) >> (8 * k)));
            r[38 + 4 * n + k] = char(quint8((0xA0B0C0D0u + quint32(n)) >> (8 * k)));
        }
    }
    r[70] = char(0x03);
    // As a signed char this byte is negative, so the decoder has to read it unsigned to give 0x80.
    r[71] = char(0x80);
    r[72] = char(21);
    return r;
}

// What a row of decode() expects in the reply's variant: None stands for std::monostate, the other
// two for a decoded settings block or readout.
enum class Data { None, Settings, Readout };

} // namespace

// The test table stores its cells by meta type, so addColumn and QFETCH need both enums declared.
// The macro has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Command)
Q_DECLARE_METATYPE(Data)

class tst_Codecs : public QObject
{
    Q_OBJECT

private slots:
    void settingsFromBytes()
    {
        const QByteArray block = SampleBlock();
        const InstrumentSettings s = InstrumentSettings::FromBytes(data(block));
        for (int n = 0; n < 8; ++n)
            QCOMPARE(s.inputFlags[n], quint8(n));
        QCOMPARE(s.maxIntervals[0], 0u);
        // Stored as 00 01 00 00; read in the opposite byte order it would be 65536.
        QCOMPARE(s.maxIntervals[3], 256u);
        QCOMPARE(s.maxIntervals[4], 1000u);
        QCOMPARE(s.maxIntervals[7], 4294967295u);
        QCOMPARE(s.parity, quint8(2));
        QCOMPARE(s.baud, quint8(8));
        QCOMPARE(s.address, quint8(17));
        // The line byte is 3, so the two resistor bits together must make up exactly that value.
        QCOMPARE(s.line, quint8(InstrumentSettings::Termination | InstrumentSettings::Bias));
        QCOMPARE(s.timeOut, quint16(10000));
        QCOMPARE(s.replyDelay, quint8(5));
        // Input 8's flags are 7: a contact, debounce off, openings counted.
        QCOMPARE(s.inputFlags[7],
                 quint8(InstrumentSettings::ContactInput | InstrumentSettings::DebounceOff
                        | InstrumentSettings::CountOpenings));
        // Encoding must give back the whole block, which also covers the times not compared one by
        // one above.
        QCOMPARE(s.ToBytes(), block);
    }

    void readoutFromBytes()
    {
        QByteArray record = SampleReadout();
        // FromBytes gets no length, so the extra byte shows that decoding stops at the record: the
        // data source must still be 21, not 0xEE.
        record.append(char(0xEE)); // beyond the record
        const PulseReadout r = PulseReadout::FromBytes(data(record));
        QCOMPARE(r.Status, 0);
        QCOMPARE(r.PulseFlags, 0x11);
        QCOMPARE(r.OpenFlags, 0x22);
        QCOMPARE(r.ShortFlags, 0x33);
        QCOMPARE(r.TimeOutFlags, 0x44);
        QCOMPARE(r.OverflowFlags, 0x55);
        for (int n = 0; n < 8; ++n) {
            QCOMPARE(r.Counters[n], 0x01020304u * quint32(n + 1));
            QCOMPARE(r.Intervals[n], 0xA0B0C0D0u + quint32(n));
        }
        QCOMPARE(r.ErrorBits, 0x03);
        QCOMPARE(r.LatchedErrorBits, 0x80);
        QCOMPARE(r.DataSource, 21);

        // Counter 1 read byte by byte: the least significant byte comes first.
        QByteArray one(PulseReadout::Length, '\0');
        // 0x40 + 0x42 * 256 + 0x0F * 65536 = 64 + 16896 + 983040 = 1000000.
        one[6] = char(0x40);
        one[7] = char(0x42);
        one[8] = char(0x0F);
        QCOMPARE(PulseReadout::FromBytes(data(one)).Counters[0], 1000000u);
    }

    void requests()
    {
        // A plain request is two bytes, a 4 and the command's number; its text is the same bytes
        // in decimal with commas between them.
        QCOMPARE(Request::Plain(Command::ReadSettings).payload, bytes({4, 1}));
        QCOMPARE(Request::Plain(Command::ReadPulses).Text(), QStringLiteral("4,4"));

        const QByteArray block = SampleBlock();
        const Request write = Request::WriteSettings(InstrumentSettings::FromBytes(data(block)));
        QCOMPARE(write.payload, bytes({4, 3}) + block);
        // The block is read back out of the payload, past the two leading bytes. The text form
        // must also be enough to rebuild an equal request, command included.
        QCOMPARE(write.SettingsWritten(), InstrumentSettings::FromBytes(data(block)));
        QCOMPARE(Request::OfText(write.Text()), write);

        // Mask 0x81 has bits 0 and 7 set and so names counters 1 and 8. All eight values travel
        // whatever the mask says, which makes the payload 2 + 1 + 32 = 35 bytes.
        const std::array<quint32, 8> values {1000, 0, 0, 0, 0, 0, 0, 0xFFFFFFFFu};
        const Request counters = Request::WriteCounters(0x81, values);
        // 1000 least significant byte first, six zeros of four bytes, then 0xFFFFFFFF.
        QCOMPARE(counters.Text(),
                 QStringLiteral("4,6,129,232,3,0,0,") + QStringLiteral("0,").repeated(24)
                     + QStringLiteral("255,255,255,255"));
        QCOMPARE(counters.CounterMask(), quint8(0x81));
        QCOMPARE(counters.CounterValues(), values);
        QCOMPARE(Request::OfText(counters.Text()), counters);
    }

    void requestsCutShort()
    {
        // A payload too short to name counters or to hold a block names none.
        const Request counters = Request::OfText(QStringLiteral("4,6"));
        QCOMPARE(counters.command, Command::WriteCounters);
        QCOMPARE(counters.CounterMask(), quint8(0));
        QVERIFY(!counters.CounterValues());
        // One byte after the command is enough for the mask but not for the 32 bytes of values, so
        // the mask reads 5 while the values stay empty.
        QCOMPARE(Request::OfText(QStringLiteral("4,6,5")).CounterMask(), quint8(5));
        QVERIFY(!Request::OfText(QStringLiteral("4,6,5")).CounterValues());
        // Two bytes follow the command where a block needs 47. In the next check the command is
        // not a settings write at all, which gives the same empty result.
        QVERIFY(!Request::OfText(QStringLiteral("4,3,1,2")).SettingsWritten());
        QVERIFY(!Request::Plain(Command::ReadSettings).SettingsWritten());
    }

    void replyLengths()
    {
        // The lengths count the status byte. Current settings are 1 + 47 + 1, the last byte being
        // the data source; factory settings lack that byte, hence 48. The commands answered with a
        // readout give 73, and those answered by a status alone give 1.
        QCOMPARE(Protocol::ReplyLength(Command::ReadSettings), 49);
        QCOMPARE(Protocol::ReplyLength(Command::ReadFactoryDefaults), 48);
        QCOMPARE(Protocol::ReplyLength(Command::ReadPulses), 73);
        QCOMPARE(Protocol::ReplyLength(Command::ClearLatchedErrors), 73);
        QCOMPARE(Protocol::ReplyLength(Command::WriteCounters), 73);
        QCOMPARE(Protocol::ReplyLength(Command::WriteSettings), 1);
        QCOMPARE(Protocol::ReplyLength(Command::FirstInitialisation), 1);
    }

    void decode_data()
    {
        QTest::addColumn<Command>("command");
        QTest::addColumn<QByteArray>("replyData");
        QTest::addColumn<int>("status"); // -1: none
        QTest::addColumn<bool>("whole");
        QTest::addColumn<Data>("kind");
        QTest::addColumn<int>("dataSource"); // -1: none

        const QByteArray block = SampleBlock();
        QTest::newRow("current settings")
            << Command::ReadSettings << bytes({0}) + block + bytes({12}) << 0 << true
            << Data::Settings << 12;
        // Without a trailing data source byte the optional stays empty, which the table writes as
        // -1.
        QTest::newRow("factory settings") << Command::ReadFactoryDefaults << bytes({0}) + block << 0
                                          << true << Data::Settings << -1;
        // A status of 0 does not make the reply whole: one byte has come where 49 are expected, so
        // there is nothing to decode.
        QTest::newRow("settings, status alone")
            << Command::ReadSettings << bytes({0}) << 0 << false << Data::None << -1;
        QTest::newRow("settings, wrong device")
            << Command::ReadSettings << bytes({129}) << 129 << false << Data::None << -1;
        // Whole goes by length alone. With status 7 neither the block nor the source byte 12 is
        // taken over, although both are present.
        QTest::newRow("settings whole, unknown status")
            << Command::ReadSettings << bytes({7}) + block + bytes({12}) << 7 << true << Data::None
            << -1;
        // The record ends in source 21, yet the expected value is -1: for a readout the source
        // stays inside the decoded record, and the reply's own field is filled from a settings
        // reply.
        QTest::newRow("readout") << Command::ReadPulses << SampleReadout() << 0 << true
                                 << Data::Readout << -1;
        QTest::newRow("cleared") << Command::ClearLatchedErrors << SampleReadout() << 0 << true
                                 << Data::Readout << -1;
        QTest::newRow("counters written")
            << Command::WriteCounters << SampleReadout() << 0 << true << Data::Readout << -1;
        QTest::newRow("readout, status alone")
            << Command::ReadPulses << bytes({0}) << 0 << false << Data::None << -1;
        // A refusal is still whole, since one byte is the full length of this command's reply.
        QTest::newRow("write refused")
            << Command::WriteSettings << bytes({1}) << 1 << true << Data::None << -1;
        QTest::newRow("written") << Command::WriteSettings << bytes({0}) << 0 << true << Data::None
                                 << -1;
        QTest::newRow("first initialisation")
            << Command::FirstInitialisation << bytes({0}) << 0 << true << Data::None << -1;
        // No bytes at all must leave the status empty, which differs from a status of 0.
        QTest::newRow("no reply") << Command::ReadPulses << QByteArray() << -1 << false
                                  << Data::None << -1;
    }
    void decode()
    {
        QFETCH(Command, command);
        QFETCH(QByteArray, replyData);
        QFETCH(int, status);
        QFETCH(bool, whole);
        QFETCH(Data, kind);
        QFETCH(int, dataSource);

        // The optionals are unwrapped to -1 when empty, to match the table. No status byte in it
        // has that value, as bytes run from 0 to 255.
        const Reply reply = Reply::Decode(command, replyData);
        QCOMPARE(reply.status ? int(*reply.status) : -1, status);
        QCOMPARE(reply.whole, whole);
        QCOMPARE(reply.dataSource ? int(*reply.dataSource) : -1, dataSource);
        switch (kind) {
        case Data::None:
            QVERIFY(std::holds_alternative<std::monostate>(reply.data));
            break;
        case Data::Settings:
            // QVERIFY leaves the function when the result is empty, so the line after it
            // dereferences only a present value.
            QVERIFY(reply.Settings());
            QCOMPARE(*reply.Settings(), InstrumentSettings::FromBytes(data(SampleBlock())));
            break;
        case Data::Readout:
            QVERIFY(reply.Readout());
            QCOMPARE(*reply.Readout(), PulseReadout::FromBytes(data(SampleReadout())));
            break;
        }
    }
};

// A core application is enough, as no window or font is used. The moc include after it is needed
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_Codecs)
#include "tst_codecs.moc"
