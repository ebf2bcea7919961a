// report -o FILE.pdf [--settings-file FILE] [--site S] [--technician T] [--note N]
#include "Cli.h"
#include "Commands.h"
#include "ExitCodes.h"
#include "SettingsInput.h"
#include "base/TerminalText.h"
#include "files/OwnFiles.h"
#include "ports/PortSurvey.h"
#include "report/ReportPages.h"
#include "report/ReportRecord.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QLocale>

// Writes a PDF report from a fresh reading of the settings and pulses, with an optional settings
// file as reference and the visit from the history. What can fail without the instrument is tried
// first: options, reference file, then opening the PDF. The session follows, and the content is
// written only when both readings are done. The history is read before the report's own entry is
// added to it.
int RunReport(Cli &cli, const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.addOption(
        {{QStringLiteral("o"), QStringLiteral("output")}, QString(), QStringLiteral("file")});
    parser.addOption({QStringLiteral("settings-file"), QString(), QStringLiteral("file")});
    parser.addOption({QStringLiteral("note"), QString(), QStringLiteral("text")});
    if (!cli.parseWithoutArguments(parser, arguments))
        return ExitCode::Usage;
    const QString path = parser.value(QStringLiteral("output"));
    // A missing option and an empty value both give an empty path here, so one test covers both.
    if (path.isEmpty()) {
        cli.fail(cli.texts->missingOutput.arg(QStringLiteral("report")));
        return ExitCode::Usage;
    }

    ReportContent content;
    content.profile = cli.profile();
    content.programName = QCoreApplication::applicationName();
    content.version = QCoreApplication::applicationVersion();
    content.locale = QLocale::system();
    content.site = cli.site();
    content.technician = cli.technician();
    content.note = parser.value(QStringLiteral("note"));
    content.identity = ReportContent::NewIdentity();
    // The settings file is an input: the report may not replace it, nor the history.
    std::optional<OwnFiles::Mark> input;
    // The mark must exist before refuseOwnFile looks at the output path, and it stays in force
    // until the function returns because the optional outlives this block.
    if (parser.isSet(QStringLiteral("settings-file")))
        input.emplace(parser.value(QStringLiteral("settings-file")), OwnFiles::Kind::Input);
    if (cli.refuseOwnFile(path, cli.texts->reportFailed))
        return ExitCode::Usage;
    if (parser.isSet(QStringLiteral("settings-file"))) {
        content.referenceFile = parser.value(QStringLiteral("settings-file"));
        if (const int code = LoadSettingsFile(cli, content.referenceFile, &content.reference))
            return code;
    }
    // The file is begun before the readings, so that a folder that cannot take it costs none.
    ReportPdfFile pdf;
    QString reason;
    if (!pdf.open(path, cli.profile(), &reason)) {
        cli.fail(cli.texts->reportFailed.arg(path, reason));
        return ExitCode::InvalidInput;
    }

    InstrumentSession session(cli.messages());
    if (const int code = cli.open(session))
        return code;
    OperationOutcome outcome = session.readSettings(false);
    // The pulses are read only after the settings succeeded, so outcome holds the first failure
    // and a single test serves both readings.
    if (outcome == OperationOutcome::Done)
        outcome = session.readPulses();
    if (outcome != OperationOutcome::Done)
        return cli.finish(outcome, session);
    content.time = QDateTime::currentDateTime();
    content.settings = *session.settings;
    content.dataSource = session.dataSource;
    content.readout = session.readout;
    // The adapter's names from the system's files; the port is ours now and is not tried again.
    content.port = PortList::Identify(PortSystem::Live(), cli.port());
    HistoryRecorder *history = cli.history();
    if (history) {
        // The visit this report closes, its own readings the last of it.
        QList<HistoryEntry> entries;
        // A history that cannot be read does not stop the report: the reason goes into the content
        // in place of the visit.
        if (history->visitEntries(&entries, &reason))
            content.visit = ReportVisit::FromHistory(entries, cli.profile());
        else
            content.visitUnreadable = reason;
        // A sequence of -1 marks that no chain end was obtained.
        if (!history->chainEnd(&content.chainEndSequence, &content.chainEndHash))
            content.chainEndSequence = -1;
    }

    if (!pdf.write(content, &reason)) {
        cli.fail(cli.texts->reportFailed.arg(path, reason));
        return ExitCode::InvalidInput;
    }
    // This has to follow the write, since the entry carries the hash of the finished PDF; a report
    // that failed leaves no entry.
    if (history)
        history->record(ReportRecord(content, pdf.sha256()));
    if (cli.json)
        cli.printJson(QJsonObject {{QStringLiteral("report"), path},
                                   {QStringLiteral("identity"), content.identity},
                                   {QStringLiteral("pdf_sha256"), pdf.sha256()}});
    else
        cli.print(cli.texts->reportSaved.arg(TerminalText::Visible(path)));
    return ExitCode::Done;
}
