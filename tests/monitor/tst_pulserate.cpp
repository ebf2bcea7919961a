// Pulse rates from counter differences: steady counting, a wrap past 3 999 999 999, counter
// writes and gaps that break the line, the summing of short spans and the ten-minute window.
#include "monitor/PulseRateTrend.h"

#include <QtTest>

namespace {

/// One readout of the sequence: when, input 1's counter, its overflow flag, whether the
/// readout's own request wrote it.
struct Step
{
    // Rates come from differences between these times, so a row may start at any value; the rows
    // start at 0 for easy sums.
    qint64 ms;
    quint32 counter;
    bool overflow = false;
    bool written = false;
};

// Fills input 1 alone, counter index 0 and flag bit 0, so the table rows are judged through
// points(0).
PulseReadout readoutOf(const Step &s)
{
    PulseReadout r;
    r.Counters[0] = s.counter;
    r.OverflowFlags = s.overflow ? 0x01 : 0x00;
    return r;
}

} // namespace

// Both lists pass through QVariant between addColumn and QFETCH, which works only for types
// declared to the metatype system.
Q_DECLARE_METATYPE(QList<Step>)
Q_DECLARE_METATYPE(QList<RatePoint>)

class tst_PulseRate : public QObject
{
    Q_OBJECT

private slots:
    void rates_data()
    {
        QTest::addColumn<QList<Step>>("steps");
        QTest::addColumn<QList<RatePoint>>("points");
        // A point carries the time its span ends and the rate over it: 110 - 100 pulses in 1 s
        // gives 10. The flag is true on the first point of a line and false where the line goes
        // on.
        QTest::newRow("steady 10/s") << QList<Step> {{0, 100}, {1000, 110}, {2000, 120}}
                                     << QList<RatePoint> {{1000, 10, true}, {2000, 10, false}};
        // Ten pulses make a point; a slow input's point waits for them, at most ten seconds.
        QTest::newRow("steady 5/s")
            << QList<Step> {{0, 100}, {1000, 105}, {2000, 110}, {3000, 115}, {4000, 120}}
            << QList<RatePoint> {{2000, 5, true}, {4000, 5, false}};
        // One pulse at 4 s and two at 8 s are too few for a point. At 12 s the wait has passed ten
        // seconds, so 2 pulses over 12 s are taken; the pulse at 16 s is left waiting.
        QTest::newRow("slow input")
            << QList<Step> {{0, 0}, {4000, 1}, {8000, 2}, {12000, 2}, {16000, 3}}
            << QList<RatePoint> {{12000, 2.0 / 12, true}};
        QTest::newRow("first readout alone") << QList<Step> {{0, 100}} << QList<RatePoint> {};
        // After 3999999999 comes 0, so reaching 10 takes 1 + 10 = 11 pulses. The flag must come
        // with the readout that shows the smaller value.
        QTest::newRow("wrap past 3 999 999 999")
            << QList<Step> {{0, 3999999980u}, {1000, 3999999999u}, {2000, 10, true}}
            << QList<RatePoint> {{1000, 19, true}, {2000, 11, false}};
        // The step from 110 to 5000 is no pulse count, but 5000 becomes the new base: 5020 - 5000
        // = 20, on a fresh line.
        QTest::newRow("counter write breaks the line")
            << QList<Step> {{0, 100}, {1000, 110}, {2000, 5000, false, true}, {3000, 5020}}
            << QList<RatePoint> {{1000, 10, true}, {3000, 20, true}};
        QTest::newRow("counter back without overflow breaks the line")
            << QList<Step> {{0, 100}, {1000, 110}, {2000, 3}, {3000, 13}}
            << QList<RatePoint> {{1000, 10, true}, {3000, 10, true}};
        // 590 pulses over 60 s would average to a plausible 9.8/s, yet the span is dropped and 700
        // serves only as the next base.
        QTest::newRow("gap breaks the line")
            << QList<Step> {{0, 100}, {1000, 110}, {61000, 700}, {62000, 710}}
            << QList<RatePoint> {{1000, 10, true}, {62000, 10, true}};
        QTest::newRow("pause within the limit is averaged")
            << QList<Step> {{0, 0}, {10000, 50}} << QList<RatePoint> {{10000, 5, true}};
        // Ten pulses are reached at 800 ms, but the point also waits for a full second and so
        // counts all 12.
        QTest::newRow("short spans summed to a second")
            << QList<Step> {{0, 0}, {200, 3}, {400, 5}, {600, 8}, {800, 10}, {1000, 12}}
            << QList<RatePoint> {{1000, 12, true}};
        // At 602 s the point of 1 s is 601 s old and has left the window. The long pause also
        // broke the line, hence the true flag.
        QTest::newRow("ten minutes kept")
            << QList<Step> {{0, 0}, {1000, 10}, {601000, 20}, {602000, 30}}
            << QList<RatePoint> {{602000, 10, true}};
    }
    void rates()
    {
        QFETCH(QList<Step>, steps);
        QFETCH(QList<RatePoint>, points);
        PulseRateTrend trend;
        for (const Step &s : steps)
            trend.addReadout(s.ms, readoutOf(s), s.written ? 0x01 : 0x00);
        const QList<RatePoint> got(trend.points(0).begin(), trend.points(0).end());
        QCOMPARE(got, points);
    }

    void counterDelta_data()
    {
        QTest::addColumn<quint32>("previous");
        QTest::addColumn<quint32>("current");
        QTest::addColumn<bool>("overflow");
        QTest::addColumn<qint64>("delta"); // -1: none
        QTest::newRow("up") << 5u << 9u << false << qint64(4);
        // An overflow flag with an unmoved counter must not add a whole turn.
        QTest::newRow("same") << 5u << 5u << true << qint64(0);
        QTest::newRow("wrap") << 3999999999u << 0u << true << qint64(1);
        // 1000000000 pulses up to and over the wrap, then 999999999 more.
        QTest::newRow("wrap far") << 3000000000u << 999999999u << true << qint64(1999999999);
        QTest::newRow("back, no overflow") << 10u << 3u << false << qint64(-1);
    }
    void counterDelta()
    {
        QFETCH(quint32, previous);
        QFETCH(quint32, current);
        QFETCH(bool, overflow);
        QFETCH(qint64, delta);
        const std::optional<quint64> got
            = PulseRateTrend::CounterDelta(previous, current, overflow);
        QCOMPARE(got ? qint64(*got) : -1, delta);
    }

    void writeBreaksOnlyTheWrittenInputs()
    {
        PulseRateTrend trend;
        PulseReadout r;
        trend.addReadout(0, r);
        r.Counters = {10, 10, 10, 10, 10, 10, 10, 10};
        trend.addReadout(1000, r);
        // Input 2 jumps to 77 in the readout whose mask 0x02 names it as written; the others rise
        // by ten.
        r.Counters = {20, 77, 20, 20, 20, 20, 20, 20};
        trend.addReadout(2000, r, 0x02);
        QCOMPARE(trend.points(0).size(), size_t(2));
        QCOMPARE(trend.points(1).size(), size_t(1));
        QCOMPARE(trend.latestRate(0), std::optional<double>(10));
        // The earlier point of input 2 stays in the list, but it no longer counts as the latest
        // rate once the line is broken.
        QCOMPARE(trend.latestRate(1), std::nullopt);
    }

    void noReadoutsNoPoints()
    {
        PulseRateTrend trend;
        QVERIFY(!trend.latestReadout());
        for (int i = 0; i < PulseRateTrend::InputCount; ++i) {
            QVERIFY(trend.points(i).empty());
            QCOMPARE(trend.latestRate(i), std::nullopt);
        }
        trend.addReadout(0, PulseReadout {});
        trend.addReadout(1000, PulseReadout {});
        trend.clear();
        QVERIFY(!trend.latestReadout());
        QVERIFY(trend.points(0).empty());
    }
};

QTEST_GUILESS_MAIN(tst_PulseRate)
#include "tst_pulserate.moc"
