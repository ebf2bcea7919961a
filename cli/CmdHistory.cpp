// history [--site S] [--adapter A] [--since DATE] [--csv] [--verify] [--server]
#include "Cli.h"
#include "Commands.h"
#include "ExitCodes.h"
#include "Output.h"
#include "base/IsoTime.h"
#include "base/SignalEvents.h"
#include "base/TerminalText.h"
#include "files/ProgramIni.h"
#include "history/HistoryJson.h"
#include "history/HistoryServer.h"
#include "history/HistoryServerTexts.h"
#include "history/HistoryStore.h"
#include "history/HistoryTexts.h"
#include "history/HistoryView.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonDocument>
#include <QTimeZone>

#include <optional>

#include <unistd.h>

namespace {

int Verify(Cli &cli, const HistoryStore &store)
{
    const HistoryTexts &t = HistoryTextsFor(cli.profile());
    const HistoryVerdict verdict = store.verify();
    if (verdict.ok) {
        if (cli.json)
            cli.printJson(
                {{QStringLiteral("intact"), true}, {QStringLiteral("entries"), verdict.entries}});
        else
            cli.print(t.verified.arg(verdict.entries));
        return ExitCode::Done;
    }
    if (cli.json) {
        QJsonObject result {{QStringLiteral("intact"), false},
                            {QStringLiteral("reason"), verdict.reason}};
        if (verdict.badSequence > 0) {
            result.insert(QStringLiteral("sequence"), verdict.badSequence);
            result.insert(QStringLiteral("id"), verdict.badId);
        }
        cli.printJson(result);
    }
    cli.fail(verdict.badSequence > 0 ? t.verifyFailed.arg(QString::number(verdict.badSequence),
                                                          verdict.badId, verdict.reason)
                                     : t.unreadable.arg(verdict.reason));
    return ExitCode::HistoryChanged;
}

/// Opens the team's shared history on the server the program is told of.
bool OpenServer(Cli &cli, HistoryStore &store)
{
    const HistoryServerTexts &t = HistoryServerTextsFor(cli.profile());
    const HistoryServer server = HistoryServer::Configured(
        ProgramIni::path(QCoreApplication::applicationFilePath(), false), cli.profile());
    QString reason;
    if (!server.named())
        cli.fail(t.noServer);
    else if (!server.usable())
        cli.fail(t.unusable.arg(server.refusal));
    else if (!store.openServer(server.options, &reason))
        cli.fail(t.unreadable.arg(reason));
    else {
        // Asked before any listing begins: no second query runs while one is read.
        if (store.serverProtection() == HistoryStore::Protection::Taken)
            cli.fail(t.unprotected);
        return true;
    }
    return false;
}

/// One JSON line an entry, oldest first, written from the stored bytes where they can be and
/// through Qt's JSON where an entry holds texts to escape.
int ListJson(Cli &cli, const HistoryStore &store, const HistoryFilter &filter)
{
    constexpr qsizetype Block = 1 << 16;
    QByteArray lines;
    lines.reserve(2 * Block);
    const auto flush = [&cli, &lines] {
        cli.printJsonLines(lines);
        lines.resize(0); // keeps its room for the next block
    };
    QString reason;
    const bool read = store.readRows(
        filter,
        [&](const HistoryRow &row) {
            // Made from the row itself: a second query on the connection while the listing is
            // read would make the server's driver drop the rest of the listing.
            if (!HistoryJson::AppendLine(row, &lines))
                lines += QJsonDocument(row.entry().toJson()).toJson(QJsonDocument::Compact);
            lines += '\n';
            if (lines.size() >= Block)
                flush();
            return !cli.outputGone;
        },
        &reason);
    flush();
    if (!read) {
        cli.fail(HistoryTextsFor(cli.profile()).unreadable.arg(reason));
        return ExitCode::InvalidInput;
    }
    return ExitCode::Done;
}

} // namespace

int RunHistory(Cli &cli, const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("adapter"), QString(), QStringLiteral("name")});
    parser.addOption({QStringLiteral("since"), QString(), QStringLiteral("date")});
    parser.addOption({QStringLiteral("csv"), QString()});
    parser.addOption({QStringLiteral("verify"), QString()});
    parser.addOption({QStringLiteral("server"), QString()});
    if (!cli.parseWithoutArguments(parser, arguments))
        return ExitCode::Usage;
    const bool csv = parser.isSet(QStringLiteral("csv"));
    if (csv && cli.json) {
        cli.fail(cli.texts->oneOutputForm);
        return ExitCode::Usage;
    }
    HistoryFilter filter;
    // The filter is what this line asks for; $TRAVON77_SITE names where the work is done.
    if (cli.siteOption)
        filter.site = *cli.siteOption;
    filter.adapter = parser.value(QStringLiteral("adapter"));
    if (parser.isSet(QStringLiteral("since"))) {
        filter.since = IsoTime::Moment(parser.value(QStringLiteral("since")));
        if (!filter.since.isValid()) {
            cli.fail(cli.texts->badSince.arg(parser.value(QStringLiteral("since"))));
            return ExitCode::Usage;
        }
    }

    const HistoryTexts &t = HistoryTextsFor(cli.profile());
    const QString path = HistoryStore::DefaultPath();
    HistoryStore store(cli.profile());
    const bool shared = parser.isSet(QStringLiteral("server"));
    // The server's driver waits inside its own calls, where the event loop does not run:
    // Ctrl+C and SIGTERM end the command there at once.
    std::optional<ExitOnSignal> endOnSignal;
    if (shared)
        endOnSignal.emplace(
            (QStringLiteral("travon77-cli: ") + cli.texts->interruptedPlain).toUtf8(),
            ExitCode::Interrupted);
    if (shared && !OpenServer(cli, store))
        return parser.isSet(QStringLiteral("verify")) ? ExitCode::HistoryChanged
                                                      : ExitCode::InvalidInput;
    // No history yet is an empty one; reading it creates nothing.
    const bool exists = shared || QFileInfo(path).exists() || QFileInfo(path).isSymLink();
    QString reason;
    if (!shared && exists && !store.open(path, &reason, false)) {
        cli.fail(t.unreadable.arg(reason));
        return parser.isSet(QStringLiteral("verify")) ? ExitCode::HistoryChanged
                                                      : ExitCode::InvalidInput;
    }
    if (parser.isSet(QStringLiteral("verify"))) {
        if (!exists) {
            cli.json
                ? cli.printJson({{QStringLiteral("intact"), true}, {QStringLiteral("entries"), 0}})
                : cli.print(t.verified.arg(0));
            return ExitCode::Done;
        }
        return Verify(cli, store);
    }

    if (cli.json)
        return exists ? ListJson(cli, store, filter) : ExitCode::Done;

    // Listed as the entries are read: the memory of a long history's listing is that of one
    // entry (and of the table's first rows, which set its widths).
    const auto list = [&](const std::function<bool(const HistoryEntry &)> &each) {
        if (exists && !store.readEach(filter, each, &reason)) {
            cli.fail(t.unreadable.arg(reason));
            return false;
        }
        return true;
    };
    // Written a block at a time, not flushed line by line.
    QByteArray lines;
    const auto flush = [&cli, &lines] {
        cli.printUtf8(lines);
        lines.resize(0);
    };
    const auto print = [&](const QString &line) {
        lines += line.toUtf8();
        lines += '\n';
        if (lines.size() >= (1 << 16))
            flush();
    };
    if (csv) {
        // Exact for a file or a program; a terminal is shown the technician's texts safely.
        const bool terminal = Cli::outputIsTerminal();
        print(HistoryView::CsvHeader());
        const bool read = list([&](const HistoryEntry &entry) {
            const QString row = HistoryView::CsvRow(entry);
            print(terminal ? TerminalText::Visible(row) : row);
            return !cli.outputGone;
        });
        flush();
        return read ? ExitCode::Done : ExitCode::InvalidInput;
    }
    // The table makes every cell safe for the terminal.
    TableWriter table(print);
    table.add({t.timeColumn, t.siteColumn, t.technicianColumn, t.adapterColumn, t.operationColumn,
               t.outcomeColumn, t.changesColumn});
    const bool read = list([&](const HistoryEntry &entry) {
        table.add({HistoryView::TimeText(entry), HistoryView::SiteText(entry, cli.profile()),
                   HistoryView::TechnicianText(entry, cli.profile()),
                   HistoryView::AdapterText(entry), t.operationName(entry.operation),
                   HistoryView::OutcomeText(entry, cli.profile()),
                   HistoryView::ChangesText(entry, cli.profile())});
        return !cli.outputGone;
    });
    table.finish();
    flush();
    return read ? ExitCode::Done : ExitCode::InvalidInput;
}
