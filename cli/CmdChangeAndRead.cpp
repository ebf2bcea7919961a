// clear-errors, first-init: the commands that take no arguments, change the instrument and show
// the readout it then gives.
#include "Cli.h"
#include "Commands.h"
#include "ExitCodes.h"
#include "Output.h"

namespace {

int RunChange(Cli &cli, const QStringList &arguments, const QString &changeCheck,
              OperationOutcome (InstrumentSession::*change)())
{
    QCommandLineParser parser;
    if (!cli.parseWithoutArguments(parser, arguments))
        return ExitCode::Usage;
    InstrumentSession session(cli.messages());
    if (const int code = cli.open(session))
        return code;
    cli.changeCheck = {changeCheck};
    const OperationOutcome outcome = (session.*change)();
    // The first initialisation stops at its first failure; the settings it read before that
    // are still shown.
    if (session.settings) {
        ShowSettings(cli, *session.settings, session.dataSource);
        if (!cli.json)
            cli.print(QString());
    }
    if (outcome != OperationOutcome::Done)
        return cli.finish(outcome, session);
    ShowReadout(cli, *session.readout, QDateTime::currentDateTime());
    return ExitCode::Done;
}

} // namespace

int RunClearErrors(Cli &cli, const QStringList &arguments)
{
    return RunChange(cli, arguments, QStringLiteral("read-pulses"),
                     &InstrumentSession::clearErrors);
}

int RunFirstInit(Cli &cli, const QStringList &arguments)
{
    return RunChange(cli, arguments, QStringLiteral("read-settings"),
                     &InstrumentSession::firstInitialisation);
}
