/*
 * Stores a port list as numbered keys. Read walks the numbers upwards and drops empty and repeated
 * names; Write removes the old run of keys and numbers the new list from 1, so storing what was
 * read closes the places of dropped entries.
 */
#include "NetworkPortsIni.h"

#include "IniFile.h"

#include <algorithm>

namespace {

QString PortKey(int number)
{
    return QStringLiteral("Port%1").arg(number);
}

QString MarginKey(int number)
{
    return QStringLiteral("Margin%1").arg(number);
}

} // namespace

namespace NetworkPortsIni {

QList<Entry> Read(const QString &iniPath)
{
    QList<Entry> entries;
    IniFile ini;
    if (iniPath.isEmpty() || !ini.load(iniPath))
        return entries;
    // Numbered from 1 without a gap: the list ends at the first number without a name.
    for (int number = 1;; ++number) {
        const std::optional<QString> name = ini.value(Section, PortKey(number));
        if (!name)
            break;
        if (name->isEmpty())
            continue;
        const bool known = std::any_of(entries.cbegin(), entries.cend(), [&](const Entry &e) {
            return e.name.compare(*name, Qt::CaseInsensitive) == 0;
        });
        if (known)
            continue;
        Entry entry;
        entry.name = *name;
        // The margin goes by the key's number, not the entry's place: with Port2 empty, Port3
        // becomes the second entry and still takes Margin3. An unusable margin leaves -1.
        if (const std::optional<QString> margin = ini.value(Section, MarginKey(number))) {
            const std::optional<qint32> value = IniFile::parseInteger(*margin);
            if (value && *value >= 0 && *value <= MaxMargin)
                entry.margin = *value;
        }
        entries << entry;
    }
    return entries;
}

bool Write(const QString &iniPath, const QList<Entry> &entries)
{
    IniFile ini;
    // A missing file loads as empty and goes on to the save; one that cannot be read ends here,
    // before its other sections could be lost.
    if (iniPath.isEmpty() || !ini.load(iniPath))
        return false;
    // Entries stored before go first, so that a shorter list leaves no old name behind it.
    for (int number = 1; ini.value(Section, PortKey(number)); ++number) {
        ini.removeKey(Section, PortKey(number));
        ini.removeKey(Section, MarginKey(number));
    }
    for (int i = 0; i < entries.size(); ++i) {
        ini.writeString(Section, PortKey(i + 1), entries[i].name);
        if (entries[i].margin >= 0)
            ini.writeString(Section, MarginKey(i + 1), QString::number(entries[i].margin));
    }
    return ini.save(iniPath, nullptr, BuildProfile::PcEn, OwnFiles::Kind::ProgramIni);
}

} // namespace NetworkPortsIni
