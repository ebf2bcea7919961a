// The English window on Windows' own serial port, port list and timers, against the simulated
// instrument behind a COM port (under Wine: a COM port mapped to the simulator's
// pseudo-terminal, run by comport.sh, which names it in TRAVON77_COM_PORT).
#include "link/SystemSerialPort.h"
#include "ports/PortList.h"
#include "tests/window/WindowFixture.h"

#include <QtTest>

namespace {

// Milliseconds. The waits below return as soon as their condition holds, so a long limit costs
// time only when a test fails.
constexpr int Patience = 30000;

// Spaces are removed before parsing, so "12 345" gives 12345. Text that is no number gives -1,
// which lets a caller test for >= 0 to learn that a count is on display.
qint64 shownCounter(const Label *label)
{
    bool ok = false;
    const qint64 value = QString(label->text()).remove(QLatin1Char(' ')).toLongLong(&ok);
    return ok ? value : -1;
}

} // namespace

class tst_WinComPort : public QObject
{
    Q_OBJECT

private slots:
    void openReadSettingsAndRefresh();
};

void tst_WinComPort::openReadSettingsAndRefresh()
{
    const QString com = qEnvironmentVariable("TRAVON77_COM_PORT");
    if (com.isEmpty())
        QSKIP("no COM port named in TRAVON77_COM_PORT");
    // Locals are destroyed in reverse order, so the window, declared last, goes while the ports,
    // timers and messages it was given still exist.
    QTemporaryDir folder;
    QtTimerFactory timers;
    SystemSerialPort serial;
    RecordingPort port {serial};
    RecordingMessages messages;
    PortSystem system = PortSystem::Live();
    WindowPlatform platform {timers,
                             port,
                             messages,
                             QLocale(QLocale::English, QLocale::UnitedKingdom),
                             &PortList::EnumeratePorts,
                             folder.filePath(QStringLiteral("travon77-pc-en.ini")),
                             [] {
                                 return WindowFixture::Today;
                             }};
    platform.portSystem = &system;
    // The port name is ignored: each call hands over a new, separate port object.
    platform.makeProbePort = [](const QString &) {
        return std::make_unique<SystemSerialPort>();
    };
    TForm_Main window(ProfileFor(BuildProfile::PcEn), platform);

    // The system's port list names it.
    const QList<QListWidgetItem *> found
        = window.ListBox_ComPortLista->findItems(com, Qt::MatchExactly);
    // This must come before first(), which needs a non-empty list.
    QVERIFY2(!found.isEmpty(), qPrintable(com));
    window.ListBox_ComPortLista->setCurrentItem(found.first());
    window.Button_Megnyitas->click();
    QVERIFY(window.PortOpen);

    window.Button_KX7700AktBeallKiolvasas->click();
    // The wait keeps the event loop running, so serial data and timers are handled meanwhile.
    QTRY_VERIFY_WITH_TIMEOUT(window.Operations->OpStep == 0
                                 && window.LabeledEdit_7700MbKeszulekcim->text() == "1",
                             Patience);
    QVERIFY(messages.boxes.isEmpty());
    QCOMPARE(window.LabeledEdit_7700BemTimeOut[0]->text(), QStringLiteral("10000"));
    QCOMPARE(window.Label_7700ParameterAdatforras->text(),
             QStringLiteral("Data source at startup: RAM1"));

    window.PageControl_KX7700->setCurrentWidget(window.TabSheet_Impulzusok);
    window.SpeedButton_7700FolymatosKiolvasas->click();
    QTRY_VERIFY_WITH_TIMEOUT(shownCounter(window.Label_7700Szamlalo[0]) >= 0, Patience);
    // The count must then rise strictly: from 120, another 120 keeps waiting and 121 passes.
    const qint64 first = shownCounter(window.Label_7700Szamlalo[0]);
    QTRY_VERIFY_WITH_TIMEOUT(shownCounter(window.Label_7700Szamlalo[0]) > first, Patience);
    // Counts over everything recorded since the port was created, not just since the last click.
    QTRY_VERIFY_WITH_TIMEOUT(PayloadsOf(port.written).count(Bytes({4, 4})) >= 3, Patience);
    QVERIFY(messages.boxes.isEmpty());
    window.SpeedButton_7700FolymatosKiolvasas->click();
    window.Button_Bezaras->click();
    QVERIFY(!window.PortOpen);
}

// The moc include below is needed because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(tst_WinComPort)
#include "tst_win_comport.moc"
