/*
 * Builds the table of out-of-range settings and writes the file for each. Both halves start from
 * ValidSettingsPage(), so a case's page differs from the base only by what its one key causes. In
 * the expected pages, a radio group's number past the end becomes its last item, while a negative
 * one, one past 32 bits or a list box's number past the end becomes -1, no choice, which
 * validation refuses.
 */
#include "SettingsFileCases.h"
#include "ValidSettingsPage.h"

#include "files/IniFile.h"
#include "files/SettingsFile.h"

#include <functional>

QList<SettingsFileCase> SettingsFileCases()
{
    const SettingsPage base = ValidSettingsPage();
    QList<SettingsFileCase> cases;
    // Changes a copy, so that cases do not affect one another. The keys count inputs from 1 and
    // Inputs from 0: BemEl1 belongs to Inputs[0].
    const auto add = [&](const QString &name, const QString &key, const QString &value,
                         const std::function<void(SettingsPage &)> &change,
                         const QString &refused = QString()) {
        SettingsPage page = base;
        change(page);
        cases.append({name, {{key, value}}, page, refused});
    };
    // The base has 0 here, so the expected 1 shows that the file's 2 was brought down to the last
    // item and not merely ignored.
    add(QStringLiteral("counted event past its last item"), QStringLiteral("RadioGroup_7700BemEl1"),
        QStringLiteral("2"), [](SettingsPage &p) { p.Inputs[0].BemEl = 1; });
    add(QStringLiteral("input type past its last item"), QStringLiteral("RadioGroup_7700BemTip3"),
        QStringLiteral("2"), [](SettingsPage &p) { p.Inputs[2].BemTip = 1; });
    add(QStringLiteral("parity at the largest integer"), QStringLiteral("RadioGroup_7700MbParitas"),
        QStringLiteral("2147483647"), [](SettingsPage &p) { p.MbParitas = 2; });
    add(
        QStringLiteral("counted event below 0"), QStringLiteral("RadioGroup_7700BemEl2"),
        QStringLiteral("-3"), [](SettingsPage &p) { p.Inputs[1].BemEl = -1; },
        QStringLiteral("RadioGroup_7700BemEl2"));
    // As a signed 32-bit number 0x80000000 is -2147483648, so it is treated like any negative
    // value.
    add(
        QStringLiteral("input type at the smallest integer, in hexadecimal"),
        QStringLiteral("RadioGroup_7700BemTip1"), QStringLiteral("0x80000000"),
        [](SettingsPage &p) { p.Inputs[0].BemTip = -1; }, QStringLiteral("RadioGroup_7700BemTip1"));
    // This is 2 to the power of 32, whose low 32 bits are 0: a reader that cut it short would
    // wrongly choose item 0.
    add(
        QStringLiteral("parity past 32 bits"), QStringLiteral("RadioGroup_7700MbParitas"),
        QStringLiteral("4294967296"), [](SettingsPage &p) { p.MbParitas = -1; },
        QStringLiteral("RadioGroup_7700MbParitas"));
    add(
        QStringLiteral("baud rate just past the list"), QStringLiteral("ListBox_7700MbSebesseg"),
        QStringLiteral("9"), [](SettingsPage &p) { p.MbSebesseg = -1; },
        QStringLiteral("ListBox_7700MbSebesseg"));
    // Its low byte plus one would be a valid code, 38400 bit/s.
    add(
        QStringLiteral("baud rate far past the list"), QStringLiteral("ListBox_7700MbSebesseg"),
        QStringLiteral("264"), [](SettingsPage &p) { p.MbSebesseg = -1; },
        QStringLiteral("ListBox_7700MbSebesseg"));
    return cases;
}

bool WriteSettingsFileCase(const SettingsFileCase &c, const QString &path)
{
    if (!SaveSettingsFile(path, ValidSettingsPage(), std::nullopt, QStringLiteral("2026. 12. 16.")))
        return false;
    IniFile ini;
    if (!ini.load(path))
        return false;
    // Put in as text after the save, because a page's number could not carry forms such as
    // 0x80000000.
    for (const auto &[key, value] : c.values)
        ini.writeString(QStringLiteral("Beallitas"), key, value);
    return ini.save(path);
}
