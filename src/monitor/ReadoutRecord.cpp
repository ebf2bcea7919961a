/*
 * Turns one pulse readout into a CSV row or a JSON object and reads such an object back. Both
 * writers take their time from TimeText and treat PulseReadout::NoInterval as a missing value.
 * CsvHeader and CsvRow build their columns separately, so a column added or moved in one must
 * change in the other too. Json and FromJson are tied in the same way by their key strings.
 */
#include "ReadoutRecord.h"

#include "base/CsvText.h"

#include <QJsonArray>
#include <QStringList>

namespace {

// Spreads a flag byte lowest bit first: 5 (binary 101) gives true, false, true, then five times
// false.
QJsonArray Bits(quint8 flags)
{
    QJsonArray bits;
    // The cast makes each entry a JSON boolean; FlagsOf refuses numbers when reading back.
    for (int n = 0; n < 8; ++n)
        bits.append(bool((flags >> n) & 1));
    return bits;
}

/// The flag byte of eight booleans; false when the value is not such a list.
bool FlagsOf(const QJsonValue &value, quint8 *flags)
{
    const QJsonArray bits = value.toArray();
    // A missing key or a value of another type has become an empty array, so this check refuses
    // those too.
    if (bits.size() != 8)
        return false;
    *flags = 0;
    // Bits go into *flags as they are read, so after a false return it may hold only some of them.
    for (int n = 0; n < 8; ++n) {
        if (!bits[n].isBool())
            return false;
        if (bits[n].toBool())
            *flags |= quint8(1u << n);
    }
    return true;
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
    // The order must follow the last seven names of CsvHeader, from pulse to latched.
    for (quint8 flags :
         {readout.PulseFlags, readout.OpenFlags, readout.ShortFlags, readout.TimeOutFlags,
          readout.OverflowFlags, readout.ErrorBits, readout.LatchedErrorBits})
        cells << QString::number(flags);
    return CsvText::Row(cells);
}

QString TimeText(const QDateTime &time)
{
    // Qt writes "Z" for UTC and nothing for local time; scripts that cut the offset off at a
    // fixed place want the same form on every row.
    const int offset = time.offsetFromUtc();
    // The sign is written separately, so the digits come from the absolute value: -12600 s gives
    // 210 minutes and "-03:30".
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
        // A qint64 holds the whole quint32 range; an int would turn counts above 2147483647
        // negative.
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

// The "time" entry is not read back, and a missing "data_source" gives 0 instead of refusing the
// object.
std::optional<PulseReadout> FromJson(const QJsonObject &object)
{
    PulseReadout readout;
    const QJsonArray counters = object.value(QStringLiteral("counters")).toArray();
    const QJsonArray intervals = object.value(QStringLiteral("intervals_ms")).toArray();
    if (counters.size() != 8 || intervals.size() != 8)
        return std::nullopt;
    for (int n = 0; n < 8; ++n) {
        readout.Counters[n] = quint32(counters[n].toInteger());
        // Null is tested first because toInteger would turn it into 0, which is a measured
        // interval and not a missing one.
        readout.Intervals[n]
            = intervals[n].isNull() ? PulseReadout::NoInterval : quint32(intervals[n].toInteger());
    }
    // Pairs each key with the field it fills; a list that fails drops the whole readout, including
    // fields already set.
    const std::pair<const char *, quint8 *> flags[] = {
        {"pulse", &readout.PulseFlags},
        {"open", &readout.OpenFlags},
        {"short", &readout.ShortFlags},
        {"timeout", &readout.TimeOutFlags},
        {"overflow", &readout.OverflowFlags},
        {"errors", &readout.ErrorBits},
        {"latched_errors", &readout.LatchedErrorBits},
    };
    for (const auto &[key, bits] : flags)
        if (!FlagsOf(object.value(QLatin1String(key)), bits))
            return std::nullopt;
    readout.DataSource = quint8(object.value(QStringLiteral("data_source")).toInt());
    return readout;
}

} // namespace ReadoutRecord
