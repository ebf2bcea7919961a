/*
 * Turns recorded transmissions and counters into translated words. The texts of each build profile
 * are looked up once, and the functions that need words take them as a parameter, so the
 * formatters keep no state. Small functions each make one cell, LineCells gathers them into a row,
 * and MonitorText joins the rows below the result of CounterLines. Some tables are read by enum
 * value or command code, so the order of their entries matters.
 */
#include "LinkMonitorText.h"

#include "base/Wording.h"

#include <array>

namespace {

LinkMonitorTexts Texts(BuildProfile profile)
{
    const Wording &w = Wording::Of(profile);
    LinkMonitorTexts t;
    // The order follows LinkVerdict, because VerdictText and CounterLines use the enum value as
    // the index. A verdict added in the middle of the enum needs its text at the same place here.
    t.verdicts = {
        //% "accepted"
        w.trId("linkMonitor.verdicts.0"),
        //% "status 129: not a KX7700"
        w.trId("linkMonitor.verdicts.1"),
        //% "bad CRC"
        w.trId("linkMonitor.verdicts.2"),
        //% "wrong length or address"
        w.trId("linkMonitor.verdicts.3"),
        //% "echo of our own request"
        w.trId("linkMonitor.verdicts.4"),
        //% "garbage only"
        w.trId("linkMonitor.verdicts.5"),
        //% "timed out"
        w.trId("linkMonitor.verdicts.6"),
        //% "abandoned"
        w.trId("linkMonitor.verdicts.7"),
    };
    //% "echo of our own request, then %1"
    t.echoThen = w.trId("linkMonitor.echoThen");
    // The empty first entry lets a command code serve as the index unshifted: code 4 finds "read
    // pulses".
    t.commands = {
        QString(),
        //% "read settings"
        w.trId("linkMonitor.command.readSettings"),
        //% "read factory defaults"
        w.trId("linkMonitor.command.readFactoryDefaults"),
        //% "write settings"
        w.trId("linkMonitor.command.writeSettings"),
        //% "read pulses"
        w.trId("linkMonitor.command.readPulses"),
        //% "clear latched errors"
        w.trId("linkMonitor.command.clearErrors"),
        //% "write counters"
        w.trId("linkMonitor.command.writeCounters"),
        //% "first initialisation"
        w.trId("linkMonitor.command.firstInit"),
    };
    //% "unknown request"
    t.otherCommand = w.trId("linkMonitor.otherCommand");
    //% "%1 (%2), %3 bytes"
    t.meaning = w.trId("linkMonitor.meaning");
    //% "nothing"
    t.nothing = w.trId("linkMonitor.nothing");
    //% "%1 bytes"
    t.receivedBytes = w.trId("linkMonitor.receivedBytes");
    //% "%1 of %2 bytes"
    t.incomplete = w.trId("linkMonitor.incomplete");
    //% "a good reply at byte %1, %2 bytes after it"
    t.replyInside = w.trId("linkMonitor.replyInside");
    //% "%1 ms"
    t.milliseconds = w.trId("linkMonitor.milliseconds");
    // LineCells returns its cells in this same order, so a column added or moved here must change
    // there too.
    t.columns = {
        //% "Time"
        w.trId("linkMonitor.columns.0"),
        //% "Try"
        w.trId("linkMonitor.columns.1"),
        //% "Request"
        w.trId("linkMonitor.columns.2"),
        //% "Meaning"
        w.trId("linkMonitor.columns.3"),
        //% "Verdict"
        w.trId("linkMonitor.columns.4"),
        //% "Reply time"
        w.trId("linkMonitor.columns.5"),
        //% "Reply"
        w.trId("linkMonitor.columns.6"),
    };
    //% "Transactions"
    t.transactions = w.trId("linkMonitor.transactions");
    //% "Tries"
    t.tries = w.trId("linkMonitor.tries");
    //% "Time-outs"
    t.timeOuts = w.trId("linkMonitor.timeOuts");
    //% "Bad replies"
    t.badReplies = w.trId("linkMonitor.badReplies");
    //% "Tries with an echo"
    t.echoes = w.trId("linkMonitor.echoes");
    //% "Status 129"
    t.status129 = w.trId("linkMonitor.status129");
    //% "Mean reply time"
    t.meanReply = w.trId("linkMonitor.meanReply");
    //% "Longest reply time"
    t.longestReply = w.trId("linkMonitor.longestReply");
    //% "Since the port was opened"
    t.sincePortOpened = w.trId("linkMonitor.sincePortOpened");
    return t;
}

} // namespace

const LinkMonitorTexts &LinkMonitorTextsFor(BuildProfile profile)
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid. The entries must stand in the numeric order of BuildProfile, whose value is the
    // unchecked index below.
    static const std::array<LinkMonitorTexts, 4> all
        = {Texts(BuildProfile::PcEn), Texts(BuildProfile::Pc), Texts(BuildProfile::Plain),
           Texts(BuildProfile::PlainRpm)};
    return all[static_cast<size_t>(profile)];
}

QString HexBytes(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

QString RequestMeaning(const QByteArray &frame, const LinkMonitorTexts &texts)
{
    // The casts to quint8 keep bytes from 0x80 up from turning negative where char is signed. A
    // frame with bytes 1, 4 and 5 equal to 2, 4 and 3 has length 2 and code 3, which reads "write
    // settings (3), 2 bytes".
    const int length = frame.size() >= 2 ? quint8(frame[1]) : 0;
    // Payload bytes follow the address, the length and the two header CRC bytes.
    const int code
        = length >= 2 && frame.size() >= 6 && quint8(frame[4]) == 4 ? quint8(frame[5]) : -1;
    // Frames too short or of another form arrive here as -1, so the table is read only at 1 to 7.
    if (code < 1 || code > 7)
        return texts.otherCommand;
    return texts.meaning.arg(texts.commands[size_t(code)]).arg(code).arg(length);
}

QString VerdictText(const LinkLine &line, const LinkMonitorTexts &texts)
{
    const QString verdict = texts.verdicts[size_t(line.verdict)];
    // An Echo verdict already names the echo, so only other verdicts get the prefix, as in "echo
    // of our own request, then bad CRC".
    if (line.echo && line.verdict != LinkVerdict::Echo)
        return texts.echoThen.arg(verdict);
    return verdict;
}

QString VerdictDetail(const LinkLine &line, const LinkMonitorTexts &texts)
{
    const int size = int(line.received.size());
    // A frame has four bytes besides its data, so 6 bytes received with an expected length of 10
    // read "6 of 14 bytes".
    if (line.verdict == LinkVerdict::TimedOut && size > 0)
        return texts.incomplete.arg(size).arg(line.expectedLength + 4);
    // This also keeps a negative offset from being used as an index below.
    if (line.replyOffset < 0 || line.verdict == LinkVerdict::Abandoned)
        return QString();
    // The length comes from the reply itself, not from expectedLength, since a reply with a single
    // data byte also counts as whole.
    const int length = quint8(line.received[line.replyOffset + 1]) + 4;
    const int after = size - line.replyOffset - length;
    // After an echo the reply is expected right behind the request. With an 8-byte request echoed
    // and a 14-byte reply at offset 8, 22 bytes received need no detail, while 23 give "a good
    // reply at byte 9, 1 bytes after it"; the shown position counts from 1.
    const int expectedOffset = line.echo ? int(line.request.size()) : 0;
    if (line.replyOffset == expectedOffset && after == 0)
        return QString();
    return texts.replyInside.arg(line.replyOffset + 1).arg(after);
}

QString ReplyText(const LinkLine &line, const LinkMonitorTexts &texts)
{
    return line.received.isEmpty() ? texts.nothing : HexBytes(line.received);
}

QString ReplyTimeText(const LinkLine &line, const LinkMonitorTexts &texts)
{
    // Only a negative time means that nothing came; a reply within the same millisecond shows as 0
    // ms.
    return line.replyMs < 0 ? QString() : texts.milliseconds.arg(line.replyMs);
}

QStringList LineCells(const LinkLine &line, const LinkMonitorTexts &texts)
{
    QString verdict = VerdictText(line, texts);
    // The detail shares the verdict's cell, so a row has as many cells as there are column
    // captions.
    if (const QString detail = VerdictDetail(line, texts); !detail.isEmpty())
        verdict += QStringLiteral(" (") + detail + QLatin1Char(')');
    return {line.time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")),
            QString::number(line.tryNumber),
            HexBytes(line.request),
            RequestMeaning(line.request, texts),
            verdict,
            ReplyTimeText(line, texts),
            ReplyText(line, texts)};
}

QStringList CounterLines(const LinkCounters &c, const LinkMonitorTexts &t)
{
    QStringList bad;
    // These are the verdicts that badReplies() is described as counting, so the breakdown in
    // brackets should add up to the total before it.
    for (const LinkVerdict v : {LinkVerdict::BadCrc, LinkVerdict::WrongLengthOrAddress,
                                LinkVerdict::Echo, LinkVerdict::GarbageOnly}) {
        bad << t.verdicts[size_t(v)] + QStringLiteral(": ") + QString::number(c.count(v));
    }
    const auto ms = [&t](double value) {
        // The mean is a fraction, and is rounded to whole milliseconds here.
        return t.milliseconds.arg(QString::number(value, 'f', 0));
    };
    return {t.transactions + QStringLiteral(": ") + QString::number(c.transactions),
            t.tries + QStringLiteral(": ") + QString::number(c.tries),
            t.timeOuts + QStringLiteral(": ") + QString::number(c.timeOuts()),
            t.badReplies + QStringLiteral(": ") + QString::number(c.badReplies())
                + QStringLiteral(" (") + bad.join(QStringLiteral(", ")) + QLatin1Char(')'),
            t.echoes + QStringLiteral(": ") + QString::number(c.echoes),
            t.status129 + QStringLiteral(": ") + QString::number(c.count(LinkVerdict::Status129)),
            t.meanReply + QStringLiteral(": ") + ms(c.meanReplyMs()),
            t.longestReply + QStringLiteral(": ") + ms(double(c.longestReplyMs))};
}

QString MonitorText(const LinkMonitor &monitor, const LinkMonitorTexts &texts)
{
    QStringList lines {texts.sincePortOpened + QLatin1Char(':')};
    lines << CounterLines(monitor.counters(), texts);
    // The empty string becomes a blank line between the counters and the table.
    lines << QString() << texts.columns.join(QLatin1Char('\t'));
    for (const LinkLine &line : monitor.lines())
        lines << LineCells(line, texts).join(QLatin1Char('\t'));
    // The join puts line ends only between lines, so the last one gets its own.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}
