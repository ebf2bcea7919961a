// The window's network ports on the virtual clock: the dialog that adds one to the list and
// keeps it in the program INI file, the wait for its connection held against re-entry and
// cancellable, and the margin on its response time-out in the link monitor.
#include "WindowFixture.h"
#include "ports/NetworkPortName.h"
#include "ui/tools/LinkMonitorWindow.h"
#include "ui/tools/NetworkPortDialog.h"
#include "ui/tools/TechnicianTools.h"

#include <QMenu>
#include <QtTest>

namespace {

const QString Net = QStringLiteral("rfc2217://10.0.0.5:4001");

/// The in-memory port behind names of local ports; a network port's open waits in an event
/// loop of its own, as the real one does, running whileConnecting first and ending as that
/// leaves it: connected, refused, or cancelled.
class ConnectingPort : public SerialPort
{
public:
    explicit ConnectingPort(MemoryPort &inner)
        : m_inner(inner)
    {
        m_inner.onReceive = [this](const QByteArray &chunk) {
            if (onReceive)
                onReceive(chunk);
        };
        m_inner.onLost = [this](const SystemError &reason) {
            if (onLost)
                onLost(reason);
        };
    }

    bool open(const QString &portName, SystemError *error) override
    {
        if (!NetworkPortName::IsNetworkName(portName))
            return m_inner.open(portName, error);
        ++networkOpens;
        QEventLoop loop;
        m_loop = &loop;
        m_outcome = Outcome::Waiting;
        QTimer::singleShot(0, &loop, [this] {
            if (whileConnecting)
                whileConnecting();
            else
                connectNow();
        });
        loop.exec();
        m_loop = nullptr;
        if (m_outcome == Outcome::Connected)
            return m_inner.open(portName, error);
        *error = SystemError::Of(m_outcome == Outcome::Cancelled ? SystemError::Kind::Cancelled
                                                                 : SystemError::Kind::Refused);
        return false;
    }
    void close() override { m_inner.close(); }
    bool isOpen() const override { return m_inner.isOpen(); }
    bool write(const QByteArray &data) override { return m_inner.write(data); }
    void setDtr(bool on) override { m_inner.setDtr(on); }
    void setRts(bool on) override { m_inner.setRts(on); }
    void cancelOpen() override { end(Outcome::Cancelled); }
    int roundTrip() const override { return m_inner.isOpen() ? measured : -1; }

    void connectNow() { end(Outcome::Connected); }
    void refuse() { end(Outcome::Refused); }

    std::function<void()> whileConnecting;
    int networkOpens = 0;
    int measured = 22;

private:
    enum class Outcome { Waiting, Connected, Refused, Cancelled };

    void end(Outcome outcome)
    {
        if (!m_loop)
            return;
        m_outcome = outcome;
        m_loop->quit();
    }

    MemoryPort &m_inner;
    QEventLoop *m_loop = nullptr;
    Outcome m_outcome = Outcome::Waiting;
};

/// The window of WindowFixture on a port whose network opens wait.
struct NetworkWindow
{
    explicit NetworkWindow(BuildProfile profile = BuildProfile::PcEn)
        : profile(profile)
        , fx(profile)
        , port(fx.port)
        , platform {fx.clock,
                    port,
                    fx.messages,
                    fx.platform.locale,
                    fx.platform.enumeratePorts,
                    fx.platform.iniPath,
                    fx.platform.today}
    {
        platform.historyPath = fx.platform.historyPath;
        platform.now = fx.platform.now;
        platform.elapsedMs = fx.platform.elapsedMs;
        start();
    }
    ~NetworkWindow() { fx.window.reset(); }

    /// A new window, as at the next start of the program.
    void start()
    {
        fx.window.reset();
        fx.window = std::make_unique<TForm_Main>(ProfileFor(profile), platform);
    }
    TForm_Main *operator->() const { return fx.window.get(); }

    QStringList entries() const
    {
        QStringList entries;
        for (int i = 0; i < fx->ListBox_ComPortLista->count(); ++i)
            entries << fx->ListBox_ComPortLista->item(i)->text();
        return entries;
    }
    QString selected() const
    {
        const QListWidgetItem *item = fx->ListBox_ComPortLista->currentItem();
        return item && item->isSelected() ? item->text() : QString();
    }

    /// The dialog as the Tools menu opens it.
    NetworkPortDialog *openDialog() const
    {
        fx->Tools->Action_NetworkPort->trigger();
        return fx->Tools->Dialog_NetworkPort;
    }
    /// Fills the dialog and presses its add button.
    void add(bool rfc2217, const QString &host, const QString &tcpPort, const QString &margin)
    {
        NetworkPortDialog *dialog = openDialog();
        QVERIFY(dialog && dialog->isVisible());
        dialog->ComboBox_Form->setCurrentIndex(rfc2217 ? 1 : 0);
        dialog->LineEdit_Host->setText(host);
        dialog->LineEdit_TcpPort->setText(tcpPort);
        dialog->LineEdit_Margin->setText(margin);
        dialog->ButtonBox->button(QDialogButtonBox::Ok)->click();
    }
    bool openSelected()
    {
        fx->Button_Megnyitas->click();
        return fx->PortOpen;
    }

    BuildProfile profile;
    WindowFixture fx;
    ConnectingPort port;
    WindowPlatform platform;
};

QByteArray IniText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class tst_WindowNetworkPort : public QObject
{
    Q_OBJECT

private slots:
    void addedPortListedAndKept_data();
    void addedPortListedAndKept();
    void faultInTheFieldsStaysInTheDialog();
    void removedPortForgotten();
    void connectingHeldAgainstReentry();
    void closingWhileConnectingWaitsForTheEnd();
    void refusedConnectionOneBox_data();
    void refusedConnectionOneBox();
    void lostConnectionAdvice_data();
    void lostConnectionAdvice();
    void marginInTheLinkMonitor_data();
    void marginInTheLinkMonitor();
};

void tst_WindowNetworkPort::addedPortListedAndKept_data()
{
    QTest::addColumn<BuildProfile>("profile");
    QTest::addColumn<QString>("menuText");
    QTest::newRow("pc-en") << BuildProfile::PcEn << "Network port…";
    QTest::newRow("pc") << BuildProfile::Pc << "Hálózati port…";
}

void tst_WindowNetworkPort::addedPortListedAndKept()
{
    QFETCH(BuildProfile, profile);
    QFETCH(QString, menuText);
    NetworkWindow w(profile);
    // The same action in the Tools menu and on right click.
    QAction *action = w->Tools->Action_NetworkPort;
    QCOMPARE(action->text(), menuText);
    QVERIFY(w->actions().contains(action));
    QVERIFY(w->Tools->ToolButton_Tools->menu()->actions().contains(action));
    QCOMPARE(w.entries(), QStringList({"/dev/ttyS1", "/dev/ttyS0"}));

    w.add(true, " 10.0.0.5 ", "4001", "");
    QVERIFY(!w->Tools->Dialog_NetworkPort->isVisible());
    // After the local ports, selected, and nothing opened.
    QCOMPARE(w.entries(), QStringList({"/dev/ttyS1", "/dev/ttyS0", Net}));
    QCOMPARE(w.selected(), Net);
    QCOMPARE(w.port.networkOpens, 0);
    QVERIFY(w.fx.messages.boxes.isEmpty());
    // The finder's look at the ports never takes it in.
    for (const PortInfo &looked : w->ToolsSurveyPorts().ports)
        QVERIFY(!NetworkPortName::IsNetworkName(looked.path));

    // Kept through the refresh button and the next run, whose list selects it again.
    w->Button_PortokLekerdezese->click();
    QCOMPARE(w.entries(), QStringList({"/dev/ttyS1", "/dev/ttyS0", Net}));
    QCOMPARE(w.selected(), Net);
    w->close();
    const QByteArray ini = IniText(w.platform.iniPath);
    QVERIFY2(ini.contains("[Com]\r\nListBox_ComPortlista=" + Net.toUtf8() + "\r\n"), ini);
    QVERIFY2(ini.contains("[TRAVON77 Network Ports]\r\nPort1=" + Net.toUtf8() + "\r\n"), ini);
    w.start();
    QCOMPARE(w.entries(), QStringList({"/dev/ttyS1", "/dev/ttyS0", Net}));
    QCOMPARE(w.selected(), Net);
    QCOMPARE(w.port.networkOpens, 0);
}

void tst_WindowNetworkPort::faultInTheFieldsStaysInTheDialog()
{
    NetworkWindow w(BuildProfile::Pc);
    w.add(false, "10.0.0.5", "99999", "");
    NetworkPortDialog *dialog = w->Tools->Dialog_NetworkPort;
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->Label_Fault->text(), QString("A TCP-port 1 és 65535 közötti egész szám."));
    QVERIFY(!dialog->Label_Fault->isHidden());
    QCOMPARE(w.entries(), QStringList({"/dev/ttyS1", "/dev/ttyS0"}));
    // Mended, it is added.
    dialog->LineEdit_TcpPort->setText("4001");
    dialog->ButtonBox->button(QDialogButtonBox::Ok)->click();
    QVERIFY(!dialog->isVisible());
    QCOMPARE(w.entries().last(), QString("tcp://10.0.0.5:4001"));
}

void tst_WindowNetworkPort::removedPortForgotten()
{
    NetworkWindow w;
    w.add(true, "10.0.0.5", "4001", "150");
    w.add(false, "moxa.plant.example", "950", "");
    NetworkPortDialog *dialog = w.openDialog();
    QCOMPARE(dialog->ListWidget_Ports->count(), 2);
    QVERIFY(!dialog->Button_Remove->isEnabled());
    dialog->ListWidget_Ports->setCurrentRow(0);
    dialog->Button_Remove->click();
    QCOMPARE(dialog->ListWidget_Ports->count(), 1);
    QCOMPARE(w.entries(),
             QStringList({"/dev/ttyS1", "/dev/ttyS0", "tcp://moxa.plant.example:950"}));
    const QByteArray ini = IniText(w.platform.iniPath);
    QVERIFY2(ini.contains("[TRAVON77 Network Ports]\r\nPort1=tcp://moxa.plant.example:950\r\n"),
             ini);
    QVERIFY2(!ini.contains("10.0.0.5") && !ini.contains("Margin"), ini);

    // The open port's entry stays.
    dialog->reject();
    QVERIFY(w.openSelected());
    QVERIFY(!w->ToolsRemoveNetworkPort("tcp://moxa.plant.example:950"));
    QCOMPARE(w.entries().last(), QString("tcp://moxa.plant.example:950"));
}

void tst_WindowNetworkPort::connectingHeldAgainstReentry()
{
    NetworkWindow w;
    w.add(true, "10.0.0.5", "4001", "");
    const QStringList entries = w.entries();
    bool checked = false;
    w.port.whileConnecting = [&] {
        // The cancel button in the hint's space; the list, the refresh, the open, the finder
        // and the dialog out of reach.
        QVERIFY(!w->Button_ConnectCancel->isHidden());
        QVERIFY(w->Label_Connecting->text().contains(Net));
        QVERIFY(!w->ListBox_ComPortLista->isEnabled());
        QVERIFY(!w->Button_Megnyitas->isEnabled());
        QVERIFY(!w->Button_PortokLekerdezese->isEnabled());
        QVERIFY(!w->Tools->Action_Finder->isEnabled());
        QVERIFY(!w->Tools->Action_NetworkPort->isEnabled());
        // A second open, the refresh and the list's watch on the device folders change nothing.
        w->Button_MegnyitasClick();
        w->Button_PortokLekerdezeseClick();
        w->PortFoldersChanged();
        w.fx.run(2000);
        QCOMPARE(w.entries(), entries);
        QCOMPARE(w.port.networkOpens, 1);
        QVERIFY(!w->ToolsAddNetworkPort("tcp://other:1", -1));
        w->Button_ConnectCancel->click();
        checked = true;
    };
    QVERIFY(!w.openSelected());
    QVERIFY(checked);
    // Cancelled by the technician: no box, nothing open, the panel as before.
    QVERIFY(w.fx.messages.boxes.isEmpty());
    QVERIFY(!w.port.isOpen());
    QVERIFY(w->Button_ConnectCancel->isHidden());
    QVERIFY(w->Label_Connecting->isHidden());
    QVERIFY(w->ListBox_ComPortLista->isEnabled());
    QVERIFY(w->Button_Megnyitas->isEnabled());
    QVERIFY(w->Tools->Action_NetworkPort->isEnabled());
    QCOMPARE(w.selected(), Net);
    // The list's watch runs once the wait is over.
    w.fx.run(1000);
    QVERIFY(!w->Timer_PortWatch->enabled());

    // And the next try connects.
    w.port.whileConnecting = [&] {
        w.port.connectNow();
    };
    QVERIFY(w.openSelected());
    QCOMPARE(w.port.networkOpens, 2);
}

void tst_WindowNetworkPort::closingWhileConnectingWaitsForTheEnd()
{
    NetworkWindow w;
    w.add(false, "10.0.0.5", "4001", "");
    w->show();
    bool stillShown = false;
    w.port.whileConnecting = [&] {
        w->close();
        // The close ends the wait first.
        stillShown = w->isVisible();
    };
    QVERIFY(!w.openSelected());
    QVERIFY(stillShown);
    QVERIFY(w.fx.messages.boxes.isEmpty());
    // Then the window closes, as asked, and keeps the list in its INI file.
    QTRY_VERIFY(!w->isVisible());
    QVERIFY(IniText(w.platform.iniPath).contains("ListBox_ComPortlista=tcp://10.0.0.5:4001"));
}

void tst_WindowNetworkPort::refusedConnectionOneBox_data()
{
    QTest::addColumn<BuildProfile>("profile");
    QTest::addColumn<QString>("reason");
    QTest::newRow("pc-en") << BuildProfile::PcEn
                           << "the connection was refused: nothing listens on that port, or the "
                              "device server's port is in use by another client";
    QTest::newRow("pc") << BuildProfile::Pc
                        << "a kapcsolatot elutasították: azon a porton semmi sem figyel, vagy az "
                           "eszközszerver portját egy másik kliens használja";
}

void tst_WindowNetworkPort::refusedConnectionOneBox()
{
    QFETCH(BuildProfile, profile);
    QFETCH(QString, reason);
    NetworkWindow w(profile);
    w.add(true, "10.0.0.5", "4001", "");
    w.port.whileConnecting = [&] {
        w.port.refuse();
    };
    QVERIFY(!w.openSelected());
    QCOMPARE(w.fx.messages.texts(), QStringList({"TCOMPORT : cannot open " + Net + "\r" + reason}));
    QVERIFY(!w.port.isOpen());
    QCOMPARE(w.selected(), Net);
    QVERIFY(w->Button_Megnyitas->isEnabled());
}

void tst_WindowNetworkPort::lostConnectionAdvice_data()
{
    QTest::addColumn<BuildProfile>("profile");
    QTest::addColumn<bool>("network");
    QTest::addColumn<QString>("advice"); ///< the box's last line after the reason; empty: none
    QTest::newRow("pc-en, network") << BuildProfile::PcEn << true
                                    << "The port has closed. Check the network and the serial "
                                       "device server, then open the port again.";
    QTest::newRow("pc, network") << BuildProfile::Pc << true
                                 << "A port bezárult. Ellenőrizze a hálózatot és a soros "
                                    "eszközszervert, majd nyissa meg újra a portot.";
    QTest::newRow("pc-en, local") << BuildProfile::PcEn << false << QString();
    QTest::newRow("pc, local") << BuildProfile::Pc << false
                               << "A port bezárult. Ellenőrizze az adapter csatlakozását, majd "
                                  "nyissa meg újra a portot.";
}

// A dropped connection is no pulled adapter: its box says to check the network and the server.
void tst_WindowNetworkPort::lostConnectionAdvice()
{
    QFETCH(BuildProfile, profile);
    QFETCH(bool, network);
    QFETCH(QString, advice);
    NetworkWindow w(profile);
    if (network)
        w.add(false, "10.0.0.5", "4001", "");
    else
        w->ListBox_ComPortLista->setCurrentRow(0);
    QVERIFY(w.openSelected());
    const QString name = w.selected();
    QCOMPARE(NetworkPortName::IsNetworkName(name), network);
    w.fx.port.lose(SystemError::Of(SystemError::Kind::Closed));
    QVERIFY(!w->PortOpen);
    QCOMPARE(w.fx.messages.boxes.size(), 1);
    const QStringList lines = w.fx.messages.boxes.first().text.split('\r');
    QCOMPARE(lines.size(), advice.isEmpty() ? 2 : 3);
    QVERIFY2(lines.first().contains(name), qPrintable(lines.first()));
    if (!advice.isEmpty())
        QCOMPARE(lines.last(), advice);
}

void tst_WindowNetworkPort::marginInTheLinkMonitor_data()
{
    QTest::addColumn<QString>("host"); ///< empty: a local port
    QTest::addColumn<QString>("margin");
    QTest::addColumn<int>("added");
    QTest::addColumn<QString>("shown");
    QTest::newRow("local port: none") << ""
                                      << "" << 0 << "";
    QTest::newRow("network port, measured")
        << "10.0.0.5"
        << "" << 84
        << "Response time-out margin: +84 ms (network port; round trip 22 ms, measured when "
           "connecting)";
    QTest::newRow("network port, set") << "10.0.0.5"
                                       << "150" << 150
                                       << "Response time-out margin: +150 ms (network port; set "
                                          "for this port)";
}

void tst_WindowNetworkPort::marginInTheLinkMonitor()
{
    QFETCH(QString, host);
    QFETCH(QString, margin);
    QFETCH(int, added);
    QFETCH(QString, shown);
    NetworkWindow w;
    w->Tools->ShowLinkMonitor();
    if (!host.isEmpty())
        w.add(false, host, "4001", margin);
    w.port.whileConnecting = [&] {
        w.port.connectNow();
    };
    QVERIFY(w.openSelected());
    QCOMPARE(w->LinkTimers->timeOut()->margin(), added);
    const QLabel *label = w->Tools->Window_LinkMonitor->Label_Margin;
    QCOMPARE(label->text(), shown);
    QCOMPARE(label->isHidden(), shown.isEmpty());

    // The response time-out fires the margin later than the instrument's own timing.
    w.fx.silence();
    w->Button_7700ImpulzusKiolvasasClick();
    QVERIFY(w.fx.runUntil([&] { return w->Timer_KuldVesz_TimeOut->enabled(); }, 1000));
    const qint64 started = w.fx.clock.now();
    const int timing = w->Timer_KuldVesz_TimeOut->interval();
    QVERIFY(w.fx.runUntil([&] { return w.fx.engine().ReplyTimedOut; }, 5000));
    QCOMPARE(w.fx.clock.now() - started, qint64(timing + added));
}

QTEST_MAIN(tst_WindowNetworkPort)
#include "tst_window_networkport.moc"
