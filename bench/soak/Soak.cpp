/*
 * Runs the simulator as a child process, sends one transaction after another through the engine
 * over the port the child publishes, and looks up each accepted reply in the child's own log.
 * RunSoak() works from an event loop: a poll notices that a transaction has ended, books it in the
 * report, has ReplyLog read the new log lines and find the reply, then starts the next request.
 * The port line is awaited before the log and the port are opened, and the port is closed before
 * the simulator is told to stop. The report's counts then yield the verdict and the text.
 */
#include "Soak.h"

#include "base/QtTimer.h"
#include "base/SystemReason.h"
#include "link/InstrumentLink.h"
#include "link/Transport.h"
#include "protocol/Request.h"

#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// Compilers announce AddressSanitizer either by a macro or through __has_feature. The second test
// is nested because a preprocessor without __has_feature could not parse the call in the same
// condition.
#define TRAVON77_SOAK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TRAVON77_SOAK_ASAN 1
#endif
#endif

namespace {

constexpr int StartPatience = 20000; // ms for the simulator to publish its port
constexpr int TransactionPatience = 30000; // ms; ten tries take about two seconds at most
constexpr int ReadSettingsEvery = 10; // one request in ten reads the settings

/// The replies the simulator logged as sent with their right CRC, whole or with characters
/// lost, the most recent ones in a ring of fixed size, so keeping them costs no memory as the
/// run goes on. A late answer to an earlier try can only come from the last few requests, far
/// fewer than the ring holds.
class ReplyLog
{
public:
    static constexpr int Capacity = 1024;
    // SentWithLoss is the answer only when no intact copy of the same bytes is in the ring.
    enum Match { NotSent, SentIntact, SentWithLoss };

    // All slots are allocated and written here, before the first memory reading, so filling the
    // ring later does not show up as growth of the resident set.
    ReplyLog()
        : m_ring(Capacity)
    {
        m_partial.reserve(1024);
    }
    ~ReplyLog()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }

    // Has to succeed before catchUp() is called. The file is not created here, so a log that does
    // not exist yet is a failure.
    bool open(const QString &path)
    {
        m_fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        return m_fd >= 0;
    }

    /// Takes in the lines the simulator has written since the last call.
    void catchUp()
    {
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            // Zero means the present end of a file that is still growing. The descriptor keeps its
            // offset, so the next call goes on with the first byte not yet read.
            if (n <= 0)
                return;
            for (ssize_t i = 0; i < n; ++i) {
                // A read may stop in the middle of a line. The piece stays in m_partial, across
                // calls too, until its newline arrives, so a half-written line is never taken for
                // a shorter reply.
                if (buffer[i] != '\n') {
                    m_partial.append(buffer[i]);
                    continue;
                }
                // A line is the reply in hex, optionally followed by a space and a word: "0A0B"
                // adds the bytes 0A 0B as intact, "0A0B lost" adds the same bytes as sent with
                // loss.
                const qsizetype space = m_partial.indexOf(' ');
                if (space < 0)
                    add(QByteArray::fromHex(m_partial), false);
                else
                    add(QByteArray::fromHex(m_partial.first(space)),
                        m_partial.sliced(space + 1) == "lost");
                m_partial.clear();
            }
        }
    }

    Match find(const quint8 *data, int length) const
    {
        Match match = NotSent;
        // Until the ring is full the filled slots are 0 to m_used - 1, afterwards all of them are,
        // so this range is right in both cases and needs no regard for m_next.
        for (int i = 0; i < m_used; ++i) {
            const Entry &e = m_ring[size_t(i)];
            if (e.length == length && std::equal(data, data + length, e.data.begin())) {
                if (!e.lost)
                    return SentIntact;
                // The search goes on after a lossy match, because a later slot may hold the same
                // bytes sent intact.
                match = SentWithLoss;
            }
        }
        return match;
    }

private:
    struct Entry
    {
        int length = -1;
        bool lost = false;
        std::array<quint8, 256> data {};
    };

    void add(const QByteArray &reply, bool lost)
    {
        Entry &e = m_ring[size_t(m_next)];
        e.lost = lost;
        // A reply longer than a slot is cut to its first 256 bytes.
        e.length = int(qMin<qsizetype>(reply.size(), qsizetype(e.data.size())));
        std::copy(reply.cbegin(), reply.cbegin() + e.length, e.data.begin());
        // Once the ring is full the oldest entry is overwritten: the 1024th reply goes into slot
        // 1023, m_next returns to 0, and the 1025th replaces the first.
        m_next = (m_next + 1) % Capacity;
        m_used = qMin(m_used + 1, Capacity);
    }

    int m_fd = -1;
    QByteArray m_partial;
    std::vector<Entry> m_ring;
    int m_next = 0;
    int m_used = 0;
};

QString probability(double p)
{
    return QString::number(p, 'g', 6);
}

} // namespace

qint64 ResidentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // For a line such as "VmRSS:   12345 kB", mid(6) drops the label, trimming drops the
        // padding, and the first word gives 12345.
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

// A run of no transactions cannot pass, since it has no retries, and neither can a run with all
// faults turned off. A resident set that shrank passes. With 10000 transactions and a share of
// 0.01, up to 100 may fail.
bool SoakReport::passed(const SoakOptions &options) const
{
    const int total = done + failed;
    return setupError.isEmpty() && total == options.count && unmatched.isEmpty()
        && matched + matchedAfterLoss == done && simulatorEndedNormally
        && (!rssChecked || rssAtEndKiB - rssAtTenthKiB <= options.rssBoundKiB)
        && failed <= options.maxFailedShare * options.count
        // Without a single retry the faults were not there and the run proved nothing.
        && transmissions > total;
}

QString SoakReport::text(const SoakOptions &options) const
{
    QStringList lines;
    if (!setupError.isEmpty())
        lines << QStringLiteral("Error: %1").arg(setupError);
    lines << QStringLiteral("Transactions: %1 of %2 (done %3, failed %4)")
                 .arg(done + failed)
                 .arg(options.count)
                 .arg(done)
                 .arg(failed);
    // Each finished transaction has one first transmission, so the rest are retries: 11800
    // transmissions for 9990 done and 10 failed make 1800.
    lines << QStringLiteral("Transmissions: %1 (retries %2)")
                 .arg(transmissions)
                 .arg(transmissions - done - failed);
    lines << QStringLiteral("Accepted replies equal to one the simulator sent: %1 of %2 (%3 "
                            "intact, %4 with lost characters that changed no byte)")
                 .arg(matched + matchedAfterLoss)
                 .arg(done)
                 .arg(matched)
                 .arg(matchedAfterLoss);
    for (const QByteArray &reply : unmatched.mid(0, 5))
        lines << QStringLiteral("  never sent: %1").arg(QString::fromLatin1(reply.toHex()));
    // Only the plus sign is added by hand, as a negative difference brings its own minus.
    if (rssChecked)
        lines << QStringLiteral("Memory (RSS): %1 KiB at 10 %, %2 KiB at the end (%3%4 KiB, "
                                "bound %5 KiB)")
                     .arg(rssAtTenthKiB)
                     .arg(rssAtEndKiB)
                     .arg(rssAtEndKiB >= rssAtTenthKiB ? QStringLiteral("+") : QString())
                     .arg(rssAtEndKiB - rssAtTenthKiB)
                     .arg(options.rssBoundKiB);
    else
        lines << QStringLiteral("Memory (RSS): %1 KiB at 10 %, %2 KiB at the end (not judged: "
                                "AddressSanitizer holds freed memory back)")
                     .arg(rssAtTenthKiB)
                     .arg(rssAtEndKiB);
    lines << QStringLiteral("Simulator: %1").arg(simulatorEnd);
    lines << (passed(options) ? QStringLiteral("Result: PASS") : QStringLiteral("Result: FAIL"));
    return lines.join(QLatin1Char('\n'));
}

SoakReport RunSoak(const SoakOptions &options, const std::function<void(const QString &)> &progress)
{
    SoakReport report;
#ifdef TRAVON77_SOAK_ASAN
    report.rssChecked = false;
#endif
    // Declared before the process and the log, so the folder is removed only after both are gone.
    QTemporaryDir folder;
    if (!folder.isValid()) {
        report.setupError = QStringLiteral("cannot make a temporary folder");
        return report;
    }
    const QString portLink = folder.filePath(QStringLiteral("port"));
    const QString logPath = folder.filePath(QStringLiteral("replies.log"));

    QStringList arguments {QStringLiteral("--link"),        portLink,
                           QStringLiteral("--log-replies"), logPath,
                           QStringLiteral("--seed"),        QString::number(options.seed),
                           QStringLiteral("--noise"),       probability(options.noise),
                           QStringLiteral("--garbage"),     probability(options.garbage),
                           QStringLiteral("--bad-crc"),     probability(options.badCrc),
                           QStringLiteral("--drop"),        probability(options.drop),
                           QStringLiteral("--bursts"),      probability(options.bursts)};
    arguments << QStringLiteral("--quiet");
    if (options.echo)
        arguments << QStringLiteral("--echo");
    if (!options.paced)
        arguments << QStringLiteral("--instant");

    QProcess sim;
    // The simulator's errors go straight to this program's standard error, while its standard
    // output stays readable here for the line naming the port.
    sim.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    sim.start(options.simProgram, arguments);
    if (!sim.waitForStarted(StartPatience)) {
        report.setupError
            = QStringLiteral("cannot start %1: %2").arg(options.simProgram, sim.errorString());
        return report;
    }
    // Part of a line wakes the wait without ending the loop. The patience applies to each wait,
    // and a timeout or the simulator's end leaves the loop with whatever was read, which the
    // comparison below then rejects.
    while (!sim.canReadLine() && sim.waitForReadyRead(StartPatience)) { }
    const QString published = QString::fromLocal8Bit(sim.readLine()).trimmed();
    auto stopSimulator = [&] {
        // The end of its standard input ends the simulator; a signal if that is not heard.
        sim.closeWriteChannel();
        if (!sim.waitForFinished(5000)) {
            sim.terminate();
            if (!sim.waitForFinished(5000)) {
                sim.kill();
                sim.waitForFinished(5000);
            }
        }
    };
    if (published != portLink) {
        report.setupError = QStringLiteral("the simulator did not publish its port");
        stopSimulator();
        return report;
    }

    ReplyLog log;
    if (!log.open(logPath)) {
        report.setupError = QStringLiteral("cannot read %1").arg(logPath);
        stopSimulator();
        return report;
    }

    QtTimerFactory timers;
    const std::unique_ptr<SerialPort> port = MakePort(portLink);
    // The link holds on to the timers and the port, which are declared first and so outlive it.
    InstrumentLink link(timers, *port);
    link.stepOnReply = options.stepOnReply;
    TransactionEngine &engine = link.engine();

    QEventLoop loop;
    // Timers already due may still fire after quit(); nothing is counted once this is set.
    bool over = false;
    // The first reason is kept: if the simulator dies, its end and the loss of the port may both
    // be reported, and the later one must not replace the earlier.
    auto stop = [&](const QString &why) {
        if (report.setupError.isEmpty())
            report.setupError = why;
        over = true;
        loop.quit();
    };
    port->onLost = [&](const SystemError &reason) {
        stop(QStringLiteral("port lost: %1").arg(SystemReason::Said(reason, BuildProfile::PcEn)));
    };
    QObject::connect(&sim, &QProcess::finished, &loop,
                     [&] { stop(QStringLiteral("the simulator ended during the run")); });

    SystemError error;
    if (!port->open(portLink, &error)) {
        // The reason is set before stopSimulator(), because the finished handler is already
        // connected and would otherwise put its own words there.
        report.setupError = QStringLiteral("cannot open %1: %2")
                                .arg(portLink, SystemReason::Said(error, BuildProfile::PcEn));
        stopSimulator();
        return report;
    }
    port->setDtr(true);
    port->setRts(false);

    // The caller's side of the engine, as the operation dispatcher uses it: parameters, start,
    // then poll the result (every millisecond here, so the run is not slowed by the poll).
    int started = 0;
    auto startNext = [&] {
        // Counting from 0, requests 0 to 8 read pulses and request 9 reads the settings. The
        // expected length differs between the two, so it is set anew before every start.
        const bool readSettings = started % ReadSettingsEvery == ReadSettingsEvery - 1;
        engine.ExpectedDataLength = readSettings ? 49 : 73;
        engine.ExtraTimeout = 0;
        engine.StartKuldVesz(Protocol::DeviceAddress,
                             Protocol::Request::Plain(readSettings ? Protocol::Command::ReadSettings
                                                                   : Protocol::Command::ReadPulses)
                                 .Text());
        ++started;
    };
    QTimer poll;
    poll.setTimerType(Qt::PreciseTimer);
    poll.setInterval(1);
    // Restarted with every transaction, so the limit applies to one transaction and not to the
    // whole run.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    watchdog.setInterval(TransactionPatience);
    QObject::connect(&watchdog, &QTimer::timeout, &loop,
                     [&] { stop(QStringLiteral("a transaction did not end")); });
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        // A result of 0 means still under way, 2 a valid reply, and any other value a failure.
        // Counting each transaction once depends on the start putting the result back to 0.
        if (over || engine.KuldVeszResult == 0)
            return;
        // What belongs to the ended transaction is read from the engine before startNext() gives
        // it the next one.
        report.transmissions += engine.TryCount;
        if (engine.KuldVeszResult == 2) {
            ++report.done;
            const int D = engine.ReplyDataLength;
            // The log has to be read up to date before the search, or the line for this reply
            // might not be in the ring yet. Lines of failed transactions simply wait for the next
            // accepted reply.
            log.catchUp();
            const ReplyLog::Match match = log.find(&engine.ReplyData[1], D);
            if (match == ReplyLog::SentIntact)
                ++report.matched;
            else if (match == ReplyLog::SentWithLoss)
                ++report.matchedAfterLoss;
            else if (report.unmatched.size() < 100)
                report.unmatched.append(
                    QByteArray(reinterpret_cast<const char *>(&engine.ReplyData[1]), D));
        } else {
            ++report.failed;
        }
        const int finished = report.done + report.failed;
        // With 10000 transactions this is the 1000th; with 5, where the division gives 0, it is
        // the first.
        if (finished == qMax(1, options.count / 10))
            report.rssAtTenthKiB = ResidentKiB();
        // Fewer than 10 transactions would make the divisor 0. With 25 the step is 2, so lines
        // come at 2, 4 and so on up to 24.
        if (progress && options.count >= 10 && finished % (options.count / 10) == 0)
            progress(QStringLiteral("%1/%2: done %3, failed %4, transmissions %5")
                         .arg(finished)
                         .arg(options.count)
                         .arg(report.done)
                         .arg(report.failed)
                         .arg(report.transmissions));
        if (finished >= options.count) {
            report.rssAtEndKiB = ResidentKiB();
            over = true;
            loop.quit();
            return;
        }
        startNext();
        watchdog.start();
    });

    // With nothing to run, no transaction would ever end the loop, so it is not entered.
    if (options.count > 0) {
        startNext();
        watchdog.start();
        poll.start();
        loop.exec();
    }
    poll.stop();
    watchdog.stop();
    port->close();

    // From here on the simulator's end is wanted. Left connected, the handler would record it as
    // an error of the run.
    QObject::disconnect(&sim, &QProcess::finished, &loop, nullptr);
    // Has to be read before stopSimulator(), after which an early death and an ordered end look
    // alike.
    const bool wasRunning = sim.state() == QProcess::Running;
    stopSimulator();
    report.simulatorEndedNormally
        = wasRunning && sim.exitStatus() == QProcess::NormalExit && sim.exitCode() == 0;
    if (!wasRunning)
        report.simulatorEnd
            = QStringLiteral("ended during the run (exit code %1, %2)")
                  .arg(sim.exitCode())
                  .arg(sim.exitStatus() == QProcess::CrashExit ? QStringLiteral("crashed")
                                                               : QStringLiteral("exited"));
    else if (report.simulatorEndedNormally)
        report.simulatorEnd = QStringLiteral("ran to the end and exited normally");
    else
        report.simulatorEnd
            = QStringLiteral("did not exit normally at the end (exit code %1)").arg(sim.exitCode());
    return report;
}
