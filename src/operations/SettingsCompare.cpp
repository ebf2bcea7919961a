#include "SettingsCompare.h"

#include "MessageTexts.h"
#include "SettingsTexts.h"

#include <QLocale>
#include <cmath>
#include <optional>

namespace {

/// The item a radio group shows for an index: none below 0, the last one past its end.
int RadioItem(int index, int count)
{
    return index < 0 ? -1 : qMin(index, count - 1);
}

/// The row a list shows selected for an index: none outside the list.
int ListItem(int index, int count)
{
    return index >= 0 && index < count ? index : -1;
}

std::optional<double> Number(const QString &text)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

class Comparison
{
public:
    Comparison(BuildProfile profile)
        : t(SettingsPageTextsFor(profile))
        , m(MessageTextsFor(profile))
    { }

    void radio(const QString &key, const QString &field, int a, int b, const QStringList &items)
    {
        a = RadioItem(a, int(items.size()));
        b = RadioItem(b, int(items.size()));
        if (a != b)
            add(key, field, choice(a, items, m.Unchecked), choice(b, items, m.Unchecked));
    }

    void list(const QString &key, const QString &field, int a, int b, const QStringList &items)
    {
        a = ListItem(a, int(items.size()));
        b = ListItem(b, int(items.size()));
        if (a != b)
            add(key, field, choice(a, items, m.Unselected), choice(b, items, m.Unselected));
    }

    void check(const QString &key, const QString &field, bool a, bool b)
    {
        if (a != b)
            add(key, field, a ? t.Checked : t.NotChecked, b ? t.Checked : t.NotChecked);
    }

    void edit(const QString &key, const QString &field, const QString &a, const QString &b)
    {
        const std::optional<double> x = Number(a);
        const std::optional<double> y = Number(b);
        const bool same = x && y ? *x == *y : a.trimmed() == b.trimmed();
        if (!same)
            add(key, field, shown(a), shown(b));
    }

    const SettingsPageTexts &t;
    const MessageTexts &m;
    QList<SettingsDifference> differences;

private:
    static QString choice(int item, const QStringList &items, const QString &none)
    {
        return item < 0 ? none : items[item];
    }

    QString shown(const QString &text) const
    {
        const QString trimmed = text.trimmed();
        return trimmed.isEmpty() ? t.Empty : trimmed;
    }

    void add(const QString &key, const QString &field, const QString &a, const QString &b)
    {
        differences.append({key, field, a, b});
    }
};

} // namespace

QList<SettingsDifference> CompareSettings(const SettingsPage &first, const SettingsPage &second,
                                          BuildProfile profile)
{
    Comparison c(profile);
    const SettingsPageTexts &t = c.t;
    const auto in = [&t](int n, const QString &caption) {
        return t.InputGroup[n] + QStringLiteral(": ") + BareCaption(caption);
    };
    for (int n = 0; n < 8; ++n) {
        const InputSettings &a = first.Inputs[n];
        const InputSettings &b = second.Inputs[n];
        const QString key = QStringLiteral("input%1.").arg(n + 1);
        c.radio(key + "type", in(n, t.BemTip), a.BemTip, b.BemTip, t.BemTipItems);
        c.check(key + "debounce", in(n, t.PergMentesites), a.PergMentesites, b.PergMentesites);
        c.radio(key + "counts", in(n, t.BemEl), a.BemEl, b.BemEl, t.BemElItems);
        c.edit(key + "max_time_ms", in(n, t.BemTimeOut), a.BemTimeOut, b.BemTimeOut);
    }
    const auto mb = [&t](const QString &caption) {
        return t.Modbus + QStringLiteral(": ") + BareCaption(caption);
    };
    c.radio("modbus.parity", mb(t.MbParitas), first.MbParitas, second.MbParitas, t.MbParitasItems);
    c.list("modbus.baud", mb(t.MbSebesseg), first.MbSebesseg, second.MbSebesseg, t.MbSebessegItems);
    c.edit("modbus.address", mb(t.MbKeszulekcim), first.MbKeszulekcim, second.MbKeszulekcim);
    c.check("modbus.pull_resistors", mb(t.MbRFelLe), first.MbRFelLe, second.MbRFelLe);
    c.check("modbus.termination", mb(t.MbRLezaro), first.MbRLezaro, second.MbRLezaro);
    c.edit("modbus.timeout_10ms", mb(t.MbIdokorlat), first.MbIdokorlat, second.MbIdokorlat);
    c.edit("modbus.reply_delay_ms", mb(t.MbValaszKeslIdo), first.MbValaszKeslIdo,
           second.MbValaszKeslIdo);
    return c.differences;
}
