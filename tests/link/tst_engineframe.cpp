// The engine's frames: the request it sends and the reply it takes from what it received.
#include "EngineFixture.h"

#include <QtTest>

// Checks both directions of the engine's framing without a full exchange. Requests are started and
// captured from the in-memory port, while received characters go straight into the receive
// callback, or decoded bytes into RxBytes, before CheckReply judges them.
class tst_EngineFrame : public QObject
{
    Q_OBJECT

private slots:
    void requestFrames_data()
    {
        QTest::addColumn<QString>("payloadText");
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<QByteArray>("line");
        // Each byte becomes two characters, low nibble first, the high nibble with 0x80 added:
        // 0x09 gives 0x09, 0x80. The first byte's pair also carries 0x40, so 0x1F gives 0x4F,
        // 0xC1.
        QTest::newRow("empty") << "" << bytes({0x1F, 0x00, 0x09, 0x80})
                               << bytes({0x4F, 0xC1, 0x00, 0x80, 0x09, 0x80, 0x00, 0x88});
        QTest::newRow("4,1") << "4,1" << bytes({0x1F, 0x02, 0x88, 0x41, 0x04, 0x01, 0xC2, 0xB0})
                             << bytes({0x4F, 0xC1, 0x02, 0x80, 0x08, 0x88, 0x01, 0x84, 0x04, 0x80,
                                       0x01, 0x80, 0x02, 0x8C, 0x00, 0x8B});
    }
    void requestFrames()
    {
        QFETCH(QString, payloadText);
        QFETCH(QByteArray, frame);
        QFETCH(QByteArray, line);
        EngineFixture f;
        f.engine.StartKuldVesz(15, payloadText);
        // Starting only arms the timer; the frame is written on the tick 1 ms later.
        f.clock.advance(1);
        QCOMPARE(f.port.written.size(), 1);
        QCOMPARE(f.port.written.first(), line);
        const int L = frame.size();
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(&f.engine.RequestBuffer[1]), L), frame);
    }

    void decodeSplitAnywhere()
    {
        const QByteArray line = lineCoded(replyFrame(bytes({0x00, 0x12, 0xFE})));
        // Odd cuts part a byte's two nibbles, so the first must be kept between calls; the end
        // cuts pass an empty chunk.
        for (int cut = 0; cut <= line.size(); ++cut) {
            EngineFixture f;
            f.engine.ComPort1ReceiveCallBack(line.left(cut));
            f.engine.ComPort1ReceiveCallBack(line.mid(cut));
            QCOMPARE(f.engine.RxBytes, replyFrame(bytes({0x00, 0x12, 0xFE})));
        }
    }

    void replyCheck_data()
    {
        QTest::addColumn<QByteArray>("received");
        QTest::addColumn<int>("D");
        QTest::addColumn<bool>("valid");
        const QByteArray good = replyFrame(bytes({0x00, 0x07}));
        QTest::newRow("exact") << good << 2 << true;
        QTest::newRow("garbage before") << bytes({0x33, 0x1F, 0x02}) + good << 2 << true;
        QTest::newRow("garbage after") << good + bytes({0x44}) << 2 << false;
        QTest::newRow("echo address") << replyFrame(bytes({0x00, 0x07}), 0x1F) << 2 << false;
        QTest::newRow("other address") << replyFrame(bytes({0x00, 0x07}), 0x8E) << 2 << false;
        // The frame is sound, but D = 1 takes the last five of its six bytes, so the length byte
        // 0x02 stands where the address should.
        QTest::newRow("wrong length byte") << replyFrame(bytes({0x00, 0x07})) << 1 << false;
        // One flipped bit in the last byte leaves address, length and data right, so only the CRC
        // can reject it.
        QByteArray badCrc = good;
        badCrc[badCrc.size() - 1] = char(badCrc.at(badCrc.size() - 1) ^ 0x01);
        QTest::newRow("bad crc") << badCrc << 2 << false;
        QTest::newRow("length above 250") << replyFrame(QByteArray(251, '\x01')) << 251 << false;
    }
    void replyCheck()
    {
        QFETCH(QByteArray, received);
        QFETCH(int, D);
        QFETCH(bool, valid);
        EngineFixture f;
        // No request is started here, so the address that replies are matched against is set by
        // hand; 15 goes with 0x8F.
        f.engine.RequestAddress = 15;
        f.engine.RxBytes = received;
        QCOMPARE(f.engine.CheckReply(D), valid);
        // The data are copied before the tests, so a rejected reply still lands in ReplyData.
        if (D <= 250)
            QCOMPARE(f.engine.ReplyData[1], quint8(received.at(received.size() - D - 2)));
    }

    void boundedReceiveBuffer()
    {
        EngineFixture f;
        const QByteArray reply = lineCoded(replyFrame(bytes({0x00, 0x42})));
        // Each pair decodes to one byte, 0x21, so 5000 bytes arrive with no request to clear them.
        for (int i = 0; i < 5000; ++i)
            f.engine.ComPort1ReceiveCallBack(QByteArray("\x01\x82", 2));
        QVERIFY(f.engine.RxBytes.size() <= 2 * TransactionEngine::RxTailKept);
        // Trimming must keep the newest bytes and the nibble pairing, or this reply would not be
        // found at the end.
        f.engine.ComPort1ReceiveCallBack(reply);
        f.engine.RequestAddress = 15;
        QVERIFY(f.engine.CheckReply(2));
        QCOMPARE(f.engine.ReplyData[2], quint8(0x42));
    }
};

QTEST_GUILESS_MAIN(tst_EngineFrame)
#include "tst_engineframe.moc"
