#include "ReportDefaults.h"

#include "IniFile.h"

namespace ReportDefaults {

Names Read(const QString &iniPath)
{
    IniFile ini;
    if (iniPath.isEmpty() || !ini.load(iniPath))
        return {};
    return {ini.readString(Section, QStringLiteral("Site"), QString()),
            ini.readString(Section, QStringLiteral("Technician"), QString())};
}

bool Write(const QString &iniPath, const Names &names)
{
    IniFile ini;
    if (iniPath.isEmpty() || !ini.load(iniPath))
        return false;
    // An INI value is one line of at most 2047 characters: a name is kept on one line, cut.
    const auto value = [](const QString &text) {
        return text.simplified().left(IniFile::MaxValueLength);
    };
    ini.writeString(Section, QStringLiteral("Site"), value(names.site));
    ini.writeString(Section, QStringLiteral("Technician"), value(names.technician));
    return ini.save(iniPath, nullptr, BuildProfile::PcEn, OwnFiles::Kind::ProgramIni);
}

} // namespace ReportDefaults
