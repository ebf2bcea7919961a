// first-init
#include "Cli.h"
#include "Commands.h"
#include "ExitCodes.h"
#include "Output.h"

// Runs the session's first initialisation, then shows the settings it read and, after success, the
// readout. The settings come before the outcome is checked, so a failed run can still show them.
int RunFirstInit(Cli &cli, const QStringList &arguments)
{
    QCommandLineParser parser;
    if (!cli.parseWithoutArguments(parser, arguments))
        return ExitCode::Usage;
    InstrumentSession session(cli.messages());
    if (const int code = cli.open(session))
        return code;
    cli.changeCheck = {QStringLiteral("read-settings")};
    const Outcome outcome = session.firstInitialisation();
    // The macro stops at its first failure; what it read before that is still shown.
    if (session.settings) {
        ShowSettings(cli, *session.settings, session.dataSource);
        // The empty line parts the settings from what follows; JSON output goes without it.
        if (!cli.json)
            cli.print(QString());
    }
    if (outcome != Outcome::Done)
        return cli.finish(outcome, session);
    ShowReadout(cli, *session.readout, QDateTime::currentDateTime());
    return ExitCode::Done;
}
