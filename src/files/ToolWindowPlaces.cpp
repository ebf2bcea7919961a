#include "ToolWindowPlaces.h"

#include "IniFile.h"

namespace ToolWindowPlaces {

QByteArray Read(const QString &iniPath, const QString &window)
{
    IniFile ini;
    if (iniPath.isEmpty() || !ini.load(iniPath))
        return QByteArray();
    return QByteArray::fromBase64(ini.readString(Section, window, QString()).toLatin1());
}

bool Write(const QString &iniPath, const QString &window, const QByteArray &geometry)
{
    IniFile ini;
    if (iniPath.isEmpty() || !ini.load(iniPath))
        return false;
    const QString value = QString::fromLatin1(geometry.toBase64());
    // A description too long for an INI value is not kept rather than kept cut.
    if (value.size() > IniFile::MaxValueLength)
        return false;
    ini.writeString(Section, window, value);
    return ini.save(iniPath);
}

} // namespace ToolWindowPlaces
