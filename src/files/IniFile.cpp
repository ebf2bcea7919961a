/*
 * Keeps an INI file as a list of raw byte lines and scans it afresh for each question, so there is
 * no index to keep in step. Loading cuts the bytes at line feeds; a lookup finds the header first
 * and then the key between it and the next header. Writes change the list in memory, and the disk
 * is untouched until save. A line number found earlier is stale once a line is inserted or
 * removed.
 */
#include "IniFile.h"

#include "SafeFile.h"

#include <QFile>

namespace {

QString decode(const QByteArray &bytes)
{
    // Files of the original program are ANSI; ours are UTF-8. Names and numbers are ASCII in
    // both, so either reading finds them.
    QString text = QString::fromUtf8(bytes);
    // Bytes that are not valid UTF-8 decode to the replacement character, while Latin-1 has a
    // character for each byte. Each name or value is judged by itself, so one file may mix both
    // encodings.
    if (text.contains(QChar::ReplacementCharacter))
        text = QString::fromLatin1(bytes);
    return text;
}

bool isSectionHeader(const QByteArray &line)
{
    return line.trimmed().startsWith('[');
}

QString sectionName(const QByteArray &line)
{
    const QByteArray t = line.trimmed();
    // In "[Com]" the bracket is at 4 and mid(1, 3) gives Com; an unclosed "[Com" ends at its size,
    // 4, and gives the same name.
    int end = t.indexOf(']');
    if (end < 0)
        end = t.size();
    return decode(t.mid(1, end - 1)).trimmed();
}

bool splitKey(const QByteArray &line, QString *key, QString *value)
{
    const QByteArray t = line.trimmed();
    if (t.isEmpty() || t.startsWith(';'))
        return false;
    // The first equals sign divides, so "a=b=c" has the key a and the value b=c.
    const int eq = t.indexOf('=');
    if (eq < 0)
        return false;
    if (key)
        *key = decode(t.left(eq)).trimmed();
    if (value)
        *value = decode(t.mid(eq + 1)).trimmed().left(IniFile::MaxValueLength);
    return true;
}

bool sameName(const QString &a, const QString &b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

} // namespace

bool IniFile::load(const QString &path, QString *errorText)
{
    // Cleared first, so a failed load leaves no lines; a save after it would hold just what was
    // written since.
    m_lines.clear();
    QFile file(path);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly)) {
        if (errorText)
            *errorText = file.errorString();
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (errorText)
            *errorText = file.errorString();
        return false;
    }
    loadBytes(bytes);
    return true;
}

void IniFile::loadBytes(const QByteArray &bytes)
{
    m_lines = bytes.split('\n');
    // Text that ends in a line feed splits into one empty piece too many, and so does empty input.
    if (!m_lines.isEmpty() && m_lines.last().isEmpty())
        m_lines.removeLast();
    for (QByteArray &line : m_lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
}

int IniFile::findSection(const QString &section) const
{
    for (int i = 0; i < m_lines.size(); ++i) {
        if (isSectionHeader(m_lines[i]) && sameName(sectionName(m_lines[i]), section))
            return i;
    }
    return -1;
}

int IniFile::sectionEnd(int headerLine) const
{
    int i = headerLine + 1;
    while (i < m_lines.size() && !isSectionHeader(m_lines[i]))
        ++i;
    return i;
}

int IniFile::findKey(int headerLine, const QString &key) const
{
    const int end = sectionEnd(headerLine);
    for (int i = headerLine + 1; i < end; ++i) {
        QString name;
        if (splitKey(m_lines[i], &name, nullptr) && sameName(name, key))
            return i;
    }
    return -1;
}

bool IniFile::hasSection(const QString &section) const
{
    return findSection(section) >= 0;
}

std::optional<QString> IniFile::value(const QString &section, const QString &key) const
{
    const int header = findSection(section);
    if (header < 0)
        return std::nullopt;
    const int line = findKey(header, key);
    if (line < 0)
        return std::nullopt;
    QString v;
    splitKey(m_lines[line], nullptr, &v);
    return v;
}

// A key present with an empty value gives the empty text, not def.
QString IniFile::readString(const QString &section, const QString &key, const QString &def) const
{
    return value(section, key).value_or(def);
}

std::optional<qint32> IniFile::parseInteger(const QString &text)
{
    const QString t = text.trimmed();
    bool ok = false;
    qint64 v = 0;
    if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        const QString digits = t.mid(2);
        // A sign after the prefix is refused here, so "0x+5" is no number.
        if (digits.isEmpty() || digits.startsWith(QLatin1Char('+'))
            || digits.startsWith(QLatin1Char('-')))
            return std::nullopt;
        // Hexadecimal gives the 32-bit pattern, so 0xFFFFFFFF reads as -1.
        const quint64 u = digits.toULongLong(&ok, 16);
        if (!ok || u > 0xFFFFFFFFull)
            return std::nullopt;
        return qint32(quint32(u));
    }
    v = t.toLongLong(&ok, 10);
    // Reading into 64 bits first lets the range be tested: 2147483648 parses, but is one past the
    // limit and gives nothing.
    if (!ok || v < INT32_MIN || v > INT32_MAX)
        return std::nullopt;
    return qint32(v);
}

qint32 IniFile::readInteger(const QString &section, const QString &key, qint32 def) const
{
    const auto v = value(section, key);
    if (!v)
        return def;
    return parseInteger(*v).value_or(def);
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    const QByteArray entry = key.trimmed().toUtf8() + '=' + value.toUtf8();
    const int header = findSection(section);
    if (header < 0) {
        m_lines.append('[' + section.trimmed().toUtf8() + ']');
        m_lines.append(entry);
        return;
    }
    const int line = findKey(header, key);
    if (line >= 0) {
        // The whole line is replaced, so the key takes the caller's spelling too.
        m_lines[line] = entry;
        return;
    }
    // A new key joins the end of its section, after its last non-blank line.
    int at = sectionEnd(header);
    // With the header at 0, a key at 1, a blank at 2 and the next header at 3, the place moves
    // from 3 to 2 and the blank still parts the sections. The bound keeps the key below its own
    // header.
    while (at > header + 1 && m_lines[at - 1].trimmed().isEmpty())
        --at;
    m_lines.insert(at, entry);
}

void IniFile::removeKey(const QString &section, const QString &key)
{
    const int header = findSection(section);
    if (header < 0)
        return;
    const int line = findKey(header, key);
    if (line >= 0)
        m_lines.removeAt(line);
}

QByteArray IniFile::toBytes() const
{
    QByteArray bytes;
    // The last line gets its ending too, even if the loaded text had none there.
    for (const QByteArray &line : m_lines)
        bytes += line + "\r\n";
    return bytes;
}

bool IniFile::save(const QString &path, QString *errorText, BuildProfile profile,
                   OwnFiles::Kind allowed) const
{
    return SafeFile::Write(path, toBytes(), profile, errorText, allowed);
}
