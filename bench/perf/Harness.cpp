// travon77-perf: measures the program from inside. It builds the window on the production
// platform exactly as the program's main does (Qt timers, the Qt serial port, the Qt boxes,
// the system's locale and port list, the INI file next to the executable) and uses it as a
// technician would: picks the simulated instrument's port in the list, opens it, brings the
// pulse page to the front and presses the continuous-refresh toggle.
//
// Each mode prints one line of key=value pairs on standard output:
//   rate --port P [--seconds S] [--warmup S] [--reference-pid PID] [--tools 1]
//       readouts per second in continuous refresh, and the CPU time they cost; with --tools,
//       while the readout log writes every readout and the pulse-rate trend window is open
//   idle --port P [--seconds S] [--warmup S] [--reference-pid PID]
//       CPU time with the port open and nothing asked
//   closed [--seconds S] [--warmup S] [--reference-pid PID]
//       CPU time with the port closed, the list watching for adapters
//   shown [--port P] [--hold-ms N]
//       the moment the first frame is painted; then, after N ms (of continuous refresh when a
//       port is given), the peak resident set
//   launch -- PROGRAM ARGS...
//       starts a program of the two above and reports its start-up time and peak memory
//   portlist [--ports N] [--repeats N]
//       the port-list refresh with N virtual ports present, then with the N held by another
//       process, each explained with its reason and holder
//   find --port P [--ports N] [--repeats N]
//       "Find the instrument" over N virtual ports: N - 1 silent pseudo-terminals and the
//       simulated instrument's port P, against one readout time-out
//   growth --port P [--first N] [--second N] [--max-seconds S]
//       resident set after N and after M readouts, taken as fast as the link allows
//   schedule [--turnaround-ms T]
//       the readout rates the window's timers allow, paced and unpaced
#include "Probe.h"
#include "Schedule.h"
#include "base/QtTimer.h"
#include "files/ProgramIni.h"
#include "finder/InstrumentFinder.h"
#include "link/PortByName.h"
#include "link/TransactionEngine.h"
#include "link/Transport.h"
#include "ports/PortList.h"
#include "ports/PortLock.h"
#include "ports/PortSystem.h"
#include "protocol/Command.h"
#include "ui/FontConfigPreload.h"
#include "ui/QtMessages.h"
#include "ui/TForm_Main.h"
#include "ui/WindowPlatform.h"
#include "ui/tools/TechnicianTools.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QHash>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

qint64 ApplicationReadyNs = 0; ///< when the QApplication was made
qint64 FontsReadyNs = 0; ///< when the font configuration, read on a thread, was there

/// The window with a counter on the two hooks the measurements need: every good readout
/// passes ShowPulseReadout, and every failed one releases the continuous refresh first. Both
/// go on to the window's own code unchanged.
class MeasuredWindow : public TForm_Main
{
public:
    using TForm_Main::TForm_Main;

    void ShowPulseReadout(const OperationResult &result) override
    {
        TForm_Main::ShowPulseReadout(result);
        ++readouts;
        if (onReadout)
            onReadout();
    }
    void ReleaseContinuousRefresh() override
    {
        TForm_Main::ReleaseContinuousRefresh();
        ++releases;
    }

    qint64 readouts = 0;
    int releases = 0;
    std::function<void()> onReadout;
};

/// What the program's main puts together, in the same order; the caller shows the window.
struct Program
{
    QtTimerFactory timers;
    PortByName port;
    QtMessages messages;
    const PortSystem ports = PortSystem::Live();
    WindowPlatform platform {timers,
                             port,
                             messages,
                             QLocale::system(),
                             &PortList::EnumeratePorts,
                             ProgramIni::path(QCoreApplication::applicationFilePath()),
                             [] { return QDate::currentDate(); },
                             &ports};
    MeasuredWindow window {ProfileFor(BuildProfile::PcEn), platform};

    Program() { messages.setParentWidget(&window); }
};

struct Args
{
    QString mode;
    QHash<QString, QString> options;
    QStringList rest; ///< after "--"

    QString text(const char *name, const QString &fallback = {}) const
    {
        return options.value(QLatin1String(name), fallback);
    }
    double number(const char *name, double fallback) const
    {
        bool ok = false;
        const double v = options.value(QLatin1String(name)).toDouble(&ok);
        return ok ? v : fallback;
    }
};

Args Parse(int argc, char *argv[])
{
    Args args;
    if (argc > 1)
        args.mode = QString::fromLocal8Bit(argv[1]);
    for (int i = 2; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == QLatin1String("--")) {
            for (++i; i < argc; ++i)
                args.rest << QString::fromLocal8Bit(argv[i]);
            break;
        }
        if (a.startsWith(QLatin1String("--")) && i + 1 < argc)
            args.options.insert(a.mid(2), QString::fromLocal8Bit(argv[++i]));
    }
    return args;
}

[[noreturn]] void Fail(const QString &why)
{
    std::printf("failed=1 reason=%s\n",
                qPrintable(QString(why).replace(QLatin1Char(' '), QLatin1Char('_'))));
    std::fflush(stdout);
    std::fprintf(stderr, "travon77-perf: %s\n", qPrintable(why));
    std::_Exit(1);
}

double OwnCpuMs()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
        + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

/// User and system time of another process from /proc (clock-tick resolution); -1 if gone.
double ProcessCpuMs(qint64 pid)
{
    if (pid <= 0)
        return -1;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = stat.readAll();
    // The name in parentheses may hold blanks; the fields after it start with the state.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return -1;
    const double ticks = fields[11].toDouble() + fields[12].toDouble();
    return ticks * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

double Median(QList<double> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

/// Picks the port in the window's list, refreshing the list once if it is not there, and
/// presses the open button.
void OpenPort(MeasuredWindow &window, const QString &port)
{
    const QString wanted = QFileInfo(port).absoluteFilePath();
    const auto find = [&] {
        for (int i = 0; i < window.ListBox_ComPortLista->count(); ++i) {
            if (QFileInfo(window.ListBox_ComPortLista->item(i)->text()).absoluteFilePath()
                == wanted)
                return i;
        }
        return -1;
    };
    int row = find();
    if (row < 0) {
        window.Button_PortokLekerdezese->click();
        row = find();
    }
    if (row < 0)
        Fail(QStringLiteral("%1 is not in the port list").arg(port));
    window.ListBox_ComPortLista->setCurrentRow(row);
    window.Button_Megnyitas->click();
    if (!window.PortOpen)
        Fail(QStringLiteral("the window could not open %1").arg(port));
}

void StartContinuousRefresh(MeasuredWindow &window)
{
    window.PageControl_KX7700->setCurrentWidget(window.TabSheet_Impulzusok);
    if (!window.SpeedButton_7700FolymatosKiolvasas->down())
        window.SpeedButton_7700FolymatosKiolvasas->click();
    if (!window.SpeedButton_7700FolymatosKiolvasas->down())
        Fail(QStringLiteral("the continuous-refresh toggle did not stay down"));
}

QString RequiredPort(const Args &args)
{
    const QString port = args.text("port");
    if (port.isEmpty())
        Fail(QStringLiteral("--port is needed"));
    return port;
}

// Readouts per second and CPU time over a window of wall time after a warm-up.
int RunMeasured(QApplication &app, const Args &args, bool refresh, bool open = true)
{
    const double seconds = args.number("seconds", 15);
    const double warmup = args.number("warmup", 1);
    const qint64 referencePid = qint64(args.number("reference-pid", 0));

    Program program;
    program.window.show();
    if (open)
        OpenPort(program.window, RequiredPort(args));
    QTemporaryDir logFolder;
    if (args.number("tools", 0) > 0) {
        if (!program.window.Tools->StartLog(logFolder.filePath(QStringLiteral("readouts.csv"))))
            Fail(QStringLiteral("the readout log could not be started"));
        program.window.Tools->ShowTrend();
    }
    if (refresh)
        StartContinuousRefresh(program.window);

    QElapsedTimer clock;
    bool measuring = false;
    QList<qint64> stamps;
    program.window.onReadout = [&] {
        if (measuring)
            stamps << clock.nsecsElapsed();
    };
    double cpu0 = 0, reference0 = 0;
    QTimer::singleShot(int(warmup * 1000), &app, [&] {
        measuring = true;
        stamps.clear();
        clock.start();
        cpu0 = OwnCpuMs();
        reference0 = ProcessCpuMs(referencePid);
    });
    QTimer::singleShot(int((warmup + seconds) * 1000), &app, [&] {
        const double wallMs = clock.nsecsElapsed() / 1e6;
        const double cpuMs = OwnCpuMs() - cpu0;
        const double reference1 = ProcessCpuMs(referencePid);
        const double referenceMs
            = reference0 >= 0 && reference1 >= 0 ? reference1 - reference0 : -1;
        // The rate from the first to the last readout in the window, so that a readout just
        // outside either end does not count as a fraction of a cycle.
        const qsizetype n = stamps.size();
        const double rate = n > 1 ? (n - 1) * 1e9 / double(stamps.last() - stamps.first()) : 0;
        std::printf("readouts=%lld rate=%.4f wall_ms=%.1f cpu_ms=%.2f cpu_per_min_ms=%.1f "
                    "cpu_pct=%.4f reference_cpu_per_min_ms=%.1f releases=%d failed=%d\n",
                    static_cast<long long>(n), rate, wallMs, cpuMs, cpuMs * 60000 / wallMs,
                    cpuMs * 100 / wallMs, referenceMs >= 0 ? referenceMs * 60000 / wallMs : -1.0,
                    program.window.releases, program.window.releases > 0 ? 1 : 0);
        std::fflush(stdout);
        app.quit();
    });
    return app.exec();
}

int RunShown(QApplication &app, const Args &args)
{
    const QString port = args.text("port");
    const int holdMs = int(args.number("hold-ms", 2000));
    Program program;
    const qint64 builtNs = Probe::MonotonicNs();
    Probe::FirstFrame frame(&program.window, [&] {
        std::printf("painted_ns=%lld app_ns=%lld fonts_ns=%lld built_ns=%lld\n",
                    static_cast<long long>(Probe::MonotonicNs()),
                    static_cast<long long>(ApplicationReadyNs),
                    static_cast<long long>(FontsReadyNs), static_cast<long long>(builtNs));
        std::fflush(stdout);
        if (!port.isEmpty()) {
            OpenPort(program.window, port);
            StartContinuousRefresh(program.window);
        }
        QTimer::singleShot(holdMs, &app, [&] {
            std::printf("hwm_kib=%lld readouts=%lld\n",
                        static_cast<long long>(Probe::StatusKiB("VmHWM")),
                        static_cast<long long>(program.window.readouts));
            std::fflush(stdout);
            app.quit();
        });
    });
    program.window.show();
    return app.exec();
}

/// Starts the program with its standard output on a pipe, taking the clock just before the
/// start, and reads what its probes print.
int RunLaunch(const Args &args)
{
    if (args.rest.isEmpty())
        Fail(QStringLiteral("launch wants -- PROGRAM ARGS..."));
    QList<QByteArray> words;
    for (const QString &word : args.rest)
        words << word.toLocal8Bit();
    std::vector<char *> argv;
    for (QByteArray &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        Fail(QStringLiteral("no pipe"));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    pid_t pid = 0;
    const qint64 startNs = Probe::MonotonicNs();
    const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (error != 0)
        Fail(QStringLiteral("cannot start %1: %2")
                 .arg(args.rest[0], QString::fromLocal8Bit(std::strerror(error))));
    QByteArray output;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
        if (n > 0)
            output.append(buffer, int(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);

    QHash<QByteArray, qint64> values;
    for (const QByteArray &line : output.split('\n')) {
        for (const QByteArray &pair : line.split(' ')) {
            if (const qsizetype eq = pair.indexOf('='); eq > 0)
                values.insert(pair.left(eq), pair.mid(eq + 1).toLongLong());
        }
    }
    const qint64 paintedNs = values.value("painted_ns"), hwmKiB = values.value("hwm_kib");
    const auto sinceStart = [&](const char *key) {
        return (values.value(key) - startNs) / 1e6;
    };
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || paintedNs == 0 || hwmKiB == 0)
        Fail(QStringLiteral("%1 did not report its first frame and memory").arg(args.rest[0]));
    // The phases: the process up to a working QApplication, the font configuration there (a
    // program that does not read it ahead reads it while it paints), the window built, its
    // first frame.
    const char *fontsKey = values.contains("fonts_ns") ? "fonts_ns" : "app_ns";
    std::printf("startup_ms=%.2f app_ms=%.2f fonts_ms=%.2f built_ms=%.2f hwm_kib=%lld\n",
                sinceStart("painted_ns"), sinceStart("app_ns"), sinceStart(fontsKey),
                sinceStart("built_ns"), static_cast<long long>(hwmKiB));
    return 0;
}

/// A pseudo-terminal whose slave side can be opened as a port while the master stays open.
int OpenPseudoTerminal(QString *slave)
{
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0)
        return -1;
    *slave = QString::fromLocal8Bit(::ptsname(master));
    return master;
}

/// A child process that opens the terminals and takes them for its exclusive use, as a
/// terminal program does, and holds them until it is killed. Returns once they are held.
pid_t HoldExclusively(const QList<QByteArray> &terminals)
{
    int ready[2];
    if (::pipe(ready) != 0)
        Fail(QStringLiteral("no pipe"));
    const pid_t pid = ::fork();
    if (pid < 0)
        Fail(QStringLiteral("cannot fork"));
    if (pid == 0) {
        // Only system calls from here on: the child shares nothing else with the parent. The
        // masters it inherited go, or it would be the terminals' other end, not a rival.
        for (int fd = 3; fd < 1024; ++fd)
            if (fd != ready[1])
                ::close(fd);
        for (const QByteArray &terminal : terminals) {
            const int fd = ::open(terminal.constData(), O_RDWR | O_NOCTTY);
            if (fd >= 0)
                ::ioctl(fd, TIOCEXCL);
        }
        [[maybe_unused]] const ssize_t n = ::write(ready[1], "x", 1);
        for (;;)
            ::pause();
    }
    ::close(ready[1]);
    char byte = 0;
    [[maybe_unused]] const ssize_t n = ::read(ready[0], &byte, 1);
    ::close(ready[0]);
    return pid;
}

int RunPortList(QApplication &app, const Args &args)
{
    const int ports = int(args.number("ports", 16));
    const int repeats = int(args.number("repeats", 9));

    // A runtime folder of its own, so only these virtual ports (and the system's) are listed.
    QTemporaryDir runtime;
    const QString folder = runtime.path() + QStringLiteral("/travon77");
    if (!runtime.isValid() || !QDir().mkpath(folder))
        Fail(QStringLiteral("no temporary runtime folder"));
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));

    Program program;
    program.window.show();
    QCoreApplication::processEvents();
    // What the user waits for: the handler and the repaint of the list that follows it.
    const auto refresh = [&] {
        QElapsedTimer clock;
        clock.start();
        program.window.Button_PortokLekerdezese->click();
        QCoreApplication::processEvents();
        return clock.nsecsElapsed() / 1e6;
    };
    const auto timed = [&](const std::function<double()> &once) {
        QList<double> times;
        for (int i = 0; i < repeats; ++i)
            times << once();
        return Median(times);
    };

    const double baselineMs = timed(refresh);
    const int baselineCount = program.window.ListBox_ComPortLista->count();

    QList<int> masters;
    for (int i = 1; i <= ports; ++i) {
        QString slave;
        const int master = OpenPseudoTerminal(&slave);
        if (master < 0 || !QFile::link(slave, folder + QStringLiteral("/vport%1").arg(i)))
            Fail(QStringLiteral("cannot make virtual port %1").arg(i));
        masters << master;
    }
    const double listMs = timed(refresh);
    const int listed = program.window.ListBox_ComPortLista->count();
    const double enumerateMs = timed([] {
        QElapsedTimer clock;
        clock.start();
        const QStringList found = PortList::EnumeratePorts();
        Q_UNUSED(found);
        return clock.nsecsElapsed() / 1e6;
    });
    // The same ports held exclusively by another process: each is probed, found busy and its
    // holder looked up among the open files of every process.
    QList<QByteArray> slaves;
    for (int i = 1; i <= ports; ++i)
        slaves << QFile::encodeName(
            QFile::symLinkTarget(folder + QStringLiteral("/vport%1").arg(i)));
    const pid_t holder = HoldExclusively(slaves);
    const double reasonsMs = timed(refresh);
    const int explained = int(program.window.Choice.survey().blocked().size());
    int withHolder = 0;
    for (const PortInfo &port : program.window.Choice.survey().blocked())
        withHolder += port.holders.size() == 1 && port.holders[0].pid == holder ? 1 : 0;
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    for (int master : std::as_const(masters))
        ::close(master);
    // What part of a probe is the lock file the open takes: the same number of lock files,
    // looked for, taken and dropped in the system's lock folders.
    const double locksMs = timed([&] {
        QElapsedTimer clock;
        clock.start();
        for (int i = 1; i <= ports; ++i) {
            PortLockFile lock;
            lock.take(PortLock::Folders(),
                      QStringLiteral("/dev/travon77-perf-%1-%2")
                          .arg(QCoreApplication::applicationPid())
                          .arg(i),
                      nullptr);
            lock.release();
        }
        return clock.nsecsElapsed() / 1e6;
    });

    const bool right = listed == baselineCount + ports && withHolder == ports;
    std::printf("list_ms=%.3f baseline_ms=%.3f enumerate_ms=%.3f locks_ms=%.3f reasons_ms=%.3f "
                "listed=%d expected=%d system_ports=%d explained=%d with_holder=%d failed=%d\n",
                listMs, baselineMs, enumerateMs, locksMs, reasonsMs, listed, baselineCount + ports,
                baselineCount, explained, withHolder, right ? 0 : 1);
    std::fflush(stdout);
    Q_UNUSED(app);
    return 0;
}

int RunFind(QApplication &app, const Args &args)
{
    const QString simPort = args.text("port");
    const int ports = int(args.number("ports", 16));
    const int repeats = int(args.number("repeats", 5));
    // A runtime folder of its own: only these virtual ports (and the system's) are asked.
    QTemporaryDir runtime;
    const QString folder = runtime.path() + QStringLiteral("/travon77");
    if (!runtime.isValid() || !QDir().mkpath(folder))
        Fail(QStringLiteral("no temporary runtime folder"));
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    const QString instrument = folder + QStringLiteral("/vport%1").arg(ports);
    if (!QFile::link(QFile::symLinkTarget(simPort), instrument))
        Fail(QStringLiteral("cannot link the simulated instrument's port"));
    QList<int> masters;
    for (int i = 1; i < ports; ++i) {
        QString slave;
        const int master = OpenPseudoTerminal(&slave);
        if (master < 0 || !QFile::link(slave, folder + QStringLiteral("/vport%1").arg(i)))
            Fail(QStringLiteral("cannot make virtual port %1").arg(i));
        masters << master;
    }

    // From the technician's press to the verdicts, as the window runs it.
    QtTimerFactory timers;
    InstrumentFinder finder(timers, &MakePort);
    QList<double> times;
    int asked = 0;
    bool right = true;
    for (int i = 0; i < repeats; ++i) {
        QEventLoop loop;
        finder.onFinished = [&loop] {
            loop.quit();
        };
        QElapsedTimer clock;
        clock.start();
        finder.start(PortList::Survey(PortSystem::Live()), Language::English);
        if (finder.running())
            loop.exec();
        times << clock.nsecsElapsed() / 1e6;
        asked = 0;
        for (const FindResult &r : finder.results())
            asked += r.verdict == ProbeVerdict::Silent || r.verdict == ProbeVerdict::Instrument;
        right = right && finder.instruments() == QStringList {instrument};
    }
    for (int master : std::as_const(masters))
        ::close(master);
    // The engine's time-out for the readout request: 2 ms a frame byte, 2 ms a reply byte.
    const double timeoutMs = 2 * 8 + 2 * (Protocol::ReplyLength(Protocol::Command::ReadPulses) + 4);
    std::printf("find_ms=%.3f timeout_ms=%.0f ports=%d asked=%d failed=%d\n", Median(times),
                timeoutMs, ports, asked, right ? 0 : 1);
    std::fflush(stdout);
    Q_UNUSED(app);
    return 0;
}

// Many readouts through the window over the pseudo-terminal, in a fraction of the time the
// timers take: whenever reply characters arrive, the window's own tick handlers are called at
// once in the order their timers would call them (the engine's poll, the dispatcher, the
// continuous refresh, the dispatcher again), instead of on their next 50, 20 and 100 ms ticks.
// Every readout still goes the whole way: request built and sent by the engine on its 1 ms
// start tick, the reply read from the port, checked, decoded and shown.
int RunGrowth(QApplication &app, const Args &args)
{
    const qint64 first = qint64(args.number("first", 1000));
    const qint64 second = qint64(args.number("second", 10000));
    const double maxSeconds = args.number("max-seconds", 600);

    Program program;
    MeasuredWindow &window = program.window;
    window.show();
    OpenPort(window, RequiredPort(args));
    StartContinuousRefresh(window);

    bool queued = false;
    const auto drive = [&] {
        queued = false;
        window.Timer_KuldVeszTimer();
        if (window.Operations->OpStep == 131 && window.Operations->TransactionEnded()) {
            window.Timer_ValaszVarasLekezelesTimer();
            window.Timer_FolyamatosKiolvasasTimer();
            window.Timer_ValaszVarasLekezelesTimer();
        }
    };
    const auto receive = program.port.onReceive;
    program.port.onReceive = [&, receive](const QByteArray &data) {
        receive(data);
        if (!queued) {
            queued = true;
            QMetaObject::invokeMethod(&window, drive, Qt::QueuedConnection);
        }
    };

    QElapsedTimer clock;
    clock.start();
    qint64 rssFirst = 0;
    double firstSeconds = 0;
    bool overtime = false;
    QTimer::singleShot(int(maxSeconds * 1000), &app, [&] { overtime = true; });
    window.onReadout = [&] {
        const qint64 n = window.readouts;
        if (n == first) {
            rssFirst = Probe::StatusKiB("VmRSS");
            firstSeconds = clock.nsecsElapsed() / 1e9;
        }
        if (n == second || (overtime && n > first)) {
            const qint64 rss = Probe::StatusKiB("VmRSS");
            const double seconds = clock.nsecsElapsed() / 1e9;
            // Cut short: the growth so far, carried on in proportion to the full count.
            const double growth
                = double(rss - rssFirst) * double(second - first) / double(n - first);
            std::printf("rss_first_kib=%lld rss_last_kib=%lld reached=%lld growth_kib=%.0f "
                        "extrapolated=%d seconds=%.1f rate=%.2f first_seconds=%.1f "
                        "releases=%d failed=%d\n",
                        static_cast<long long>(rssFirst), static_cast<long long>(rss),
                        static_cast<long long>(n), growth, n == second ? 0 : 1, seconds,
                        n / seconds, firstSeconds, window.releases, window.releases > 0 ? 1 : 0);
            std::fflush(stdout);
            window.onReadout = nullptr;
            app.quit();
        }
    };
    QTimer::singleShot(int(maxSeconds * 1000) + 60000, &app,
                       [] { Fail(QStringLiteral("no readouts")); });
    return app.exec();
}

int RunSchedule(const Args &args)
{
    const double turnaround = args.number("turnaround-ms", 3);
    const ScheduleRate paced = ScheduledReadoutRate(ReadoutLineMs + turnaround);
    const ScheduleRate instant = ScheduledReadoutRate(turnaround);
    std::printf("paced_latency_ms=%.2f paced_slowest=%.4f paced_fastest=%.4f "
                "instant_latency_ms=%.2f instant_slowest=%.4f instant_fastest=%.4f "
                "line_limit=%.4f line_ms=%.3f\n",
                ReadoutLineMs + turnaround, paced.slowest, paced.fastest, turnaround,
                instant.slowest, instant.fastest, 1000 / ReadoutLineMs, ReadoutLineMs);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    const Args args = Parse(argc, argv);
    if (args.mode == QLatin1String("launch"))
        return RunLaunch(args);
    if (args.mode == QLatin1String("schedule"))
        return RunSchedule(args);

    // A stuck run (a modal box, a lost port) ends by the alarm's default action.
    alarm(unsigned(args.number("seconds", 0) + args.number("max-seconds", 0)) + 120);

    // As the program's main: the font configuration is read while the application starts.
    FontConfigPreload fonts;
    QApplication app(argc, argv);
    ApplicationReadyNs = Probe::MonotonicNs();
    fonts.wait();
    FontsReadyNs = Probe::MonotonicNs();
    if (args.mode == QLatin1String("rate"))
        return RunMeasured(app, args, true);
    if (args.mode == QLatin1String("idle"))
        return RunMeasured(app, args, false);
    if (args.mode == QLatin1String("closed"))
        return RunMeasured(app, args, false, false);
    if (args.mode == QLatin1String("shown"))
        return RunShown(app, args);
    if (args.mode == QLatin1String("portlist"))
        return RunPortList(app, args);
    if (args.mode == QLatin1String("growth"))
        return RunGrowth(app, args);
    if (args.mode == QLatin1String("find"))
        return RunFind(app, args);
    std::fprintf(
        stderr,
        "usage: travon77-perf rate|idle|closed|shown|launch|portlist|growth|schedule ...\n");
    return 2;
}
