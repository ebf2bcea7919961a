// diff FILE
#include "Cli.h"
#include "Commands.h"
#include "ExitCodes.h"
#include "Output.h"
#include "SettingsInput.h"

// Compares a settings file with the settings read from the instrument and reports the fields that
// differ, as JSON or as a table. The exit code carries the result too, so a script can tell a
// match from a difference without reading the output.
int RunDiff(Cli &cli, const QStringList &arguments)
{
    QCommandLineParser parser;
    if (!cli.parse(parser, arguments))
        return ExitCode::Usage;
    const QStringList files = parser.positionalArguments();
    if (files.isEmpty()) {
        cli.fail(cli.texts->missingFile.arg(QStringLiteral("diff")));
        return ExitCode::Usage;
    }
    if (files.size() > 1) {
        cli.fail(cli.texts->unexpectedArgument.arg(files[1]));
        return ExitCode::Usage;
    }
    // Loaded before the port is opened: a file that cannot be used ends the command without the
    // instrument being contacted.
    SettingsPage file;
    if (const int code = LoadSettingsFile(cli, files[0], &file))
        return code;

    InstrumentSession session(cli.messages());
    if (const int code = cli.open(session))
        return code;
    const OperationOutcome outcome = session.readSettings(false);
    if (outcome != OperationOutcome::Done)
        return cli.finish(outcome, session);
    const QList<SettingsDifference> differences
        = CompareSettings(file, *session.settings, cli.profile());
    if (cli.json) {
        cli.printJson(
            DifferencesJson(differences, QStringLiteral("file"), QStringLiteral("instrument")));
    } else if (differences.isEmpty()) {
        cli.print(cli.texts->identical);
    } else {
        cli.print(cli.texts->differences.arg(differences.size()));
        for (const QString &line :
             DifferencesTable(cli, differences, cli.texts->fileColumn, cli.texts->instrumentColumn))
            cli.print(line);
    }
    // The same in both output forms: an empty list gives Done, one difference or more gives
    // Differs.
    return differences.isEmpty() ? ExitCode::Done : ExitCode::Differs;
}
