#include "CounterWrite.h"

#include <QStringList>
#include <cmath>

QString CounterWritePayload(quint8 SelectionMask, const std::array<quint32, 8> &values)
{
    QStringList bytes {QStringLiteral("4"), QStringLiteral("6"), QString::number(SelectionMask)};
    for (quint32 v : values) {
        for (int shift = 0; shift < 32; shift += 8)
            bytes << QString::number((v >> shift) & 0xFF);
    }
    // No trailing comma: the engine would read one as another, zero byte.
    return bytes.join(QLatin1Char(','));
}

quint32 CounterValueFromText(const QString &text, const QLocale &locale)
{
    bool ok = false;
    const double number = locale.toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(number))
        return 0;
    // nearbyint rounds in the default mode, to nearest with halves to even.
    double whole = std::fmod(std::nearbyint(number), 4294967296.0);
    if (whole < 0)
        whole += 4294967296.0;
    return quint32(whole);
}
