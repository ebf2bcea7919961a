#include "SettingsFile.h"

#include "IniFile.h"

namespace {

const QString HeaderSection = QStringLiteral("Fejlec");
const QString HeaderKey = QStringLiteral("KX");
const QString HeaderValue = QStringLiteral("TRAVON77");
const QString SettingsSection = QStringLiteral("Beallitas");
const QString DateSection = QStringLiteral("Date");
const QString DateKey = QStringLiteral("Date");

QString numbered(const char *family, int n)
{
    return QLatin1String(family) + QString::number(n + 1);
}

QString boolText(bool b)
{
    return b ? QStringLiteral("1") : QStringLiteral("0");
}

/// Visits every key of the settings section in file order, the unit keys last, so saving and
/// opening cannot disagree about names. The visitor gets each field by reference, and a
/// boolean also the default it takes when the file lacks it.
template<typename Page, typename Units, typename Visitor>
void visitKeys(Page &page, Units *units, Visitor &&visit)
{
    for (int n = 0; n < 8; ++n)
        visit.integer(numbered("RadioGroup_7700BemTip", n), page.Inputs[n].BemTip);
    for (int n = 0; n < 8; ++n)
        visit.boolean(numbered("CheckBox_7700PergMentesites", n), page.Inputs[n].PergMentesites,
                      false);
    for (int n = 0; n < 8; ++n)
        visit.integer(numbered("RadioGroup_7700BemEl", n), page.Inputs[n].BemEl);
    for (int n = 0; n < 8; ++n)
        visit.text(numbered("LabeledEdit_7700BemTimeOut", n), page.Inputs[n].BemTimeOut);
    visit.integer(QStringLiteral("RadioGroup_7700MbParitas"), page.MbParitas);
    visit.integer(QStringLiteral("ListBox_7700MbSebesseg"), page.MbSebesseg);
    visit.boolean(QStringLiteral("CheckBox_7700MbRFelLe"), page.MbRFelLe, false);
    visit.boolean(QStringLiteral("CheckBox_7700MbRLezaro"), page.MbRLezaro, false);
    visit.text(QStringLiteral("LabeledEdit_7700MbKeszulekcim"), page.MbKeszulekcim);
    visit.text(QStringLiteral("LabeledEdit_7700MbIdokorlat"), page.MbIdokorlat);
    visit.text(QStringLiteral("LabeledEdit_7700MbValaszKeslIdo"), page.MbValaszKeslIdo);
    if (units) {
        // A file without the unit keys shows milliseconds.
        visit.boolean(QStringLiteral("RadioButton_ms"), units->ms, true);
        visit.boolean(QStringLiteral("RadioButton_RPM"), units->rpm, false);
    }
}

struct Writer
{
    IniFile &ini;

    void integer(const QString &key, int value)
    {
        ini.writeString(SettingsSection, key, QString::number(value));
    }
    void boolean(const QString &key, bool value, bool)
    {
        ini.writeString(SettingsSection, key, boolText(value));
    }
    void text(const QString &key, const QString &value)
    {
        ini.writeString(SettingsSection, key, value);
    }
};

struct Reader
{
    const IniFile &ini;

    void integer(const QString &key, int &value)
    {
        value = ini.readInteger(SettingsSection, key, -1);
    }
    void boolean(const QString &key, bool &value, bool def)
    {
        value = ini.readInteger(SettingsSection, key, def ? 1 : 0) != 0;
    }
    void text(const QString &key, QString &value)
    {
        value = ini.readString(SettingsSection, key, QString());
    }
};

} // namespace

bool SaveSettingsFile(const QString &path, const SettingsPage &page,
                      const std::optional<UnitChoice> &units, const QString &dateText,
                      QString *errorText)
{
    // The whole file is built in memory and replaced in one step, so a failure part of the way
    // cannot leave a file with some keys new and some old.
    IniFile ini;
    if (!ini.load(path, errorText))
        return false;
    ini.writeString(HeaderSection, HeaderKey, HeaderValue);
    Writer writer {ini};
    visitKeys(page, units ? &*units : nullptr, writer);
    ini.writeString(DateSection, DateKey, dateText);
    return ini.save(path, errorText);
}

OpenOutcome OpenSettingsFile(const QString &path, SettingsPage &page, UnitChoice &units)
{
    IniFile ini;
    if (!ini.load(path))
        return OpenOutcome::ReadFailure;
    if (ini.readString(HeaderSection, HeaderKey, QString()) != HeaderValue)
        return OpenOutcome::WrongHeader;
    SettingsPage read;
    UnitChoice readUnits;
    Reader reader {ini};
    visitKeys(read, &readUnits, reader);
    page = AsTheControlsTakeIt(read);
    units = readUnits;
    return OpenOutcome::Ok;
}
