// write-settings FILE [--no-verify]
#include "Cli.h"
#include "Commands.h"
#include "ExitCodes.h"
#include "Output.h"
#include "SettingsInput.h"
#include "operations/MessageTexts.h"

// One page runs through the whole command: it is filled from the file, checked, written, and then
// compared with what the instrument returns. With --no-verify the command ends after the write.
int RunWriteSettings(Cli &cli, const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("no-verify"), QString()});
    if (!cli.parse(parser, arguments))
        return ExitCode::Usage;
    const QStringList files = parser.positionalArguments();
    if (files.isEmpty()) {
        cli.fail(cli.texts->missingFile.arg(QStringLiteral("write-settings")));
        return ExitCode::Usage;
    }
    if (files.size() > 1) {
        cli.fail(cli.texts->unexpectedArgument.arg(files[1]));
        return ExitCode::Usage;
    }
    // Refused input never reaches the instrument: the file is checked before the port opens.
    SettingsPage page;
    if (const int code = LoadSettingsFile(cli, files[0], &page))
        return code;
    // Validation gets the page by pointer and rewrites its edits as integers, so the write and the
    // later comparison both use the rewritten values instead of the file's own text.
    if (const int code = ValidateSettingsFile(cli, files[0], &page))
        return code;

    InstrumentSession session(cli.messages());
    if (const int code = cli.open(session))
        return code;
    cli.changeCheck = {QStringLiteral("diff"), files[0]};
    OperationOutcome outcome = session.writeSettings(page);
    if (outcome != OperationOutcome::Done)
        return cli.finish(outcome, session);
    const bool verify = !parser.isSet(QStringLiteral("no-verify"));
    if (!verify) {
        if (cli.json)
            cli.printJson({{QStringLiteral("written"), true}, {QStringLiteral("verified"), false}});
        else
            cli.print(cli.messages().WriteDone);
        return ExitCode::Done;
    }

    // If this read fails, its outcome decides the exit code, and neither WriteDone nor the JSON
    // result is printed here although the write was done.
    outcome = session.readSettings(false);
    if (outcome != OperationOutcome::Done)
        return cli.finish(outcome, session);
    // The order of the arguments matters: first is what was written and second what was read back,
    // matching the keys and column heads below.
    const QList<SettingsDifference> differences
        = CompareSettings(page, *session.settings, cli.profile());
    if (cli.json) {
        QJsonObject result
            = DifferencesJson(differences, QStringLiteral("written"), QStringLiteral("read_back"));
        result.insert(QStringLiteral("written"), true);
        // "verified" says only that the read-back took place; whether the values agree is told by
        // "identical".
        result.insert(QStringLiteral("verified"), true);
        cli.printJson(result);
    } else {
        cli.print(cli.messages().WriteDone);
        if (!differences.isEmpty()) {
            cli.print(cli.texts->readBackDiffers);
            for (const QString &line : DifferencesTable(cli, differences, cli.texts->writtenColumn,
                                                        cli.texts->readBackColumn))
                cli.print(line);
        }
    }
    if (differences.isEmpty())
        return ExitCode::Done;
    cli.fail(cli.texts->readBackDiffers);
    return ExitCode::Differs;
}
