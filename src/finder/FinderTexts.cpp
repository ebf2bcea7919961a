#include "FinderTexts.h"

namespace {

QString pick(Language language, const char *english, const char *hungarian)
{
    return QString::fromUtf8(language == Language::English ? english : hungarian);
}

} // namespace

namespace FinderTexts {

QString Verdict(const FindResult &result, Language language)
{
    switch (result.verdict) {
    case ProbeVerdict::Instrument:
        return pick(language, "the instrument answered", "a készülék válaszolt");
    case ProbeVerdict::OtherDevice:
        return pick(language, "another device answered (status 129)",
                    "másik készülék válaszolt (129-es állapotkód: nem KX7700)");
    case ProbeVerdict::InvalidReply:
        return pick(language, "something answered, but not with a valid reply",
                    "érvénytelen válasz érkezett");
    case ProbeVerdict::Silent:
        return pick(language, "silent", "nem válaszolt");
    case ProbeVerdict::CannotOpen:
        return pick(language, "cannot be opened: %1", "nem nyitható meg: %1").arg(result.reason);
    }
    return QString();
}

QString Key(ProbeVerdict verdict)
{
    switch (verdict) {
    case ProbeVerdict::Instrument:
        return QStringLiteral("instrument");
    case ProbeVerdict::OtherDevice:
        return QStringLiteral("other-device");
    case ProbeVerdict::InvalidReply:
        return QStringLiteral("invalid-reply");
    case ProbeVerdict::Silent:
        return QStringLiteral("silent");
    case ProbeVerdict::CannotOpen:
        return QStringLiteral("cannot-open");
    }
    return QString();
}

QString Summary(const QList<FindResult> &results, Language language)
{
    QStringList parts;
    for (const FindResult &result : results)
        parts << result.path + QStringLiteral(": ") + Verdict(result, language);
    return parts.join(QStringLiteral("; "));
}

} // namespace FinderTexts
