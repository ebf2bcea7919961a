// travon77-cli: the instrument from the command line, with the window's rules.
#include "Cli.h"
#include "CliApplication.h"
#include "Commands.h"
#include "ExitCodes.h"
#include "base/SignalEvents.h"
#include "files/OwnFiles.h"
#include "files/ProgramIni.h"
#include "history/HistoryServer.h"
#include "history/HistoryStore.h"

#include <QCoreApplication>

#include <csignal>

namespace {

/// The language asked for anywhere on the line, so that even a usage error speaks it.
QString LanguageArgument(const QStringList &arguments)
{
    QString language = QStringLiteral("en");
    for (int i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--lang") && i + 1 < arguments.size())
            language = arguments[i + 1];
        else if (arguments[i].startsWith(QLatin1String("--lang=")))
            language = arguments[i].mid(7);
    }
    return CliTextsFor(language) ? language : QStringLiteral("en");
}

/// Whether the argument is an option whose value is the next argument, for any command.
bool TakesValue(const QString &argument)
{
    static const QStringList options {
        QStringLiteral("--port"),
        QStringLiteral("--lang"),
        QStringLiteral("-o"),
        QStringLiteral("--output"),
        QStringLiteral("--settings-file"),
        QStringLiteral("--site"),
        QStringLiteral("--technician"),
        QStringLiteral("--note"),
        QStringLiteral("--count"),
        QStringLiteral("--interval"),
        QStringLiteral("--csv"),
        QStringLiteral("--since"),
        QStringLiteral("--adapter"),
        QStringLiteral("--against"),
    };
    return options.contains(argument);
}

using Command = int (*)(Cli &, const QStringList &);

Command CommandNamed(const QString &name)
{
    static const QHash<QString, Command> commands {
        {QStringLiteral("ports"), RunPorts},
        {QStringLiteral("find"), RunFind},
        {QStringLiteral("read-settings"), RunReadSettings},
        {QStringLiteral("write-settings"), RunWriteSettings},
        {QStringLiteral("diff"), RunDiff},
        {QStringLiteral("read-pulses"), RunReadPulses},
        {QStringLiteral("linkcheck"), RunLinkCheck},
        {QStringLiteral("write-counters"), RunWriteCounters},
        {QStringLiteral("clear-errors"), RunClearErrors},
        {QStringLiteral("first-init"), RunFirstInit},
        {QStringLiteral("report"), RunReport},
        {QStringLiteral("history"), RunHistory},
    };
    return commands.value(name, nullptr);
}

} // namespace

int main(int argc, char *argv[])
{
    const std::unique_ptr<QCoreApplication> application = CreateApplication(argc, argv);
    QCoreApplication &app = *application;
    HistoryServer::KeepDriverWarningsOff();
    QCoreApplication::setApplicationName(QStringLiteral("travon77-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TRAVON77_VERSION));

    const QStringList arguments = QCoreApplication::arguments();
    Cli cli;
    cli.texts = CliTextsFor(LanguageArgument(arguments));
    // Ctrl+C and SIGTERM stop the command after a whole step (a log keeps whole rows), and
    // before the first transmission when they come before it (the session asks the handler's
    // flag); a reader that goes away (| head) ends the output quietly instead of killing the
    // tool in the middle of a log row.
    WatchSignals(&app, {SIGINT, SIGTERM}, [&cli] { cli.interrupt(); });
    // Help is help wherever it is asked for, also after a command; not where it is the value
    // of an option (a note that reads "--help").
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (argument == QLatin1String("--"))
            break;
        if (TakesValue(argument)) {
            ++i;
            continue;
        }
        if (argument == QLatin1String("-h") || argument == QLatin1String("--help")) {
            cli.print(cli.texts->help.trimmed());
            return cli.exitCode(ExitCode::Done);
        }
    }

    QCommandLineParser parser;
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    parser.addOption({{QStringLiteral("h"), QStringLiteral("help")}, QString()});
    parser.addOption({{QStringLiteral("v"), QStringLiteral("version")}, QString()});
    if (!cli.parse(parser, arguments))
        return ExitCode::Usage;
    if (parser.isSet(QStringLiteral("help"))) {
        cli.print(cli.texts->help.trimmed());
        return cli.exitCode(ExitCode::Done);
    }
    if (parser.isSet(QStringLiteral("version"))) {
        cli.print(QStringLiteral("travon77-cli ") + QCoreApplication::applicationVersion());
        return cli.exitCode(ExitCode::Done);
    }
    const QStringList rest = parser.positionalArguments();
    if (rest.isEmpty()) {
        cli.fail(cli.texts->noCommand);
        return ExitCode::Usage;
    }
    // No output of a command may replace the history or the INI file the program reads.
    const OwnFiles::Mark history(HistoryStore::DefaultPath(), OwnFiles::Kind::History,
                                 OwnFiles::HistorySuffixes());
    const OwnFiles::Mark ini(ProgramIni::path(QCoreApplication::applicationFilePath(), false),
                             OwnFiles::Kind::ProgramIni);
    const Command command = CommandNamed(rest.first());
    if (!command) {
        cli.fail(cli.texts->unknownCommand.arg(rest.first()));
        return ExitCode::Usage;
    }
    // The command's own parser takes its name in the place of the program's.
    return cli.exitCode(command(cli, rest));
}
