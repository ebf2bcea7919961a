/*
 * Finds the program's INI file and moves a fixed set of values between it and the caller. Reading
 * starts from the defaults in ProgramIniValues and replaces those the file holds. Writing loads
 * the file again and changes its own keys in that copy, so the lines of others are carried over.
 */
#include "ProgramIni.h"

#include "IniFile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// Our own section: the specified sections keep exactly the keys they had.
const char *const AdapterSection = "TRAVON77 Port";
const char *const AdapterKey = "Adapter";

// Reading and writing share this table, so a key's place here is its index in the carried values.
const char *const CarriedKeys[4]
    = {"iP2_PWMCopyed4mA1", "iP2_PWMCopyed20mA1", "iP2_PWMCopyed4mA2", "iP2_PWMCopyed20mA2"};

} // namespace

namespace ProgramIni {

QString path(const QString &executablePath, bool makeFolder)
{
    const QFileInfo exe(executablePath);
    // Just the last extension is cut, so "a.b.exe" gives "a.b.ini".
    const QString fileName = exe.completeBaseName() + QStringLiteral(".ini");
    const QFileInfo folder(exe.absolutePath());
    if (folder.isWritable())
        return exe.absoluteDir().filePath(fileName);
    QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (config.isEmpty())
        config = QDir::homePath() + QStringLiteral("/.config");
    const QString folderPath = config + QStringLiteral("/travon77");
    // Without makeFolder the path is worked out and nothing is created on disk.
    if (makeFolder)
        QDir().mkpath(folderPath);
    return folderPath + QLatin1Char('/') + fileName;
}

ProgramIniValues ReadIniFile(const QString &path)
{
    ProgramIniValues values;
    IniFile ini;
    if (!ini.load(path))
        return values;
    values.RememberedPort = ini.readString("Com", "ListBox_ComPortlista", values.RememberedPort);
    for (int i = 0; i < 4; ++i)
        values.Carried[i] = ini.readInteger("P2", CarriedKeys[i], values.Carried[i]);
    values.RememberedAdapter = ini.readString(AdapterSection, AdapterKey, QString());
    return values;
}

void WriteIniFile(const QString &path, const QString &date,
                  const std::optional<QString> &selectedPort, const std::array<qint32, 4> &carried,
                  const std::optional<QString> &adapter)
{
    IniFile ini;
    // An unreadable file is left alone; going on would save one holding just the keys written
    // below.
    if (!ini.load(path))
        return;
    ini.writeString("Date", "Date", date);
    // Without a port just the date changes, and the stored port, carried values and adapter stay.
    if (selectedPort) {
        ini.writeString("Com", "ListBox_ComPortlista", *selectedPort);
        for (int i = 0; i < 4; ++i)
            ini.writeString("P2", CarriedKeys[i], QString::number(carried[i]));
        // A port without a known adapter adds nothing to a file that never had one, but
        // forgets an adapter remembered before, which is no longer the chosen one.
        if (adapter && (!adapter->isEmpty() || ini.value(AdapterSection, AdapterKey)))
            ini.writeString(AdapterSection, AdapterKey, *adapter);
    }
    ini.save(path, nullptr, BuildProfile::PcEn, OwnFiles::Kind::ProgramIni);
}

} // namespace ProgramIni
