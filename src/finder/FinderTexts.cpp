/*
 * Turns probe verdicts into text: wording in the chosen language for people, and fixed keys that
 * do not depend on the language. Summary passes each result through Verdict, so a changed wording
 * shows in both, while Key stands apart. No state is kept between calls.
 */
#include "FinderTexts.h"

#include "base/Wording.h"

namespace FinderTexts {

QString Verdict(const FindResult &result, Language language)
{
    const Wording &w = Wording::Of(language);
    switch (result.verdict) {
    case ProbeVerdict::Instrument:
        //% "the instrument answered"
        return w.trId("finder.instrument");
    case ProbeVerdict::OtherDevice:
        //% "another device answered (status 129)"
        return w.trId("finder.otherDevice");
    case ProbeVerdict::InvalidReply:
        //% "something answered, but not with a valid reply"
        return w.trId("finder.invalidReply");
    case ProbeVerdict::Silent:
        //% "silent"
        return w.trId("finder.silent");
    // The only verdict whose text carries data: result.reason fills the %1, so a translation must
    // keep that placeholder.
    case ProbeVerdict::CannotOpen:
        //% "cannot be opened: %1"
        return w.trId("finder.cannotOpen").arg(result.reason);
    }
    // Reached only by a value outside the enumerators.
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
    // In English, two results may give "COM3: silent; COM4: the instrument answered"; an empty
    // list gives an empty string.
    QStringList parts;
    for (const FindResult &result : results)
        parts << result.path + QStringLiteral(": ") + Verdict(result, language);
    return parts.join(QStringLiteral("; "));
}

} // namespace FinderTexts
