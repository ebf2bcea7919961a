// read-pulses [--watch] [--count N] [--interval MS] [--csv FILE]
#include "Cli.h"
#include "Commands.h"
#include "ExitCodes.h"
#include "Output.h"
#include "base/SystemReason.h"
#include "monitor/ReadoutLog.h"
#include "monitor/ReadoutRecord.h"

#include <QElapsedTimer>
#include <QTimer>

namespace {

/// The longest pause between readouts: a day.
constexpr qint64 MaxInterval = 24 * 3600 * 1000;

/// The value of a whole-number option, or -1 when it is no whole number from 0 up.
qint64 NumberOption(const QCommandLineParser &parser, const QString &name)
{
    bool ok = false;
    const qint64 value = parser.value(name).trimmed().toLongLong(&ok);
    return ok && value >= 0 ? value : -1;
}

} // namespace

int RunReadPulses(Cli &cli, const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("watch"), QString()});
    parser.addOption({QStringLiteral("count"), QString(), QStringLiteral("n")});
    parser.addOption({QStringLiteral("interval"), QString(), QStringLiteral("ms")});
    parser.addOption({QStringLiteral("csv"), QString(), QStringLiteral("file")});
    if (!cli.parseWithoutArguments(parser, arguments))
        return ExitCode::Usage;
    const bool watch = parser.isSet(QStringLiteral("watch"));
    qint64 count = watch ? 0 : 1; // 0: until stopped
    if (parser.isSet(QStringLiteral("count"))) {
        count = NumberOption(parser, QStringLiteral("count"));
        if (count < 1) {
            cli.fail(cli.texts->badCountOption.arg(QStringLiteral("--count")));
            return ExitCode::Usage;
        }
    }
    qint64 interval = 1000;
    if (parser.isSet(QStringLiteral("interval"))) {
        interval = NumberOption(parser, QStringLiteral("interval"));
        if (interval < 0 || interval > MaxInterval) {
            cli.fail(cli.texts->badRangeOption.arg(
                QStringLiteral("--interval"), QStringLiteral("0"), QString::number(MaxInterval)));
            return ExitCode::Usage;
        }
    }
    const QString csv = parser.value(QStringLiteral("csv"));
    if (parser.isSet(QStringLiteral("csv")) && csv.isEmpty()) {
        cli.fail(cli.texts->emptyFileOption.arg(QStringLiteral("--csv")));
        return ExitCode::Usage;
    }
    if (!csv.isEmpty() && cli.refuseOwnFile(csv, cli.texts->logFailed))
        return ExitCode::Usage;

    // The log is opened first, so that a log that cannot be written costs no readout.
    ReadoutLog log;
    QString error;
    if (!csv.isEmpty() && !log.open(csv, cli.profile(), &error)) {
        cli.fail(cli.texts->logFailed.arg(csv, error));
        return ExitCode::InvalidInput;
    }

    InstrumentSession session(cli.messages());
    if (const int code = cli.open(session))
        return code;
    QEventLoop pause;
    QTimer pauseTimer;
    pauseTimer.setSingleShot(true);
    pauseTimer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&pauseTimer, &QTimer::timeout, &pause, &QEventLoop::quit);
    cli.onInterrupt = [&pause] {
        pause.quit();
    };
    // A port lost during the pause ends it at once: the next readout reports the loss.
    session.onPortLost = [&pause] {
        pause.quit();
    };

    // A continuous refresh is two entries in the history: its start and its last readout.
    if (count != 1 && cli.history())
        cli.history()->beginWatch();
    qint64 done = 0;
    int code = ExitCode::Done;
    QElapsedTimer clock;
    for (;;) {
        clock.start();
        const OperationOutcome outcome = session.readPulses();
        if (outcome != OperationOutcome::Done) {
            code = outcome == OperationOutcome::Interrupted ? ExitCode::Interrupted
                                                            : cli.finish(outcome, session);
            break;
        }
        const QDateTime time = QDateTime::currentDateTime();
        // Rows for a file that was removed or whose name another file took would go where no
        // one finds them: the watch ends, saying how far the log got.
        if (log.isOpen() && !log.pathNamesOpenFile()) {
            cli.fail(cli.texts->logGone.arg(csv, QString::number(log.rowCount())));
            code = ExitCode::InvalidInput;
            break;
        }
        SystemError failure;
        if (log.isOpen() && !log.append(*session.readout, time, &failure)) {
            cli.fail(
                cli.texts->logFailed.arg(csv, SystemReason::Said(failure, cli.texts->profile)));
            code = ExitCode::InvalidInput;
            break;
        }
        ShowReadout(cli, *session.readout, time);
        ++done;
        if (count > 0 && done >= count)
            break;
        if (cli.interrupted) {
            code = ExitCode::Interrupted;
            break;
        }
        // The interval runs from the start of one readout to the start of the next.
        const qint64 rest = interval - clock.elapsed();
        if (rest > 0) {
            pauseTimer.start(int(rest));
            pause.exec();
            if (cli.interrupted) {
                code = ExitCode::Interrupted;
                break;
            }
        }
    }
    cli.onInterrupt = nullptr;
    session.onPortLost = nullptr;
    if (cli.history())
        cli.history()->endWatch();
    log.close();
    // Stopped by its own output, the watch ends with the output's code (see Cli::exitCode).
    if (code == ExitCode::Interrupted && cli.outputGone)
        return code;
    if (code == ExitCode::Interrupted)
        cli.fail(cli.texts->interrupted.arg(done));
    return code;
}
