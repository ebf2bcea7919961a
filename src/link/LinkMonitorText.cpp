#include "LinkMonitorText.h"

namespace {

LinkMonitorTexts English()
{
    LinkMonitorTexts t;
    t.verdicts = {QStringLiteral("accepted"),
                  QStringLiteral("status 129: not a KX7700"),
                  QStringLiteral("bad CRC"),
                  QStringLiteral("wrong length or address"),
                  QStringLiteral("echo of our own request"),
                  QStringLiteral("garbage only"),
                  QStringLiteral("timed out"),
                  QStringLiteral("abandoned")};
    t.echoThen = QStringLiteral("echo of our own request, then %1");
    t.commands = {QString(),
                  QStringLiteral("read settings"),
                  QStringLiteral("read factory defaults"),
                  QStringLiteral("write settings"),
                  QStringLiteral("read pulses"),
                  QStringLiteral("clear latched errors"),
                  QStringLiteral("write counters"),
                  QStringLiteral("first initialisation")};
    t.otherCommand = QStringLiteral("unknown request");
    t.meaning = QStringLiteral("%1 (%2), %3 bytes");
    t.nothing = QStringLiteral("nothing");
    t.receivedBytes = QStringLiteral("%1 bytes");
    t.incomplete = QStringLiteral("%1 of %2 bytes");
    t.replyInside = QStringLiteral("a good reply at byte %1, %2 bytes after it");
    t.milliseconds = QStringLiteral("%1 ms");
    t.columns = {QStringLiteral("Time"),    QStringLiteral("Try"),     QStringLiteral("Request"),
                 QStringLiteral("Meaning"), QStringLiteral("Verdict"), QStringLiteral("Reply time"),
                 QStringLiteral("Reply")};
    t.transactions = QStringLiteral("Transactions");
    t.tries = QStringLiteral("Tries");
    t.timeOuts = QStringLiteral("Time-outs");
    t.badReplies = QStringLiteral("Bad replies");
    t.echoes = QStringLiteral("Tries with an echo");
    t.status129 = QStringLiteral("Status 129");
    t.meanReply = QStringLiteral("Mean reply time");
    t.longestReply = QStringLiteral("Longest reply time");
    t.sincePortOpened = QStringLiteral("Since the port was opened");
    return t;
}

LinkMonitorTexts Hungarian()
{
    LinkMonitorTexts t;
    t.verdicts = {QStringLiteral("elfogadva"),
                  QStringLiteral("129-es állapotkód: nem KX7700"),
                  QStringLiteral("hibás CRC"),
                  QStringLiteral("hibás hossz vagy cím"),
                  QStringLiteral("a kiküldött kérés visszhangja"),
                  QStringLiteral("csak értelmetlen bájtok"),
                  QStringLiteral("időtúllépés"),
                  QStringLiteral("megszakítva")};
    t.echoThen = QStringLiteral("a kiküldött kérés visszhangja, utána: %1");
    t.commands = {QString(),
                  QStringLiteral("beállítások kiolvasása"),
                  QStringLiteral("gyári alapértékek kiolvasása"),
                  QStringLiteral("beállítások írása"),
                  QStringLiteral("impulzusok kiolvasása"),
                  QStringLiteral("megőrződő hibajelzések törlése"),
                  QStringLiteral("számlálók írása"),
                  QStringLiteral("1. inicializálás")};
    t.otherCommand = QStringLiteral("ismeretlen kérés");
    t.meaning = QStringLiteral("%1 (%2), %3 bájt");
    t.nothing = QStringLiteral("semmi");
    t.receivedBytes = QStringLiteral("%1 bájt");
    t.incomplete = QStringLiteral("%2 bájtból %1");
    t.replyInside = QStringLiteral("érvényes válasz (kezdete: %1. bájt), utána még %2 bájt");
    t.milliseconds = QStringLiteral("%1 ms");
    t.columns
        = {QStringLiteral("Időpont"),    QStringLiteral("Kísérlet"), QStringLiteral("Kérés"),
           QStringLiteral("Értelmezés"), QStringLiteral("Eredmény"), QStringLiteral("Válaszidő"),
           QStringLiteral("Válasz")};
    t.transactions = QStringLiteral("Tranzakciók");
    t.tries = QStringLiteral("Kísérletek");
    t.timeOuts = QStringLiteral("Időtúllépések");
    t.badReplies = QStringLiteral("Hibás válaszok");
    t.echoes = QStringLiteral("Visszhangos kísérletek");
    t.status129 = QStringLiteral("129-es állapotkód");
    t.meanReply = QStringLiteral("Átlagos válaszidő");
    t.longestReply = QStringLiteral("Leghosszabb válaszidő");
    t.sincePortOpened = QStringLiteral("A port megnyitása óta");
    return t;
}

} // namespace

const LinkMonitorTexts &LinkMonitorTextsFor(BuildProfile profile)
{
    static const LinkMonitorTexts english = English();
    static const LinkMonitorTexts hungarian = Hungarian();
    return isEnglish(profile) ? english : hungarian;
}

QString HexBytes(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

QString RequestMeaning(const QByteArray &frame, const LinkMonitorTexts &texts)
{
    const int length = frame.size() >= 2 ? quint8(frame[1]) : 0;
    // Payload bytes follow the address, the length and the two header CRC bytes.
    const int code
        = length >= 2 && frame.size() >= 6 && quint8(frame[4]) == 4 ? quint8(frame[5]) : -1;
    if (code < 1 || code > 7)
        return texts.otherCommand;
    return texts.meaning.arg(texts.commands[size_t(code)]).arg(code).arg(length);
}

QString VerdictText(const LinkLine &line, const LinkMonitorTexts &texts)
{
    const QString verdict = texts.verdicts[size_t(line.verdict)];
    if (line.echo && line.verdict != LinkVerdict::Echo)
        return texts.echoThen.arg(verdict);
    return verdict;
}

QString VerdictDetail(const LinkLine &line, const LinkMonitorTexts &texts)
{
    const int size = int(line.received.size());
    if (line.verdict == LinkVerdict::TimedOut && size > 0)
        return texts.incomplete.arg(size).arg(line.expectedLength + 4);
    if (line.replyOffset < 0 || line.verdict == LinkVerdict::Abandoned)
        return QString();
    const int length = quint8(line.received[line.replyOffset + 1]) + 4;
    const int after = size - line.replyOffset - length;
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
    return line.replyMs < 0 ? QString() : texts.milliseconds.arg(line.replyMs);
}

QStringList LineCells(const LinkLine &line, const LinkMonitorTexts &texts)
{
    QString verdict = VerdictText(line, texts);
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
    for (const LinkVerdict v : {LinkVerdict::BadCrc, LinkVerdict::WrongLengthOrAddress,
                                LinkVerdict::Echo, LinkVerdict::GarbageOnly}) {
        bad << t.verdicts[size_t(v)] + QStringLiteral(": ") + QString::number(c.count(v));
    }
    const auto ms = [&t](double value) {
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
    lines << QString() << texts.columns.join(QLatin1Char('\t'));
    for (const LinkLine &line : monitor.lines())
        lines << LineCells(line, texts).join(QLatin1Char('\t'));
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}
