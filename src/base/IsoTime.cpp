/*
 * Reads a date or time in stages: one pattern fixes the form, then date, time and offset are
 * checked in turn, and the first failure returns an invalid QDateTime.
 */
#include "IsoTime.h"

#include <QRegularExpression>

namespace IsoTime {

QDateTime Moment(const QString &text)
{
    static const QRegularExpression form(
        QStringLiteral("^([0-9]{4})-([0-9]{2})-([0-9]{2})"
                       "(?:T([0-9]{2}):([0-9]{2})(?::([0-9]{2})(?:\\.([0-9]{1,3}))?)?"
                       "(Z|([+-])([0-9]{2}):([0-9]{2}))?)?$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return {};
    const auto number = [&m](int group) {
        return m.captured(group).toInt();
    };
    const QDate date(number(1), number(2), number(3));
    if (!date.isValid())
        return {};
    if (!m.hasCaptured(4))
        return date.startOfDay();
    const QString fraction = m.captured(7);
    // Missing seconds count as 0. The fraction is padded on the right, so ".25" becomes "250", 250
    // ms, not 25.
    const QTime time(number(4), number(5), number(6),
                     fraction.isEmpty() ? 0 : fraction.leftJustified(3, u'0').toInt());
    if (!time.isValid())
        return {};
    if (!m.hasCaptured(8))
        return QDateTime(date, time);
    if (m.captured(8) == QLatin1String("Z"))
        return QDateTime(date, time, Qt::UTC);
    const int hours = number(10);
    const int minutes = number(11);
    // "+14:00" is 840 minutes and passes; "+14:01" is refused.
    if (minutes >= 60 || hours * 60 + minutes > 14 * 60)
        return {};
    const int sign = m.captured(9) == QLatin1String("-") ? -1 : 1;
    // "-01:30" gives -(3600 + 1800) = -5400 seconds.
    return QDateTime(date, time, Qt::OffsetFromUTC, sign * (hours * 3600 + minutes * 60));
}

} // namespace IsoTime
