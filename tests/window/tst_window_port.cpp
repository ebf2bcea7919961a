// The serial-port panel of the window, program start and close and the program INI file, driven
// through the window's controls on the virtual clock with an in-memory port.
#include "WindowFixture.h"
#include "ui/widgets/Colours.h"

#include <QFile>
#include <QTest>
#include <cerrno>

namespace {

// Test values compared exactly with a lamp's brush. Green marks an open port and a lit RX lamp,
// Red a lit TX lamp, White a closed port or a lamp that has gone out. None of them is the
// button-face colour that the lamps show before first use.
const QColor Green(13, 151, 30);
const QColor Red(255, 0, 0);
const QColor White(255, 255, 255);

/// A new window on the same platform, as at the next start of the program.
void Restart(WindowFixture &fx, BuildProfile profile = BuildProfile::Pc)
{
    // The old window is destroyed before the new one is built. With the assignment alone,
    // make_unique would run first and two windows would exist on the same platform at once.
    // Pointers to widgets of the old window dangle after this.
    fx.window.reset();
    fx.window = std::make_unique<TForm_Main>(ProfileFor(profile), fx.platform);
}

// Sets what the next enumeration returns. A window already built keeps its list until it is
// restarted or Button_PortokLekerdezese is clicked. The names go in ascending; the window is
// expected to show them in descending order.
void SetPorts(WindowFixture &fx, const QStringList &ascending)
{
    // The list is captured by value because the function is called long after this one has
    // returned.
    fx.platform.enumeratePorts = [ascending] {
        return ascending;
    };
}

// The entries' texts from the top row down, so that comparing the result checks the order as well
// as the content.
QStringList Entries(const TForm_Main &window)
{
    QStringList entries;
    for (int i = 0; i < window.ListBox_ComPortLista->count(); ++i)
        entries << window.ListBox_ComPortLista->item(i)->text();
    return entries;
}

/// The selected entry's row, or -1 when no entry is selected.
int SelectedRow(const TForm_Main &window)
{
    // Qt keeps the current item and the selection apart: an item can be current without being
    // selected. Both are needed here for an entry to count.
    const QListWidgetItem *item = window.ListBox_ComPortLista->currentItem();
    return item && item->isSelected() ? window.ListBox_ComPortLista->row(item) : -1;
}

// Selects the entry whose whole text is the name, so "/dev/ttyUSB1" does not pick "/dev/ttyUSB12".
// A name not in the list leaves the selection as it was, without reporting it.
void SelectPort(TForm_Main &window, const QString &name)
{
    const QList<QListWidgetItem *> found
        = window.ListBox_ComPortLista->findItems(name, Qt::MatchExactly);
    if (!found.isEmpty())
        window.ListBox_ComPortLista->setCurrentItem(found.first());
}

/// The buttons whose enabled state follows the port, and whether each is enabled while the
/// port is open; the names of those in the wrong state, empty when all are right.
QString WrongButtons(const TForm_Main &w, bool open)
{
    // The flag is the state expected while the port is open; with the port closed the opposite is
    // expected.
    const QList<QPair<const QAbstractButton *, bool>> buttons {
        {w.Button_Megnyitas, false},
        {w.Button_Bezaras, true},
        {w.Button_PortokLekerdezese, false},
        {w.Button_7700ImpulzusKiolvasas, true},
        {w.SpeedButton_7700FolymatosKiolvasas, true},
        {w.Button_GyariElsoInic, true},
        {w.Button_GyariElsoInicB, true},
        {w.Button_7700HibabitTorles, true},
        {w.Button_7700ImpulzusertekBeiras, true},
        {w.Button_KX7700GyariBeall, true},
        {w.Button_KX7700AktBeallKiolvasas, true},
        {w.Button_KX7700Letoltes, true},
    };
    QStringList wrong;
    for (const auto &[button, whenOpen] : buttons) {
        // Button_Megnyitas carries false: with the port closed, false == false gives true and it
        // must be enabled; with the port open, false == true gives false and it must be disabled.
        if (button->isEnabled() != (whenOpen == open))
            wrong << button->objectName();
    }
    // The file buttons never depend on the port.
    if (!w.Button_FileMentes->isEnabled())
        wrong << w.Button_FileMentes->objectName();
    if (!w.Button_FileMegnyitas->isEnabled())
        wrong << w.Button_FileMegnyitas->objectName();
    return wrong.join(QLatin1String(", "));
}

/// What is not as closing the port leaves it (port, lamp, list, buttons, toggle, sequencers);
/// empty when all is right.
QString ClosedStateFaults(WindowFixture &fx)
{
    // Faults are gathered instead of stopping at the first, so one failure message shows
    // everything that was left behind.
    QStringList faults;
    // The window's own flag and the port are separate states, and both must say closed.
    if (fx->PortOpen || fx.port.isOpen())
        faults << QStringLiteral("port still open");
    // White holds only after a port has been open. A window that has just started shows the button
    // face instead, so this function does not fit the state at start.
    if (fx->Shape_Port->brushColour() != White)
        faults << QStringLiteral("port lamp not white");
    if (!fx->ListBox_ComPortLista->isEnabled())
        faults << QStringLiteral("port list disabled");
    if (const QString buttons = WrongButtons(*fx.window, false); !buttons.isEmpty())
        faults << QStringLiteral("buttons: ") + buttons;
    if (fx->SpeedButton_7700FolymatosKiolvasas->down())
        faults << QStringLiteral("continuous refresh still down");
    if (fx.operations().OpStep != 0 || fx.operations().MacroStep != 0
        || fx.engine().KuldVeszState != 0)
        faults << QStringLiteral("sequencers not reset");
    return faults.join(QLatin1String("; "));
}

// The complete INI text, with its section order, key order and CRLF line ends. Tests use it both
// as the file found at start and as the exact bytes expected after closing, so a change of format
// in the window has to be repeated here.
QByteArray IniText(const QString &date, const QString &port, const QStringList &carried)
{
    QByteArray text = "[Date]\r\nDate=" + date.toUtf8()
        + "\r\n[Com]\r\nListBox_ComPortlista=" + port.toUtf8() + "\r\n[P2]\r\n";
    // Paired by position with the carried values: the first is for 4mA1, then 20mA1, 4mA2 and
    // 20mA2.
    const char *keys[]
        = {"iP2_PWMCopyed4mA1", "iP2_PWMCopyed20mA1", "iP2_PWMCopyed4mA2", "iP2_PWMCopyed20mA2"};
    // value(i) gives an empty string past the end of the list, so a short list yields keys without
    // a value instead of an assertion.
    for (int i = 0; i < 4; ++i)
        text += QByteArray(keys[i]) + '=' + carried.value(i).toUtf8() + "\r\n";
    return text;
}

} // namespace

// Qt Test runs the private slots as tests and calls a slot named with _data first to fill the rows
// for its namesake. Each test builds its own WindowFixture, so no window, port or INI file object
// is handed from one test to the next.
class tst_WindowPort : public QObject
{
    Q_OBJECT

private slots:
    void portListAtStart_data();
    void portListAtStart();
    void emptyListKeepsRememberedPort();
    void openLightsLampAndEnablesInstrumentButtons();
    void failedOpenChangesNothing_data();
    void failedOpenChangesNothing();
    void openWithoutSelectedEntry_data();
    void openWithoutSelectedEntry();
    void closeStopsWhatRuns_data();
    void closeStopsWhatRuns();
    void lamps_data();
    void lamps();
    void lostPortClosesOnce();
    void lostPortBoxInTheProgramsLanguage_data();
    void lostPortBoxInTheProgramsLanguage();
    void formCloseClosesPortBeforeWritingIniFile();
    void iniFileRemembersSelectedPort_data();
    void iniFileRemembersSelectedPort();
    void emptyListWritesOnlyTheDate();
};

void tst_WindowPort::portListAtStart_data()
{
    QTest::addColumn<QStringList>("ports");
    QTest::addColumn<QString>("remembered"); ///< in the INI file; null: no INI file
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("rememberedAfter");

    const QStringList ports {"/dev/ttyS1", "/dev/ttyS3", "/dev/ttyUSB12"};
    // The same ports in reverse. Row numbers below count in this order: "/dev/ttyS3" is row 1, and
    // row 0 is the fallback "/dev/ttyUSB12".
    const QStringList shown {"/dev/ttyUSB12", "/dev/ttyS3", "/dev/ttyS1"};
    QTest::newRow("remembered exactly") << ports << "/dev/ttyS3" << shown << 1 << "/dev/ttyS3";
    // The match ignores letter case, and the remembered name then takes the spelling of the list.
    QTest::newRow("remembered in other letter case")
        << ports << "/DEV/TTYs3" << shown << 1 << "/dev/ttyS3";
    // When the remembered port is missing from a list that has entries, the first row is selected
    // and replaces the remembered name.
    QTest::newRow("remembered port absent")
        << ports << "/dev/ttyS7" << shown << 0 << "/dev/ttyUSB12";
    QTest::newRow("remembered only part of an entry")
        << ports << "/dev/ttyUSB1" << shown << 0 << "/dev/ttyUSB12";
    // A null QString, not merely an empty one, tells the test to write no file.
    QTest::newRow("no INI file") << ports << QString() << shown << 0 << "/dev/ttyUSB12";
    // With nothing to select there is no replacement, so the name from the INI file is kept.
    QTest::newRow("empty list") << QStringList() << "/dev/ttyS3" << QStringList() << -1
                                << "/dev/ttyS3";
}

void tst_WindowPort::portListAtStart()
{
    QFETCH(QStringList, ports);
    QFETCH(QString, remembered);
    QFETCH(QStringList, shown);
    QFETCH(int, selected);
    QFETCH(QString, rememberedAfter);

    WindowFixture fx(BuildProfile::Pc);
    if (!remembered.isNull())
        QVERIFY(TestFiles::Write(fx.platform.iniPath,
                                 "[Com]\r\nListBox_ComPortlista=" + remembered.toUtf8() + "\r\n"));
    // The fixture has already built a window. The file and the ports are put in place first and
    // the window is then rebuilt, because this test is about what a window takes over at its
    // start.
    SetPorts(fx, ports);
    Restart(fx);

    QCOMPARE(Entries(*fx.window), shown);
    QCOMPARE(SelectedRow(*fx.window), selected);
    QCOMPARE(fx->RememberedPort, rememberedAfter);
    QVERIFY(fx.messages.boxes.isEmpty());
}

void tst_WindowPort::emptyListKeepsRememberedPort()
{
    WindowFixture fx(BuildProfile::Pc);
    QVERIFY(TestFiles::Write(fx.platform.iniPath, "[Com]\r\nListBox_ComPortlista=/dev/ttyS3\r\n"));
    SetPorts(fx, {});
    Restart(fx);
    QCOMPARE(fx->ListBox_ComPortLista->count(), 0);

    // The port turns up later: the refresh still finds the one remembered from the INI file.
    SetPorts(fx, {"/dev/ttyS1", "/dev/ttyS3", "/dev/ttyUSB12"});
    fx->Button_PortokLekerdezese->click();
    QCOMPARE(Entries(*fx.window), QStringList({"/dev/ttyUSB12", "/dev/ttyS3", "/dev/ttyS1"}));
    // Row 1 is the remembered "/dev/ttyS3". Row 0 would mean that the empty list had wiped the
    // name and the refresh had fallen back to the first entry.
    QCOMPARE(SelectedRow(*fx.window), 1);
}

void tst_WindowPort::openLightsLampAndEnablesInstrumentButtons()
{
    WindowFixture fx(BuildProfile::Pc);
    // At start, from the form: the port's closed state, and the lamp in the button face.
    QVERIFY2(WrongButtons(*fx.window, false).isEmpty(),
             qPrintable(WrongButtons(*fx.window, false)));
    QCOMPARE(fx->Shape_Port->brushColour(), toQColor(Colour::ButtonFace));
    QVERIFY(fx->ListBox_ComPortLista->isEnabled());

    // Not the entry selected at start, which is "/dev/ttyS1", so the name opened below proves that
    // the selection is used.
    SelectPort(*fx.window, "/dev/ttyS0");
    fx->Button_Megnyitas->click();

    QVERIFY(fx->PortOpen);
    QVERIFY(fx.port.isOpen());
    QCOMPARE(fx.port.openedName, QStringLiteral("/dev/ttyS0"));
    QCOMPARE(fx->Shape_Port->brushColour(), Green);
    QVERIFY(!fx->ListBox_ComPortLista->isEnabled());
    QVERIFY2(WrongButtons(*fx.window, true).isEmpty(), qPrintable(WrongButtons(*fx.window, true)));
    // The whole log is compared: DTR is raised first, then RTS is dropped, and no other line
    // change is made.
    QCOMPARE(fx.port.lineLog, QList<QString>({"DTR 1", "RTS 0"}));
    QVERIFY(fx.messages.boxes.isEmpty());
}

void tst_WindowPort::failedOpenChangesNothing_data()
{
    // The lamp must keep the colour it had before the failed attempt, and that colour depends on
    // whether the port has been open already.
    QTest::addColumn<bool>("openedBefore");
    QTest::addColumn<QColor>("lamp");
    QTest::newRow("never opened") << false << toQColor(Colour::ButtonFace);
    QTest::newRow("opened and closed before") << true << White;
}

void tst_WindowPort::failedOpenChangesNothing()
{
    QFETCH(bool, openedBefore);
    QFETCH(QColor, lamp);

    WindowFixture fx(BuildProfile::Pc);
    if (openedBefore) {
        QVERIFY(fx.openPort("/dev/ttyS0"));
        fx->Button_Bezaras->click();
    }
    fx.port.failingNames = {"/dev/ttyS1"};
    // The successful open above has logged its DTR and RTS changes. They are cleared so that the
    // last check sees only what the failed open does.
    fx.port.lineLog.clear();
    SelectPort(*fx.window, "/dev/ttyS1");
    fx->Button_Megnyitas->click();

    QCOMPARE(fx.messages.boxes.size(), 1);
    QCOMPARE(fx.messages.boxes[0].kind, RecordingMessages::Box::Error);
    // The lead is the window's own; the system's reason is said in Hungarian, its text kept.
    QCOMPARE(fx.messages.boxes[0].text,
             QStringLiteral("TCOMPORT : cannot open /dev/ttyS1\rfoglalt, egy másik program "
                            "használja (Device or resource busy)"));
    QVERIFY(!fx->PortOpen);
    QVERIFY(!fx.port.isOpen());
    QCOMPARE(fx->Shape_Port->brushColour(), lamp);
    QVERIFY(fx->ListBox_ComPortLista->isEnabled());
    QVERIFY2(WrongButtons(*fx.window, false).isEmpty(),
             qPrintable(WrongButtons(*fx.window, false)));
    // A failed open must not touch the control lines.
    QVERIFY(fx.port.lineLog.isEmpty());
}

void tst_WindowPort::openWithoutSelectedEntry_data()
{
    QTest::addColumn<bool>("emptyList");
    QTest::newRow("empty list") << true;
    QTest::newRow("no entry selected") << false;
}

void tst_WindowPort::openWithoutSelectedEntry()
{
    QFETCH(bool, emptyList);

    WindowFixture fx(BuildProfile::Pc);
    if (emptyList) {
        SetPorts(fx, {});
        Restart(fx);
    } else {
        // Row -1 clears the current item while the entries stay, unlike the other case, where
        // there is nothing to select.
        fx->ListBox_ComPortLista->setCurrentRow(-1);
    }
    QCOMPARE(SelectedRow(*fx.window), -1);
    fx->Button_Megnyitas->click();

    QCOMPARE(fx.messages.boxes.size(), 1);
    QCOMPARE(fx.messages.boxes[0].kind, RecordingMessages::Box::Error);
    QVERIFY(!fx->PortOpen);
    QVERIFY(!fx.port.isOpen());
    QVERIFY(fx.port.openedName.isEmpty());
    QCOMPARE(fx->Shape_Port->brushColour(), toQColor(Colour::ButtonFace));
    QVERIFY2(WrongButtons(*fx.window, false).isEmpty(),
             qPrintable(WrongButtons(*fx.window, false)));
}

void tst_WindowPort::closeStopsWhatRuns_data()
{
    // The object name of the button that starts the work, looked up with findChild in the test.
    QTest::addColumn<QString>("start");
    QTest::newRow("reading the settings") << "Button_KX7700AktBeallKiolvasas";
    QTest::newRow("first initialisation") << "Button_GyariElsoInic";
    QTest::newRow("continuous refresh") << "SpeedButton_7700FolymatosKiolvasas";
}

void tst_WindowPort::closeStopsWhatRuns()
{
    QFETCH(QString, start);

    WindowFixture fx(BuildProfile::Pc);
    fx.silence();
    QVERIFY(fx.openPort());
    fx->PageControl_KX7700->setCurrentWidget(fx->TabSheet_Impulzusok);
    auto *button = fx->findChild<QAbstractButton *>(start);
    // findChild gives null for a name that no button has; this stops the test before the click
    // dereferences it.
    QVERIFY(button);
    button->click();
    // Waits until something has really been sent. Closing earlier would interrupt nothing and the
    // test would pass without proving anything.
    QVERIFY(fx.runUntil([&] { return !fx.port.written.isEmpty(); }));
    // Midway: the first request went out unanswered and the next try is pending.
    fx.run(30);

    fx->Button_Bezaras->click();

    QVERIFY2(ClosedStateFaults(fx).isEmpty(), qPrintable(ClosedStateFaults(fx)));

    // Long past every retry and time-out: nothing more is sent and nothing reported.
    const qsizetype sent = fx.port.written.size();
    fx.run(5000);
    QCOMPARE(fx.port.written.size(), sent);
    QVERIFY(fx.messages.boxes.isEmpty());
    QCOMPARE(fx.operations().OpStep, 0);
}

void tst_WindowPort::lamps_data()
{
    QTest::addColumn<bool>("transmit"); ///< the TX lamp by writes, else the RX lamp by chunks
    QTest::addColumn<QByteArray>("chunk");
    QTest::addColumn<QList<int>>("at"); ///< milliseconds of the writes or chunks

    QTest::newRow("TX: one write") << true << QByteArray() << QList<int> {0};
    QTest::newRow("TX: two writes 300 ms apart") << true << QByteArray() << QList<int> {0, 300};
    // Even a chunk without bytes lights the RX lamp.
    QTest::newRow("RX: one empty chunk") << false << QByteArray() << QList<int> {0};
    // The gaps are shorter than the 500 ms a lamp stays lit, so it must not go out between chunks.
    QTest::newRow("RX: chunks 400 ms apart")
        << false << QByteArray("\x01\x81", 2) << QList<int> {0, 400, 800};
}

void tst_WindowPort::lamps()
{
    QFETCH(bool, transmit);
    QFETCH(QByteArray, chunk);
    QFETCH(QList<int>, at);

    WindowFixture fx(BuildProfile::Pc);
    QVERIFY(fx.openPort());
    Shape *lamp = transmit ? fx->Shape_TX : fx->Shape_RX;
    const QColor lit = transmit ? Red : Green;
    // Opening the port alone lights neither lamp.
    QCOMPARE(lamp->brushColour(), toQColor(Colour::ButtonFace));

    // Times are counted from here. Each run goes up to an absolute moment, so time that passes
    // inside a step does not add up over the following ones.
    const qint64 origin = fx.clock.now();
    for (int t : at) {
        fx.run(origin + t - fx.clock.now());
        if (transmit)
            fx.engine().SendFrame(4);
        else
            fx.port.inject(chunk);
        QCOMPARE(lamp->brushColour(), lit);
    }
    // Each event restarts the 500 ms. With writes at 0 and 300 the lamp is still red at 799 and
    // white at 800; without the restart it would have gone out at 500.
    fx.run(origin + at.last() + 499 - fx.clock.now());
    QCOMPARE(lamp->brushColour(), lit);
    fx.run(1);
    QCOMPARE(lamp->brushColour(), White);
    // The timer must have stopped itself, not just changed the colour.
    QVERIFY(!(transmit ? fx->Timer_TX : fx->Timer_RX)->enabled());
}

void tst_WindowPort::lostPortClosesOnce()
{
    WindowFixture fx(BuildProfile::Pc);
    fx.connectInstrument();
    QVERIFY(fx.openPort());
    fx->PageControl_KX7700->setCurrentWidget(fx->TabSheet_Impulzusok);
    fx->SpeedButton_7700FolymatosKiolvasas->click();
    QVERIFY(fx->SpeedButton_7700FolymatosKiolvasas->down());
    QVERIFY(fx.runUntil([&] { return fx.port.written.size() >= 3; }));
    fx.run(30); // a readout in flight

    fx.port.lose(SystemError::FromCode(EIO));

    QVERIFY2(ClosedStateFaults(fx).isEmpty(), qPrintable(ClosedStateFaults(fx)));
    QCOMPARE(fx.messages.boxes.size(), 1);
    QCOMPARE(fx.messages.boxes[0].kind, RecordingMessages::Box::Error);
    QVERIFY2(fx.messages.boxes[0].text.contains("Input/output error"),
             qPrintable(fx.messages.boxes[0].text));

    // A second loss reported for a port already closed must add no message box and start no
    // sending.
    fx.port.lose(SystemError::FromCode(EIO));
    const qsizetype sent = fx.port.written.size();
    fx.run(3000);
    QCOMPARE(fx.messages.boxes.size(), 1);
    QCOMPARE(fx.port.written.size(), sent);

    // The window opens a port again and reads from it.
    QVERIFY(fx.openPort());
    QCOMPARE(fx->Shape_Port->brushColour(), Green);
    fx->Button_7700ImpulzusKiolvasas->click();
    QVERIFY(fx.runUntilIdle());
    QCOMPARE(fx.engine().KuldVeszResult, quint8(2));
    // Still only the box from the first loss: reopening and reading have reported nothing.
    QCOMPARE(fx.messages.boxes.size(), 1);
}

void tst_WindowPort::lostPortBoxInTheProgramsLanguage_data()
{
    QTest::addColumn<BuildProfile>("profile");
    QTest::addColumn<QString>("lead"); ///< "%1": the port
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("advice");

    const QString hungarianLead = QStringLiteral("Elérhetetlenné vált a soros port: %1");
    const QString hungarianReason = QStringLiteral("írási/olvasási hiba (Input/output error)");
    const QString hungarianAdvice = QStringLiteral(
        "A port bezárult. Ellenőrizze az adapter csatlakozását, majd nyissa meg újra a portot.");
    for (BuildProfile p : AllProfiles) {
        // English profiles expect two lines, the bare port name and the system's text. The others
        // expect three, with a Hungarian lead, reason and advice.
        if (isEnglish(p))
            QTest::addRow("%s", ProfileName(p))
                << p << QStringLiteral("%1") << QStringLiteral("Input/output error") << QString();
        else
            QTest::addRow("%s", ProfileName(p))
                << p << hungarianLead << hungarianReason << hungarianAdvice;
    }
}

void tst_WindowPort::lostPortBoxInTheProgramsLanguage()
{
    QFETCH(BuildProfile, profile);
    QFETCH(QString, lead);
    QFETCH(QString, reason);
    QFETCH(QString, advice);
    WindowFixture fx(profile);
    fx.connectInstrument();
    QVERIFY(fx.openPort());
    // openPort() was called without a name, so the port in use is read from the list, before it is
    // lost.
    const QString port = fx->ListBox_ComPortLista->currentItem()->text();

    fx.port.lose(SystemError::FromCode(EIO));

    QStringList lines {lead.arg(port), reason};
    // An empty advice is left out altogether; joining it would leave a carriage return at the end
    // of the expected text.
    if (!advice.isEmpty())
        lines << advice;
    QCOMPARE(fx.messages.boxes.size(), 1);
    QCOMPARE(fx.messages.boxes[0].text, lines.join(QLatin1Char('\r')));
}

void tst_WindowPort::formCloseClosesPortBeforeWritingIniFile()
{
    WindowFixture fx(BuildProfile::Pc);
    QVERIFY(fx.openPort("/dev/ttyS0"));
    // Today's date is asked for when the INI file is written: what the port is like then.
    bool portOpenAtWrite = true;
    // Both flags start as true and the colour starts invalid, so the checks fail if the date is
    // never asked for during the close.
    bool windowOpenAtWrite = true;
    QColor lampAtWrite;
    // The function holds references to the locals above and is called from within close(), while
    // they still exist.
    fx.platform.today = [&] {
        portOpenAtWrite = fx.port.isOpen();
        windowOpenAtWrite = fx->PortOpen;
        lampAtWrite = fx->Shape_Port->brushColour();
        return WindowFixture::Today;
    };

    QVERIFY(fx->close());

    QVERIFY(!portOpenAtWrite);
    QVERIFY(!windowOpenAtWrite);
    QCOMPARE(lampAtWrite, White);
    QVERIFY(TestFiles::Read(fx.platform.iniPath).contains("ListBox_ComPortlista=/dev/ttyS0\r\n"));
}

void tst_WindowPort::iniFileRemembersSelectedPort_data()
{
    QTest::addColumn<QByteArray>("before"); ///< empty: no INI file
    QTest::addColumn<bool>("open"); ///< open the port before closing the window
    QTest::addColumn<QStringList>("carried"); ///< the P2 values written

    // What is written for the four P2 keys when no file supplies them: 0 for the 4mA keys, 65535
    // for the 20mA keys.
    const QStringList defaults {"0", "65535", "0", "65535"};
    QTest::newRow("first run, port open") << QByteArray() << true << defaults;
    // The selection alone decides which port is remembered; opening it is not needed.
    QTest::newRow("first run, picked but never opened") << QByteArray() << false << defaults;
    // Values are read as numbers and written back in plain decimal: "0x10" becomes 16, "junk"
    // falls back to that key's default 65535, "-5" stays negative, and " 7 " loses its blanks.
    QTest::newRow("earlier file, P2 carried through")
        << IniText("2014.12.08.", "/dev/ttyS1", {"0x10", "junk", "-5", " 7 "}) << false
        << QStringList {"16", "65535", "-5", "7"};
}

void tst_WindowPort::iniFileRemembersSelectedPort()
{
    QFETCH(QByteArray, before);
    QFETCH(bool, open);
    QFETCH(QStringList, carried);

    WindowFixture fx(BuildProfile::Pc);
    // Without a file the fixture's first window serves as it is. With one, a new window is needed
    // to read it.
    if (!before.isEmpty()) {
        QVERIFY(TestFiles::Write(fx.platform.iniPath, before));
        Restart(fx);
    }
    // The port read from the file is selected at start; the user picks the other one.
    QCOMPARE(fx->ListBox_ComPortLista->currentItem()->text(), QStringLiteral("/dev/ttyS1"));
    SelectPort(*fx.window, "/dev/ttyS0");
    if (open)
        QVERIFY(fx.openPort("/dev/ttyS0"));

    QVERIFY(fx->close());

    // Formatted with the platform's locale, as the window is expected to do, so the test does not
    // depend on one date format.
    const QString date = fx.platform.locale.toString(WindowFixture::Today, QLocale::ShortFormat);
    QCOMPARE(QString::fromUtf8(TestFiles::Read(fx.platform.iniPath)),
             QString::fromUtf8(IniText(date, "/dev/ttyS0", carried)));

    // The round trip: the next start must find the name just written. "/dev/ttyS0" is row 1, so
    // the fallback to row 0 cannot pass for it.
    Restart(fx);
    QCOMPARE(SelectedRow(*fx.window), 1);
    QCOMPARE(fx->ListBox_ComPortLista->currentItem()->text(), QStringLiteral("/dev/ttyS0"));
    QCOMPARE(fx->RememberedPort, QStringLiteral("/dev/ttyS0"));
}

void tst_WindowPort::emptyListWritesOnlyTheDate()
{
    WindowFixture fx(BuildProfile::Pc);
    // "0x10" and "junk" would come out as 16 and 65535 if the P2 values were rewritten. Finding
    // them unchanged afterwards shows that only the date was touched.
    const QByteArray before = IniText("2014.12.08.", "/dev/ttyS9", {"0x10", "junk", "-5", "7"});
    QVERIFY(TestFiles::Write(fx.platform.iniPath, before));
    SetPorts(fx, {});
    Restart(fx);

    QVERIFY(fx->close());

    const QString date = fx.platform.locale.toString(WindowFixture::Today, QLocale::ShortFormat);
    // Guards the comparison below: if today's date were the same as the one in the file, the test
    // would pass even if nothing had been written.
    QVERIFY(date != QLatin1String("2014.12.08."));
    QCOMPARE(QString::fromUtf8(TestFiles::Read(fx.platform.iniPath)),
             QString::fromUtf8(IniText(date, "/dev/ttyS9", {"0x10", "junk", "-5", "7"})));
    QVERIFY(fx.messages.boxes.isEmpty());
}

// Supplies main() for this test class. The moc output is included below it because a class with
// Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(tst_WindowPort)
#include "tst_window_port.moc"
