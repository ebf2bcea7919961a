// The window through a real serial device server: ser2net on 127.0.0.1 in front of the
// simulated instrument's pseudo-terminal, raw and with RFC 2217, on the production timers and
// the production port by name. The window opens the network port from its list and refreshes
// continuously; ser2net stopped mid-refresh is a lost port: one box, the port closed, the
// entry kept.
#include "link/PortByName.h"
#include "tests/support/Ser2net.h"
#include "tests/window/WindowFixture.h"

#include <QFileInfo>
#include <QtTest>

namespace {

constexpr int Patience = PtyWindowFixture::Patience;

QString SimProgram()
{
    return QStringLiteral(TRAVON77_SIM_PROGRAM);
}

/// The number the first counter label shows, or -1 before the first readout.
qint64 ShownCounter(const TForm_Main &window)
{
    bool ok = false;
    const qint64 value
        = QString(window.Label_7700Szamlalo[0]->text()).remove(QLatin1Char(' ')).toLongLong(&ok);
    return ok ? value : -1;
}

/// The window on the production pieces with no local ports, the simulator on its terminal and
/// ser2net in front of it.
struct Ser2netWindow
{
    Ser2netWindow(BuildProfile profile, Ser2net::Mode mode)
    {
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
        // Input 1 pulses, so that every readout counts on.
        sim = std::make_unique<SimProcess>(
            SimProgram(), runtime.path(),
            QStringList {QStringLiteral("--rates"), QStringLiteral("50")});
        server = std::make_unique<Ser2net>(QFileInfo(sim->port()).canonicalFilePath(), mode);
        platform = std::make_unique<WindowPlatform>(WindowPlatform {
            timers, port, messages, QLocale(QLocale::Hungarian, QLocale::Hungary),
            [] { return QStringList(); }, folder.filePath(QStringLiteral("travon77.ini")),
            [] {
                return WindowFixture::Today;
            }});
        platform->historyPath = folder.filePath(QStringLiteral("history.sqlite"));
        window = std::make_unique<TForm_Main>(ProfileFor(profile), *platform);
    }
    ~Ser2netWindow()
    {
        if (window && window->PortOpen)
            window->Button_Bezaras->click();
        window.reset();
        server.reset();
        sim.reset();
    }

    QTemporaryDir runtime;
    QTemporaryDir folder;
    std::unique_ptr<SimProcess> sim;
    std::unique_ptr<Ser2net> server;
    QtTimerFactory timers;
    PortByName port;
    RecordingMessages messages;
    std::unique_ptr<WindowPlatform> platform;
    std::unique_ptr<TForm_Main> window;
};

} // namespace

class tst_PtySer2net : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void refreshThroughTheServer_data();
    void refreshThroughTheServer();
};

void tst_PtySer2net::initTestCase()
{
    QVERIFY2(!Ser2net::Program().isEmpty(), "ser2net is not installed (scripts/setup.sh)");
}

void tst_PtySer2net::refreshThroughTheServer_data()
{
    QTest::addColumn<BuildProfile>("profile");
    QTest::addColumn<Ser2net::Mode>("mode");
    QTest::newRow("raw, pc-en") << BuildProfile::PcEn << Ser2net::Mode::Raw;
    QTest::newRow("rfc2217, pc") << BuildProfile::Pc << Ser2net::Mode::Rfc2217;
}

void tst_PtySer2net::refreshThroughTheServer()
{
    QFETCH(BuildProfile, profile);
    QFETCH(Ser2net::Mode, mode);
    Ser2netWindow f(profile, mode);
    QVERIFY(!f.sim->port().isEmpty());
    QVERIFY2(f.server->listening(), qPrintable(f.server->log()));
    TForm_Main &w = *f.window;

    // Added through the window's own call, opened from the list as any port is.
    const QString name = f.server->portName();
    QVERIFY(w.ToolsAddNetworkPort(name, -1));
    const QList<QListWidgetItem *> entry
        = w.ListBox_ComPortLista->findItems(name, Qt::MatchExactly);
    QCOMPARE(entry.size(), 1);
    QVERIFY(entry.first()->isSelected());
    w.Button_Megnyitas->click();
    QVERIFY2(w.PortOpen, qPrintable(f.messages.texts().join('\n') + f.server->log()));
    // The margin was measured at connect.
    QVERIFY(w.ToolsResponseMargin().milliseconds >= 40);
    QVERIFY(w.ToolsResponseMargin().roundTrip >= 0);

    w.PageControl_KX7700->setCurrentWidget(w.TabSheet_Impulzusok);
    w.SpeedButton_7700FolymatosKiolvasas->click();
    QTRY_VERIFY_WITH_TIMEOUT(ShownCounter(w) >= 0, Patience);
    const qint64 first = ShownCounter(w);
    QTRY_VERIFY_WITH_TIMEOUT(ShownCounter(w) > first, Patience);
    QVERIFY2(f.messages.boxes.isEmpty(), qPrintable(f.messages.texts().join('\n')));

    // The server stopped under the refresh: one box, the port closed, the entry kept.
    f.server->stop();
    QTRY_VERIFY_WITH_TIMEOUT(!w.PortOpen, Patience);
    QTest::qWait(300);
    QCOMPARE(f.messages.boxes.size(), 1);
    const QString box = f.messages.boxes.first().text;
    QVERIFY2(box.contains(name), qPrintable(box));
    const QString said = profile == BuildProfile::PcEn
        ? QStringLiteral("the device server closed the connection")
        : QStringLiteral("az eszközszerver bontotta a kapcsolatot");
    QVERIFY2(box.contains(said), qPrintable(box));
    QVERIFY(!w.SpeedButton_7700FolymatosKiolvasas->isDown());
    QVERIFY(w.Button_Megnyitas->isEnabled());
    QCOMPARE(w.ListBox_ComPortLista->findItems(name, Qt::MatchExactly).size(), 1);
    QCOMPARE(w.ToolsNetworkPorts(), QStringList({name}));
}

QTEST_MAIN(tst_PtySer2net)
#include "tst_pty_ser2net.moc"
