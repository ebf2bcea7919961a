/*
 * Runs the command-line tool and a simulated device as real processes for the tests. A CliFixture
 * prepares a private runtime folder; startSim() starts a simulator, which prints the name of its
 * port, and expand() puts the latest simulator's name in place of {port}, so the simulator has to
 * be started first. run() waits and collects exit code and output over pipes, runOnTerminal() does
 * so with a pseudo-terminal as standard output, and start() returns while the tool is still
 * running.
 */
#include "CliFixture.h"

#include "operations/SettingsBlock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <pty.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

// The object's address in the log's name keeps simulators that live side by side in one folder
// apart.
CliSim::CliSim(const QString &runtimeFolder, const QStringList &arguments)
    : m_log(runtimeFolder + QStringLiteral("/replies-%1.txt").arg(quintptr(this)))
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder);
    m_process.setProcessEnvironment(env);
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral(TRAVON77_SIM_PROGRAM),
                    QStringList {QStringLiteral("--quiet"), QStringLiteral("--log-replies"), m_log}
                        + arguments);
    // Loops because the name may arrive in pieces; the wait fails when the simulator ends or time
    // runs out.
    while (!m_process.canReadLine() && m_process.waitForReadyRead(Patience)) { }
    m_port = QString::fromLocal8Bit(m_process.readLine()).trimmed();
}

CliSim::~CliSim()
{
    kill();
}

void CliSim::kill()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.kill();
    // Sent before waitForFinished() reaps the process, after which its number may be given to
    // another.
    if (m_frozen)
        ::kill(pid_t(m_process.processId()), SIGCONT);
    m_process.waitForFinished(Patience);
    // The link goes with the terminal, as a by-id name goes with an adapter pulled out. Left
    // behind, it would name the next terminal the system hands out under that number, which
    // may be the simulator of a test running beside this one.
    if (QFileInfo(m_port).isSymLink())
        QFile::remove(m_port);
}

// Decodes the first word of each line from hex: "06 41" gives the single byte 06. A log that
// cannot be opened gives an empty list.
QList<QByteArray> CliSim::replies() const
{
    QList<QByteArray> out;
    QFile file(m_log);
    if (!file.open(QIODevice::ReadOnly))
        return out;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (!line.isEmpty())
            out << QByteArray::fromHex(line.split(' ').first());
    }
    return out;
}

// SIGSTOP cannot be caught, so the simulator falls silent while its port stays open, which kill()
// would not leave.
void CliSim::freeze()
{
    if (::kill(pid_t(m_process.processId()), SIGSTOP) == 0)
        m_frozen = true;
}

// A final line break leaves an empty last piece, which is dropped: "a\nb\n" gives two lines, not
// three.
QStringList CliRun::outLines() const
{
    QStringList lines = out.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

CliFixture::CliFixture()
    : runtime(m_dir.filePath(QStringLiteral("runtime")))
{
    QDir().mkpath(runtime);
    // The XDG specification wants the runtime folder open to its owner alone.
    QFile::setPermissions(runtime,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

CliSim &CliFixture::startSim(const QStringList &arguments, bool paced)
{
    QStringList all = arguments;
    if (!paced)
        all.prepend(QStringLiteral("--instant"));
    sims.push_back(std::make_unique<CliSim>(runtime, all));
    return *sims.back();
}

QStringList CliFixture::expand(const QStringList &arguments) const
{
    QStringList out;
    const QString port = sims.empty() ? QString() : sims.back()->port();
    for (QString a : arguments)
        out << a.replace(QStringLiteral("{port}"), port)
                   .replace(QStringLiteral("{dir}"), m_dir.path());
    return out;
}

QProcessEnvironment CliFixture::environment(const QStringList &extra) const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    // Values from the shell that started the tests must not reach the tool.
    env.remove(QStringLiteral("TRAVON77_PORT"));
    env.remove(QStringLiteral("TRAVON77_SITE"));
    env.remove(QStringLiteral("TRAVON77_TECHNICIAN"));
    // The history of the test's own runs, never the user's.
    env.insert(QStringLiteral("XDG_DATA_HOME"), m_dir.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("TRAVON77_SYSTEM_ROOT"), system.root());
    // Cut at the first equals sign only, so "A=b=c" sets A to "b=c". Coming last, a test's pairs
    // override the settings above.
    for (const QString &pair : extra)
        env.insert(pair.section(QLatin1Char('='), 0, 0),
                   expand({pair.section(QLatin1Char('='), 1)}).first());
    return env;
}

CliRun CliFixture::run(const QStringList &arguments, const QStringList &environmentPairs,
                       const std::function<void()> &childSetup)
{
    QProcess process;
    process.setProcessEnvironment(environment(environmentPairs));
    if (childSetup)
        process.setChildProcessModifier(childSetup);
    process.start(QStringLiteral(TRAVON77_CLI_PROGRAM), expand(arguments));
    CliRun result;
    if (!process.waitForFinished(Patience)) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    // A crash is given as -1, which no normal exit yields on this platform.
    result.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

CliRun CliFixture::runOnTerminal(const QStringList &arguments, const QStringList &environmentPairs)
{
    // Raw mode stops the terminal from turning each \n into \r\n.
    termios raw {};
    ::cfmakeraw(&raw);
    int master = -1;
    int terminal = -1;
    if (::openpty(&master, &terminal, nullptr, &raw, nullptr) != 0)
        return {};
    // Read while the tool writes, so that it never waits for room on the terminal; the read
    // ends when the last writer has closed it.
    QByteArray shown;
    std::thread reader([master, &shown] {
        char buffer[4096];
        for (;;) {
            // Once the last writer has closed, Linux answers with EIO and not 0, so an error other
            // than EINTR counts as the end.
            const ssize_t got = ::read(master, buffer, sizeof buffer);
            if (got > 0)
                shown.append(buffer, got);
            else if (got == 0 || errno != EINTR)
                break;
        }
    });
    // The function runs in the child after QProcess has set up the pipes, so it replaces standard
    // output only; standard error still comes through run().
    CliRun result
        = run(arguments, environmentPairs, [terminal] { ::dup2(terminal, STDOUT_FILENO); });
    ::close(terminal);
    // The parent's own end is closed first, or this would wait for ever; after it, "shown" belongs
    // to this thread alone.
    reader.join();
    ::close(master);
    result.out = QString::fromUtf8(shown);
    return result;
}

// With a reader, the arguments reach bash as "$@" and need no quoting, while the reader is shell
// text. PIPESTATUS is why it has to be bash and not sh.
std::unique_ptr<QProcess> CliFixture::start(const QStringList &arguments, const QString &reader)
{
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(environment({}));
    if (reader.isEmpty()) {
        process->start(QStringLiteral(TRAVON77_CLI_PROGRAM), expand(arguments));
    } else {
        // The shell ends with the tool's exit code, not the reader's.
        process->start(
            QStringLiteral("bash"),
            QStringList {QStringLiteral("-c"),
                         QStringLiteral("\"$0\" \"$@\" | %1; exit ${PIPESTATUS[0]}").arg(reader),
                         QStringLiteral(TRAVON77_CLI_PROGRAM)}
                + expand(arguments));
    }
    process->waitForStarted(Patience);
    return process;
}

PulseReadout ReadoutOf(const QByteArray &reply)
{
    // A shorter reply reads as zeros past its end.
    QByteArray record = reply.left(PulseReadout::Length);
    // Pads a short reply to the full length that FromBytes() is given.
    record.resize(PulseReadout::Length, '\0');
    return PulseReadout::FromBytes(reinterpret_cast<const quint8 *>(record.constData()));
}

SettingsPage SettingsOf(const QByteArray &reply)
{
    // The block starts behind the reply's first byte. Nothing is padded here, so the reply must
    // hold the whole block.
    return DecodeSettingsBlock(reinterpret_cast<const quint8 *>(reply.constData()) + 1);
}
