// Feeds the transaction engine corrupted replies, millions of them, and counts how many its
// reply check takes for a good reply although they are not what the instrument sent: per kind
// of corruption, with a 95 % interval, beside what CRC-16 alone would let through of the same
// corruptions.
//
// Usage: travon77-falseaccept [--trials N] [--seed S] [--kind K]... [--json | --lines]
// Exit status 0 when every kind is at or below the CRC's own rate, 1 when one is not, 2 for
// wrong options.
#include "Corruption.h"
#include "Rig.h"
#include "Tally.h"
#include "protocol/Request.h"
#include "tests/link/EngineFixture.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>
#include <cmath>

namespace {

using Protocol::Command;

/// The replies a line carries: the two long ones, and the one-byte status both where it is
/// the whole answer and where the instrument gives it in place of a long reply, which the
/// engine only takes at the time-out.
struct ReplyType
{
    const char *name;
    Command command;
    // When set, ReplyData makes a one-byte reply, while Run still tells the engine to expect the
    // command's own reply length.
    bool statusOnly;
};

// The position here is the index into KindResult::byReply and decides which trials a type gets,
// since Run picks by trial number. The names become keys in the JSON.
const ReplyType Replies[] = {
    {"settings", Command::ReadSettings, false},
    {"readout", Command::ReadPulses, false},
    {"status", Command::FirstInitialisation, true},
    {"status-for-readout", Command::ReadPulses, true},
};
constexpr int ReplyTypes = int(std::size(Replies));

// Draws only the data bytes; Run has replyFrame build the frame from them. The draws come from the
// run's one generator, so one more or one fewer here changes every corruption after it.
QByteArray ReplyData(const ReplyType &type, Corruption::Random &random)
{
    if (type.statusOnly) {
        static const quint8 statuses[] = {0, 1, 2, 129};
        return QByteArray(1, char(statuses[Corruption::Uniform(random, 0, 3)]));
    }
    // A long reply has the status in byte 0 and random bytes after it, hence the loop from 1.
    QByteArray data(Protocol::ReplyLength(type.command), '\0');
    data[0] = char(Protocol::Status::Done);
    for (qsizetype i = 1; i < data.size(); ++i)
        data[i] = char(Corruption::Uniform(random, 0, 255));
    return data;
}

// The tallies in byReply add up to total, because Run adds each trial to both.
struct KindResult
{
    Corruption::KindInfo info;
    Tally total;
    Tally byReply[ReplyTypes];
};

KindResult Run(const Corruption::KindInfo &info, int kindIndex, qint64 trials, quint64 seed)
{
    // A generator of each kind's own, so that one kind alone gives the figures it gives among
    // all.
    std::seed_seq seq {quint32(seed), quint32(seed >> 32), quint32(kindIndex)};
    Corruption::Random random(seq);
    // One rig serves all trials of the kind, so state left by one spoilt reply reaches the next
    // and a trial's result can depend on those before it.
    Rig rig;
    KindResult result {info, {}, {}};
    for (qint64 trial = 0; trial < trials; ++trial) {
        // The types take turns, so their counts differ by at most one: of 10 trials, settings and
        // readout get 3 each and the two status types 2 each.
        const int typeIndex = int(trial % ReplyTypes);
        const ReplyType &type = Replies[typeIndex];
        const QByteArray sent = replyFrame(ReplyData(type, random));
        // Drawn for every kind, though only Preceded and Followed use it. Separate statements fix
        // the order of the draws: the reply sent, the other one, then the corruption. As arguments
        // of one call they could be evaluated in either order.
        const QByteArray other = replyFrame(ReplyData(type, random));
        const QByteArray line
            = Corruption::Apply(info.kind, lineCoded(sent), lineCoded(other), random);
        const Rig::Outcome outcome
            = rig.exchange(Protocol::ReplyLength(type.command),
                           Protocol::Request::Plain(type.command).Text(), line);
        Tally one;
        one.trials = 1;
        one.accepted = outcome.accepted;
        // The bytes decide, not the fact that the line was spoilt: noise after an intact reply can
        // still end in a correct accept, which is not counted here.
        one.falseAccepts = outcome.accepted && outcome.examined != sent;
        // Added for rejected trials too, so that the CRC's rate and the engine's rest on the same
        // trials. A trial with nothing examined adds 0 but still counts in the divisor.
        one.crcAloneSum = CrcAlonePasses(sent, outcome.examined);
        result.total.add(one);
        result.byReply[typeIndex].add(one);
    }
    return result;
}

// An exact zero is written as a plain 0, which sets it apart from a small rate such as 2^-16,
// written 1.53e-05.
QString Rate(double value)
{
    return value == 0 ? QStringLiteral("0") : QString::number(value, 'e', 2);
}

QString IntervalText(const Tally &tally)
{
    const Interval interval = Confidence(tally.falseAccepts, tally.trials);
    return QStringLiteral("%1 .. %2%3")
        .arg(Rate(interval.low), Rate(interval.high),
             interval.ruleOfThree ? QStringLiteral(" (rule of 3)") : QString());
}

// Serves both a kind's total and its reply types, so they share the same keys. The meets_goal of a
// single reply type does not reach the exit status, which main takes from the totals.
QJsonObject TallyJson(const Tally &tally)
{
    const Interval interval = Confidence(tally.falseAccepts, tally.trials);
    return QJsonObject {
        {"trials", tally.trials},
        {"accepted", tally.accepted},
        {"false_accepts", tally.falseAccepts},
        {"rate", tally.rate()},
        {"interval_low", interval.low},
        {"interval_high", interval.high},
        {"interval", interval.ruleOfThree ? "rule of three" : "Wilson"},
        {"crc_alone_rate", tally.crcAloneRate()},
        {"meets_goal", MeetsGoal(tally)},
    };
}

void PrintTable(QTextStream &out, const QList<KindResult> &results, quint64 seed, double seconds)
{
    const QStringList header {"Kind", "Trials",        "Accepted",  "False accepts",
                              "Rate", "95 % interval", "CRC alone", "Goal"};
    QList<QStringList> rows {header};
    for (const KindResult &r : results) {
        const Tally &t = r.total;
        rows << QStringList {QString::fromLatin1(r.info.label),
                             QString::number(t.trials),
                             QString::number(t.accepted),
                             QString::number(t.falseAccepts),
                             Rate(t.rate()),
                             IntervalText(t),
                             Rate(t.crcAloneRate()),
                             MeetsGoal(t) ? QStringLiteral("met") : QStringLiteral("MISSED")};
    }
    // A column is as wide as its widest cell, header included, so all rows are collected before
    // the first is written.
    QList<qsizetype> widths(header.size(), 0);
    for (const QStringList &row : rows)
        for (qsizetype i = 0; i < row.size(); ++i)
            widths[i] = std::max(widths[i], row[i].size());
    for (qsizetype r = 0; r < rows.size(); ++r) {
        QString line = QStringLiteral("|");
        // Columns 1 to 4, the counts and the rate, are set to the right so that their digits line
        // up; the others are set to the left.
        for (qsizetype i = 0; i < rows[r].size(); ++i)
            line += QLatin1Char(' ')
                + (i == 0 || i >= 5 ? rows[r][i].leftJustified(widths[i])
                                    : rows[r][i].rightJustified(widths[i]))
                + QStringLiteral(" |");
        out << line << '\n';
        // The rule goes under the header only. Its w + 2 covers the space on either side of a
        // cell, which keeps its bars under those of the header.
        if (r == 0) {
            QString rule = QStringLiteral("|");
            for (qsizetype w : widths)
                rule += QString(w + 2, QLatin1Char('-')) + QLatin1Char('|');
            out << rule << '\n';
        }
    }
    out << "\nReplies of address 15, in turn: the settings reply (49 data bytes), the readout (73),"
           " a one-byte status\nas the whole answer, and a one-byte status where a readout was"
           " asked (taken at the time-out).\nCorruption on the line characters. False accept: the"
           " engine accepted a reply other than the one sent.\nCRC alone: the rate CRC-16 without"
           " the address and length tests lets the same corruptions through\n(0 where it catches"
           " every one; 2^-16 = "
        << Rate(std::ldexp(1.0, -16)) << " for a random frame). Seed " << seed << ", "
        << QString::number(seconds, 'f', 1) << " s.\n";
}

} // namespace

// Option values are checked before the first trial, so a wrong one ends the program at once and
// not after a long run. Results are printed only when all chosen kinds are done.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("False accepts of the reply check under corrupted replies."));
    parser.addHelpOption();
    const QCommandLineOption trialsOption("trials", "Replies per kind of corruption.", "N",
                                          "1000000");
    const QCommandLineOption seedOption("seed", "Seed of the random corruptions.", "S", "1");
    QStringList names;
    for (const auto &info : Corruption::Kinds())
        names << QString::fromLatin1(info.name);
    const QCommandLineOption kindOption(
        "kind", "Only this kind of corruption: " + names.join(", ") + ".", "K");
    const QCommandLineOption jsonOption("json", "Write JSON instead of the table.");
    const QCommandLineOption linesOption(
        "lines", "Write one line of key=value pairs a kind instead of the table.");
    parser.addOptions({trialsOption, seedOption, kindOption, jsonOption, linesOption});
    parser.process(app);

    QTextStream err(stderr);
    bool ok = false;
    const qint64 trials = parser.value(trialsOption).toLongLong(&ok);
    // Zero and negative numbers convert without error, so they need a test of their own. With no
    // trials the tallies would stay empty and MeetsGoal would call every kind met.
    if (!ok || trials <= 0) {
        err << "--trials wants a positive number\n";
        return 2;
    }
    const quint64 seed = parser.value(seedOption).toULongLong(&ok);
    if (!ok) {
        err << "--seed wants a number\n";
        return 2;
    }
    // Empty without --kind, which the loop below takes as all kinds. An unknown name would match
    // nothing there and leave allMet true, so it is refused here. A name given twice still runs
    // once.
    const QStringList only = parser.values(kindOption);
    for (const QString &name : only) {
        if (!names.contains(name)) {
            err << "unknown kind " << name << "; known: " << names.join(", ") << '\n';
            return 2;
        }
    }

    QElapsedTimer clock;
    clock.start();
    QList<KindResult> results;
    bool allMet = true;
    // Here k counts through the full list even when kinds are skipped, because it goes into the
    // seed; numbering only the chosen ones would change a kind's figures when it runs alone.
    for (int k = 0; k < Corruption::Kinds().size(); ++k) {
        const Corruption::KindInfo &info = Corruption::Kinds()[k];
        if (!only.isEmpty() && !only.contains(QString::fromLatin1(info.name)))
            continue;
        results << Run(info, k, trials, seed);
        // One miss keeps allMet false to the end, but the remaining kinds still run, so the output
        // is complete.
        allMet = allMet && MeetsGoal(results.last().total);
    }
    const double seconds = clock.elapsed() / 1000.0;

    QTextStream out(stdout);
    // JSON is tested first and so wins when --lines is given as well.
    if (parser.isSet(jsonOption)) {
        QJsonArray kinds;
        for (const KindResult &r : results) {
            QJsonObject kind = TallyJson(r.total);
            kind.insert("kind", r.info.name);
            kind.insert("label", r.info.label);
            QJsonObject replies;
            for (int i = 0; i < ReplyTypes; ++i)
                replies.insert(Replies[i].name, TallyJson(r.byReply[i]));
            kind.insert("replies", replies);
            kinds.append(kind);
        }
        // The seed is written as text because many JSON readers hold numbers as doubles, exact for
        // whole numbers only up to 2^53, while a seed may use all 64 bits.
        const QJsonObject root {
            {"seed", QString::number(seed)},
            {"trials_per_kind", trials},
            {"crc16_random_rate", std::ldexp(1.0, -16)},
            {"seconds", seconds},
            {"all_met", allMet},
            {"kinds", kinds},
        };
        out << QJsonDocument(root).toJson(QJsonDocument::Indented);
    } else if (parser.isSet(linesOption)) {
        for (const KindResult &r : results) {
            const Tally &t = r.total;
            const Interval interval = Confidence(t.falseAccepts, t.trials);
            // Underscores keep each pair free of spaces, so a line can be split at them: "bit
            // flip, 1 bit" becomes bit_flip,_1_bit.
            out << "kind=" << r.info.name << " label="
                << QString::fromLatin1(r.info.label).replace(QLatin1Char(' '), QLatin1Char('_'))
                << " trials=" << t.trials << " accepted=" << t.accepted
                << " false_accepts=" << t.falseAccepts << " rate=" << Rate(t.rate())
                << " low=" << Rate(interval.low) << " high=" << Rate(interval.high)
                << " crc_alone=" << Rate(t.crcAloneRate()) << " meets=" << int(MeetsGoal(t))
                << '\n';
        }
    } else {
        PrintTable(out, results, seed, seconds);
    }
    return allMet ? 0 : 1;
}
