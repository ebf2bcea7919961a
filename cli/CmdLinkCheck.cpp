// linkcheck [--count N]
#include "Cli.h"
#include "Commands.h"
#include "ExitCodes.h"
#include "base/TerminalText.h"
#include "history/HistoryRecorder.h"
#include "link/LinkCheckSummary.h"
#include "link/LinkCheckText.h"
#include "link/LinkMonitor.h"
#include "ports/LatencyTimer.h"
#include "ports/PortSurvey.h"

#include <QElapsedTimer>
#include <QJsonArray>

namespace {

/// The verdicts' names in JSON, in the order of LinkVerdict.
constexpr std::array<const char *, LinkVerdictCount> VerdictKeys {
    "accepted", "status129", "badCrc",   "wrongLengthOrAddress",
    "echo",     "garbage",   "timedOut", "abandoned"};
/// The findings' names in JSON, in the order of LinkFinding.
constexpr std::array<const char *, LinkFindingCount> FindingKeys {
    "lateReplies", "nearTimeOut", "echo",        "lostCharacters",
    "unanswered",  "otherDevice", "latencyTimer"};

// Gathers a finished summary into one object under the key linkcheck. The counters are written on
// each call, but replyMs, timeOutMs and marginMs appear only once a reply has been counted, so a
// reader of the JSON must be ready for those keys to be missing.
QJsonObject SummaryJson(const LinkCheckSummary &s, const LinkCheckTexts &texts,
                        const QString &adapter, const QString &latencyFile)
{
    QJsonObject verdicts;
    // One index serves both as the enum value and as the place in VerdictKeys, so a verdict added
    // to LinkVerdict needs its name at the same place. If the count grows and the list does not,
    // the last name is a null pointer. Verdicts that never occurred are written too, with their
    // count of zero.
    for (int v = 0; v < LinkVerdictCount; ++v)
        verdicts.insert(QLatin1String(VerdictKeys[size_t(v)]), s.count(LinkVerdict(v)));
    QJsonArray findings;
    for (const LinkFinding finding : s.findings()) {
        findings.append(
            QJsonObject {{QStringLiteral("kind"), QLatin1String(FindingKeys[size_t(finding)])},
                         {QStringLiteral("advice"), FindingText(finding, s, texts, latencyFile)}});
    }
    // The verdict is picked in three steps: the healthy text, else the text for missing reply
    // times when there is no finding, else the advice of the first finding. The order in which
    // findings() returns them therefore decides which advice leads. A negative latency timer
    // becomes a JSON null, so it cannot be taken for a measured number.
    QJsonObject object {
        {QStringLiteral("healthy"), s.healthy()},
        {QStringLiteral("verdict"),
         s.healthy() ? texts.healthy
             : findings.isEmpty()
             ? texts.noReplyTimes
             : findings.first().toObject().value(QStringLiteral("advice")).toString()},
        {QStringLiteral("findings"), findings},
        {QStringLiteral("transactions"), s.transactions()},
        {QStringLiteral("transmissions"), s.tries()},
        {QStringLiteral("transmissionsPerTransaction"), s.triesPerTransaction()},
        {QStringLiteral("mostTransmissions"), s.mostTries()},
        {QStringLiteral("verdicts"), verdicts},
        {QStringLiteral("echoes"), s.echoes()},
        {QStringLiteral("lateReplies"), s.late()},
        {QStringLiteral("networkMarginMs"), s.networkMarginMs()},
        {QStringLiteral("lineEchoes"), s.lineEchoes()},
        {QStringLiteral("adapter"), adapter},
        {QStringLiteral("latencyTimerMs"),
         s.latencyTimerMs() >= 0 ? QJsonValue(s.latencyTimerMs()) : QJsonValue()},
    };
    // The percentiles are asked for only when there is a reply to rank. The argument 100 asks for
    // the extreme, stored as max for the reply times and as least for the margins.
    if (s.replies() > 0) {
        object.insert(QStringLiteral("replyMs"),
                      QJsonObject {{QStringLiteral("median"), s.replyMs(50)},
                                   {QStringLiteral("p95"), s.replyMs(95)},
                                   {QStringLiteral("p99"), s.replyMs(99)},
                                   {QStringLiteral("max"), s.replyMs(100)}});
        object.insert(QStringLiteral("timeOutMs"), s.timeOutMs());
        object.insert(QStringLiteral("marginMs"),
                      QJsonObject {{QStringLiteral("p99"), s.marginMs(99)},
                                   {QStringLiteral("least"), s.marginMs(100)}});
    }
    return {{QStringLiteral("linkcheck"), object}};
}

/// The history's one entry of a link check: its figures, however it ended.
OperationRecord HistoryRecordOf(const LinkCheckSummary &s, OperationOutcome outcome,
                                const LinkCheckTexts &texts, const QString &latencyFile)
{
    OperationRecord record;
    record.operation = HistoryOperation::LinkCheck;
    record.outcome = HistoryOutcome::KeyOf(outcome);
    const QList<LinkFinding> findings = s.findings();
    // The verdict follows the same three steps as in SummaryJson, so a change to one belongs in
    // the other. The keys here are spelled with underscores and are a separate set: renaming one
    // in the JSON output leaves the stored entries as they are.
    QJsonObject check {
        {QStringLiteral("count"), s.transactions()},
        {QStringLiteral("accepted"), s.count(LinkVerdict::Accepted)},
        {QStringLiteral("timed_out"), s.count(LinkVerdict::TimedOut)},
        {QStringLiteral("late_replies"), s.late()},
        {QStringLiteral("network_margin_ms"), s.networkMarginMs()},
        {QStringLiteral("healthy"), s.healthy()},
        {QStringLiteral("verdict"),
         s.healthy()              ? texts.healthy
             : findings.isEmpty() ? texts.noReplyTimes
                                  : FindingText(findings.first(), s, texts, latencyFile)},
    };
    // Only the kinds are stored for the findings; the advice of the first one is already in the
    // verdict.
    QJsonArray kinds;
    for (const LinkFinding finding : findings)
        kinds.append(QLatin1String(FindingKeys[size_t(finding)]));
    check.insert(QStringLiteral("findings"), kinds);
    // The margin kept here is the one at 95, while SummaryJson gives those at 99 and 100, so the
    // two outputs are not directly comparable.
    if (s.replies() > 0) {
        check.insert(QStringLiteral("reply_ms"),
                     QJsonObject {{QStringLiteral("median"), s.replyMs(50)},
                                  {QStringLiteral("p95"), s.replyMs(95)}});
        check.insert(QStringLiteral("time_out_ms"), s.timeOutMs());
        check.insert(QStringLiteral("margin_ms"), s.marginMs(95));
    }
    record.extra.insert(QStringLiteral("link_check"), check);
    return record;
}

} // namespace

// Repeats readPulses while a LinkMonitor observes the session, then records and shows what the
// monitor counted. A check that runs to its end returns Done or LinkWarning by the summary's
// health; an operation that ends it early returns the code from cli.finish instead and prints no
// figures.
int RunLinkCheck(Cli &cli, const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("count"), QString(), QStringLiteral("n")});
    if (!cli.parseWithoutArguments(parser, arguments))
        return ExitCode::Usage;
    qint64 count = 100;
    if (parser.isSet(QStringLiteral("count"))) {
        bool ok = false;
        count = parser.value(QStringLiteral("count")).trimmed().toLongLong(&ok);
        // Text that is no number, or one too large for 64 bits, clears ok; 0 and -3 convert well
        // and are caught by the lower limit.
        if (!ok || count < 1) {
            cli.fail(cli.texts->badCountOption.arg(QStringLiteral("--count")));
            return ExitCode::Usage;
        }
    }

    InstrumentSession session(cli.messages());
    if (const int code = cli.open(session))
        return code;
    // The check is one operation: its readouts are not entries of their own, the check ends
    // with one entry of its figures.
    session.onOperationRecorded = nullptr;
    // The monitor's first callback holds a reference to this clock, so the clock has to be
    // declared before it. Both are destroyed before the session, which is why each return after
    // setObserver(&monitor) first takes the observer off.
    QElapsedTimer clock;
    clock.start();
    LinkMonitor monitor([&clock] { return clock.elapsed(); },
                        [] { return QDateTime::currentDateTime(); });
    // The time-out judged against is the one the engine waits, the network's margin with it.
    monitor.setMarginMs(session.networkMargin());
    session.setObserver(&monitor);
    const PortSystem system = PortSystem::Live();
    const QString latencyFile = LatencyTimer::File(system, cli.port());
    // This refers to the monitor's own summary, so the loop and recordCheck see the counts as they
    // stand at that moment.
    LinkCheckSummary &summary = monitor.summary();
    summary.setLatencyTimerMs(LatencyTimer::Milliseconds(system, cli.port()));
    const auto recordCheck = [&cli, &summary, &latencyFile](OperationOutcome outcome) {
        if (HistoryRecorder *history = cli.history())
            history->record(
                HistoryRecordOf(summary, outcome, LinkCheckTextsFor(cli.profile()), latencyFile));
    };

    // Readouts only: they change nothing in the instrument. A readout that fails after all its
    // tries is part of what the check measures, unless nothing has ever answered. Replies that
    // come, but only after the time-out, are what the check exists to explain: one readout's
    // tries show it, and the verdict says it.
    qint64 done = 0;
    int code = ExitCode::Done;
    while (done < count) {
        const OperationOutcome outcome = session.readPulses();
        if (outcome == OperationOutcome::Interrupted) {
            code = ExitCode::Interrupted;
            break;
        }
        // Failed readouts count towards the total as well, so the loop ends even on a bad line. An
        // interrupted one has already left the loop and is not counted.
        ++done;
        const bool answered = summary.replies() > 0;
        // Leaving here keeps code at Done, so the check is recorded and shown like a complete one,
        // with the late replies in its figures.
        if (outcome != OperationOutcome::Done && !answered && summary.late() > 0
            && outcome != OperationOutcome::PortLost)
            break;
        // A lost port or a wrong device ends the check at any point. Other failures end it only
        // while no reply has been counted: with replies() at 0 a failed first readout stops here,
        // but with replies() at 3 a failed fourth one is just a measurement and the fifth follows.
        if (outcome == OperationOutcome::PortLost || outcome == OperationOutcome::WrongDevice
            || (outcome != OperationOutcome::Done && !answered)) {
            session.setObserver(nullptr);
            recordCheck(outcome);
            return cli.finish(outcome, session);
        }
    }
    session.setObserver(nullptr);
    recordCheck(code == ExitCode::Interrupted ? OperationOutcome::Interrupted
                                              : OperationOutcome::Done);

    const LinkCheckTexts &texts = LinkCheckTextsFor(cli.profile());
    const QString adapter = AdapterText(PortList::Identify(system, cli.port()), texts);
    if (cli.json) {
        cli.printJson(SummaryJson(summary, texts, adapter, latencyFile));
    } else {
        // The port's name and the adapter's (as its maker wrote it) are shown as written.
        cli.print(TerminalText::Visible(texts.heading + QStringLiteral(": ") + cli.port()));
        for (const QString &line : LinkCheckLines(
                 summary, texts, LinkMonitorTextsFor(cli.profile()), adapter, latencyFile))
            cli.print(TerminalText::Visible(line));
    }
    // The figures gathered so far are already printed by now. The message with the number of
    // readouts is left out when the output itself has gone.
    if (code == ExitCode::Interrupted) {
        if (!cli.outputGone)
            cli.fail(cli.texts->interrupted.arg(done));
        return code;
    }
    return summary.healthy() ? ExitCode::Done : ExitCode::LinkWarning;
}
