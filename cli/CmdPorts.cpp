// ports
#include "Cli.h"
#include "Commands.h"
#include "ExitCodes.h"
#include "Output.h"
#include "base/TerminalText.h"
#include "ports/PortSurvey.h"
#include "ports/PortTexts.h"

#include <QJsonArray>

namespace {

// Takes one survey of the ports and prints it either as JSON or as a table with advice below it.
// Both forms go through the same PortInfo list and use Description for the text about the device.
// No instrument session is opened, and the command ends with Done even when the survey finds no
// port or none that can be opened.
QString Description(const PortInfo &port)
{
    QStringList parts;
    // Empty parts are skipped so that no stray comma appears: "Adapter" and "Maker" give "Adapter,
    // Maker", while either alone stands by itself.
    if (!port.description.isEmpty())
        parts << port.description;
    if (!port.manufacturer.isEmpty())
        parts << port.manufacturer;
    return parts.join(QStringLiteral(", "));
}

} // namespace

int RunPorts(Cli &cli, const QStringList &arguments)
{
    QCommandLineParser parser;
    if (!cli.parseWithoutArguments(parser, arguments))
        return ExitCode::Usage;
    if (cli.refusePortOption(QStringLiteral("ports")))
        return ExitCode::Usage;
    const Language language = cli.language();
    const PortSurvey survey = PortList::Survey(PortSystem::Live());
    // With no ports the array is written empty rather than left out. The reason and advice depend
    // on the language, so a script does better to test usable.
    if (cli.json) {
        QJsonArray ports;
        for (const PortInfo &p : survey.ports) {
            ports.append(QJsonObject {{QStringLiteral("path"), p.path},
                                      {QStringLiteral("usable"), p.canOpen},
                                      {QStringLiteral("reason"), PortTexts::Reason(p, language)},
                                      {QStringLiteral("advice"), PortTexts::Advice(p, language)},
                                      {QStringLiteral("description"), Description(p)},
                                      {QStringLiteral("by_id"), p.byIdPath},
                                      {QStringLiteral("virtual"), p.isVirtual},
                                      {QStringLiteral("simulated"), p.isSimulated}});
        }
        cli.printJson({{QStringLiteral("ports"), ports}});
        return ExitCode::Done;
    }
    const CliTexts &t = *cli.texts;
    // The headings are the first row, so the table has a line even without ports.
    QList<QStringList> rows {{t.portColumn, t.usable, t.description, t.byId, t.reason}};
    QStringList advice;
    for (const PortInfo &p : survey.ports) {
        rows << QStringList {p.path, p.canOpen ? t.yes : t.no, Description(p), p.byIdPath,
                             PortTexts::Reason(p, language)};
        // Advice is collected while the rows are built but held back until the table is complete.
        const QString a = PortTexts::Advice(p, language);
        if (!a.isEmpty())
            advice << TerminalText::Visible(p.path + QStringLiteral(": ") + a);
    }
    for (const QString &line : FormatTable(rows))
        cli.print(line);
    if (!advice.isEmpty()) {
        cli.print(QString());
        cli.print(t.advice + QLatin1Char(':'));
        for (const QString &line : advice)
            cli.print(line);
    }
    return ExitCode::Done;
}
