// read-settings [--factory] [-o FILE]
#include "Cli.h"
#include "Commands.h"
#include "ExitCodes.h"
#include "Output.h"
#include "base/SystemReason.h"
#include "base/TerminalText.h"
#include "files/SettingsFile.h"

#include <QDate>
#include <QLocale>

// Reads one settings page from the instrument, the factory page if asked, saves it to a file when
// -o is given and then shows it. Options and the output path are checked before the session opens,
// so a mistake there costs no readout. Saving comes before showing, so when the file cannot be
// written the command ends without showing the page.
int RunReadSettings(Cli &cli, const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("factory"), QString()});
    parser.addOption(
        {{QStringLiteral("o"), QStringLiteral("output")}, QString(), QStringLiteral("file")});
    if (!cli.parseWithoutArguments(parser, arguments))
        return ExitCode::Usage;
    const bool factory = parser.isSet(QStringLiteral("factory"));
    // An option given with an empty value has to be told apart from one not given, which is simply
    // no wish to save.
    if (parser.isSet(QStringLiteral("output"))
        && parser.value(QStringLiteral("output")).isEmpty()) {
        cli.fail(cli.texts->emptyFileOption.arg(QStringLiteral("-o")));
        return ExitCode::Usage;
    }
    if (parser.isSet(QStringLiteral("output"))
        && cli.refuseOwnFile(parser.value(QStringLiteral("output")), cli.texts->saveFailed))
        return ExitCode::Usage;

    InstrumentSession session(cli.messages());
    if (const int code = cli.open(session))
        return code;
    const OperationOutcome outcome = session.readSettings(factory);
    if (outcome != OperationOutcome::Done)
        return cli.finish(outcome, session);

    // The page may be dereferenced only because any outcome other than Done has already returned.
    const SettingsPage &page = *session.settings;
    // The factory page is shown without a data source, even if the session holds one.
    const std::optional<quint8> dataSource = factory ? std::nullopt : session.dataSource;
    if (parser.isSet(QStringLiteral("output"))) {
        // Saved as read, as the window saves its page: the same keys, the date in the
        // user's short form; the name is kept as given, extension and all.
        const QString path = parser.value(QStringLiteral("output"));
        const QString date = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
        QString reason;
        if (!SaveSettingsFile(path, page, std::nullopt, date, &reason, cli.profile())) {
            cli.fail(cli.texts->saveFailed.arg(path, reason));
            return ExitCode::InvalidInput;
        }
        // In JSON mode this line would mix prose into the output.
        if (!cli.json)
            cli.print(cli.texts->saved.arg(TerminalText::Visible(path)));
    }
    ShowSettings(cli, page, dataSource);
    return ExitCode::Done;
}
