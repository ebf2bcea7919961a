// The continuous refresh of the pulse page on the production timers, serial port and port
// list, against the simulator program on a real pseudo-terminal.
#include "tests/window/WindowFixture.h"
#include "ui/widgets/Colours.h"

#include <QtTest>

namespace {

constexpr int Patience = PtyWindowFixture::Patience;

QString simProgram()
{
    return QStringLiteral(TRAVON77_SIM_PROGRAM);
}

/// The number a counter label shows, or -1 before the first readout.
qint64 shownCounter(const Label *label)
{
    bool ok = false;
    const qint64 value = QString(label->text()).remove(QLatin1Char(' ')).toLongLong(&ok);
    return ok ? value : -1;
}

bool lit(const Label *lamp)
{
    return lamp->backgroundColour() == toQColor(Colour::Activity);
}

/// Opens the simulator's port and switches the continuous refresh on with the pulse page in
/// front; answers once the first readout is shown.
bool startRefresh(PtyWindowFixture &f)
{
    if (!f.openSimPort())
        return false;
    f->PageControl_KX7700->setCurrentWidget(f->TabSheet_Impulzusok);
    f->SpeedButton_7700FolymatosKiolvasas->click();
    QElapsedTimer waited;
    waited.start();
    while (shownCounter(f->Label_7700Szamlalo[0]) < 0 && waited.elapsed() < Patience)
        QTest::qWait(20);
    return f->SpeedButton_7700FolymatosKiolvasas->down()
        && shownCounter(f->Label_7700Szamlalo[0]) >= 0;
}

} // namespace

class tst_PtyMonitor : public QObject
{
    Q_OBJECT

private slots:
    void continuousRefresh();
    void instrumentGoneDuringRefresh_data();
    void instrumentGoneDuringRefresh();
};

void tst_PtyMonitor::continuousRefresh()
{
    // Input 1 pulses fast enough to light its lamp at every readout; input 2 never pulses.
    PtyWindowFixture f(BuildProfile::Pc, simProgram(), {QStringLiteral("--rates"), "50,0"});
    QVERIFY(startRefresh(f));

    const qint64 first = shownCounter(f->Label_7700Szamlalo[0]);
    QTRY_VERIFY_WITH_TIMEOUT(shownCounter(f->Label_7700Szamlalo[0]) > first, Patience);
    QTRY_VERIFY_WITH_TIMEOUT(lit(f->Label_7700IN[0]), Patience);
    QTRY_VERIFY_WITH_TIMEOUT(f.sentPayloads().count(Bytes({4, 4})) >= 5, Patience);
    QCOMPARE(shownCounter(f->Label_7700Szamlalo[1]), 0);
    QVERIFY(!lit(f->Label_7700IN[1]));
    QVERIFY(f->SpeedButton_7700FolymatosKiolvasas->down());
    QVERIFY(f.messages.boxes.isEmpty());
    for (const QByteArray &payload : f.sentPayloads())
        QCOMPARE(payload, Bytes({4, 4}));
}

void tst_PtyMonitor::instrumentGoneDuringRefresh_data()
{
    QTest::addColumn<bool>("killed"); // else it stops answering
    QTest::newRow("killed") << true;
    QTest::newRow("fallen silent") << false;
}

void tst_PtyMonitor::instrumentGoneDuringRefresh()
{
    QFETCH(bool, killed);

    PtyWindowFixture f(BuildProfile::Pc, simProgram(), {});
    QVERIFY(startRefresh(f));

    if (killed)
        f.sim->kill();
    else
        f.sim->freeze();
    QTRY_VERIFY_WITH_TIMEOUT(!f.messages.boxes.isEmpty(), Patience);
    const qsizetype sent = f.port.written.size();
    QTest::qWait(1500); // several refresh ticks
    QCOMPARE(f.messages.boxes.size(), 1);
    QCOMPARE(f.messages.boxes[0].kind, RecordingMessages::Box::Error);
    QCOMPARE(f.port.written.size(), sent);
    QVERIFY(!f->SpeedButton_7700FolymatosKiolvasas->down());
    if (killed) {
        // The terminal went with the simulator: the port is lost and closed, which says so.
        QVERIFY2(
            f.messages.boxes[0].text.startsWith(QStringLiteral("Elérhetetlenné vált a soros port: ")
                                                + f.sim->port() + QLatin1Char('\r')),
            qPrintable(f.messages.boxes[0].text));
        QVERIFY(!f->PortOpen);
    } else {
        QCOMPARE(f.messages.boxes[0].text, QStringLiteral("A TRAVON77 nem válaszolt."));
        QVERIFY(f->PortOpen);
    }
}

QTEST_MAIN(tst_PtyMonitor)
#include "tst_pty_monitor.moc"
