/*
 * Walks the settings in one fixed field order and collects the fields whose displayed values
 * differ. EachField holds that order with the keys, captions and item lists, and hands each field
 * to a visitor: PageWalk reads it from both pages, while KeyWalk skips fields until the key
 * matches and then feeds in two stored values. Both end in the same Comparison, which normalises
 * the values, compares them and appends a difference. A difference worded from its key therefore
 * follows the same display rules as one found between two pages.
 */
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
    // With three items, index 7 becomes 2 and -3 becomes -1. An empty item list also gives -1,
    // since count - 1 is then -1.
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
    // A NaN never equals itself, so two edits that both hold "nan" would count as different
    // numbers. Refusing it here leaves them to the text comparison in edit().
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
        // Both indices are normalised before the test, so with three items 2 and 7 show the same
        // item and give no difference. The normalised indices are also the ones stored.
        a = RadioItem(a, int(items.size()));
        b = RadioItem(b, int(items.size()));
        if (a != b)
            add(key, field, choice(a, items, m.Unchecked), choice(b, items, m.Unchecked), a, b);
    }

    void list(const QString &key, const QString &field, int a, int b, const QStringList &items)
    {
        a = ListItem(a, int(items.size()));
        b = ListItem(b, int(items.size()));
        if (a != b)
            add(key, field, choice(a, items, m.Unselected), choice(b, items, m.Unselected), a, b);
    }

    void check(const QString &key, const QString &field, bool a, bool b)
    {
        if (a != b)
            add(key, field, a ? t.Checked : t.NotChecked, b ? t.Checked : t.NotChecked, a, b);
    }

    void edit(const QString &key, const QString &field, const QString &a, const QString &b)
    {
        const std::optional<double> x = Number(a);
        const std::optional<double> y = Number(b);
        // " 1000" and "1000.0" both read as 1000 and match. An empty edit and "0" do not: one side
        // has no number, so the trimmed texts decide.
        const bool same = x && y ? *x == *y : a.trimmed() == b.trimmed();
        if (!same)
            add(key, field, shown(a), shown(b), a.trimmed(), b.trimmed());
    }

    const SettingsPageTexts &t;
    const MessageTexts &m;
    QList<SettingsDifference> differences;

private:
    static QString choice(int item, const QStringList &items, const QString &none)
    {
        // The item has already been through RadioItem or ListItem, so it is either -1 or a valid
        // position; a raw index could run past the list here.
        return item < 0 ? none : items[item];
    }

    QString shown(const QString &text) const
    {
        const QString trimmed = text.trimmed();
        return trimmed.isEmpty() ? t.Empty : trimmed;
    }

    // The raw values keep their QVariant type, int for a choice, bool for a check box and QString
    // for an edit. KeyWalk tests for these types before it uses a stored value.
    void add(const QString &key, const QString &field, const QString &a, const QString &b,
             const QVariant &rawA, const QVariant &rawB)
    {
        differences.append({key, field, a, b, rawA, rawB});
    }
};

/// The two pages' fields in the order of the page, each compared through the comparison's
/// kind for it; a walk that compares two pages, or says one key's values again.
template<typename Visit>
void EachField(const SettingsPageTexts &t, Visit &&visit)
{
    const auto in = [&t](int n, const QString &caption) {
        return t.InputGroup[n] + QStringLiteral(": ") + BareCaption(caption);
    };
    for (int n = 0; n < 8; ++n) {
        const QString key = QStringLiteral("input%1.").arg(n + 1);
        visit.radio(key + "type", in(n, t.BemTip), n, &InputSettings::BemTip, t.BemTipItems);
        visit.check(key + "debounce", in(n, t.PergMentesites), n, &InputSettings::PergMentesites);
        visit.radio(key + "counts", in(n, t.BemEl), n, &InputSettings::BemEl, t.BemElItems);
        visit.edit(key + "max_time_ms", in(n, t.BemTimeOut), n, &InputSettings::BemTimeOut);
    }
    const auto mb = [&t](const QString &caption) {
        return t.Modbus + QStringLiteral(": ") + BareCaption(caption);
    };
    visit.radio("modbus.parity", mb(t.MbParitas), -1, &SettingsPage::MbParitas, t.MbParitasItems);
    visit.list("modbus.baud", mb(t.MbSebesseg), &SettingsPage::MbSebesseg, t.MbSebessegItems);
    visit.edit("modbus.address", mb(t.MbKeszulekcim), -1, &SettingsPage::MbKeszulekcim);
    visit.check("modbus.pull_resistors", mb(t.MbRFelLe), -1, &SettingsPage::MbRFelLe);
    visit.check("modbus.termination", mb(t.MbRLezaro), -1, &SettingsPage::MbRLezaro);
    visit.edit("modbus.timeout_10ms", mb(t.MbIdokorlat), -1, &SettingsPage::MbIdokorlat);
    visit.edit("modbus.reply_delay_ms", mb(t.MbValaszKeslIdo), -1, &SettingsPage::MbValaszKeslIdo);
}

} // namespace

namespace {

/// Compares two pages: each field of an input (n ≥ 0) or of the page (n < 0).
struct PageWalk
{
    Comparison &c;
    const SettingsPage &a;
    const SettingsPage &b;

    // The type of the member pointer picks the overload: a member of InputSettings is read from
    // Inputs[n], a member of SettingsPage ignores n, which is why EachField can pass -1 for it.
    template<typename T>
    static const T &of(const SettingsPage &page, int n, T InputSettings::*member)
    {
        return page.Inputs[n].*member;
    }
    template<typename T>
    static const T &of(const SettingsPage &page, int, T SettingsPage::*member)
    {
        return page.*member;
    }

    template<typename M>
    void radio(const QString &key, const QString &field, int n, M member, const QStringList &items)
    {
        c.radio(key, field, of(a, n, member), of(b, n, member), items);
    }
    template<typename M>
    void check(const QString &key, const QString &field, int n, M member)
    {
        c.check(key, field, of(a, n, member), of(b, n, member));
    }
    template<typename M>
    void edit(const QString &key, const QString &field, int n, M member)
    {
        c.edit(key, field, of(a, n, member), of(b, n, member));
    }
    template<typename M>
    void list(const QString &key, const QString &field, M member, const QStringList &items)
    {
        c.list(key, field, a.*member, b.*member, items);
    }
};

/// Says one key's two values again: the comparison of that field alone.
struct KeyWalk
{
    Comparison &c;
    const QString &key;
    const QVariant &a;
    const QVariant &b;
    bool known = false;

    /// A number as JSON gives it back.
    static bool isInt(const QVariant &v)
    {
        return v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong
            || v.typeId() == QMetaType::Double;
    }

    template<typename M>
    void radio(const QString &k, const QString &field, int, M, const QStringList &items)
    {
        // A negative index passes and means no choice, but one past the items is refused rather
        // than clamped, so a stored 5 is not worded as the last of three items.
        if (k == key && isInt(a) && isInt(b) && a.toInt() < items.size()
            && b.toInt() < items.size()) {
            known = true;
            c.radio(key, field, a.toInt(), b.toInt(), items);
        }
    }
    template<typename M>
    void check(const QString &k, const QString &field, int, M)
    {
        if (k == key && a.typeId() == QMetaType::Bool && b.typeId() == QMetaType::Bool) {
            known = true;
            c.check(key, field, a.toBool(), b.toBool());
        }
    }
    template<typename M>
    void edit(const QString &k, const QString &field, int, M)
    {
        if (k == key && a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString) {
            known = true;
            c.edit(key, field, a.toString(), b.toString());
        }
    }
    template<typename M>
    void list(const QString &k, const QString &field, M, const QStringList &items)
    {
        if (k == key && isInt(a) && isInt(b)) {
            known = true;
            c.list(key, field, a.toInt(), b.toInt(), items);
        }
    }
};

} // namespace

QList<SettingsDifference> CompareSettings(const SettingsPage &first, const SettingsPage &second,
                                          BuildProfile profile)
{
    Comparison c(profile);
    EachField(c.t, PageWalk {c, first, second});
    return c.differences;
}

std::optional<SettingsDifference> SayDifference(const QString &key, const QVariant &first,
                                                const QVariant &second, BuildProfile profile)
{
    Comparison c(profile);
    KeyWalk walk {c, key, first, second};
    // The walk is a named object because its known flag is read afterwards; the forwarding
    // reference binds to it without making a copy.
    EachField(c.t, walk);
    // Two values that compare as equal, such as "5" and "5.0", append nothing, so they give no
    // result even when the key is known.
    if (!walk.known || c.differences.size() != 1)
        return std::nullopt;
    return c.differences.first();
}
