// The port survey through the system seam: why a port cannot be opened, who holds it, what to
// do, and what the adapter is, without root or hardware.
#include "ports/PortSurvey.h"
#include "ports/PortTexts.h"
#include "tests/support/FakePortSystem.h"

#include <QtTest>

#include <cerrno>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Runs the port survey over a fake system and checks both its findings and the sentences made from
// them. A test lays out devices, links, lock files and processes in a FakePortSystem, takes a
// survey or a single explanation from fake.system(), then compares the PortInfo entries and what
// PortTexts says of them. The layout has to be complete before the survey is taken, as the results
// are compared as they stood then. A few tests go another way: hand-built lock states go straight
// to the texts, and /dev/null is explained on the real system.
const FakePortSystem::Usb Ftdi {"0403", "6001", "FTDI", "FT232R USB UART", "A50285BI"};

/// The lock file content Qt's serial port leaves: the pid, the program, the host.
QByteArray QtLock(qint64 pid, const QByteArray &program)
{
    return QByteArray::number(pid) + '\n' + program + "\nhost\n";
}

/// Gives the device file to the named group where this user may (root may always), as a
/// serial device belongs to dialout; answers the group the file has then.
QString GiveToGroup(const FakePortSystem &fake, const QString &port, const char *group)
{
    const QString path = fake.root() + port;
    // An owner of uid_t(-1) leaves the owner as it is, so only the group changes. The result of
    // chown is dropped because callers judge by the group returned: after an unknown group name or
    // a refused change, that is simply the group the file had before.
    if (const ::group *entry = ::getgrnam(group)) [[maybe_unused]]
        const int ignored = ::chown(QFile::encodeName(path).constData(), uid_t(-1), entry->gr_gid);
    return QFileInfo(path).group();
}

} // namespace

// Qt Test runs the slots in the order declared and calls a _data slot before the test of the same
// name, which then runs once per row. The class has no fields and each fake is local to one
// function, so no test depends on what another left behind.
class tst_PortSurvey : public QObject
{
    Q_OBJECT

private slots:
    void reasons_data();
    void reasons();
    void listsOnlyWhatOpens();
    void lockReasonSaidByItsKind_data();
    void lockReasonSaidByItsKind();
    void plantedLockFilesNamed_data();
    void plantedLockFilesNamed();
    void deviceThatIsNoTerminal();
    void tooltips_data();
    void tooltips();
    void hungarianTexts();
    void adapterFoundUnderAnotherName();
    void explainOnePort();
    void runtimeFolderOfAnotherUserIgnored();
    void runtimeParentWatchedUntilTheFolderComes();
};

// The scenario text is matched word for word by the branches in reasons(). A new row needs a
// branch there with the same spelling; without one nothing blocks the port and the checks fail.
void tst_PortSurvey::reasons_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<PortReason>("reason");
    QTest::addColumn<QString>("holders"); ///< "program pid" pairs joined by ", "
    QTest::addColumn<QString>("explanation"); ///< English; %group stands for the file's group,
                                              ///< %root for the fake system's folder

    QTest::newRow("permission denied: group read from the file")
        << "permission" << PortReason::Permission << ""
        << "/dev/ttyUSB0: permission denied. Join its group %group: sudo usermod -aG %group "
           "$USER, then log in again.";
    // With the file in root's group, the advice must name no group to join and send the user to
    // the administrator instead.
    QTest::newRow("permission denied on a device of root's group")
        << "permission root" << PortReason::Permission << ""
        << "/dev/ttyUSB0: permission denied. Ask the administrator for access to the device.";
    QTest::newRow("busy, holder from Qt's lock file")
        << "lock" << PortReason::InUse << "minicom 4242"
        << "/dev/ttyUSB0: in use by minicom (pid 4242). Close minicom (pid 4242), or choose "
           "another port.";
    QTest::newRow("busy, old binary lock file")
        << "binary lock" << PortReason::InUse << "picocom 4243"
        << "/dev/ttyUSB0: in use by picocom (pid 4243). Close picocom (pid 4243), or choose "
           "another port.";
    QTest::newRow("busy, ModemManager found among open files")
        << "modemmanager" << PortReason::InUse << "ModemManager 812"
        << "/dev/ttyUSB0: in use by ModemManager (pid 812). ModemManager takes it for a modem: "
           "stop it (sudo systemctl stop ModemManager) or keep it off this adapter with a udev "
           "rule (ENV{ID_MM_DEVICE_IGNORE}=\"1\"), then refresh the list.";
    QTest::newRow("busy, brltty found among open files")
        << "brltty" << PortReason::InUse << "brltty 613"
        << "/dev/ttyUSB0: in use by brltty (pid 613). brltty takes it for a Braille display: if "
           "none is used, remove it (sudo apt remove brltty) and plug the adapter in again.";
    QTest::newRow("a FIFO under one lock name, a live program's lock file under the other")
        << "fifo and lock" << PortReason::InUse << "cutecom 5000"
        << "/dev/ttyUSB0: in use by cutecom (pid 5000). Close cutecom (pid 5000), or choose "
           "another port.";
    QTest::newRow("the system's console")
        << "console" << PortReason::Console << ""
        << "/dev/ttyUSB0: the system's console: its messages and logins use it, so it is never "
           "probed. Choose another port, or take the console off it (the kernel's console= "
           "option) and restart.";
    QTest::newRow("garbage under the lock's name: the lock file named with what it holds")
        << "garbage lock" << PortReason::LockFile << ""
        << "/dev/ttyUSB0: lock file %root/var/lock/LCK..ttyUSB0 holds no process id: "
           "\"\x1b]2;owned\x07\". If no program uses the port, remove the lock file (rm "
           "%root/var/lock/LCK..ttyUSB0), or ask the administrator to.";
    // EIO has no advice of its own, so the explanation is the bare reason and ends without a full
    // stop.
    QTest::newRow("any other error: the system's text") << "other" << PortReason::Other << ""
                                                        << "/dev/ttyUSB0: Input/output error";
}

void tst_PortSurvey::reasons()
{
    QFETCH(QString, scenario);
    QFETCH(PortReason, reason);
    QFETCH(QString, holders);
    QFETCH(QString, explanation);

    FakePortSystem fake;
    fake.addTty(QStringLiteral("ttyUSB0"), Ftdi);
    const QString port = QStringLiteral("/dev/ttyUSB0");
    // Filled only in the permission scenario, the one row whose explanation contains %group;
    // elsewhere the replacement finds nothing to replace.
    QString group;
    if (scenario == "permission") {
        fake.deny(port, EACCES);
        group = GiveToGroup(fake, port, "dialout");
        // A file still in root's group would get the administrator's advice of the next row, not
        // the usermod advice expected here.
        if (group == "root")
            QSKIP("the device file cannot be given to a group other than root here");
    } else if (scenario == "permission root") {
        fake.deny(port, EACCES);
        if (GiveToGroup(fake, port, "root") != "root")
            QSKIP("only root can give the device file to root's group");
    } else if (scenario == "lock") {
        fake.addFile("/run/lock/LCK..ttyUSB0", QtLock(4242, "minicom"));
        // The process has to exist in the fake: a lock whose pid is not running counts as stale
        // and does not block the port, as the stale row of plantedLockFilesNamed() shows.
        fake.addProcess(4242, "minicom", {port});
        fake.addProcess(4300, "other", {port}); // the lock file's holder is enough
    } else if (scenario == "binary lock") {
        // The lock file is just the four bytes of this number in the machine's own byte order,
        // with no program name. The expected name picocom can therefore come only from the process
        // entry added below.
        const qint32 pid = 4243;
        fake.addFile("/var/lock/LCK..ttyUSB0", QByteArray(reinterpret_cast<const char *>(&pid), 4));
        fake.addProcess(4243, "picocom");
    } else if (scenario == "modemmanager") {
        // There is no lock file here, so the holder has to be found through the processes' open
        // files. The port comes second, after /dev/null, so looking at the first open file alone
        // would miss it.
        fake.addProcess(812, "ModemManager", {"/dev/null", port});
        // A process with some other terminal open must not be counted as a holder.
        fake.addProcess(900, "bash", {"/dev/pts/1"});
        fake.addFile("/proc/901/comm", "unreadable fds\n"); // no fd folder at all
    } else if (scenario == "brltty") {
        fake.addProcess(613, "brltty", {port});
    } else if (scenario == "fifo and lock") {
        // The FIFO gives no pid, but it must not hide the proper lock file of the same name in the
        // other folder, which leads to cutecom 5000.
        QVERIFY(::mkfifo(QFile::encodeName(fake.root() + "/run/lock/LCK..ttyUSB0"), 0666) == 0);
        fake.addFile("/var/lock/LCK..ttyUSB0", QtLock(5000, "cutecom"));
        fake.addProcess(5000, "cutecom");
    } else if (scenario == "other") {
        fake.deny(port, EIO);
    } else if (scenario == "console") {
        // The port is the second of two consoles, so looking at the first entry alone would miss
        // it.
        fake.addFile("/proc/consoles",
                     "tty0                 -WU (E  p  )    4:1\n"
                     "ttyUSB0              -W- (EC p a)    4:64\n");
    } else if (scenario == "garbage lock") {
        fake.addFile("/var/lock/LCK..ttyUSB0", "\x1b]2;owned\x07\n");
        fake.addProcess(4300, "other", {port}); // no open files looked at for such a port
    }

    const PortSurvey survey = PortList::Survey(fake.system());
    QCOMPARE(survey.openable(), QStringList());
    // A blocked port stays in the survey together with its reason; only openable() leaves it out.
    QCOMPARE(survey.ports.size(), 1);
    const PortInfo &info = survey.ports[0];
    QCOMPARE(info.path, port);
    QVERIFY(!info.canOpen);
    QCOMPARE(info.reason, reason);
    QStringList found;
    for (const PortHolder &holder : info.holders)
        found << QStringLiteral("%1 %2").arg(holder.program).arg(holder.pid);
    // Comparing the joined list also catches a holder too many: in the lock scenario, "minicom
    // 4242, other 4300" would fail.
    QCOMPARE(found.join(", "), holders);
    QCOMPARE(info.group, QFileInfo(fake.root() + port).group());
    QCOMPARE(PortTexts::Explanation(info, Language::English),
             QString(explanation).replace("%group", group).replace("%root", fake.root()));
    // With one blocked port the hint is exactly that port's explanation; hungarianTexts() shows
    // how two are joined.
    QCOMPARE(PortTexts::Hint(survey, Language::English),
             PortTexts::Explanation(info, Language::English));
}

// One layout mixes ports of many sorts. Four can be opened; ttyACM0 and ttyV2 are listed as
// blocked; ttyUSB2, ttyS1, ttyV1, ttyV7, modem and tty0 must not appear at all.
void tst_PortSurvey::listsOnlyWhatOpens()
{
    FakePortSystem fake;
    fake.addTty("ttyUSB10", Ftdi);
    fake.addTty("ttyUSB2", Ftdi);
    // The third argument makes the difference between the two built-in ports: ttyS0 with "4" is
    // listed, ttyS1 with "0" is dropped.
    fake.addTty("ttyS0", {}, "4");
    fake.addTty("ttyS1", {}, "0"); // reserved by the driver, no UART fitted
    fake.addTty("ttyACM0", {"2341", "0043", "Arduino", "Uno", "75830"});
    fake.addLink("/dev/ttyV0", fake.pseudoTerminal());
    fake.addLink("/dev/ttyV1", "/dev/null"); // a link, but to no pseudo-terminal
    fake.addLink("/dev/modem", fake.pseudoTerminal()); // not named tty*
    // The link has to be made while the terminal is open and its path known; the terminal is
    // closed further down, after the other terminals have been made.
    const QString closed = fake.pseudoTerminal();
    fake.addLink("/dev/ttyV7", closed); // dangling once its terminal is closed
    const QString simTerminal = fake.pseudoTerminal();
    fake.addSimulated("sim", simTerminal);
    // The simulator keeps its own terminal open beside the master: no rival.
    fake.addProcess(77, "travon77-sim", {"/dev/ptmx", simTerminal});
    // mid(9) cuts off "/dev/pts/", so for /dev/pts/7 the entry says tty-index 7. That number ties
    // the master end to the terminal in the same process, which sets the simulator apart from
    // minicom below, a process with only the terminal open.
    fake.addFile("/proc/77/fdinfo/3", "pos:\t0\ntty-index:\t" + simTerminal.mid(9).toUtf8() + "\n");
    // Another program with a socat port's terminal open is one.
    const QString heldTerminal = fake.pseudoTerminal();
    fake.addLink("/dev/ttyV2", heldTerminal);
    fake.addProcess(78, "minicom", {heldTerminal});
    fake.closePseudoTerminal(closed);
    // A program beside this one is usually given the freed terminal number at once.
    FakePortSystem neighbour;
    // If this terminal gets the number just freed, ttyV7 points at a live terminal again, yet it
    // still has to stay out of the list.
    neighbour.pseudoTerminal();
    QDir().mkpath(fake.root() + "/sys/class/tty/tty0"); // a virtual console: no device
    fake.addFile("/dev/tty0", {});
    fake.remove("/dev/ttyUSB2"); // pulled: its class entry lingers a moment
    fake.deny("/dev/ttyACM0", EACCES);

    const PortSurvey survey = PortList::Survey(fake.system());
    const QString sim = fake.runtimeFolder() + "/sim";
    QCOMPARE(survey.openable(), QStringList({"/dev/ttyS0", "/dev/ttyUSB10", "/dev/ttyV0", sim}));
    QStringList all;
    for (const PortInfo &port : survey.ports)
        all << port.path;
    // The names are in natural order and the blocked ports keep their places among the others, so
    // blocked() gives ttyACM0 first and ttyV2 second.
    QCOMPARE(all,
             QStringList(
                 {"/dev/ttyACM0", "/dev/ttyS0", "/dev/ttyUSB10", "/dev/ttyV0", "/dev/ttyV2", sim}));
    QCOMPARE(survey.blocked().size(), 2);
    QCOMPARE(survey.blocked()[0].reason, PortReason::Permission);
    QCOMPARE(PortTexts::Reason(survey.blocked()[1], Language::English),
             QStringLiteral("in use by minicom (pid 78)"));
    // Leaving these two out of the list is not enough: the survey must not even ask the system
    // about them.
    QVERIFY(!fake.asked.contains("/dev/ttyS1"));
    QVERIFY(!fake.asked.contains("/dev/tty0"));
    // The verdicts are reached without opening a port. Opening a serial port can raise its control
    // lines, which restarts some boards.
    QCOMPARE(fake.opened(), QStringList());
}

void tst_PortSurvey::lockReasonSaidByItsKind_data()
{
    QTest::addColumn<bool>("stale"); ///< a stale lock that stays; else one that cannot be read
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("hungarian");

    QTest::newRow("cannot be read")
        << false << "lock file /run/lock/LCK..ttyUSB0 cannot be read: Permission denied"
        << "a zárolási fájl (/run/lock/LCK..ttyUSB0) nem olvasható: nincs jogosultság "
           "(Permission denied)";
    QTest::newRow("stale, cannot be removed")
        << true
        << "lock file /run/lock/LCK..ttyUSB0 of minicom (pid 4242), which has ended, cannot be "
           "removed: Operation not permitted"
        << "a zárolási fájl (/run/lock/LCK..ttyUSB0) egy már nem futó programé (minicom (PID "
           "4242)), de nem törölhető: nincs jogosultság (Operation not permitted)";
}

void tst_PortSurvey::lockReasonSaidByItsKind()
{
    // The system's reason in a lock file's sentence is said as every other reason is: by its
    // kind, in the program's language, the system's own text beside it.
    QFETCH(bool, stale);
    QFETCH(QString, english);
    QFETCH(QString, hungarian);
    PortLock::State lock;
    lock.file = QStringLiteral("/run/lock/LCK..ttyUSB0");
    // Only the fields that the sentence needs are set: a stale lock names its former holder and
    // the error of the removal, an unreadable one just the error of the reading.
    if (stale) {
        lock.kind = PortLock::State::Stale;
        lock.pid = 4242;
        lock.program = QStringLiteral("minicom");
        lock.error = SystemError::FromCode(EPERM);
    } else {
        lock.kind = PortLock::State::Refused;
        lock.found = SmallFile::Kind::Unreadable;
        lock.error = SystemError::FromCode(EACCES);
    }
    QCOMPARE(PortTexts::LockText(lock, Language::English), english);
    // EPERM and EACCES are of one kind, so both rows say "nincs jogosultság"; the system's text in
    // brackets still tells them apart.
    QCOMPARE(PortTexts::LockText(lock, Language::Hungarian), hungarian);
}

void tst_PortSurvey::plantedLockFilesNamed_data()
{
    QTest::addColumn<QString>("planted");
    QTest::addColumn<QString>("reason"); ///< after the lock file's path; empty: usable

    QTest::newRow("FIFO") << "fifo"
                          << " is a FIFO, not a lock file";
    QTest::newRow("link to a live program's lock file") << "link"
                                                        << " is a link, not a lock file";
    QTest::newRow("folder") << "folder"
                            << " is a folder, not a lock file";
    // No process 99999 is in the fake, so the lock is stale and the port counts as free. The empty
    // reason sends this row to the early return in the test.
    QTest::newRow("pid of a dead process: the open removes it") << "stale"
                                                                << "";
    // The single byte 0xff is not valid UTF-8, so the sentence shows the replacement character in
    // its place.
    QTest::newRow("garbage") << "garbage"
                             << " holds no process id: \"\uFFFD\"";
    // The file is 1048576 spaces followed by 5000, the pid of a running process. Reading all of it
    // would find a live holder, so the expected text shows that the size is judged first.
    QTest::newRow("huge, pid past its bound")
        << "huge"
        << " holds more than 128 bytes, more than any lock file";
}

void tst_PortSurvey::plantedLockFilesNamed()
{
    // Any user may write the lock folders: what is planted there under a port's lock name
    // never holds the survey up, and what the open would refuse is named beforehand with its
    // lock file, rather than the port shown free.
    QFETCH(QString, planted);
    QFETCH(QString, reason);

    FakePortSystem fake;
    fake.addTty("ttyUSB0", Ftdi);
    fake.addProcess(5000, "cutecom");
    // The link's target names the live pid 5000. Following the link would report the port in use
    // by cutecom, whereas the link itself has to be the reason.
    fake.addFile("/var/lock/elsewhere", QtLock(5000, "cutecom"));
    // The fake takes paths as seen inside its root, but mkfifo and the Qt calls below need the
    // full path. The expected sentences contain the full path as well.
    const QString lock = fake.root() + "/run/lock/LCK..ttyUSB0";
    // Opening a FIFO for reading normally waits for a writer, and there is none here: a survey
    // that did so would hang the test instead of failing it.
    if (planted == "fifo")
        QVERIFY(::mkfifo(QFile::encodeName(lock).constData(), 0666) == 0);
    else if (planted == "link")
        QVERIFY(QFile::link(fake.root() + "/var/lock/elsewhere", lock));
    else if (planted == "folder")
        QVERIFY(QDir().mkpath(lock));
    else if (planted == "stale")
        fake.addFile("/run/lock/LCK..ttyUSB0", "     99999\n");
    else if (planted == "garbage")
        fake.addFile("/run/lock/LCK..ttyUSB0", QByteArray("\xff", 1));
    else if (planted == "huge")
        fake.addFile("/run/lock/LCK..ttyUSB0", QByteArray(1 << 20, ' ') + "5000\n");

    const PortSurvey survey = PortList::Survey(fake.system());
    const PortInfo explained = PortList::Explain(fake.system(), "/dev/ttyUSB0");
    if (reason.isEmpty()) {
        QCOMPARE(survey.openable(), QStringList({"/dev/ttyUSB0"}));
        QCOMPARE(explained.reason, PortReason::None);
        return;
    }
    QCOMPARE(survey.openable(), QStringList());
    QCOMPARE(survey.ports.size(), 1);
    QCOMPARE(survey.ports[0].reason, PortReason::LockFile);
    // The reason's kind is checked on the survey and its wording on the explained port, so both
    // ways of asking have to notice the planted file.
    QCOMPARE(PortTexts::Reason(explained, Language::English),
             QStringLiteral("lock file ") + lock + reason);
    QCOMPARE(PortTexts::Advice(explained, Language::Hungarian),
             QStringLiteral("Ha egyetlen program sem használja a portot, törölje a zárolási fájlt "
                            "(rm %1), vagy kérje meg erre a rendszergazdát.")
                 .arg(lock));
}

// On Linux 1:3 is the device number of /dev/null, and the subsystem link there leads to the class
// of the device. Without that link the system cannot give the answer this test expects.
void tst_PortSurvey::deviceThatIsNoTerminal()
{
    // Other processes' open files of /dev/null say nothing about a port: the system's class of
    // the device does.
    if (!QFileInfo(QStringLiteral("/sys/dev/char/1:3/subsystem")).isSymLink())
        QSKIP("the system does not tell the class of a device here");
    PortSystem system;
    // This is the real system, not the fake. Pointing the lock folders at a name of the test's own
    // keeps lock files on the machine from affecting the result.
    system.lockFolders = {QDir::tempPath() + QStringLiteral("/travon77-no-locks")};
    const PortInfo info = PortList::Explain(system, QStringLiteral("/dev/null"));
    QCOMPARE(info.reason, PortReason::NotSerial);
    QCOMPARE(PortTexts::Reason(info, Language::English), QStringLiteral("not a serial port"));
    QCOMPARE(PortTexts::Reason(info, Language::Hungarian), QStringLiteral("nem soros port"));
    // Many processes usually have /dev/null open, so a search for holders would fill this list.
    QVERIFY(info.holders.isEmpty());
}

void tst_PortSurvey::tooltips_data()
{
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("tooltip");

    QTest::newRow("USB adapter with a stable name")
        << "/dev/ttyUSB0"
        << "FT232R USB UART \u2014 FTDI\nSerial number: A50285BI\nUSB id: 0403:6001\n"
           "Stable name: /dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0";
    // What an adapter does not tell leaves out its whole line, label included: without a serial
    // number and a by-id link, two of the four lines remain.
    QTest::newRow("USB adapter without serial number or stable name")
        << "/dev/ttyACM0"
        << "Uno \u2014 Arduino\nUSB id: 2341:0043";
    QTest::newRow("built-in UART: nothing known") << "/dev/ttyS0"
                                                  << "";
    QTest::newRow("pseudo-terminal link") << "/dev/ttyV0"
                                          << "Virtual port (pseudo-terminal)";
    QTest::newRow("simulated instrument") << "sim"
                                          << "Port of the simulated instrument (travon77-sim)";
}

void tst_PortSurvey::tooltips()
{
    QFETCH(QString, port);
    QFETCH(QString, tooltip);

    FakePortSystem fake;
    fake.addTty("ttyUSB0", Ftdi);
    fake.addLink("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0", "/dev/ttyUSB0");
    fake.addTty("ttyACM0", {"2341", "0043", "Arduino", "Uno", ""});
    fake.addTty("ttyS0", {}, "4");
    fake.addLink("/dev/ttyV0", fake.pseudoTerminal());
    fake.addSimulated("sim", fake.pseudoTerminal());
    // The runtime folder's path is known only once the fake exists, so the data row carries the
    // short name and the full path is put in here.
    if (port == "sim")
        port = fake.runtimeFolder() + "/sim";

    const PortSurvey survey = PortList::Survey(fake.system());
    // A port that is not in the survey gives a null pointer, so this is checked before the tooltip
    // is asked for.
    const PortInfo *info = survey.find(port);
    QVERIFY(info);
    QCOMPARE(PortTexts::Tooltip(*info, Language::English), tooltip);
}

void tst_PortSurvey::hungarianTexts()
{
    FakePortSystem fake;
    fake.addTty("ttyUSB0", Ftdi);
    fake.addTty("ttyUSB1", Ftdi);
    // This port can be opened, so it must add nothing to either hint below.
    fake.addSimulated("sim", fake.pseudoTerminal());
    fake.deny("/dev/ttyUSB0", EACCES);
    fake.addProcess(812, "ModemManager", {"/dev/ttyUSB1"});
    const QString group = GiveToGroup(fake, "/dev/ttyUSB0", "dialout");
    if (group == "root")
        QSKIP("the device file cannot be given to a group other than root here");
    const PortSurvey survey = PortList::Survey(fake.system());

    // Each blocked port gets one line, reason and advice, in the order of the list. A single arg()
    // call fills both places of %1.
    QCOMPARE(PortTexts::Hint(survey, Language::Hungarian),
             QStringLiteral("/dev/ttyUSB0: nincs jogosultság. A port csoportja: %1. Vegye fel "
                            "magát a csoportba: "
                            "sudo usermod -aG %1 $USER, majd jelentkezzen be újra.\n"
                            "/dev/ttyUSB1: foglalt, használja: ModemManager (PID 812). A "
                            "ModemManager modemnek nézi: állítsa le (sudo systemctl stop "
                            "ModemManager), vagy egy udev-szabállyal "
                            "(ENV{ID_MM_DEVICE_IGNORE}=\"1\") tartsa távol ettől az adaptertől, "
                            "majd frissítse a listát.")
                 .arg(group));
    // The short form keeps the same lines but stops after the reason, without any advice.
    QCOMPARE(PortTexts::ShortHint(survey, Language::Hungarian),
             QStringLiteral("/dev/ttyUSB0: nincs jogosultság\n"
                            "/dev/ttyUSB1: foglalt, használja: ModemManager (PID 812)"));
    // The port is denied, yet its adapter is still described in full: that knowledge does not
    // depend on being able to open the device.
    QCOMPARE(PortTexts::Tooltip(*survey.find("/dev/ttyUSB0"), Language::Hungarian),
             QStringLiteral("FT232R USB UART \u2014 FTDI\nSorozatszám: A50285BI\n"
                            "USB-azonosító: 0403:6001"));
    QCOMPARE(PortTexts::Tooltip(*survey.find(fake.runtimeFolder() + "/sim"), Language::Hungarian),
             QStringLiteral("A szimulált készülék portja (travon77-sim)"));
}

// An adapter's identity is its by-id name if it has one, else its serial number, else empty. The
// three adapters show one case each: ttyUSB1, ttyUSB2 and ttyUSB0.
void tst_PortSurvey::adapterFoundUnderAnotherName()
{
    FakePortSystem fake;
    const QString byId = "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0";
    fake.addTty("ttyUSB0", {"067b", "2303", "Prolific", "USB-Serial", ""});
    fake.addTty("ttyUSB1", Ftdi);
    fake.addLink(byId, "/dev/ttyUSB1");
    fake.addTty("ttyUSB2", {"1a86", "7523", "QinHeng", "CH340", "X1"});

    const PortSurvey survey = PortList::Survey(fake.system());
    QCOMPARE(survey.find("/dev/ttyUSB1")->identity(), byId);
    QCOMPARE(survey.find("/dev/ttyUSB2")->identity(), QStringLiteral("X1"));
    QCOMPARE(survey.find("/dev/ttyUSB0")->identity(), QString());
    QCOMPARE(survey.findIdentity(byId)->path, QStringLiteral("/dev/ttyUSB1"));
    // The serial number finds the adapter too, although its identity is the by-id name. An
    // identity noted before the by-id link existed therefore still leads to the same port.
    QCOMPARE(survey.findIdentity("A50285BI")->path, QStringLiteral("/dev/ttyUSB1"));
    QCOMPARE(survey.findIdentity("X1")->path, QStringLiteral("/dev/ttyUSB2"));
    // An empty identity must match nothing, even though ttyUSB0 has an empty one; otherwise any
    // search without an identity would end at that adapter.
    QVERIFY(!survey.findIdentity(QString()));
    QVERIFY(!survey.findIdentity("/dev/serial/by-id/usb-gone"));
}

void tst_PortSurvey::explainOnePort()
{
    FakePortSystem fake;
    fake.addTty("ttyUSB0", Ftdi);
    fake.addProcess(613, "brltty", {"/dev/ttyUSB0"});

    const PortInfo info = PortList::Explain(fake.system(), "/dev/ttyUSB0");
    // Explaining one port asks the system about that port alone, and again opens nothing.
    QCOMPARE(fake.asked, QStringList({"/dev/ttyUSB0"}));
    QCOMPARE(fake.opened(), QStringList());
    QCOMPARE(info.reason, PortReason::InUse);
    QCOMPARE(info.serialNumber, QStringLiteral("A50285BI"));
    QVERIFY(PortTexts::Advice(info, Language::English).contains("sudo apt remove brltty"));

    // A port gone by now: the system's word for it, no advice.
    const PortInfo gone = PortList::Explain(fake.system(), "/dev/ttyUSB9");
    QCOMPARE(gone.reason, PortReason::Other);
    QCOMPARE(PortTexts::Reason(gone, Language::English),
             QStringLiteral("No such file or directory"));
    QCOMPARE(PortTexts::Advice(gone, Language::English), QString());
}

void tst_PortSurvey::runtimeFolderOfAnotherUserIgnored()
{
    FakePortSystem fake;
    fake.addSimulated("sim", fake.pseudoTerminal());
    PortSystem system = fake.system();
    // The port has to be found first, so that its absence below can only come from the changed
    // user id.
    QVERIFY(PortList::Survey(system).find(fake.runtimeFolder() + "/sim"));

    // The folder itself stays untouched: the checking user's id is moved by one, which makes the
    // folder look like someone else's without root rights.
    system.userId += 1;
    // The expected message must be announced before the survey that prints it, and the test fails
    // if it never comes.
    QTest::ignoreMessage(QtWarningMsg,
                         qPrintable(fake.runtimeFolder()
                                    + " belongs to another user; no simulated port is taken "
                                      "from it"));
    QCOMPARE(PortList::Survey(system).ports.size(), 0);
    // The one question comes from the first survey; the second must ignore the folder without
    // asking about the link inside it.
    QVERIFY(fake.asked.size() == 1);
}

void tst_PortSurvey::runtimeParentWatchedUntilTheFolderComes()
{
    FakePortSystem fake;
    const PortSystem system = fake.system();
    const QString parent = QFileInfo(fake.runtimeFolder()).path();
    // The fake comes with its runtime folder already made, so it is removed to start from the
    // state before any simulator has run.
    QVERIFY(QDir(fake.runtimeFolder()).removeRecursively());
    // A folder that does not exist cannot be watched, so its parent stands in for it.
    QCOMPARE(system.WatchedFolders(), QStringList({fake.root() + "/dev", parent}));
    // Other programs' files in the parent change nothing; the folder's coming does.
    QVERIFY(!system.ChangeMatters(parent));
    QVERIFY(system.ChangeMatters(fake.root() + "/dev"));

    QVERIFY(QDir().mkpath(fake.runtimeFolder()));
    // The same system object now answers differently: both calls look at the disk each time they
    // are asked.
    QVERIFY(system.ChangeMatters(parent));
    // Once the folder is there it takes its parent's place, so a watcher has to ask for the
    // folders again after such a change.
    QCOMPARE(system.WatchedFolders(), QStringList({fake.root() + "/dev", fake.runtimeFolder()}));
}

QTEST_GUILESS_MAIN(tst_PortSurvey)
#include "tst_portsurvey.moc"
