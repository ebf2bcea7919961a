/*
 * Builds a JSON object from a settings page, turning choice indices into fixed English words or a
 * baud rate and edit texts into integers. Choice and EditNumber give null for what they cannot
 * express, so every key is present whatever the page holds.
 */
#include "SettingsJson.h"

#include <QJsonArray>
#include <QLocale>
#include <QStringList>
#include <cmath>

namespace {

// The position is the page's baud index, so the order must match the items of the baud list: index
// 5 is 9600.
const int BaudRates[9] = {300, 600, 1200, 2400, 4800, 9600, 14400, 19200, 38400};

QJsonValue Choice(int index, const QStringList &names)
{
    return index >= 0 && index < names.size() ? QJsonValue(names[index])
                                              : QJsonValue(QJsonValue::Null);
}

/// An edit's number as the write would send it: the nearest integer.
QJsonValue EditNumber(const QString &text)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return QJsonValue(QJsonValue::Null);
    // In the default rounding mode halves go to even: "2.5" gives 2 and "3.5" gives 4. The 64-bit
    // type is needed because a maximum time may reach 3999999999, beyond a signed 32-bit int.
    return QJsonValue(qint64(std::nearbyint(value)));
}

} // namespace

QJsonObject SettingsJson(const SettingsPage &page, std::optional<quint8> dataSource)
{
    QJsonArray inputs;
    for (const InputSettings &in : page.Inputs) {
        inputs.append(QJsonObject {
            {QStringLiteral("type"), Choice(in.BemTip, {"namur", "contact"})},
            {QStringLiteral("debounce"), in.PergMentesites},
            {QStringLiteral("counts"), Choice(in.BemEl, {"closing", "opening"})},
            {QStringLiteral("max_time_ms"), EditNumber(in.BemTimeOut)},
        });
    }
    const QJsonValue baud = page.MbSebesseg >= 0 && page.MbSebesseg < 9
        ? QJsonValue(BaudRates[page.MbSebesseg])
        : QJsonValue(QJsonValue::Null);
    // A parity index past 2 is cut to 2, so 7 gives "odd", while -1 stays negative and gives null.
    const QJsonObject modbus {
        {QStringLiteral("parity"), Choice(qMin(page.MbParitas, 2), {"none", "even", "odd"})},
        {QStringLiteral("baud"), baud},
        {QStringLiteral("address"), EditNumber(page.MbKeszulekcim)},
        {QStringLiteral("pull_resistors"), page.MbRFelLe},
        {QStringLiteral("termination"), page.MbRLezaro},
        {QStringLiteral("timeout_10ms"), EditNumber(page.MbIdokorlat)},
        {QStringLiteral("reply_delay_ms"), EditNumber(page.MbValaszKeslIdo)},
    };
    return QJsonObject {
        {QStringLiteral("inputs"), inputs},
        {QStringLiteral("modbus"), modbus},
        {QStringLiteral("data_source"),
         dataSource ? QJsonValue(int(*dataSource)) : QJsonValue(QJsonValue::Null)},
    };
}
