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
    return ini.save(iniPath, nullptr, BuildProfile::PcEn, OwnFiles::Kind::ProgramIni);
}

bool Reachable(const QRect &frame, const QList<QRect> &screens)
{
    // Made in 64 bits: a frame from the file may span the whole range of int.
    const qint64 left = frame.left();
    const qint64 top = frame.top();
    if (qint64(frame.right()) < left || qint64(frame.bottom()) < top)
        return false;
    // The grip: the first pixels of the title bar, where the window is taken to move it.
    constexpr qint64 Grip = 40;
    for (const QRect &screen : screens) {
        if (left + Grip > screen.left() && left + Grip <= qint64(screen.right()) + 1
            && top >= screen.top() && top + Grip / 2 <= qint64(screen.bottom()) + 1)
            return true;
    }
    return false;
}

} // namespace ToolWindowPlaces
