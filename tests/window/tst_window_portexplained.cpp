// Ports that explain themselves in the window, through the system seam on the virtual clock:
// tooltips, the hint for ports that cannot be opened, the advice in the failed-open box,
// hot-plug and the remembered adapter.
#include "WindowFixture.h"
#include "base/SystemReason.h"
#include "tests/support/FakePortSystem.h"

#include <QFile>
#include <QTest>
#include <QTextDocument>

#include <cerrno>
#include <cstring>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const FakePortSystem::Usb Ftdi {"0403", "6001", "FTDI", "FT232R USB UART", "A50285BI"};
const FakePortSystem::Usb Ch340 {"1a86", "7523", "QinHeng", "USB Serial", ""};
const QString FtdiById
    = QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0");

/// A window whose port list looks at a fake system.
struct SeamWindow
{
    explicit SeamWindow(BuildProfile profile = BuildProfile::Pc)
        : profile(profile)
        , fx(profile)
        , system(fake.system())
    {
        fx.platform.portSystem = &system;
    }
    /// A new window, as at the next start, on what the fake system holds now.
    void start()
    {
        fx.window.reset();
        fx.window = std::make_unique<TForm_Main>(ProfileFor(profile), fx.platform);
    }
    QStringList entries() const
    {
        QStringList list;
        for (int i = 0; i < fx->ListBox_ComPortLista->count(); ++i)
            list << fx->ListBox_ComPortLista->item(i)->text();
        return list;
    }
    QString selected() const
    {
        const QListWidgetItem *item = fx->ListBox_ComPortLista->currentItem();
        return item && item->isSelected() ? item->text() : QString();
    }
    QString tooltipOf(const QString &entry) const
    {
        const auto found = fx->ListBox_ComPortLista->findItems(entry, Qt::MatchExactly);
        return found.isEmpty() ? QStringLiteral("<absent>") : found.first()->toolTip();
    }
    /// Waits for the file watcher to see a change (it comes through the event loop), then lets
    /// the settling time pass on the virtual clock.
    bool settle()
    {
        if (!QTest::qWaitFor([&] { return fx->Timer_PortWatch->enabled(); }, 30000))
            return false;
        fx.run(500);
        return !fx->Timer_PortWatch->enabled();
    }

    BuildProfile profile;
    FakePortSystem fake;
    WindowFixture fx;
    PortSystem system;
};

/// Gives the device file to dialout where this user may; answers the group it has then.
QString GiveToDialout(const FakePortSystem &fake, const QString &port)
{
    const QString path = fake.root() + port;
    if (const ::group *entry = ::getgrnam("dialout")) [[maybe_unused]]
        const int ignored = ::chown(QFile::encodeName(path).constData(), uid_t(-1), entry->gr_gid);
    return QFileInfo(path).group();
}

} // namespace

class tst_WindowPortExplained : public QObject
{
    Q_OBJECT

private slots:
    void tooltipsAndHint_data();
    void tooltipsAndHint();
    void hintHiddenWhenEveryPortOpens();
    void longHintElidedInItsPlace();
    void failedOpenBoxEndsWithAdvice_data();
    void failedOpenBoxEndsWithAdvice();
    void hotPlugKeepsSelection();
    void hotPlugKeepsEntryPickedByTheRule();
    void vanishedChosenPortStaysChosen_data();
    void vanishedChosenPortStaysChosen();
    void hotPlugWaitsWhilePortOpen();
    void fifoUnderLockNameLeavesTheStart();
    void failedOpenBoxSaysTheLockFile_data();
    void failedOpenBoxSaysTheLockFile();
    void outsideTextsShownAsText();
    void overridesShownAsWritten();
    void rememberedAdapterUnderAnotherName_data();
    void rememberedAdapterUnderAnotherName();
    void iniFileRemembersAdapterInOwnSection();
    void rememberedAdapterKeptWhileUnplugged();
    void screenshots();
};

void tst_WindowPortExplained::tooltipsAndHint_data()
{
    QTest::addColumn<BuildProfile>("profile");
    QTest::addColumn<QString>("tooltip");
    QTest::addColumn<QString>("hint"); ///< %1: the device file's group

    QTest::newRow("pc-en") << BuildProfile::PcEn
                           << "FT232R USB UART \u2014 FTDI\nSerial number: A50285BI\n"
                              "USB id: 0403:6001\nStable name: "
            + FtdiById
                           << "/dev/ttyUSB1: permission denied. Join its group %1: sudo usermod "
                              "-aG %1 $USER, then log in again.";
    QTest::newRow("pc")
        << BuildProfile::Pc
        << "FT232R USB UART \u2014 FTDI\nSorozatszám: A50285BI\n"
           "USB-azonosító: 0403:6001\nÁllandó név: "
            + FtdiById
        << "/dev/ttyUSB1: nincs jogosultság. A port csoportja: %1. Vegye fel magát a csoportba: "
           "sudo usermod -aG %1 $USER, majd jelentkezzen be újra.";
}

void tst_WindowPortExplained::tooltipsAndHint()
{
    QFETCH(BuildProfile, profile);
    QFETCH(QString, tooltip);
    QFETCH(QString, hint);

    SeamWindow w(profile);
    w.fake.addTty("ttyUSB0", Ftdi);
    w.fake.addLink(FtdiById, "/dev/ttyUSB0");
    w.fake.addTty("ttyUSB1", Ch340);
    w.fake.deny("/dev/ttyUSB1", EACCES);
    const QString group = GiveToDialout(w.fake, "/dev/ttyUSB1");
    w.fake.addSimulated("sim", w.fake.pseudoTerminal());
    w.start();

    // The entries stay device paths, in the specified order; the one that cannot be opened
    // is not listed but explained.
    const QString sim = w.fake.runtimeFolder() + "/sim";
    QCOMPARE(w.entries(), QStringList({sim, "/dev/ttyUSB0"}));
    QCOMPARE(w.tooltipOf("/dev/ttyUSB0"), tooltip);
    QVERIFY(w.tooltipOf(sim).contains("travon77-sim"));
    QLabel *label = w.fx->Label_PortHint;
    QVERIFY(!label->isHidden());
    QCOMPARE(label->toolTip(), hint.arg(group));
    QVERIFY(label->text().startsWith("/dev/ttyUSB1: "));

    // In the empty space between the refresh button and the lamps, covering no control.
    QCOMPARE(label->parentWidget(), w.fx->GroupBox_SorosPortKivalasztasa);
    QVERIFY(label->geometry().top() > w.fx->Button_PortokLekerdezese->geometry().bottom());
    QVERIFY(label->geometry().bottom() < w.fx->Shape_TX->geometry().top());
    for (QWidget *other : w.fx->GroupBox_SorosPortKivalasztasa->findChildren<QWidget *>(
             QString(), Qt::FindDirectChildrenOnly))
        QVERIFY2(other == label || other->isHidden()
                     || !other->geometry().intersects(label->geometry()),
                 qPrintable(other->objectName()));
    QVERIFY(w.fx.messages.boxes.isEmpty());
}

void tst_WindowPortExplained::hintHiddenWhenEveryPortOpens()
{
    SeamWindow w;
    w.fake.addTty("ttyUSB0", Ftdi);
    w.fake.addProcess(700, "minicom", {"/dev/ttyUSB0"});
    w.start();
    QVERIFY(!w.fx->Label_PortHint->isHidden());
    QCOMPARE(w.entries(), QStringList());

    // The other program lets go of it: the next refresh lists it and the hint goes.
    w.fake.remove("/proc/700");
    w.fx->Button_PortokLekerdezese->click();
    QCOMPARE(w.entries(), QStringList({"/dev/ttyUSB0"}));
    QVERIFY(w.fx->Label_PortHint->isHidden());
    QCOMPARE(w.fx->Label_PortHint->toolTip(), QString());
}

void tst_WindowPortExplained::longHintElidedInItsPlace()
{
    SeamWindow w(BuildProfile::PcEn);
    for (int i = 0; i < 5; ++i) {
        const QString name = QStringLiteral("ttyUSB%1").arg(i);
        w.fake.addTty(name, Ftdi);
        w.fake.addProcess(800 + i, "ModemManager", {"/dev/" + name});
    }
    w.start();

    // Each port in brief, as far as there is room.
    QLabel *label = w.fx->Label_PortHint;
    const QFontMetrics metrics(label->font());
    const QStringList lines = label->text().split('\n');
    QVERIFY(lines.size() > 1);
    for (int i = 0; i < lines.size(); ++i)
        QVERIFY2(lines[i].startsWith(QStringLiteral("/dev/ttyUSB%1: in use").arg(i)),
                 qPrintable(lines[i]));
    QVERIFY(lines.size() * metrics.lineSpacing() <= label->height());
    for (const QString &line : lines)
        QVERIFY2(metrics.horizontalAdvance(line) <= label->width(), qPrintable(line));
    QVERIFY(lines.last().endsWith(QChar(0x2026)));
    // The whole text is in the tooltip: every port with its advice.
    for (int i = 0; i < 5; ++i)
        QVERIFY(label->toolTip().contains(QStringLiteral("/dev/ttyUSB%1: in use by ModemManager "
                                                         "(pid %2). ModemManager takes it")
                                              .arg(i)
                                              .arg(800 + i)));
}

void tst_WindowPortExplained::failedOpenBoxEndsWithAdvice_data()
{
    QTest::addColumn<BuildProfile>("profile");
    QTest::addColumn<QString>("holder"); ///< empty: the open fails for another reason
    QTest::addColumn<QString>("advice"); ///< the box's last line; empty: none added

    QTest::newRow("pc-en, brltty") << BuildProfile::PcEn << "brltty"
                                   << "brltty takes it for a Braille display: if none is used, "
                                      "remove it (sudo apt remove brltty) and plug the adapter "
                                      "in again.";
    QTest::newRow("pc, another program")
        << BuildProfile::Pc << "minicom"
        << "Zárja be ezt a programot: minicom (PID 700), vagy válasszon másik portot.";
    QTest::newRow("no advice for the system's own reason") << BuildProfile::Pc << ""
                                                           << "";
}

void tst_WindowPortExplained::failedOpenBoxEndsWithAdvice()
{
    QFETCH(BuildProfile, profile);
    QFETCH(QString, holder);
    QFETCH(QString, advice);

    SeamWindow w(profile);
    w.fake.addTty("ttyUSB0", Ftdi);
    w.start();
    // Listed when the window looked; taken before the user pressed the open button.
    if (holder.isEmpty())
        w.fake.deny("/dev/ttyUSB0", EIO);
    else
        w.fake.addProcess(700, holder, {"/dev/ttyUSB0"});
    w.fx.port.failingNames = {"/dev/ttyUSB0"};
    QVERIFY(!w.fx.openPort("/dev/ttyUSB0"));

    QCOMPARE(w.fx.messages.boxes.size(), 1);
    // The system's reason in the program's language, its own text kept.
    QString expected = "TCOMPORT : cannot open /dev/ttyUSB0\r"
        + QString(isEnglish(profile) ? "Device or resource busy"
                                     : "foglalt, egy másik program használja (Device or "
                                       "resource busy)");
    if (!advice.isEmpty())
        expected += "\r" + advice;
    QCOMPARE(w.fx.messages.boxes[0].text, expected);
}

void tst_WindowPortExplained::hotPlugKeepsSelection()
{
    SeamWindow w;
    w.fake.addTty("ttyUSB0", Ftdi);
    w.fake.addTty("ttyUSB1", Ch340);
    w.start();
    QCOMPARE(w.entries(), QStringList({"/dev/ttyUSB1", "/dev/ttyUSB0"}));
    w.fx->ListBox_ComPortLista->setCurrentRow(1);
    QCOMPARE(w.selected(), QStringLiteral("/dev/ttyUSB0"));

    // Plugged in: listed once the folder has settled, not before; the selection stays.
    w.fake.addTty("ttyACM0", {"2341", "0043", "Arduino", "Uno", "75830"});
    QVERIFY(QTest::qWaitFor([&] { return w.fx->Timer_PortWatch->enabled(); }, 30000));
    w.fx.run(499);
    QCOMPARE(w.entries(), QStringList({"/dev/ttyUSB1", "/dev/ttyUSB0"}));
    w.fx.run(1);
    QCOMPARE(w.entries(), QStringList({"/dev/ttyUSB1", "/dev/ttyUSB0", "/dev/ttyACM0"}));
    QCOMPARE(w.selected(), QStringLiteral("/dev/ttyUSB0"));
    // Looked at, not opened: an open would pulse the modem lines of every adapter.
    QCOMPARE(w.fake.asked.count("/dev/ttyACM0"), 1);
    QCOMPARE(w.fake.opened(), QStringList());
    QCOMPARE(w.tooltipOf("/dev/ttyACM0"),
             QStringLiteral("Uno \u2014 Arduino\nSorozatszám: 75830\n"
                            "USB-azonosító: 2341:0043"));

    // Another one pulled out: gone, the selection still where it was.
    w.fake.remove("/dev/ttyUSB1");
    w.fake.remove("/sys/class/tty/ttyUSB1");
    QVERIFY(w.settle());
    QCOMPARE(w.entries(), QStringList({"/dev/ttyUSB0", "/dev/ttyACM0"}));
    QCOMPARE(w.selected(), QStringLiteral("/dev/ttyUSB0"));

    // The selected one pulled out: plugged in again under another number, the adapter is
    // selected again (while it is away, it stays chosen: vanishedChosenPortStaysChosen).
    w.fake.remove("/dev/ttyUSB0");
    w.fake.remove("/sys/class/tty/ttyUSB0");
    QVERIFY(w.settle());
    w.fake.addTty("ttyUSB4", Ftdi);
    QVERIFY(w.settle());
    QCOMPARE(w.entries(), QStringList({"/dev/ttyUSB4", "/dev/ttyACM0"}));
    QCOMPARE(w.selected(), QStringLiteral("/dev/ttyUSB4"));
    QVERIFY(w.fx.messages.boxes.isEmpty());
}

void tst_WindowPortExplained::vanishedChosenPortStaysChosen_data()
{
    QTest::addColumn<BuildProfile>("profile");
    QTest::addColumn<bool>("sameName"); ///< back under its name, else the adapter as ttyUSB7
    QTest::addColumn<QString>("notConnected");
    QTest::addColumn<QString>("hint");

    QTest::newRow("pc-en, back under its name")
        << BuildProfile::PcEn << true << "Not connected: plug the adapter in again."
        << "/dev/ttyUSB3: not connected. Plug the adapter in again.";
    QTest::newRow("pc, the adapter back under another name")
        << BuildProfile::Pc << false << "Nincs csatlakoztatva: dugja be újra az adaptert."
        << "/dev/ttyUSB3: nincs csatlakoztatva. Dugja be újra az adaptert.";
}

void tst_WindowPortExplained::vanishedChosenPortStaysChosen()
{
    QFETCH(BuildProfile, profile);
    QFETCH(bool, sameName);
    QFETCH(QString, notConnected);
    QFETCH(QString, hint);

    SeamWindow w(profile);
    w.fake.addTty("ttyS0", {}, "4");
    w.fake.addTty("ttyUSB3", Ftdi);
    w.fake.addLink(FtdiById, "/dev/ttyUSB3");
    QVERIFY(
        TestFiles::Write(w.fx.platform.iniPath, "[Com]\r\nListBox_ComPortlista=/dev/ttyUSB3\r\n"));
    w.start();
    QCOMPARE(w.selected(), QStringLiteral("/dev/ttyUSB3"));

    // Pulled out while the list follows adapters: the remembered port stays, selected and
    // shown absent, in its place.
    w.fake.remove("/dev/ttyUSB3");
    w.fake.remove("/sys/class/tty/ttyUSB3");
    w.fake.remove(FtdiById);
    QVERIFY(w.settle());
    QCOMPARE(w.entries(), QStringList({"/dev/ttyUSB3", "/dev/ttyS0"}));
    QCOMPARE(w.selected(), QStringLiteral("/dev/ttyUSB3"));
    const QListWidgetItem *entry = w.fx->ListBox_ComPortLista->item(0);
    QCOMPARE(entry->foreground().color(),
             w.fx->ListBox_ComPortLista->palette().color(QPalette::Disabled, QPalette::Text));
    QVERIFY(w.tooltipOf("/dev/ttyUSB3").startsWith(notConnected + "\nFT232R USB UART"));
    QCOMPARE(w.fx->Label_PortHint->toolTip(), hint);
    QVERIFY(!w.fx->Label_PortHint->isHidden());

    // Open: the failed-open box with the system's reason and the advice; nothing opened.
    w.fx->Button_Megnyitas->click();
    QCOMPARE(w.fx.messages.boxes.size(), 1);
    QCOMPARE(w.fx.messages.boxes[0].text,
             "TCOMPORT : cannot open /dev/ttyUSB3\r" + SystemReason::Said(ENOENT, profile) + "\r"
                 + notConnected);
    QVERIFY(!w.fx->PortOpen);
    QCOMPARE(w.fx.port.openedName, QString());

    // The program INI file names it as before; at the next start it is not there, and the
    // specified rule selects the first entry.
    QVERIFY(w.fx->close());
    const QByteArray ini = TestFiles::Read(w.fx.platform.iniPath);
    QVERIFY(ini.contains("ListBox_ComPortlista=/dev/ttyUSB3\r\n"));
    QVERIFY(ini.contains("Adapter=" + FtdiById.toUtf8()));
    w.start();
    QCOMPARE(w.entries(), QStringList({"/dev/ttyS0"}));
    QCOMPARE(w.selected(), QStringLiteral("/dev/ttyS0"));

    // Back: its entry is live and selected again, nothing opened by itself.
    const QString back = sameName ? "/dev/ttyUSB3" : "/dev/ttyUSB7";
    w.fake.addTty(back.mid(5), Ftdi);
    w.fake.addLink(FtdiById, back);
    QVERIFY(w.settle());
    QCOMPARE(w.entries(), QStringList({back, "/dev/ttyS0"}));
    QCOMPARE(w.selected(), back);
    QVERIFY(!w.tooltipOf(back).contains(notConnected));
    QVERIFY(w.fx->Label_PortHint->isHidden());
    QCOMPARE(w.fx.port.openedName, QString());
    QCOMPARE(w.fx.messages.boxes.size(), 1);
    QVERIFY(w.fx.openPort(back));
    QCOMPARE(w.fx.port.openedName, back);
    w.fx->Button_Bezaras->click();

    // Away again, and the refresh button: the specified rule, the absent entry dropped.
    w.fake.remove(back);
    QVERIFY(w.settle());
    QCOMPARE(w.entries(), QStringList({back, "/dev/ttyS0"}));
    w.fx->Button_PortokLekerdezese->click();
    QCOMPARE(w.entries(), QStringList({"/dev/ttyS0"}));
    QCOMPARE(w.selected(), QStringLiteral("/dev/ttyS0"));
}

void tst_WindowPortExplained::hotPlugKeepsEntryPickedByTheRule()
{
    // Nothing chosen yet (no INI file): the first entry was selected at the start. A port
    // plugged in that takes the first row does not take the selection with it.
    SeamWindow w;
    w.fake.addTty("ttyUSB0", Ftdi);
    w.start();
    QCOMPARE(w.selected(), QStringLiteral("/dev/ttyUSB0"));
    w.fake.addTty("ttyUSB5", Ch340);
    QVERIFY(w.settle());
    QCOMPARE(w.entries(), QStringList({"/dev/ttyUSB5", "/dev/ttyUSB0"}));
    QCOMPARE(w.selected(), QStringLiteral("/dev/ttyUSB0"));
}

void tst_WindowPortExplained::hotPlugWaitsWhilePortOpen()
{
    SeamWindow w;
    w.fake.addTty("ttyUSB0", Ftdi);
    w.start();
    QVERIFY(w.fx.openPort("/dev/ttyUSB0"));
    w.fake.asked.clear();

    w.fake.addTty("ttyUSB1", Ch340);
    QVERIFY(w.settle());
    QCOMPARE(w.entries(), QStringList({"/dev/ttyUSB0"}));
    QVERIFY(w.fake.asked.isEmpty()); // nothing looked at behind the open port's back

    w.fx->Button_Bezaras->click();
    QCOMPARE(w.entries(), QStringList({"/dev/ttyUSB1", "/dev/ttyUSB0"}));
    QCOMPARE(w.selected(), QStringLiteral("/dev/ttyUSB0"));
}

void tst_WindowPortExplained::fifoUnderLockNameLeavesTheStart()
{
    // Any user may make one in the lock folder; read as a lock file, it held the start for good.
    // Now it is named, as the open would refuse it.
    SeamWindow w(BuildProfile::PcEn);
    w.fake.addTty("ttyUSB0", Ftdi);
    const QString lock = w.fake.root() + "/run/lock/LCK..ttyUSB0";
    QVERIFY(::mkfifo(QFile::encodeName(lock).constData(), 0666) == 0);
    w.start();
    QCOMPARE(w.entries(), QStringList());
    QVERIFY(!w.fx->Label_PortHint->isHidden());
    QVERIFY2(w.fx->Label_PortHint->toolTip().startsWith("/dev/ttyUSB0: lock file " + lock
                                                        + " is a FIFO, not a lock file."),
             qPrintable(w.fx->Label_PortHint->toolTip()));
}

void tst_WindowPortExplained::failedOpenBoxSaysTheLockFile_data()
{
    QTest::addColumn<BuildProfile>("profile");
    QTest::addColumn<QString>("reason"); ///< %1: the lock file
    QTest::newRow("pc-en") << BuildProfile::PcEn << "lock file %1 is a FIFO, not a lock file";
    QTest::newRow("pc") << BuildProfile::Pc
                        << "a zárolási fájl (%1) valójában FIFO (nevesített csővezeték)";
}

void tst_WindowPortExplained::failedOpenBoxSaysTheLockFile()
{
    // The open's own sentence about what lies under the lock's name is in English; the box
    // says it in the program's language, from the survey that finds the same.
    QFETCH(BuildProfile, profile);
    QFETCH(QString, reason);
    SeamWindow w(profile);
    w.fake.addTty("ttyUSB0", Ftdi);
    w.start();
    const QString lock = w.fake.root() + "/run/lock/LCK..ttyUSB0";
    QVERIFY(::mkfifo(QFile::encodeName(lock).constData(), 0666) == 0);
    w.fx.port.failingNames = {"/dev/ttyUSB0"};
    w.fx.port.failingReason = SystemError::Of(SystemError::Kind::Locked, 0,
                                              "lock file " + lock + " is a FIFO, not a lock file");
    QVERIFY(!w.fx.openPort("/dev/ttyUSB0"));
    QCOMPARE(w.fx.messages.boxes.size(), 1);
    const QStringList lines = w.fx.messages.boxes[0].text.split('\r');
    QVERIFY2(lines.size() == 3, qPrintable(w.fx.messages.boxes[0].text));
    QCOMPARE(lines[1], reason.arg(lock));
}

void tst_WindowPortExplained::outsideTextsShownAsText()
{
    // An adapter's names and another user's process name look like markup: they are shown as
    // the characters they are, in the entries' tooltips, the explanation and its tooltip.
    const auto shown = [](const QString &tooltip) {
        QTextDocument document;
        if (Qt::mightBeRichText(tooltip))
            document.setHtml(tooltip);
        else
            document.setPlainText(tooltip);
        return document.toPlainText();
    };
    SeamWindow w(BuildProfile::PcEn);
    w.fake.addTty("ttyUSB0", {"0403", "6001", "<b>Maker</b>", "<img src=secret.png>", ""});
    w.fake.addTty("ttyUSB1", Ftdi);
    w.fake.addProcess(700, "<h1>BIG</h1>", {"/dev/ttyUSB1"});
    w.start();
    QCOMPARE(shown(w.tooltipOf("/dev/ttyUSB0")),
             QStringLiteral("<img src=secret.png> \u2014 <b>Maker</b>\nUSB id: 0403:6001"));
    QLabel *label = w.fx->Label_PortHint;
    const QString said = "/dev/ttyUSB1: in use by <h1>BIG</h1> (pid 700). Close <h1>BIG</h1> "
                         "(pid 700), or choose another port.";
    QCOMPARE(shown(label->toolTip()), said);
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QVERIFY(label->text().startsWith("/dev/ttyUSB1: in use by <h1>BIG</h1>"));
}

void tst_WindowPortExplained::overridesShownAsWritten()
{
    // An adapter's name and a process's name with a bidirectional override would read as other
    // names: the tooltip and the explanation show the override as its escape.
    const QString override(QChar(0x202E));
    SeamWindow w(BuildProfile::PcEn);
    w.fake.addTty("ttyUSB0", {"0403", "6001", "Maker", "Cable " + override + "LTR", ""});
    w.fake.addTty("ttyUSB1", Ftdi);
    w.fake.addProcess(700, override + "nimoc", {"/dev/ttyUSB1"});
    w.start();
    const QString tooltip = w.tooltipOf("/dev/ttyUSB0");
    QVERIFY2(tooltip.contains("Cable \\u202ELTR"), qPrintable(tooltip));
    QVERIFY(!tooltip.contains(override));
    QLabel *label = w.fx->Label_PortHint;
    QVERIFY2(label->text().contains("in use by \\u202Enimoc"), qPrintable(label->text()));
    QVERIFY(!label->text().contains(override));
    QVERIFY(!label->toolTip().contains(override));
}

void tst_WindowPortExplained::rememberedAdapterUnderAnotherName_data()
{
    QTest::addColumn<QString>("rememberedPort");
    QTest::addColumn<QString>("adapter"); ///< in our own section; empty: none
    QTest::addColumn<QString>("selected");

    QTest::newRow("name gone, adapter by its by-id name under another number")
        << "/dev/ttyUSB0" << FtdiById << "/dev/ttyUSB2";
    QTest::newRow("name gone, adapter by its serial number") << "/dev/ttyUSB0"
                                                             << "A50285BI"
                                                             << "/dev/ttyUSB2";
    QTest::newRow("name present: the specified rule, whatever the adapter")
        << "/dev/ttyUSB1" << FtdiById << "/dev/ttyUSB1";
    QTest::newRow("name gone, adapter gone: the first entry") << "/dev/ttyUSB0"
                                                              << "/dev/serial/by-id/usb-gone"
                                                              << "/dev/ttyUSB2";
    QTest::newRow("name gone, no adapter remembered: the first entry") << "/dev/ttyUSB0"
                                                                       << ""
                                                                       << "/dev/ttyUSB2";
}

void tst_WindowPortExplained::rememberedAdapterUnderAnotherName()
{
    QFETCH(QString, rememberedPort);
    QFETCH(QString, adapter);
    QFETCH(QString, selected);

    SeamWindow w;
    w.fake.addTty("ttyUSB1", Ch340);
    w.fake.addTty("ttyUSB2", Ftdi);
    w.fake.addLink(FtdiById, "/dev/ttyUSB2");
    w.fake.addTty("ttyS0", {}, "4");
    QByteArray ini = "[Com]\r\nListBox_ComPortlista=" + rememberedPort.toUtf8() + "\r\n";
    if (!adapter.isEmpty())
        ini += "[TRAVON77 Port]\r\nAdapter=" + adapter.toUtf8() + "\r\n";
    QVERIFY(TestFiles::Write(w.fx.platform.iniPath, ini));
    if (adapter.contains("gone")) {
        // The first entry in the list's order, which the adapter rule must not change.
        w.fake.remove("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0");
        w.fake.remove("/sys/devices/pci0000:00/usb1/1-ttyUSB2/serial");
    }
    w.start();

    QCOMPARE(w.entries(), QStringList({"/dev/ttyUSB2", "/dev/ttyUSB1", "/dev/ttyS0"}));
    QCOMPARE(w.selected(), selected);
    QCOMPARE(w.fx->RememberedPort, selected);
}

void tst_WindowPortExplained::iniFileRemembersAdapterInOwnSection()
{
    SeamWindow w;
    w.fake.addTty("ttyUSB0", Ch340);
    w.fake.addTty("ttyUSB1", Ftdi);
    w.fake.addLink(FtdiById, "/dev/ttyUSB1");
    w.start();
    QVERIFY(w.fx.openPort("/dev/ttyUSB1"));
    QVERIFY(w.fx->close());

    const QString date = w.fx.platform.locale.toString(WindowFixture::Today, QLocale::ShortFormat);
    const QByteArray specified = "[Date]\r\nDate=" + date.toUtf8()
        + "\r\n[Com]\r\nListBox_ComPortlista=/dev/ttyUSB1\r\n[P2]\r\niP2_PWMCopyed4mA1=0\r\n"
          "iP2_PWMCopyed20mA1=65535\r\niP2_PWMCopyed4mA2=0\r\niP2_PWMCopyed20mA2=65535\r\n";
    QCOMPARE(TestFiles::Read(w.fx.platform.iniPath),
             specified + "[TRAVON77 Port]\r\nAdapter=" + FtdiById.toUtf8() + "\r\n");

    // Next time the adapter is ttyUSB3 and ttyUSB1 is gone: the adapter is selected.
    w.fake.remove("/dev/ttyUSB1");
    w.fake.remove("/sys/class/tty/ttyUSB1");
    w.fake.remove(FtdiById);
    w.fake.addTty("ttyUSB3", Ftdi);
    w.fake.addLink(FtdiById, "/dev/ttyUSB3");
    w.start();
    QCOMPARE(w.selected(), QStringLiteral("/dev/ttyUSB3"));

    // A port with no known adapter chosen (no serial number, no by-id name): the remembered
    // adapter is forgotten, the specified keys written as ever.
    w.fx->ListBox_ComPortLista->setCurrentItem(
        w.fx->ListBox_ComPortLista->findItems("/dev/ttyUSB0", Qt::MatchExactly).first());
    QVERIFY(w.fx->close());
    QCOMPARE(TestFiles::Read(w.fx.platform.iniPath),
             QByteArray(specified).replace("ttyUSB1", "ttyUSB0")
                 + "[TRAVON77 Port]\r\nAdapter=\r\n");
}

void tst_WindowPortExplained::rememberedAdapterKeptWhileUnplugged()
{
    SeamWindow w;
    w.fake.addTty("ttyUSB1", Ch340);
    w.fake.addTty("ttyS0", {}, "4");
    QVERIFY(TestFiles::Write(w.fx.platform.iniPath,
                             "[Com]\r\nListBox_ComPortlista=/dev/ttyUSB0\r\n"
                             "[TRAVON77 Port]\r\nAdapter="
                                 + FtdiById.toUtf8() + "\r\n"));
    // Started with the remembered adapter unplugged: the list chooses an entry with no
    // adapter of its own, and closing writes that entry but keeps the adapter to look for.
    w.start();
    const QString selected = w.selected();
    QVERIFY(!selected.isEmpty());
    QVERIFY(w.fx->close());
    const QByteArray written = TestFiles::Read(w.fx.platform.iniPath);
    QVERIFY2(written.contains("ListBox_ComPortlista=" + selected.toUtf8() + "\r\n"),
             written.constData());
    QVERIFY2(written.contains("[TRAVON77 Port]\r\nAdapter=" + FtdiById.toUtf8() + "\r\n"),
             written.constData());

    // Once the user picks another entry, that choice is remembered, without the old adapter.
    w.start();
    const QString other
        = w.entries().first() == selected ? w.entries().last() : w.entries().first();
    w.fx->ListBox_ComPortLista->setCurrentItem(
        w.fx->ListBox_ComPortLista->findItems(other, Qt::MatchExactly).first());
    QVERIFY(w.fx->close());
    QVERIFY(TestFiles::Read(w.fx.platform.iniPath).contains("[TRAVON77 Port]\r\nAdapter=\r\n"));
}

void tst_WindowPortExplained::screenshots()
{
    // Into the folder of the window's other screenshots.
    QDir folder(QStringLiteral(TRAVON77_SCREENSHOTS));
    QVERIFY(folder.mkpath(QStringLiteral(".")));
    // One port explained whole, and several in brief.
    for (BuildProfile profile : {BuildProfile::PcEn, BuildProfile::Pc}) {
        for (bool several : {false, true}) {
            SeamWindow w(profile);
            w.fake.addTty("ttyUSB0", Ftdi);
            w.fake.addLink(FtdiById, "/dev/ttyUSB0");
            w.fake.addTty("ttyUSB1", Ch340);
            w.fake.deny("/dev/ttyUSB1", EACCES);
            GiveToDialout(w.fake, "/dev/ttyUSB1");
            if (several) {
                w.fake.addTty("ttyACM0", {"2341", "0043", "Arduino", "Uno", "75830"});
                w.fake.addProcess(812, "ModemManager", {"/dev/ttyACM0"});
            }
            w.start();
            w.fx->show();
            QVERIFY(QTest::qWaitForWindowExposed(w.fx.window.get()));
            const QString file = folder.filePath(QStringLiteral("%1-port-hint%2.png")
                                                     .arg(ProfileName(profile))
                                                     .arg(several ? "s" : ""));
            QVERIFY2(w.fx->GroupBox_SorosPortKivalasztasa->grab().save(file), qPrintable(file));
        }
    }
}

QTEST_MAIN(tst_WindowPortExplained)
#include "tst_window_portexplained.moc"
