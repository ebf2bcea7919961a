#include "ReadoutRecord.h"

#include <QJsonArray>
#include <QStringList>

namespace {

QJsonArray Bits(quint8 flags)
{
    QJsonArray bits;
    for (int n = 0; n < 8; ++n)
        bits.append(bool((flags >> n) & 1));
    return bits;
}

} // namespace

namespace ReadoutRecord {

QString CsvHeader()
{
    QStringList columns {QStringLiteral("time")};
    for (int n = 1; n <= 8; ++n)
        columns << QStringLiteral("counter%1").arg(n);
    for (int n = 1; n <= 8; ++n)
        columns << QStringLiteral("interval%1").arg(n);
    columns << QStringLiteral("pulse") << QStringLiteral("open") << QStringLiteral("short")
            << QStringLiteral("timeout") << QStringLiteral("overflow") << QStringLiteral("errors")
            << QStringLiteral("latched");
    return columns.join(QLatin1Char(','));
}

QString CsvRow(const PulseReadout &readout, const QDateTime &time)
{
    QStringList cells {TimeText(time)};
    for (quint32 counter : readout.Counters)
        cells << QString::number(counter);
    for (quint32 interval : readout.Intervals)
        cells << (interval == PulseReadout::NoInterval ? QString() : QString::number(interval));
    for (quint8 flags :
         {readout.PulseFlags, readout.OpenFlags, readout.ShortFlags, readout.TimeOutFlags,
          readout.OverflowFlags, readout.ErrorBits, readout.LatchedErrorBits})
        cells << QString::number(flags);
    return cells.join(QLatin1Char(','));
}

QString TimeText(const QDateTime &time)
{
    // Qt writes "Z" for UTC and nothing for local time; scripts that cut the offset off at a
    // fixed place want the same form on every row.
    const int offset = time.offsetFromUtc();
    const int minutes = qAbs(offset) / 60;
    const QDateTime local = time.toOffsetFromUtc(offset);
    return local.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"))
        + (offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        + QStringLiteral("%1:%2")
              .arg(minutes / 60, 2, 10, QLatin1Char('0'))
              .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QJsonObject Json(const PulseReadout &readout, const QDateTime &time)
{
    QJsonArray counters;
    QJsonArray intervals;
    for (int n = 0; n < 8; ++n) {
        counters.append(qint64(readout.Counters[n]));
        const quint32 interval = readout.Intervals[n];
        intervals.append(interval == PulseReadout::NoInterval ? QJsonValue(QJsonValue::Null)
                                                              : QJsonValue(qint64(interval)));
    }
    return QJsonObject {
        {QStringLiteral("time"), TimeText(time)},
        {QStringLiteral("counters"), counters},
        {QStringLiteral("intervals_ms"), intervals},
        {QStringLiteral("pulse"), Bits(readout.PulseFlags)},
        {QStringLiteral("open"), Bits(readout.OpenFlags)},
        {QStringLiteral("short"), Bits(readout.ShortFlags)},
        {QStringLiteral("timeout"), Bits(readout.TimeOutFlags)},
        {QStringLiteral("overflow"), Bits(readout.OverflowFlags)},
        {QStringLiteral("errors"), Bits(readout.ErrorBits)},
        {QStringLiteral("latched_errors"), Bits(readout.LatchedErrorBits)},
        {QStringLiteral("data_source"), int(readout.DataSource)},
    };
}

} // namespace ReadoutRecord
