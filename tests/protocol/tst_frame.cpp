// Frame, line code and CRC of the instrument link, byte for byte, as pure functions.
#include "protocol/Crc16.h"
#include "protocol/Frame.h"
#include "protocol/LineCode.h"

#include <QtTest>

// Lets the verdict be a column of the test table, which stores its cells by meta type.
Q_DECLARE_METATYPE(Frame::Verdict)

namespace {

// Narrows each int to one byte, so frames can be listed as values from 0 to 255.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (const int v : values)
        out.append(char(v));
    return out;
}

/// A reply frame with the given data bytes, CRC appended (computed here, bit by bit).
QByteArray replyFrame(const QByteArray &data, quint8 address = 0x8F)
{
    QByteArray frame;
    frame.append(char(address));
    // The length byte counts the data bytes only, not the address or the CRC, and holds at most
    // 255.
    frame.append(char(data.size()));
    frame.append(data);
    // The CRC starts from 0xFFFF and shifts right with 0xA001, low bit first. It covers address,
    // length and data, since all three are in the frame by now. Keeping it apart from Crc16 means
    // an error there cannot cancel itself out in the expected frames.
    quint16 crc = 0xFFFF;
    for (const char c : frame) {
        crc ^= quint8(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? quint16((crc >> 1) ^ 0xA001) : quint16(crc >> 1);
    }
    // Low byte first: the CRC 0xDB81 of 8F 01 81 is appended as 81 DB.
    frame.append(char(crc & 0xFF));
    frame.append(char(crc >> 8));
    return frame;
}

} // namespace

// Follows a message both ways. Payload text becomes bytes, then a request frame, then line
// characters; reply characters are decoded to bytes, and a candidate stretch of bytes is then
// given a verdict. Most slots compare with literal bytes, while checkReply builds its input with
// replyFrame, which decodeReply holds against a literal frame.
class tst_Frame : public QObject
{
    Q_OBJECT

private slots:
    void crcOfDigits()
    {
        const QByteArray digits("123456789");
        // 0x4B37 is the usual check value of CRC-16/MODBUS for these nine digits.
        QCOMPARE(Crc16(reinterpret_cast<const quint8 *>(digits.constData()), 9), quint16(0x4B37));
        // With the first argument true the result is the start value 0xFFFF, whatever byte and
        // earlier CRC are passed.
        QCOMPARE(Crc16Update(true, 0x55, 0x1234), quint16(0xFFFF));
    }

    void requestFrames_data()
    {
        QTest::addColumn<QString>("payloadText");
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<QByteArray>("line");
        // Without a payload the frame is the four-byte header alone: address 15 sent as 0x1F,
        // length 0 and the header's CRC. No second CRC follows.
        QTest::newRow("empty") << "" << bytes({0x1F, 0x00, 0x09, 0x80})
                               << bytes({0x4F, 0xC1, 0x00, 0x80, 0x09, 0x80, 0x00, 0x88});
        // Header and payload each have their own CRC, so two payload bytes make 4 + 2 + 2 = 8. On
        // the line each byte becomes two characters, low nibble first, then the high nibble with
        // 0x80 set: 0x88 goes out as 08 88. The two characters of the first byte also carry 0x40,
        // the start mark, which turns 0F 81 into 4F C1.
        QTest::newRow("4,1") << "4,1" << bytes({0x1F, 0x02, 0x88, 0x41, 0x04, 0x01, 0xC2, 0xB0})
                             << bytes({0x4F, 0xC1, 0x02, 0x80, 0x08, 0x88, 0x01, 0x84, 0x04, 0x80,
                                       0x01, 0x80, 0x02, 0x8C, 0x00, 0x8B});
    }
    void requestFrames()
    {
        QFETCH(QString, payloadText);
        QFETCH(QByteArray, frame);
        QFETCH(QByteArray, line);
        const QByteArray payload = Frame::PayloadOfText(payloadText);
        const QByteArray encoded = Frame::EncodeRequest(15, payload);
        QCOMPARE(encoded, frame);
        QCOMPARE(Frame::RequestLength(int(payload.size())), int(frame.size()));
        QCOMPARE(LineCode::Encode(reinterpret_cast<const quint8 *>(encoded.constData()),
                                  int(encoded.size())),
                 line);
    }

    void payloadOfText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("payload");
        QTest::newRow("4,1") << "4,1" << bytes({4, 1});
        QTest::newRow("empty") << "" << QByteArray();
        QTest::newRow("4,2") << "4,2" << bytes({4, 2});
        // The comma ends the 4, the space ends a byte that has no digits and so counts as 0, and
        // the 1 follows.
        QTest::newRow("space ends a byte") << "4, 1" << bytes({4, 0, 1});
        // A separator at the end opens one more byte, worth 0, whereas an empty text gives no byte
        // at all.
        QTest::newRow("trailing comma") << "4,1," << bytes({4, 1, 0});
        // 300 - 256 = 44.
        QTest::newRow("modulo 256") << "300" << bytes({44});
        QTest::newRow("letter ends a byte") << "12a3" << bytes({12, 3});
        QTest::newRow("sign ends a byte") << "-1" << bytes({0, 1});
        // 4294967297 is 2^32 + 1, so reducing it modulo 256 leaves 1 even after the number has
        // wrapped at 32 bits.
        QTest::newRow("wraps past 32 bits") << "4294967297" << bytes({1});
        QString many = QStringLiteral("7");
        for (int i = 1; i < 260; ++i)
            many += QStringLiteral(",7");
        // The 260 numbers exceed the room; the first MaxPayload of them are kept and the text is
        // not rejected.
        QTest::newRow("past the room dropped") << many << QByteArray(Frame::MaxPayload, 7);
    }
    void payloadOfText()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, payload);
        QCOMPARE(Frame::PayloadOfText(text), payload);
    }

    void textOfPayload()
    {
        QCOMPARE(Frame::TextOfPayload(bytes({4, 3, 0, 255, 17})), QStringLiteral("4,3,0,255,17"));
        QCOMPARE(Frame::TextOfPayload(QByteArray()), QString());
        const QByteArray payload = bytes({4, 6, 0x81, 232, 3, 0, 0});
        // Bytes survive the way to text and back. The reverse does not hold for each text: "300"
        // would come back as "44".
        QCOMPARE(Frame::PayloadOfText(Frame::TextOfPayload(payload)), payload);
    }

    void decodeReply_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QByteArray>("decoded");
        const QByteArray reply = bytes({0x8F, 0x01, 0x81, 0x81, 0xDB});
        QTest::newRow("with start mark")
            << bytes({0x4F, 0xC8, 0x01, 0x80, 0x01, 0x88, 0x01, 0x88, 0x0B, 0x8D}) << reply;
        QTest::newRow("without start mark")
            << bytes({0x0F, 0x88, 0x01, 0x80, 0x01, 0x88, 0x01, 0x88, 0x0B, 0x8D}) << reply;
        // The low nibble 5 is kept after use: 83 completes 0x35, and 8A, with no new low nibble
        // before it, completes 0xA5 from the same 5.
        QTest::newRow("two high nibbles in a row")
            << bytes({0x05, 0x83, 0x8A}) << bytes({0x35, 0xA5});
        // Only bit 7 tells a high nibble from a low one, so 75 F3 reads like 05 83.
        QTest::newRow("bits 4-6 ignored") << bytes({0x75, 0xF3}) << bytes({0x35});
    }
    void decodeReply()
    {
        QFETCH(QByteArray, line);
        QFETCH(QByteArray, decoded);
        quint8 nibble = 0;
        QCOMPARE(LineCode::Decode(line, nibble), decoded);
        QCOMPARE(replyFrame(bytes({0x81})), bytes({0x8F, 0x01, 0x81, 0x81, 0xDB}));
    }

    void decodeKeepsTheNibbleAcrossChunks()
    {
        quint8 nibble = 0;
        QCOMPARE(LineCode::Decode(bytes({0x4F}), nibble), QByteArray());
        QCOMPARE(LineCode::Decode(bytes({0xC8}), nibble), bytes({0x8F}));
        // Completing a byte does not clear the nibble. The caller owns it and passes the same
        // variable with each chunk, or a byte split between two chunks would be lost.
        QCOMPARE(nibble, quint8(0x0F));
    }

    void checkReply_data()
    {
        QTest::addColumn<QByteArray>("stretch");
        // D is the number of data bytes the stretch is taken to hold, which makes the stretch D +
        // 4 bytes long; expected is the data length the request calls for.
        QTest::addColumn<int>("D");
        QTest::addColumn<int>("expected");
        QTest::addColumn<Frame::Verdict>("verdict");
        const QByteArray good = replyFrame(bytes({0x00, 0x07}));
        QTest::newRow("exact") << good << 2 << 2 << Frame::Verdict::Accepted;
        // One data byte where 49 are expected is a verdict of its own, as the frame itself is
        // sound.
        QTest::newRow("status alone")
            << bytes({0x8F, 0x01, 0x81, 0x81, 0xDB}) << 1 << 49 << Frame::Verdict::StatusOnly;
        // 0x1F is how address 15 looks in a request, 0x8F in a reply. The CRC is right in both
        // address rows, so only the address can reject them.
        QTest::newRow("echo address")
            << replyFrame(bytes({0x00, 0x07}), 0x1F) << 2 << 2 << Frame::Verdict::WrongAddress;
        QTest::newRow("other address")
            << replyFrame(bytes({0x00, 0x07}), 0x8E) << 2 << 2 << Frame::Verdict::WrongAddress;
        // Cut to five bytes, the stretch fits D = 1 while its length byte still says 3.
        QTest::newRow("wrong length byte") << replyFrame(bytes({0x00, 0x07, 0x00})).left(5) << 1
                                           << 2 << Frame::Verdict::WrongLength;
        // The last byte is the CRC's high byte and the one before it the low byte; changing one
        // bit in each shows that both are compared.
        QByteArray badCrc = good;
        badCrc[badCrc.size() - 1] = char(badCrc.at(badCrc.size() - 1) ^ 0x01);
        QTest::newRow("bad crc") << badCrc << 2 << 2 << Frame::Verdict::BadCrc;
        QByteArray badLow = good;
        badLow[badLow.size() - 2] = char(badLow.at(badLow.size() - 2) ^ 0x80);
        QTest::newRow("bad crc low byte") << badLow << 2 << 2 << Frame::Verdict::BadCrc;
        // 251 still fits the length byte and the CRC is right, so the limit of 250 alone decides.
        QTest::newRow("length above 250")
            << replyFrame(QByteArray(251, '\x01')) << 251 << 251 << Frame::Verdict::WrongLength;
    }
    void checkReply()
    {
        QFETCH(QByteArray, stretch);
        QFETCH(int, D);
        QFETCH(int, expected);
        QFETCH(Frame::Verdict, verdict);
        // Only the pointer and D are passed, so the stretch has to hold at least D + 4 bytes.
        QCOMPARE(Frame::CheckReply(reinterpret_cast<const quint8 *>(stretch.constData()), D, 15,
                                   expected),
                 verdict);
        QCOMPARE(Frame::IsValid(verdict),
                 verdict == Frame::Verdict::Accepted || verdict == Frame::Verdict::StatusOnly);
    }
};

QTEST_GUILESS_MAIN(tst_Frame)
#include "tst_frame.moc"
