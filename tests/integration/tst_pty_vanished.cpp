// The instrument's port pulled out during continuous refresh, over a real pseudo-terminal: the
// simulator ends as an adapter pulled out would, the window says so once and closes the port,
// the list that follows adapters keeps the chosen entry (absent, selected), pressing open opens
// nothing else, and when the simulator is back under the same path its entry is live and
// selected again, and works.
#include "ports/PortSystem.h"
#include "ports/PortTexts.h"
#include "tests/support/RecordingMessages.h"
#include "tests/window/WindowFixture.h"
#include "ui/Profile.h"
#include "ui/TForm_Main.h"

#include <QtTest>

namespace {

constexpr int Patience = PtyWindowFixture::Patience;

QListWidgetItem *Entry(const TForm_Main &window, const QString &port)
{
    const QList<QListWidgetItem *> found
        = window.ListBox_ComPortLista->findItems(port, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}

bool ShownAbsent(const TForm_Main &window, const QString &port)
{
    const QListWidgetItem *entry = Entry(window, port);
    return entry
        && entry->foreground().color()
        == window.ListBox_ComPortLista->palette().color(QPalette::Disabled, QPalette::Text);
}

QString Selected(const TForm_Main &window)
{
    const QListWidgetItem *item = window.ListBox_ComPortLista->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

} // namespace

class tst_PtyVanished : public QObject
{
    Q_OBJECT

private slots:
    void simulatorPulledOutAndBack()
    {
        QTemporaryDir runtime;
        QTemporaryDir folder;
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        auto sim = std::make_unique<SimProcess>(QStringLiteral(TRAVON77_SIM_PROGRAM),
                                                runtime.path(), QStringList());
        const QString simPort = sim->port();
        QVERIFY(!simPort.isEmpty());

        const PortSystem system = PortSystem::Live();
        QtTimerFactory timers;
        SystemSerialPort serial;
        RecordingPort port {serial};
        RecordingMessages messages;
        WindowPlatform platform {timers,
                                 port,
                                 messages,
                                 QLocale(QLocale::English),
                                 [] { return QStringList(); },
                                 folder.filePath(QStringLiteral("travon77.ini")),
                                 [] { return WindowFixture::Today; },
                                 &system};
        TForm_Main window(ProfileFor(BuildProfile::PcEn), platform);
        QTRY_VERIFY_WITH_TIMEOUT(Entry(window, simPort), Patience);
        // The list selects the new port by itself (it comes first); the technician opens it
        // without touching the list.
        QTRY_COMPARE_WITH_TIMEOUT(Selected(window), simPort, Patience);
        window.Button_Megnyitas->click();
        QVERIFY(window.PortOpen);
        window.PageControl_KX7700->setCurrentWidget(window.TabSheet_Impulzusok);
        window.SpeedButton_7700FolymatosKiolvasas->click();
        QTRY_VERIFY_WITH_TIMEOUT(port.written.size() >= 3, Patience);

        // Pulled out: the simulator stops and takes its port with it; one box, the port closed.
        sim->process.terminate();
        QVERIFY(sim->process.waitForFinished(Patience));
        sim.reset();
        QTRY_VERIFY_WITH_TIMEOUT(!window.PortOpen, Patience);
        QCOMPARE(messages.boxes.size(), 1);

        // The list follows adapters and keeps the chosen entry, absent and selected.
        QTRY_VERIFY_WITH_TIMEOUT(ShownAbsent(window, simPort), Patience);
        QCOMPARE(Selected(window), simPort);
        const QString notConnected = PortTexts::NotConnected(Language::English);
        QVERIFY(Entry(window, simPort)->toolTip().startsWith(notConnected));

        // Open: the failed-open box ending in the advice; nothing opened.
        const qsizetype writtenBefore = port.written.size();
        window.Button_Megnyitas->click();
        QVERIFY(!window.PortOpen);
        QVERIFY(!serial.isOpen());
        QCOMPARE(messages.boxes.size(), 2);
        QVERIFY2(
            messages.boxes[1].text.startsWith(QStringLiteral("TCOMPORT : cannot open ") + simPort)
                && messages.boxes[1].text.endsWith(notConnected),
            qPrintable(messages.boxes[1].text));
        QCOMPARE(port.written.size(), writtenBefore);

        // Back under the same path: live and selected again, not opened by itself.
        sim = std::make_unique<SimProcess>(QStringLiteral(TRAVON77_SIM_PROGRAM), runtime.path(),
                                           QStringList());
        QCOMPARE(sim->port(), simPort);
        QTRY_VERIFY_WITH_TIMEOUT(Entry(window, simPort) && !ShownAbsent(window, simPort), Patience);
        QCOMPARE(Selected(window), simPort);
        QVERIFY(!window.PortOpen);

        // And it works.
        window.Button_Megnyitas->click();
        QVERIFY(window.PortOpen);
        window.Button_7700ImpulzusKiolvasas->click();
        QTRY_VERIFY_WITH_TIMEOUT(
            window.Operations->OpStep == 0 && window.Link->engine().KuldVeszResult == 2, Patience);
        window.Button_Bezaras->click();
        QCOMPARE(messages.boxes.size(), 2);
        qunsetenv("XDG_RUNTIME_DIR");
    }
};

QTEST_MAIN(tst_PtyVanished)
#include "tst_pty_vanished.moc"
