#pragma once

#include <QString>
#include <array>
#include <optional>

/// The program INI file: the remembered serial port and four values of section "P2" that the
/// program carries from one run to the next without using them; in a section of our own, the
/// remembered port's adapter, so it is found again under another name.
struct ProgramIniValues
{
    QString RememberedPort = QStringLiteral("COM1");
    /// The adapter's by-id name or serial number; empty when none is known.
    QString RememberedAdapter;
    std::array<qint32, 4> Carried {0, 65535, 0, 65535};
};

namespace ProgramIni {

/// Where the file lives: next to the executable, with the extension ".ini", or, where that
/// folder cannot be written (an installed program), in the user's configuration folder, which
/// is made unless makeFolder is false (a program that only reads the file).
QString path(const QString &executablePath, bool makeFolder = true);

/// Reads the file; what is missing or not a number takes its default.
ProgramIniValues ReadIniFile(const QString &path);

/// Writes the date, then the selected port, then the four carried values, then the selected
/// port's adapter identity (an empty one removes the remembered one; none leaves the
/// remembered one as it is). Writing stops silently at the first step that fails (no selected
/// port), keeping what was written before it; the file is replaced whole and atomically, and a
/// failed save changes nothing.
void WriteIniFile(const QString &path, const QString &date,
                  const std::optional<QString> &selectedPort, const std::array<qint32, 4> &carried,
                  const std::optional<QString> &adapter = QString());

} // namespace ProgramIni
