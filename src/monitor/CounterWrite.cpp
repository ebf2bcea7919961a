/*
 * Turns edited counter text into 32-bit values and builds the payload that writes them.
 */
#include "CounterWrite.h"

#include "protocol/Request.h"

#include <QStringList>
#include <cmath>

QString CounterWritePayload(quint8 SelectionMask, const std::array<quint32, 8> &values)
{
    return Protocol::Request::WriteCounters(SelectionMask, values).Text();
}

quint32 CounterValueFromText(const QString &text, const QLocale &locale)
{
    bool ok = false;
    const double number = locale.toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(number))
        return 0;
    // nearbyint rounds in the default mode, to nearest with halves to even.
    double whole = std::fmod(std::nearbyint(number), 4294967296.0);
    // fmod keeps the sign, so -1 is still -1 here and becomes 4294967295; casting a negative
    // double to quint32 would be undefined.
    if (whole < 0)
        whole += 4294967296.0;
    return quint32(whole);
}
