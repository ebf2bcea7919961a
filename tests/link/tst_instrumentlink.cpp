// The one instrument link: its receive wiring, the reply taken at once where asked, its lamps
// with and without a painter, and the port it lets go of.
#include "EngineFixture.h"

#include <QtTest>

namespace {

/// The reply to "4,1" that the tests expect: status 0 and one data byte.
QByteArray replyCharacters()
{
    return lineCoded(replyFrame(bytes({0, 0x2A})));
}

} // namespace

class tst_InstrumentLink : public QObject
{
    Q_OBJECT

private slots:
    void replyTaken_data()
    {
        QTest::addColumn<bool>("stepOnReply");
        QTest::addColumn<int>("cut"); // characters of the reply that arrive; -1: all
        QTest::addColumn<int>("resultAtOnce");
        QTest::newRow("on the tick") << false << -1 << 0;
        QTest::newRow("at once") << true << -1 << 2;
        QTest::newRow("at once, but only when whole") << true << 6 << 0;
    }
    void replyTaken()
    {
        QFETCH(bool, stepOnReply);
        QFETCH(int, cut);
        QFETCH(int, resultAtOnce);
        EngineFixture f;
        f.link.stepOnReply = stepOnReply;
        int steps = 0;
        f.link.afterStep = [&] {
            ++steps;
        };
        f.engine.ExpectedDataLength = 2;
        f.engine.StartKuldVesz(15, QStringLiteral("4,1"));
        f.clock.advance(1);
        QCOMPARE(f.port.written.size(), 1);
        QCOMPARE(steps, 1); // the sending tick
        const QByteArray reply = replyCharacters();
        f.port.inject(cut < 0 ? reply : reply.left(cut));
        QCOMPARE(int(f.engine.KuldVeszResult), resultAtOnce);
        QCOMPARE(steps, resultAtOnce ? 2 : 1);
        if (cut >= 0)
            f.port.inject(reply.mid(cut));
        // The tick decides as the reply's step would have.
        f.clock.advance(50);
        QCOMPARE(f.engine.KuldVeszResult, quint8(2));
        QCOMPARE(f.engine.ReplyData[2], quint8(0x2A));
        QCOMPARE(f.engine.TryCount, 1);
    }

    void chunkSeenBeforeDecoding()
    {
        EngineFixture f;
        QList<QByteArray> seen;
        f.link.onChunk = [&](const QByteArray &chunk) {
            seen << chunk;
        };
        // A lone low nibble decodes to nothing, yet something is on the line.
        f.port.inject(QByteArray("\x05", 1));
        QCOMPARE(seen, QList<QByteArray> {QByteArray("\x05", 1)});
        QVERIFY(f.engine.RxBytes.isEmpty());
        QVERIFY(f.link.rxLamp().lit());
    }

    void lamps_data()
    {
        QTest::addColumn<bool>("painted");
        QTest::newRow("painted") << true;
        QTest::newRow("state only") << false;
    }
    void lamps()
    {
        QFETCH(bool, painted);
        VirtualClock clock;
        MemoryPort port(clock);
        port.open(QStringLiteral("test"), nullptr);
        QStringList painting;
        InstrumentLink::LampPaint paint;
        if (painted) {
            paint.tx = [&](bool lit) {
                painting << QStringLiteral("TX %1").arg(int(lit));
            };
            paint.rx = [&](bool lit) {
                painting << QStringLiteral("RX %1").arg(int(lit));
            };
        }
        InstrumentLink link(clock, port, paint);
        link.engine().ExpectedDataLength = 2;
        link.engine().StartKuldVesz(15, QStringLiteral("4,1"));
        clock.advance(1);
        port.inject(replyCharacters());
        QVERIFY(link.txLamp().lit());
        QVERIFY(link.rxLamp().lit());
        clock.advance(Lamp::LitMilliseconds);
        QCOMPARE(link.engine().KuldVeszResult, quint8(2));
        QVERIFY(!link.txLamp().lit());
        QVERIFY(!link.rxLamp().lit());
        const QStringList expected {"TX 1", "RX 1", "TX 0", "RX 0"};
        QCOMPARE(painting, painted ? expected : QStringList());
    }

    void portLetGoAtTheEnd()
    {
        VirtualClock clock;
        MemoryPort port(clock);
        port.open(QStringLiteral("test"), nullptr);
        {
            InstrumentLink link(clock, port);
            QVERIFY(bool(port.onReceive));
        }
        // The port outlives the link; a chunk after it must reach nothing.
        QVERIFY(!port.onReceive);
        port.inject(replyCharacters());
    }
};

QTEST_GUILESS_MAIN(tst_InstrumentLink)
#include "tst_instrumentlink.moc"
