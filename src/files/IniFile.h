#pragma once

#include "OwnFiles.h"
#include "base/BuildProfile.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

/// An INI file with the rules of the classic private-profile functions: section and key names
/// match without regard to letter case and surrounding blanks, values are trimmed and at most
/// 2047 characters, a written key replaces its value in place or joins the end of its section,
/// a new section goes to the end, and every other line stays as it was. Lines are read with
/// CR LF or LF endings and written with CR LF. The text is kept as bytes, so lines the program
/// does not touch survive byte for byte whatever their code page.
class IniFile
{
public:
    static constexpr int MaxValueLength = 2047;

    /// Reads the file. A missing file gives an empty INI file and true; a file that exists but
    /// cannot be read gives false, with the system's reason in *errorText when given.
    bool load(const QString &path, QString *errorText = nullptr);
    void loadBytes(const QByteArray &bytes);

    bool hasSection(const QString &section) const;
    std::optional<QString> value(const QString &section, const QString &key) const;
    QString readString(const QString &section, const QString &key, const QString &def) const;
    /// Decimal, or hexadecimal with a leading 0x or 0X; blanks around the number are allowed.
    /// Anything else, and a missing key, gives def.
    qint32 readInteger(const QString &section, const QString &key, qint32 def) const;
    static std::optional<qint32> parseInteger(const QString &text);

    void writeString(const QString &section, const QString &key, const QString &value);
    /// Removes the key's line; the section's other lines stay, and its header stays too.
    void removeKey(const QString &section, const QString &key);

    QByteArray toBytes() const;
    /// Replaces the file whole and atomically through SafeFile: on failure (a write, the flush
    /// or the sync to the medium refused, as on a full disk, or a target SafeFile refuses) the
    /// old file stays byte for byte as it was, and *errorText, when given, gets the reason in
    /// the words of profile. The program's own files are refused unless they are of the kind
    /// allowed (the program INI file's own writers).
    bool save(const QString &path, QString *errorText = nullptr,
              BuildProfile profile = BuildProfile::PcEn,
              OwnFiles::Kind allowed = OwnFiles::Kind::None) const;

private:
    int findSection(const QString &section) const;
    int sectionEnd(int headerLine) const;
    int findKey(int headerLine, const QString &key) const;

    QList<QByteArray> m_lines;
};
