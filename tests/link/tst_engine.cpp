// The transaction engine on the virtual clock: payload texts, time-outs, retries, lamps.
#include "EngineFixture.h"
#include "link/TransactionObserver.h"
#include "protocol/LineCode.h"

#include <QtTest>

namespace {

/// Counts what the engine drops as late.
struct LateBytes : TransactionObserver
{
    QByteArray dropped;
    void requestSent(const TransactionEngine &, int) override { }
    void chunkReceived(const TransactionEngine &, const QByteArray &) override { }
    void tryEnded(const TransactionEngine &, const QByteArray &, bool) override { }
    void lateReceived(const TransactionEngine &, const QByteArray &decoded) override
    {
        dropped += decoded;
    }
};

/// A 53-byte settings reply whose second data byte is mark.
QByteArray settingsReply(quint8 mark)
{
    QByteArray data(49, '\0');
    data[1] = char(mark);
    return lineCoded(replyFrame(data));
}

QByteArray payloadOf(const TransactionEngine &e)
{
    return QByteArray(reinterpret_cast<const char *>(&e.RequestBuffer[5]), e.PayloadLength);
}

} // namespace

class tst_Engine : public QObject
{
    Q_OBJECT

private slots:
    void payloadText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("payload");
        QTest::newRow("4,1") << "4,1" << bytes({4, 1});
        QTest::newRow("empty") << "" << QByteArray();
        QTest::newRow("4,2") << "4,2" << bytes({4, 2});
        QTest::newRow("space ends a byte") << "4, 1" << bytes({4, 0, 1});
        QTest::newRow("trailing comma") << "4,1," << bytes({4, 1, 0});
        QTest::newRow("300 wraps") << "300" << bytes({44});
        QTest::newRow("letter ends a byte") << "12a3" << bytes({12, 3});
    }
    void payloadText()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, payload);
        EngineFixture f;
        f.engine.StartKuldVesz(15, text);
        QCOMPARE(payloadOf(f.engine), payload);
        QCOMPARE(f.engine.RequestBuffer[1], quint8(0x1F));
    }

    void longPayloadIsCut()
    {
        EngineFixture f;
        QStringList values;
        for (int i = 0; i < 300; ++i)
            values << QString::number(i % 256);
        f.engine.StartKuldVesz(15, values.join(','));
        QCOMPARE(f.engine.PayloadLength, TransactionEngine::MaxPayload);
        QCOMPARE(f.engine.RequestBuffer[4 + 250], quint8(249));
        f.clock.advance(1);
        QCOMPARE(f.port.written.first().size(), 2 * 256);
    }

    void timeOut_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("E");
        QTest::addColumn<int>("X");
        QTest::addColumn<int>("timeout");
        QTest::newRow("E48") << "4,2" << 48 << 0 << 120;
        QTest::newRow("E49") << "4,1" << 49 << 0 << 122;
        QTest::newRow("E73") << "4,4" << 73 << 0 << 170;
        QTest::newRow("E1 X1000") << "4,7" << 1 << 1000 << 1026;
        QTest::newRow("empty E1") << "" << 1 << 0 << 18;
    }
    void timeOut()
    {
        QFETCH(QString, text);
        QFETCH(int, E);
        QFETCH(int, X);
        QFETCH(int, timeout);
        EngineFixture f;
        f.engine.ExpectedDataLength = E;
        f.engine.ExtraTimeout = X;
        f.engine.StartKuldVesz(15, text);
        QCOMPARE(f.kuldVesz->interval(), 1);
        f.clock.advance(1);
        QCOMPARE(f.timeOut->interval(), timeout);
        QVERIFY(f.timeOut->enabled());
        QCOMPARE(f.kuldVesz->interval(), 50);
    }

    void fullReplyAcceptedAtNextPoll()
    {
        EngineFixture f;
        QByteArray data(49, '\0');
        data[1] = 0x33;
        f.port.responder = [&](const QByteArray &) {
            return lineCoded(replyFrame(data));
        };
        f.port.replyDelay = 30;
        f.engine.ExpectedDataLength = 49;
        f.engine.StartKuldVesz(15, "4,1");
        f.clock.advance(50); // sent at 1 ms, reply in at 31 ms, next poll at 51 ms
        QCOMPARE(f.engine.KuldVeszResult, quint8(0));
        f.clock.advance(1);
        QCOMPARE(f.engine.KuldVeszResult, quint8(2));
        QCOMPARE(f.engine.TryCount, 1);
        QCOMPARE(f.engine.ReplyData[2], quint8(0x33));
        QVERIFY(!f.kuldVesz->enabled());
    }

    void shortReplyWaitsForTimeOut()
    {
        EngineFixture f;
        f.engine.ReplyData[2] = 0x77;
        f.port.responder = [&](const QByteArray &) {
            return lineCoded(replyFrame(bytes({0x05})));
        };
        f.engine.ExpectedDataLength = 49;
        f.engine.StartKuldVesz(15, "4,1");
        // Sent at 1 ms with a 122 ms time-out; polls at 51 and 101 see too few bytes.
        f.clock.advance(122);
        QCOMPARE(f.engine.KuldVeszResult, quint8(0));
        f.clock.advance(29); // poll at 151 ms sees the expired time-out
        QCOMPARE(f.engine.KuldVeszResult, quint8(2));
        QCOMPARE(f.engine.ReplyDataLength, 1);
        QCOMPARE(f.engine.ReplyData[1], quint8(0x05));
        QCOMPARE(f.engine.ReplyData[2], quint8(0x77));
    }

    // A reply whole after the try's time-out but before the poll that sees it (sent at 1 ms,
    // time-out at 123 ms, reply at 131 ms, poll at 151 ms). A local port examines at the poll
    // what has come; over a network it may be the reply to an earlier request, so it is dropped
    // and the request sent again.
    void replyAfterTimeOut_data()
    {
        QTest::addColumn<bool>("network");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("sent");
        QTest::newRow("local port") << false << 2 << 1;
        QTest::newRow("network port") << true << 0 << 2;
    }

    void replyAfterTimeOut()
    {
        QFETCH(bool, network);
        QFETCH(int, result);
        QFETCH(int, sent);
        EngineFixture f;
        f.link.setNetworkLine(network);
        LateBytes late;
        f.engine.Observer = &late;
        f.port.responder = [&](const QByteArray &) {
            return f.port.written.size() == 1 ? settingsReply(0x33) : QByteArray();
        };
        f.port.replyDelay = 130;
        f.engine.ExpectedDataLength = 49;
        f.engine.StartKuldVesz(15, "4,1");
        f.clock.advance(151);
        QCOMPARE(int(f.engine.KuldVeszResult), result);
        QCOMPARE(f.port.written.size(), sent);
        QCOMPARE(late.dropped.size(), network ? 53 : 0);
    }

    // The request (8 bytes) and a 53-byte reply take 61 × 2 characters of 10 bits at 19200 baud,
    // 63.5 ms, on the line. A reply whole sooner than that after the request answers an earlier
    // one: over a network it is dropped and the answer that follows is taken. A local port
    // takes what the poll finds.
    void replySoonerThanTheLine_data()
    {
        QTest::addColumn<bool>("network");
        QTest::addColumn<int>("earlyAt"); // ms after sending; -1: none
        QTest::addColumn<int>("answerAt");
        QTest::addColumn<int>("mark");
        QTest::newRow("local port takes the early one") << false << 5 << 70 << 0x11;
        QTest::newRow("network port drops the early one") << true << 5 << 70 << 0x22;
        QTest::newRow("network port, early one in the last moment") << true << 62 << 70 << 0x22;
        QTest::newRow("network port, answer just after the line time") << true << -1 << 64 << 0x22;
    }

    void replySoonerThanTheLine()
    {
        QFETCH(bool, network);
        QFETCH(int, earlyAt);
        QFETCH(int, answerAt);
        QFETCH(int, mark);
        EngineFixture f;
        f.link.setNetworkLine(network);
        LateBytes late;
        f.engine.Observer = &late;
        f.engine.ExpectedDataLength = 49;
        f.engine.StartKuldVesz(15, "4,1");
        f.clock.advance(1);
        QCOMPARE(f.port.written.size(), 1);
        if (earlyAt >= 0)
            f.clock.schedule(earlyAt, [&] { f.port.inject(settingsReply(0x11)); });
        f.clock.schedule(answerAt, [&] { f.port.inject(settingsReply(0x22)); });
        QVERIFY(f.clock.advanceUntil([&] { return f.engine.KuldVeszResult != 0; }, 1000));
        QCOMPARE(f.engine.KuldVeszResult, quint8(2));
        QCOMPARE(f.engine.TryCount, 1);
        QCOMPARE(int(f.engine.ReplyData[2]), mark);
        QCOMPARE(late.dropped.size(), network && earlyAt >= 0 ? 53 : 0);
    }

    // An instrument that answers every request 170 ms late, past the 122 ms time-out: the first
    // transaction takes the reply to its first try in its second; the reply to that second try
    // then comes 119 ms into the next transaction, within its time-out and after the line time,
    // and a local port takes it as the next transaction's answer. Neither a time-out nor the
    // line's time tells it apart there; the port keeps its specified rules.
    void localPortTakesAReplyOneTransactionOld()
    {
        EngineFixture f;
        f.port.replyDelay = 170;
        f.port.responder = [&](const QByteArray &) {
            return settingsReply(quint8(f.port.written.size()));
        };
        f.engine.ExpectedDataLength = 49;
        f.engine.StartKuldVesz(15, "4,1");
        QVERIFY(f.clock.advanceUntil([&] { return f.engine.KuldVeszResult != 0; }, 2000));
        QCOMPARE(f.engine.KuldVeszResult, quint8(2));
        QCOMPARE(int(f.engine.ReplyData[2]), 1);
        const int firstOfSecond = f.port.written.size() + 1;
        f.engine.StartKuldVesz(15, "4,1");
        QVERIFY(f.clock.advanceUntil([&] { return f.engine.KuldVeszResult != 0; }, 2000));
        QCOMPARE(f.engine.KuldVeszResult, quint8(2));
        QEXPECT_FAIL("", "a local port takes the last reply-sized stretch, however old", Continue);
        QVERIFY(int(f.engine.ReplyData[2]) >= firstOfSecond);
    }

    void noReplyFailsAfterMaxTries()
    {
        EngineFixture f;
        f.engine.ExpectedDataLength = 73;
        f.engine.StartKuldVesz(15, "4,4");
        QVERIFY(f.clock.advanceUntil([&] { return f.engine.KuldVeszResult != 0; }, 10000));
        QCOMPARE(f.engine.KuldVeszResult, quint8(1));
        QCOMPARE(f.port.written.size(), 10);
        QCOMPARE(f.engine.TryCount, 10);
        f.clock.advance(5000);
        QCOMPARE(f.port.written.size(), 10);
    }

    void replyToTenthTryAccepted()
    {
        EngineFixture f;
        f.port.responder = [&](const QByteArray &) {
            return f.port.written.size() == 10 ? lineCoded(replyFrame(bytes({0x00})))
                                               : QByteArray();
        };
        f.engine.ExpectedDataLength = 1;
        f.engine.StartKuldVesz(15, "4,7");
        QVERIFY(f.clock.advanceUntil([&] { return f.engine.KuldVeszResult != 0; }, 10000));
        QCOMPARE(f.engine.KuldVeszResult, quint8(2));
        QCOMPARE(f.engine.TryCount, 10);
    }

    void rejectedReplyRetriesInSameTick()
    {
        EngineFixture f;
        f.port.responder = [&](const QByteArray &) {
            return f.port.written.size() == 1 ? lineCoded(replyFrame(bytes({0x00}), 0x8E))
                                              : lineCoded(replyFrame(bytes({0x00})));
        };
        f.engine.ExpectedDataLength = 1;
        f.engine.StartKuldVesz(15, "4,7");
        f.clock.advance(51);
        QCOMPARE(f.port.written.size(), 2); // rejected at the 51 ms poll and sent again at once
        QVERIFY(f.clock.advanceUntil([&] { return f.engine.KuldVeszResult == 2; }, 200));
        QCOMPARE(f.engine.TryCount, 2);
    }

    // Chunks as they come off a line: the reply in pieces, behind the request's echo or noise,
    // spoilt, or with garbage behind it. After each chunk: has the reply arrived?
    void replyArrived_data()
    {
        QTest::addColumn<QList<QByteArray>>("chunks");
        QTest::addColumn<QList<bool>>("arrived");
        QByteArray data(49, '\0');
        data[1] = 0x33;
        const QByteArray reply = lineCoded(replyFrame(data));
        const QByteArray echo = lineCoded(bytes({0x1F, 0x02, 0x88, 0x41, 0x04, 0x01, 0xC2, 0xB0}));
        const qsizetype half = reply.size() / 2;
        QTest::newRow("whole") << QList<QByteArray> {reply} << QList<bool> {true};
        QTest::newRow("in two pieces") << QList<QByteArray> {reply.first(half), reply.sliced(half)}
                                       << QList<bool> {false, true};
        // The echo's 8 bytes and all but 8 of the reply's are as many as a reply has.
        QTest::newRow("behind the echo")
            << QList<QByteArray> {echo, reply.first(reply.size() - 16), reply.last(16)}
            << QList<bool> {false, false, true};
        QTest::newRow("behind noise")
            << QList<QByteArray> {QByteArray("\x0B\x87\x02\x3F\x05\x81"), reply}
            << QList<bool> {false, true};
        QByteArray badCrc = replyFrame(data);
        badCrc[badCrc.size() - 1] = char(badCrc.back() ^ 0x5A);
        QTest::newRow("bad CRC") << QList<QByteArray> {lineCoded(badCrc)} << QList<bool> {false};
        QTest::newRow("another address")
            << QList<QByteArray> {lineCoded(replyFrame(data, 0x8E))} << QList<bool> {false};
        QTest::newRow("garbage behind it")
            << QList<QByteArray> {reply + lineCoded(bytes({0x55}))} << QList<bool> {false};
    }
    void replyArrived()
    {
        QFETCH(QList<QByteArray>, chunks);
        QFETCH(QList<bool>, arrived);
        EngineFixture f;
        f.engine.ExpectedDataLength = 49;
        QVERIFY(!f.engine.ReplyArrived()); // nothing asked
        f.engine.StartKuldVesz(15, "4,1");
        f.clock.advance(1);
        QCOMPARE(f.port.written.size(), 1);
        for (int i = 0; i < chunks.size(); ++i) {
            f.port.inject(chunks[i]);
            QCOMPARE(f.engine.ReplyArrived(), arrived[i]);
        }
        // Asking took nothing and decided nothing: the tick still does.
        QCOMPARE(f.engine.KuldVeszState, 2);
        QCOMPARE(f.engine.TryCount, 0);
        f.clock.advance(50);
        QCOMPARE(f.engine.KuldVeszResult == 2, arrived.last());
        QVERIFY(!f.engine.ReplyArrived());
    }

    // A half-duplex adapter echoes the request before the reply. The echo is no part of the
    // reply: on the tick, the echo with the start of the reply is not yet a reply to check.
    void echoIsNotPartOfTheReply_data()
    {
        QTest::addColumn<int>("expected");
        QTest::addColumn<QString>("payload");
        QStringList settings {"4", "3"};
        for (int i = 0; i < 47; ++i)
            settings << QString::number(i);
        QTest::newRow("settings write: the echo alone outnumbers the reply")
            << 1 << settings.join(',');
        QTest::newRow("counter write: the echo and half the reply outnumber it")
            << 73 << "4,6,255" + QString(",0").repeated(32);
        QTest::newRow("readout: a short echo") << 73 << "4,4";
    }
    void echoIsNotPartOfTheReply()
    {
        QFETCH(int, expected);
        QFETCH(QString, payload);
        EngineFixture f;
        f.engine.ExpectedDataLength = expected;
        f.engine.StartKuldVesz(15, payload);
        f.clock.advance(1);
        QCOMPARE(f.port.written.size(), 1);
        const QByteArray echo = f.port.written.first();
        const QByteArray data(expected, '\0');
        const QByteArray reply = lineCoded(replyFrame(data));
        const qsizetype half = reply.size() / 2;
        f.port.inject(echo.first(6));
        QCOMPARE(f.engine.EchoLength(), 3);
        f.port.inject(echo.sliced(6) + reply.first(half));
        QCOMPARE(f.engine.EchoLength(), echo.size() / 2);
        QVERIFY(!f.engine.ReplyArrived());
        f.clock.advance(50); // the tick: no reply yet, so no verdict and no retry
        QCOMPARE(f.port.written.size(), 1);
        QCOMPARE(f.engine.KuldVeszResult, quint8(0));
        QCOMPARE(f.engine.TryCount, 0);
        f.port.inject(reply.sliced(half));
        QVERIFY(f.engine.ReplyArrived());
        f.clock.advance(50);
        QCOMPARE(f.engine.KuldVeszResult, quint8(2));
        QCOMPARE(f.engine.TryCount, 1);
        QCOMPARE(f.port.written.size(), 1);
    }

    // The decoder keeps the last low nibble across exchanges, so a reply whose first character
    // was lost still yields a first byte: made with a nibble that came before the request went
    // out. When that nibble happens to fit, the bytes are another reply's, whole but for that
    // character, and no check of their content tells them from the reply awaited. A reply is
    // therefore taken only when every byte of it was received after the request.
    void replyBytesComeAfterTheRequest_data()
    {
        QTest::addColumn<int>("expected");
        QTest::addColumn<QByteArray>("before"); // characters in before the request went out
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<bool>("accepted");
        const QByteArray status = lineCoded(replyFrame(bytes({0x81})));
        const QByteArray lowF("\x0F");
        QTest::newRow("whole") << 1 << QByteArray() << status << true;
        QTest::newRow("start lost, its nibble from before the request")
            << 1 << lowF << status.sliced(1) << false;
        QTest::newRow("start lost, its nibble received after the request")
            << 1 << QByteArray() << lowF + status.sliced(1) << true;
        QTest::newRow("start lost, the time-out takes it for a readout's status")
            << 73 << lowF << status.sliced(1) << false;
        QTest::newRow("a byte from the old nibble, then the whole reply")
            << 1 << lowF << QByteArray("\x85") + status << true;
    }
    void replyBytesComeAfterTheRequest()
    {
        QFETCH(int, expected);
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QFETCH(bool, accepted);
        EngineFixture f;
        f.engine.MaxTries = 1;
        f.engine.ExpectedDataLength = expected;
        f.port.inject(before);
        f.engine.StartKuldVesz(15, expected == 1 ? "4,7" : "4,4");
        f.clock.advance(1);
        QCOMPARE(f.port.written.size(), 1);
        f.port.inject(after);
        if (expected == 1)
            QCOMPARE(f.engine.ReplyArrived(), accepted);
        QVERIFY(f.clock.advanceUntil([&] { return f.engine.KuldVeszResult != 0; }, 500));
        QCOMPARE(f.engine.KuldVeszResult, quint8(accepted ? 2 : 1));
    }

    void resetStopsTransaction()
    {
        EngineFixture f;
        f.engine.ExpectedDataLength = 73;
        f.engine.StartKuldVesz(15, "4,4");
        f.clock.advance(60);
        QCOMPARE(f.port.written.size(), 1);
        f.engine.ResetState();
        f.clock.advance(5000);
        QCOMPARE(f.port.written.size(), 1);
        QCOMPARE(f.engine.KuldVeszResult, quint8(0));
    }

    void startDuringTransactionRestarts()
    {
        EngineFixture f;
        f.engine.ExpectedDataLength = 73;
        f.engine.StartKuldVesz(15, "4,4");
        f.clock.advance(60);
        f.port.responder = [&](const QByteArray &) {
            return lineCoded(replyFrame(bytes({0x00})));
        };
        f.engine.ExpectedDataLength = 1;
        f.engine.StartKuldVesz(15, "4,7");
        QCOMPARE(f.engine.TryCount, 0);
        QVERIFY(f.clock.advanceUntil([&] { return f.engine.KuldVeszResult == 2; }, 200));
        quint8 nibble = 0;
        QCOMPARE(LineCode::Decode(f.port.written.last(), nibble).mid(4, 2), bytes({4, 7}));
    }

    void txLampKeptLitByLaterWrite()
    {
        EngineFixture f;
        f.engine.SendFrame(4);
        QVERIFY(f.txLit);
        f.clock.advance(300);
        f.engine.SendFrame(4);
        f.clock.advance(499);
        QVERIFY(f.txLit);
        f.clock.advance(1);
        QVERIFY(!f.txLit);
        QVERIFY(!f.txTimer->enabled());
    }

    void refusedWriteDarkensTx()
    {
        EngineFixture f;
        f.engine.SendFrame(4);
        f.port.refuseWrites = true;
        f.engine.SendFrame(4);
        QVERIFY(!f.txLit);
        QVERIFY(!f.txTimer->enabled());
    }

    void emptyChunkLightsRx()
    {
        EngineFixture f;
        f.engine.RxBytes = "ab";
        f.engine.ComPort1ReceiveCallBack(QByteArray());
        QVERIFY(f.rxLit);
        QCOMPARE(f.engine.RxBytes, QByteArray("ab"));
        f.clock.advance(500);
        QVERIFY(!f.rxLit);
    }
};

QTEST_GUILESS_MAIN(tst_Engine)
#include "tst_engine.moc"
