/*
 * Puts a link check's figures into sentences, in English or Hungarian. Each language is a filled
 * LinkCheckTexts whose strings carry numbered markers; LinkCheckTextsFor() picks one, and
 * LinkCheckLines() fills in the numbers from a LinkCheckSummary and calls FindingText() for the
 * advice. AdapterText() describes a port separately, and its result can be handed to
 * LinkCheckLines() as the adapter. Nothing is judged here: which findings appear, and in what
 * order, is up to the summary.
 */
#include "LinkCheckText.h"

#include "ports/PortSurvey.h"

namespace {

// The markers are filled by chained arg() calls, each of which replaces the lowest number still
// present, so a number stands for a fixed value and must keep its meaning in both languages. A
// percent sign meant as text must not be followed directly by a digit, or arg() takes it for a
// marker.
LinkCheckTexts English()
{
    LinkCheckTexts t;
    t.heading = QStringLiteral("Link check");
    t.replyTimes = QStringLiteral("Reply time from the end of the request to the end of the "
                                  "reply: median %1 ms, 95 %: %2 ms, 99 %: %3 ms, longest %4 ms");
    t.noReplyTimes = QStringLiteral("Reply time: no reply was accepted");
    t.timeOut = QStringLiteral("Time-out after the request: %1 ms; margin left: at least %2 ms for "
                               "99 % of the replies, %3 ms at the least");
    t.networkMargin
        = QStringLiteral("The time-out includes a network margin of %1 ms for the device server");
    t.lateReplies = QStringLiteral("Replies that came after the time-out and were not taken: %1 "
                                   "(in %2 transmissions)");
    t.triesPerTransaction = QStringLiteral("Transmissions per transaction: %1 on average, %2 at "
                                           "the most (%3 transactions, %4 transmissions)");
    t.verdicts = QStringLiteral("Verdicts: %1");
    t.echoEvery = QStringLiteral("The line echoes: every request came back before its reply");
    t.echoSome = QStringLiteral("The line echoed %1 of %2 requests");
    t.echoNone = QStringLiteral("The line does not echo");
    t.adapter = QStringLiteral("Adapter behind the port: %1");
    t.adapterSimulated = QStringLiteral("the simulated instrument");
    t.adapterVirtual = QStringLiteral("a pseudo-terminal");
    t.adapterUnknown = QStringLiteral("not known");
    t.latencyTimer = QStringLiteral("Latency timer of the adapter: %1 ms");
    t.verdict = QStringLiteral("Verdict: %1");
    t.healthy = QStringLiteral("healthy");
    t.nothingYet
        = QStringLiteral("nothing to judge yet: no transmission since the port was opened");
    // FindingText() uses the LinkFinding value as the index here, so the entries must stand in the
    // order of that enumeration, here and in the Hungarian list. An entry out of place would give
    // the wrong advice and could receive numbers it has no markers for.
    t.findings = {
        QStringLiteral("replies come after the time-out (%1 in %2 transmissions), so they are not "
                       "taken and the requests fail. Look for what holds them back: the adapter's "
                       "latency timer, a converter in the line, a busy computer, or the network to "
                       "a device server; on a network port, give it a longer network margin"),
        QStringLiteral("replies arrive close to the time-out (95 % of them use up to %1 % of it): "
                       "a little more delay and they fail. Look for what holds them back: the "
                       "adapter's latency timer, a USB hub, a converter in the line, a busy "
                       "computer"),
        QStringLiteral("the line echoes every request: an RS-485 adapter without echo "
                       "suppression. The program skips the echo, but it doubles the traffic "
                       "to read; switch the adapter's echo suppression on, or use one that has it"),
        QStringLiteral("characters are lost (%1 of %2 transmissions came back damaged or "
                       "incomplete): check the cable, the termination at both ends of the line, "
                       "the earthing and the connectors, and keep the cable away from power lines"),
        QStringLiteral("requests go unanswered (%1 of %2 transmissions): check the connectors, "
                       "the instrument's supply, and that no other device talks on the line"),
        QStringLiteral("another kind of device answers (status 129: not a KX7700): check that "
                       "the port leads to the instrument"),
        QStringLiteral("the adapter's latency timer (%1 ms) holds back the end of every reply: "
                       "lower it to 1 ms (as root: echo 1 > %2)"),
    };
    t.decimalPoint = QStringLiteral(".");
    return t;
}

// Word order differs from the English, so some sentences name %2 before %1. The numbers still mean
// the same: in echoSome %1 is the echoed tries and %2 all tries, wherever they stand in the
// sentence.
LinkCheckTexts Hungarian()
{
    LinkCheckTexts t;
    t.heading = QStringLiteral("Kapcsolatellenőrzés");
    t.replyTimes = QStringLiteral("Válaszidő a kérés végétől a válasz végéig: medián %1 ms, "
                                  "95%: %2 ms, 99%: %3 ms, leghosszabb %4 ms");
    t.noReplyTimes = QStringLiteral("Válaszidő: nem érkezett érvényes válasz");
    t.timeOut = QStringLiteral("Időtúllépési határ a kérés után: %1 ms; tartalék: a válaszok "
                               "99%-ánál legalább %2 ms, legkevesebb %3 ms");
    t.networkMargin = QStringLiteral(
        "Az időtúllépési határ %1 ms hálózati ráhagyást tartalmaz az eszközszerver számára");
    t.lateReplies = QStringLiteral("Az időtúllépés után érkezett, el nem fogadott válaszok: %1 "
                                   "(%2 kísérletben)");
    t.triesPerTransaction = QStringLiteral("Kísérletek tranzakciónként: átlagosan %1, legfeljebb "
                                           "%2 (%3 tranzakció, %4 kísérlet)");
    t.verdicts = QStringLiteral("Eredmények: %1");
    t.echoEvery = QStringLiteral("A vonal visszhangzik: minden kérés visszaérkezett a válasz "
                                 "előtt");
    t.echoSome = QStringLiteral("A vonal %2 kérésből %1 esetben visszhangzott");
    t.echoNone = QStringLiteral("A vonal nem visszhangzik");
    t.adapter = QStringLiteral("A port mögötti adapter: %1");
    t.adapterSimulated = QStringLiteral("a szimulált készülék");
    t.adapterVirtual = QStringLiteral("pszeudoterminál");
    t.adapterUnknown = QStringLiteral("nem ismert");
    t.latencyTimer = QStringLiteral("Az adapter késleltetési időzítője (latency timer): %1 ms");
    t.verdict = QStringLiteral("Értékelés: %1");
    t.healthy = QStringLiteral("rendben");
    t.nothingYet = QStringLiteral("még nincs mit értékelni: a port megnyitása óta nem volt "
                                  "kísérlet");
    t.findings = {
        QStringLiteral(
            "a válaszok az időtúllépés után érkeznek (%2 kísérletben %1), ezért a program "
            "nem fogadja el őket, és a kérések sikertelenek. Keresse meg, mi tartja "
            "vissza őket: az adapter késleltetési időzítője, közbeiktatott "
            "jelátalakító, túlterhelt számítógép vagy az eszközszerverhez vezető "
            "hálózat; hálózati portnál adjon meg nagyobb hálózati ráhagyást"),
        QStringLiteral("a válaszok közel az időtúllépési határhoz érkeznek (95%-uk legfeljebb "
                       "%1%-át használja ki): kevés további késés, és elmaradnak. Keresse meg, mi "
                       "tartja vissza őket: az adapter késleltetési időzítője, USB-elosztó, "
                       "közbeiktatott jelátalakító, túlterhelt számítógép"),
        QStringLiteral("a vonal minden kérést visszhangoz: visszhangelnyomás nélküli "
                       "RS-485-adapter. A program átlépi a visszhangot, de az megkétszerezi a "
                       "beolvasandó forgalmat; kapcsolja be az adapter visszhangelnyomását, vagy "
                       "használjon olyat, amelyik tudja"),
        QStringLiteral(
            "karakterek vesznek el (%2 kísérletből %1 sérült vagy hiányos választ "
            "hozott): ellenőrizze a kábelt, a vonal lezárását mindkét végén, a földelést "
            "és a csatlakozókat, és vezesse a kábelt távol az erősáramú vezetékektől"),
        QStringLiteral("kérések maradnak válasz nélkül (%2 kísérletből %1): ellenőrizze a "
                       "csatlakozókat, a készülék tápellátását, és hogy nem forgalmaz-e másik "
                       "készülék a vonalon"),
        QStringLiteral("másik készülék válaszol (129-es állapotkód: nem KX7700): ellenőrizze, "
                       "hogy a port a készülékhez vezet-e"),
        QStringLiteral("az adapter késleltetési időzítője (%1 ms) minden válasz végét "
                       "visszatartja: csökkentse 1 ms-ra (rendszergazdaként: echo 1 > %2)"),
    };
    t.decimalPoint = QStringLiteral(",");
    return t;
}

// Two decimals with the language's own decimal mark: 1.2 becomes "1.20" in English and "1,20" in
// Hungarian. QString::number() writes a point whatever the system's locale is, so the point is
// what has to be replaced.
QString Decimal(double value, const LinkCheckTexts &t)
{
    return QString::number(value, 'f', 2).replace(QLatin1Char('.'), t.decimalPoint);
}

} // namespace

const LinkCheckTexts &LinkCheckTextsFor(BuildProfile profile)
{
    // Both sets are built once, on the first call, and live until the program ends, so callers may
    // keep the returned reference.
    static const LinkCheckTexts english = English();
    static const LinkCheckTexts hungarian = Hungarian();
    return isEnglish(profile) ? english : hungarian;
}

QString FindingText(LinkFinding finding, const LinkCheckSummary &s, const LinkCheckTexts &t,
                    const QString &latencyFile)
{
    // A reference to the shared text: arg() returns a new string and leaves the pattern as it was
    // for the next call.
    const QString &text = t.findings[size_t(finding)];
    switch (finding) {
    case LinkFinding::LateReplies:
        // The count goes in first, then the tries it is set against: 3 late replies in 200
        // transmissions fill %1 with 3 and %2 with 200. The lost characters and unanswered
        // requests below follow the same order.
        return text.arg(s.late()).arg(s.tries());
    case LinkFinding::NearTimeOut:
        // Asks for the same percentile that findings() tests against its limit, so the figure
        // shown is the one that raised the finding.
        return text.arg(s.sharePercent(LinkCheckSummary::NearPercentile));
    case LinkFinding::LostCharacters:
        return text.arg(s.damaged()).arg(s.tries());
    case LinkFinding::Unanswered:
        return text.arg(s.unanswered()).arg(s.tries());
    case LinkFinding::LatencyTimer:
        // The file name goes in last, so a percent sign with a digit inside it is not taken for a
        // marker. Without a file name the command in the advice still reads whole, with the bare
        // name latency_timer.
        return text.arg(s.latencyTimerMs())
            .arg(latencyFile.isEmpty() ? QStringLiteral("latency_timer") : latencyFile);
    // These two texts have no markers and are returned as they stand. They are named instead of
    // covered by a default, so that a compiler can warn when a new finding has no case.
    case LinkFinding::Echoes:
    case LinkFinding::OtherDevice:
        break;
    }
    return text;
}

QString AdapterText(const PortInfo &port, const LinkCheckTexts &t)
{
    // The kind of port is settled first: for a simulated or virtual port the description, maker
    // and USB ids are not looked at, and a port that is both counts as simulated.
    if (port.isSimulated)
        return t.adapterSimulated;
    if (port.isVirtual)
        return t.adapterVirtual;
    QStringList about;
    if (!port.manufacturer.isEmpty())
        about << port.manufacturer;
    if (port.hasUsbIds()) {
        // Each id is padded to four hexadecimal digits, as USB ids are usually written: 1027 and 5
        // give "0403:0005".
        about << QStringLiteral("%1:%2")
                     .arg(port.vendorId, 4, 16, QLatin1Char('0'))
                     .arg(port.productId, 4, 16, QLatin1Char('0'));
    }
    QString text = port.description;
    // The maker and ids go in brackets after the description, as in "Serial adapter (Maker,
    // 0403:0005)". Without a description they stand alone without brackets, and with neither the
    // text falls back to the words for an unknown adapter.
    if (!about.isEmpty()) {
        const QString rest = about.join(QStringLiteral(", "));
        text = text.isEmpty() ? rest : text + QStringLiteral(" (") + rest + QLatin1Char(')');
    }
    return text.isEmpty() ? t.adapterUnknown : text;
}

QStringList LinkCheckLines(const LinkCheckSummary &s, const LinkCheckTexts &t,
                           const LinkMonitorTexts &words, const QString &adapter,
                           const QString &latencyFile)
{
    // Both counts must be 0. An abandoned first try leaves a transaction without a try, and a
    // repeat recorded just after a clear() leaves a try without a transaction; either gets the
    // full report. Otherwise this one line is the whole answer, without the adapter or its latency
    // timer.
    if (s.tries() == 0 && s.transactions() == 0)
        return {t.verdict.arg(t.nothingYet)};
    QStringList lines;
    // Without replies the percentiles are 0, which would read as a measured time, so a sentence
    // says instead that none was accepted.
    if (s.replies() > 0) {
        lines << t.replyTimes.arg(s.replyMs(50))
                     .arg(s.replyMs(95))
                     .arg(s.replyMs(99))
                     .arg(s.replyMs(100));
        // The margin for 99 % leaves out the slowest replies, the one for 100 % does not. With
        // fewer than 100 replies the two are equal, since the rank for 99 % then rounds up to the
        // last reply.
        lines << t.timeOut.arg(s.timeOutMs()).arg(s.marginMs(99)).arg(s.marginMs(100));
    } else {
        lines << t.noReplyTimes;
    }
    if (s.networkMarginMs() > 0)
        lines << t.networkMargin.arg(s.networkMarginMs());
    if (s.late() > 0)
        lines << t.lateReplies.arg(s.late()).arg(s.tries());
    // The mean goes in as ready text because arg() with a plain number would not use the
    // language's decimal mark. 120 tries in 100 transactions show as 1.20.
    lines << t.triesPerTransaction.arg(Decimal(s.triesPerTransaction(), t))
                 .arg(s.mostTries())
                 .arg(s.transactions())
                 .arg(s.tries());
    QStringList counted;
    // Verdicts with a count of 0 are listed too, so the line has the same entries in every report.
    // The names are indexed by the verdict's value and must follow the order of LinkVerdict.
    // Abandoned tries are among them, so the counts can add up to more than the tries.
    for (int v = 0; v < LinkVerdictCount; ++v)
        counted << words.verdicts[size_t(v)] + QStringLiteral(": ")
                + QString::number(s.count(LinkVerdict(v)));
    lines << t.verdicts.arg(counted.join(QStringLiteral(", ")));
    // An echo in every try gets its own sentence; one in only some tries is given as a count, such
    // as 5 of 200. With no tries at all the last branch applies.
    if (s.lineEchoes())
        lines << t.echoEvery;
    else if (s.echoes() > 0)
        lines << t.echoSome.arg(s.echoes()).arg(s.tries());
    else
        lines << t.echoNone;
    if (!adapter.isEmpty())
        lines << t.adapter.arg(adapter);
    // A value of -1 means that no timer is known and gives no line, while 0 is a real reading and
    // is shown.
    if (s.latencyTimerMs() >= 0)
        lines << t.latencyTimer.arg(s.latencyTimerMs());
    const QList<LinkFinding> findings = s.findings();
    if (findings.isEmpty()) {
        // No finding does not yet mean healthy: when no reply was measured, as after nothing but
        // abandoned tries, the verdict says that no reply was accepted.
        lines << t.verdict.arg(s.replies() > 0 ? t.healthy : t.noReplyTimes);
        return lines;
    }
    // The first finding completes the verdict's sentence; the others follow on lines of their own,
    // indented by two spaces to show that they belong to it.
    lines << t.verdict.arg(FindingText(findings.first(), s, t, latencyFile));
    for (qsizetype i = 1; i < findings.size(); ++i)
        lines << QStringLiteral("  ") + FindingText(findings[i], s, t, latencyFile);
    return lines;
}
