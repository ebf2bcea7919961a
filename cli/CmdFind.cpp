// find, and the search behind --port auto
#include "Cli.h"
#include "Commands.h"
#include "ExitCodes.h"
#include "Output.h"
#include "base/QtTimer.h"
#include "finder/FinderTexts.h"
#include "finder/InstrumentFinder.h"
#include "link/Transport.h"
#include "ports/PortSurvey.h"

#include <QEventLoop>
#include <QJsonObject>

// Searches the surveyed ports for instruments and turns the verdicts into a table or JSON lines
// and an exit code. The finder reports its end through a callback, so a local event loop makes the
// search a plain call that returns the results. An interrupt cancels the finder and ends the same
// loop, which can leave the results incomplete; callers check cli.interrupted before relying on
// them.
QList<FindResult> FindInstrument(Cli &cli)
{
    QtTimerFactory timers;
    InstrumentFinder finder(timers, &MakePort);
    QEventLoop loop;
    finder.onFinished = [&loop] {
        loop.quit();
    };
    // The handler set below refers to the local finder and loop, so the earlier one must be back
    // in place before this function returns.
    const std::function<void()> before = cli.onInterrupt;
    cli.onInterrupt = [&] {
        finder.cancel();
        loop.quit();
    };
    finder.start(PortList::Survey(PortSystem::Live()), cli.language());
    // A quit() before exec() has no effect: if the search has already ended or been interrupted,
    // entering the loop could wait forever.
    if (finder.running() && !cli.interrupted)
        loop.exec();
    cli.onInterrupt = before;
    return finder.results();
}

QStringList Instruments(const QList<FindResult> &results)
{
    QStringList paths;
    for (const FindResult &result : results)
        if (result.verdict == ProbeVerdict::Instrument)
            paths << result.path;
    return paths;
}

int RunFind(Cli &cli, const QStringList &arguments)
{
    QCommandLineParser parser;
    if (!cli.parseWithoutArguments(parser, arguments))
        return ExitCode::Usage;
    if (cli.refusePortOption(QStringLiteral("find")))
        return ExitCode::Usage;
    const QList<FindResult> results = FindInstrument(cli);
    // Checked before anything is printed, so a partial search is not shown as a result. When the
    // output is gone, no message is written.
    if (cli.interrupted) {
        if (cli.outputGone)
            return ExitCode::OutputGone;
        cli.fail(cli.texts->interruptedPlain);
        return ExitCode::Interrupted;
    }
    const Language language = cli.language();
    if (cli.json) {
        for (const FindResult &r : results)
            cli.printJson({{QStringLiteral("path"), r.path},
                           {QStringLiteral("result"), FinderTexts::Key(r.verdict)},
                           {QStringLiteral("text"), FinderTexts::Verdict(r, language)},
                           {QStringLiteral("reason"), r.reason}});
    } else {
        QList<QStringList> rows {{cli.texts->portColumn, cli.texts->resultColumn}};
        for (const FindResult &r : results)
            rows << QStringList {r.path, FinderTexts::Verdict(r, language)};
        for (const QString &line : FormatTable(rows))
            cli.print(line);
    }
    // Exactly one instrument is success: two give SeveralFound, and none gives PortUnusable even
    // when the table lists ports.
    const qsizetype found = Instruments(results).size();
    return found == 1 ? ExitCode::Done
        : found > 1   ? ExitCode::SeveralFound
                      : ExitCode::PortUnusable;
}
