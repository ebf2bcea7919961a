// The simulator program on a real pseudo-terminal: where it publishes its port, that it
// answers there, and that it tidies up when it ends.
#include "protocol/LineCode.h"
#include "sim/Instrument.h"
#include "sim/SimLink.h"

#include <QtTest>

#include <sys/stat.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr int Patience = 20000; // ms; only ever waited out when something is broken

// A simulator started with its runtime folder in a temporary directory.
struct Sim
{
    // The error channel is forwarded by default, so the simulator's complaints show up in the
    // test's own output while standard output stays readable for port(). A test that checks the
    // complaints themselves passes SeparateChannels.
    explicit Sim(const QString &runtime, const QStringList &arguments = {},
                 QProcess::ProcessChannelMode channels = QProcess::ForwardedErrorChannel)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(channels);
        process.start(QStringLiteral(TRAVON77_SIM_PROGRAM),
                      QStringList {QStringLiteral("--quiet")} + arguments);
    }
    // Runs also when a failed check leaves the test early. Each test declares its temporary folder
    // before its Sim, so the process is gone before the folder is removed.
    ~Sim()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(Patience);
        }
    }
    /// The path printed on start.
    QString port()
    {
        // Output may already be buffered, so canReadLine() is asked before waiting. The wait fails
        // on a timeout or when the process ends; readLine() then has nothing and the caller gets
        // an empty string.
        while (!process.canReadLine() && process.waitForReadyRead(Patience)) { }
        return QString::fromLocal8Bit(process.readLine()).trimmed();
    }
    QProcess process;
};

// Raw mode is needed because a terminal's default settings hold input back until a newline, echo
// it and translate carriage returns, which would spoil a binary exchange. Returns a negative value
// when the open fails; otherwise the caller closes the descriptor.
int openRaw(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0) {
        termios tio {};
        ::tcgetattr(fd, &tio);
        ::cfmakeraw(&tio);
        ::tcsetattr(fd, TCSANOW, &tio);
    }
    return fd;
}

// Collects at least count bytes, or fewer on a timeout, an error or a hang-up. Surplus bytes that
// arrive in the same read are kept, so a reply that is too long fails the caller's comparison as
// well.
QByteArray readChars(int fd, int count)
{
    QByteArray chars;
    QDeadlineTimer deadline(Patience);
    while (chars.size() < count && !deadline.hasExpired()) {
        pollfd p {fd, POLLIN, 0};
        // The remaining time is worked out anew on each round, so Patience bounds the whole reply
        // and not each chunk of it.
        if (::poll(&p, 1, int(deadline.remainingTime())) <= 0)
            break;
        char buffer[256];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0)
            break;
        chars.append(buffer, int(n));
    }
    return chars;
}

// Opening the port succeeds and it is not left in exclusive use.
bool openableAndShared(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    int exclusive = 1;
    // A successful open alone proves too little: root may open a terminal in exclusive use, so the
    // flag itself is read back too.
    const bool ok = ::ioctl(fd, TIOCGEXCL, &exclusive) == 0 && exclusive == 0;
    ::close(fd);
    return ok;
}

} // namespace

class tst_SimProgram : public QObject
{
    Q_OBJECT

private slots:
    void publishesAnswersAndRemovesLink();
    void secondInstanceTakesNextName();
    void clientLeavingPortExclusiveDoesNotLockItOut();
    void commandLine_data();
    void commandLine();
    void refusesUntrustedRuntimeFolder_data();
    void refusesUntrustedRuntimeFolder();
};

void tst_SimProgram::publishesAnswersAndRemovesLink()
{
    QTemporaryDir runtime;
    const QString folder = runtime.path() + QStringLiteral("/travon77");
    // Left behind by a simulator that was killed: a link to a terminal that is gone.
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QFile::link(QStringLiteral("/dev/pts/999999"), folder + QStringLiteral("/sim")));

    Sim sim(runtime.path(), {QStringLiteral("--instant")});
    const QString port = sim.port();
    // The plain name is expected although a link of that name exists already: the dead link has to
    // be replaced, not stepped over in favour of the next name.
    QCOMPARE(port, folder + QStringLiteral("/sim"));
    QVERIFY(QFileInfo(port).isSymLink());
    QVERIFY(QFile::symLinkTarget(port).startsWith(QStringLiteral("/dev/pts/")));
    // The test made this folder itself, and with a usual umask such as 022 that leaves it readable
    // by group and others. The check then holds only if the program has taken those rights away.
    QCOMPARE(QFileInfo(folder).permissions() & (QFile::ReadOther | QFile::ReadGroup),
             QFile::Permissions());

    // Every character value crosses the terminal unchanged: the reply is read byte for byte.
    const int fd = openRaw(port);
    QVERIFY(fd >= 0);
    const QByteArray request = SimLink::Encode(SimLink::RequestFrame(QByteArray("\x04\x01", 2)));
    QCOMPARE(::write(fd, request.constData(), size_t(request.size())), ssize_t(request.size()));
    // The expected payload is one zero byte, the factory settings and the Ram1 character. The zero
    // byte is built by count, because a QByteArray made from the literal "\0" alone would be
    // empty.
    const QByteArray expected = SimLink::Encode(SimLink::ReplyFrame(
        QByteArray(1, '\0') + Instrument::FactorySettings() + char(Instrument::Ram1)));
    QCOMPARE(readChars(fd, expected.size()).toHex(' '), expected.toHex(' '));
    ::close(fd);

    // terminate() sends SIGTERM, whose default action would be reported as CrashExit. A normal
    // exit with code 0 therefore shows that the program handles the signal and ends by itself.
    sim.process.terminate();
    QVERIFY(sim.process.waitForFinished(Patience));
    QCOMPARE(sim.process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(sim.process.exitCode(), 0);
    // isSymLink() looks at the link itself. exists() would follow it and also answer false for a
    // link left behind whose terminal is gone.
    QVERIFY(!QFileInfo(port).isSymLink());
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
}

void tst_SimProgram::secondInstanceTakesNextName()
{
    QTemporaryDir runtime;
    const QString folder = runtime.path() + QStringLiteral("/travon77");
    Sim first(runtime.path());
    // Reading the first port before starting the second simulator settles who comes first; started
    // together, the two could compete for the plain name.
    QCOMPARE(first.port(), folder + QStringLiteral("/sim"));
    Sim second(runtime.path());
    QCOMPARE(second.port(), folder + QStringLiteral("/sim2"));

    // The end of its standard input ends the first one, which takes only its own link along.
    first.process.closeWriteChannel();
    QVERIFY(first.process.waitForFinished(Patience));
    QCOMPARE(first.process.exitCode(), 0);
    QVERIFY(!QFileInfo(folder + QStringLiteral("/sim")).isSymLink());
    QVERIFY(QFileInfo(folder + QStringLiteral("/sim2")).isSymLink());
}

void tst_SimProgram::clientLeavingPortExclusiveDoesNotLockItOut()
{
    QTemporaryDir runtime;
    Sim sim(runtime.path());
    const QString port = sim.port();
    QVERIFY(!port.isEmpty());

    // A client that dies holding exclusive use closes without giving it up.
    const int fd = openRaw(port);
    QVERIFY(fd >= 0);
    // Exclusive use is a property of the terminal, not of the descriptor, so closing the
    // descriptor does not by itself take it back.
    QCOMPARE(::ioctl(fd, TIOCEXCL), 0);
    ::close(fd);

    // The simulator is a separate process and needs a moment to react to the close, so the check
    // is repeated until it holds or Patience runs out.
    QTRY_VERIFY_WITH_TIMEOUT(openableAndShared(port), Patience);
    QCOMPARE(sim.process.state(), QProcess::Running);
}

void tst_SimProgram::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output"); // the start of standard output
    QTest::addColumn<QString>("error"); // part of standard error

    // The newline directly after the version makes the prefix comparison strict: a longer version
    // string would not match.
    QTest::newRow("version") << QStringList {"--version"} << 0
                             << QString("travon77-sim " TRAVON77_VERSION "\n") << QString();
    QTest::newRow("help") << QStringList {"--help"} << 0 << QString("Usage: ") << QString();
    QTest::newRow("unknown option") << QStringList {"--bogus"} << 2 << QString()
                                    << QString("travon77-sim: Unknown option 'bogus'.");
    QTest::newRow("missing value") << QStringList {"--rates"} << 2 << QString()
                                   << QString("travon77-sim: Missing value after '--rates'.");
    // 2 is a well-formed number but lies outside 0 to 1, so this row reaches the range check and
    // not just the number parsing.
    QTest::newRow("bad value") << QStringList {"--noise", "2"} << 2 << QString()
                               << QString("--noise wants a probability");
    QTest::newRow("argument") << QStringList {"extra"} << 2 << QString()
                              << QString("unexpected argument extra");
}

// Help, version and a wrong command line answer at once, without publishing a port.
void tst_SimProgram::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, output);
    QFETCH(QString, error);

    QTemporaryDir runtime;
    // A plain QProcess is used because Sim would add --quiet to the arguments under test. Its
    // channels are separate by default, so both can be read after the end.
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(TRAVON77_SIM_PROGRAM), arguments);
    QVERIFY(process.waitForFinished(Patience));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), exitCode);
    const QString out = QString::fromLocal8Bit(process.readAllStandardOutput());
    const QString err = QString::fromLocal8Bit(process.readAllStandardError());
    // An empty expectation means that nothing at all may be printed: for "unknown option" any
    // prefix test would pass, but out.isEmpty() must then be true as well.
    QVERIFY2(out.startsWith(output) && out.isEmpty() == output.isEmpty(), qPrintable(out));
    // Every string contains the empty string, so the version and help rows put no condition on
    // standard error.
    QVERIFY2(err.contains(error), qPrintable(err));
    // Not even the travon77 subfolder may have been made.
    QVERIFY(QDir(runtime.path()).isEmpty());
}

QTEST_GUILESS_MAIN(tst_SimProgram)
#include "tst_simprogram.moc"

void tst_SimProgram::refusesUntrustedRuntimeFolder_data()
{
    // Only "link" is told apart by the test; any other kind takes the branch that makes a real
    // folder with mode 0777.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("said");
    QTest::newRow("writable by others") << "0777"
                                        << "can be written by other users";
    QTest::newRow("a link to a folder of our own") << "link"
                                                   << "is a link";
}

void tst_SimProgram::refusesUntrustedRuntimeFolder()
{
    QFETCH(QString, kind);
    QFETCH(QString, said);

    QTemporaryDir runtime;
    const QString folder = runtime.path() + QStringLiteral("/travon77");
    const QString other = runtime.path() + QStringLiteral("/elsewhere");
    // The link's target belongs to the same user and has mode 0700, so being a link is the one
    // thing left to object to.
    if (kind == QLatin1String("link")) {
        QVERIFY(QDir().mkdir(other));
        QVERIFY(
            QFile::setPermissions(other, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QVERIFY(QFile::link(other, folder));
    } else {
        QVERIFY(QDir().mkdir(folder));
        // The mode is set afterwards because mkdir is subject to the umask: with 022, a requested
        // 0777 would end up as 0755 and not be writable by others.
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0777) == 0);
    }

    Sim sim(runtime.path(), {}, QProcess::SeparateChannels);
    QVERIFY(sim.process.waitForFinished(Patience));
    // Code 1 sets a refusal at run time apart from the 2 of a wrong command line.
    QCOMPARE(sim.process.exitCode(), 1);
    const QString error = QString::fromLocal8Bit(sim.process.readAllStandardError());
    QVERIFY2(error.contains(QStringLiteral("refusing to publish")) && error.contains(said)
                 && error.contains(folder),
             qPrintable(error));
    QCOMPARE(sim.process.readAllStandardOutput(), QByteArray());
    // Nothing was put there, nor where the link leads.
    QCOMPARE(QDir(kind == QLatin1String("link") ? other : folder)
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
}
