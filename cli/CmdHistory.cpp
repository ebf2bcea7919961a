// history [--site S] [--adapter A] [--since DATE] [--csv] [--verify] [--server]
#include "Cli.h"
#include "Commands.h"
#include "ExitCodes.h"
#include "Output.h"
#include "base/IsoTime.h"
#include "base/SignalEvents.h"
#include "base/TerminalText.h"
#include "base/Wording.h"
#include "files/ProgramIni.h"
#include "history/HistoryJson.h"
#include "history/HistoryServer.h"
#include "history/HistoryServerTexts.h"
#include "history/HistoryStore.h"
#include "history/HistoryTexts.h"
#include "history/HistoryView.h"
#include "report/ReportContent.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTimeZone>

#include <optional>

#include <unistd.h>

namespace {

/// A chain's end as a report names it: its last entry's number and hash.
struct ChainPoint
{
    qint64 sequence = -1;
    QString hash;
};

/// The chain's end a report names, from "NUMBER:HASH" as the report prints it or from the
/// report's PDF, whose metadata carries it.
std::optional<ChainPoint> AgainstOption(const QString &text)
{
    static const QRegularExpression point(QStringLiteral("(\\d{1,18}):([0-9a-f]{64})"));
    const QRegularExpressionMatch whole
        = point.match(text.trimmed().toLower(), 0, QRegularExpression::NormalMatch,
                      QRegularExpression::AnchorAtOffsetMatchOption);
    QString found;
    if (whole.hasMatch() && whole.capturedLength() == text.trimmed().size()) {
        found = whole.captured(0);
    } else {
        QFile pdf(text);
        // A report is a few hundred kilobytes; the metadata sits near its end.
        constexpr qint64 Limit = 64 << 20;
        if (!pdf.open(QIODevice::ReadOnly) || pdf.size() > Limit)
            return std::nullopt;
        const QByteArray bytes = pdf.readAll();
        const QByteArray mark = ReportChainEndMark.toLatin1();
        const qsizetype at = bytes.lastIndexOf(mark);
        if (at < 0)
            return std::nullopt;
        const QRegularExpressionMatch inside = point.match(
            QString::fromLatin1(bytes.mid(at + mark.size(), 90)), 0,
            QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
        if (!inside.hasMatch())
            return std::nullopt;
        found = inside.captured(0);
    }
    ChainPoint p;
    p.sequence = found.section(QLatin1Char(':'), 0, 0).toLongLong();
    p.hash = found.section(QLatin1Char(':'), 1);
    return p;
}

int Verify(Cli &cli, const HistoryStore *store, const std::optional<ChainPoint> &against,
           const HistoryStore *local, const QString &serverAddress)
{
    const HistoryTexts &t = HistoryTextsFor(cli.profile());
    const Wording &w = Wording::Of(cli.profile());
    // No history at all is an empty chain.
    HistoryVerdict verdict;
    if (store) {
        verdict = store->verify();
    } else {
        verdict.ok = true;
        verdict.lastHash = HistoryEntry::FirstPrevious;
    }
    if (!verdict.ok) {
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
    QJsonObject result {{QStringLiteral("intact"), true},
                        {QStringLiteral("entries"), verdict.entries},
                        {QStringLiteral("chain_end"),
                         QJsonObject {{QStringLiteral("sequence"), verdict.entries},
                                      {QStringLiteral("hash"), verdict.lastHash}}}};
    QStringList lines {t.verified.arg(verdict.entries),
                       //% "The chain ends at entry %1, hash %2."
                       w.trId("verify.chainEnd").arg(verdict.entries).arg(verdict.lastHash)};
    QString failure;
    if (against) {
        // The entry the report was made after is still there as it was: the chain holds it
        // and everything before it.
        const std::optional<HistoryEntry> entry
            = against->sequence > 0 && store ? store->entry(against->sequence) : std::nullopt;
        const bool start = against->sequence == 0 && against->hash == HistoryEntry::FirstPrevious;
        const bool held = start || (entry && entry->hash == against->hash);
        result.insert(QStringLiteral("against"),
                      QJsonObject {{QStringLiteral("sequence"), against->sequence},
                                   {QStringLiteral("hash"), against->hash},
                                   {QStringLiteral("held"), held}});
        if (held)
            //% "The history still holds everything up to the report: its entry %1 has the "
            //% "hash the report names."
            lines << w.trId("verify.againstHeld").arg(against->sequence);
        else if (against->sequence > verdict.entries)
            //% "The history no longer holds what the report names: it ends at entry %1, "
            //% "before the report's entry %2."
            failure = w.trId("verify.againstShort").arg(verdict.entries).arg(against->sequence);
        else
            //% "The history no longer holds what the report names: its entry %1 has another "
            //% "hash than the report's."
            failure = w.trId("verify.againstChanged").arg(against->sequence);
    } else if (serverAddress.isEmpty()) {
        //% "This shows that no entry was changed, removed or put in another order on its own. "
        //% "It cannot show the newest entries cut off together with the chain's end, or a "
        //% "history written again whole: whoever can write the file can do both. Whether "
        //% "everything up to a report is still there shows against it: history --verify "
        //% "--against REPORT.pdf"
        lines << w.trId("verify.limits");
    }
    if (local && store) {
        const HistoryComparison comparison = store->compareWith(*local, serverAddress);
        result.insert(QStringLiteral("compared"), comparison.compared);
        if (!comparison.reason.isEmpty())
            failure = t.unreadable.arg(comparison.reason);
        else if (!comparison.differingId.isEmpty())
            //% "The shared history's entry %1 (number %2 on the server) differs from the copy "
            //% "kept here: the server no longer holds it as it was sent."
            failure = w.trId("verify.serverDiffers")
                          .arg(comparison.differingId)
                          .arg(comparison.differingSequence);
        else if (comparison.missing > 0)
            //% "%1 entries sent from here are missing from the shared history."
            failure = w.trId("verify.serverMissing").arg(comparison.missing);
        else
            //% "Compared with the copies kept here: %1 entries, all as they were sent."
            lines << w.trId("verify.serverCompared").arg(comparison.compared);
    }
    if (!failure.isEmpty()) {
        result.insert(QStringLiteral("intact"), false);
        result.insert(QStringLiteral("reason"), failure);
    }
    if (cli.json)
        cli.printJson(result);
    else if (failure.isEmpty())
        for (const QString &line : lines)
            cli.print(line);
    else
        cli.print(lines[1]); // where the chain ends now, beside what it no longer holds
    if (failure.isEmpty())
        return ExitCode::Done;
    cli.fail(failure);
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
    parser.addOption({QStringLiteral("against"), QString(), QStringLiteral("report")});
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

    if (parser.isSet(QStringLiteral("against"))
        && (!parser.isSet(QStringLiteral("verify")) || parser.isSet(QStringLiteral("server")))) {
        //% "--against goes with --verify, over the history kept here (not with --server)"
        cli.fail(Wording::Of(cli.profile()).trId("verify.againstAlone"));
        return ExitCode::Usage;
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
    if (!shared && exists && !store.openReadOnly(path, &reason)) {
        cli.fail(t.unreadable.arg(reason));
        return parser.isSet(QStringLiteral("verify")) ? ExitCode::HistoryChanged
                                                      : ExitCode::InvalidInput;
    }
    if (parser.isSet(QStringLiteral("verify"))) {
        std::optional<ChainPoint> against;
        if (parser.isSet(QStringLiteral("against"))) {
            against = AgainstOption(parser.value(QStringLiteral("against")));
            if (!against) {
                //% "%1 names no chain end: give a report's PDF, or the entry and hash it prints "
                //% "as NUMBER:HASH"
                cli.fail(Wording::Of(cli.profile())
                             .trId("verify.againstUnreadable")
                             .arg(parser.value(QStringLiteral("against"))));
                return ExitCode::Usage;
            }
        }
        if (!shared)
            return Verify(cli, exists ? &store : nullptr, against, nullptr, QString());
        // The server's entries against the copies kept here, where there are any.
        HistoryStore local(cli.profile());
        const bool localThere = QFileInfo::exists(path) && local.openReadOnly(path, &reason);
        return Verify(
            cli, &store, std::nullopt, localThere ? &local : nullptr,
            HistoryServer::Configured(
                ProgramIni::path(QCoreApplication::applicationFilePath(), false), cli.profile())
                .address);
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
