// clear-errors
#include "Cli.h"
#include "Commands.h"
#include "ExitCodes.h"
#include "Output.h"

// Opens the instrument, has the session clear its errors and shows the readout held afterwards; a
// step that fails returns its exit code, so the readout is used only after Done.
int RunClearErrors(Cli &cli, const QStringList &arguments)
{
    QCommandLineParser parser;
    if (!cli.parseWithoutArguments(parser, arguments))
        return ExitCode::Usage;
    InstrumentSession session(cli.messages());
    if (const int code = cli.open(session))
        return code;
    cli.changeCheck = {QStringLiteral("read-pulses")};
    const Outcome outcome = session.clearErrors();
    if (outcome != Outcome::Done)
        return cli.finish(outcome, session);
    ShowReadout(cli, *session.readout, QDateTime::currentDateTime());
    return ExitCode::Done;
}
