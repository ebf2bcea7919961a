// The INI reader: any bytes as a file, reads and writes of any names, and the bytes written
// back.
//
// Input: the file's bytes; after the first NUL byte, optionally, up to 16 operations, one per
// line: section TAB key TAB value is a write, section TAB key (or any other line) a read.

#include "FuzzCheck.h"
#include "files/IniFile.h"

#include <QList>

#include <cstdint>

namespace {

/// Names and values the program itself writes: one line each, a key that cannot be taken for
/// a comment or a section, a section without a closing bracket of its own.
bool writable(const QString &section, const QString &key, const QString &value)
{
    const auto oneLine = [](const QString &s) {
        return !s.contains(QLatin1Char('\n')) && !s.contains(QLatin1Char('\r'));
    };
    const QString k = key.trimmed();
    return oneLine(section) && oneLine(key) && oneLine(value) && !section.trimmed().isEmpty()
        && !section.contains(QLatin1Char(']')) && !k.isEmpty() && !k.contains(QLatin1Char('='))
        && !k.startsWith(QLatin1Char(';'))
        && !k.startsWith(QLatin1Char('['))
        // A text that holds the replacement character reads back as Latin-1 by design.
        && !(section + key + value).contains(QChar::ReplacementCharacter);
}

struct Operation
{
    QString section, key, value;
    bool write = false;
};

QList<Operation> script(const QByteArray &bytes)
{
    // A few operations reach every path; hundreds would only slow the fuzzer down.
    constexpr int MaxOperations = 16;
    QList<Operation> ops;
    for (const QByteArray &line : bytes.split('\n')) {
        if (ops.size() == MaxOperations)
            break;
        const QList<QByteArray> fields = line.split('\t');
        Operation op;
        op.section = QString::fromUtf8(fields.value(0));
        op.key = QString::fromUtf8(fields.value(1));
        op.value = QString::fromUtf8(fields.value(2));
        op.write = fields.size() == 3;
        ops.append(op);
    }
    return ops;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), int(size));
    const int nul = input.indexOf('\0');
    const QByteArray fileBytes = nul < 0 ? input : input.left(nul);
    QList<Operation> ops = nul < 0 ? QList<Operation>() : script(input.mid(nul + 1));
    if (ops.isEmpty()) {
        ops = {
            {QStringLiteral("Com"), QStringLiteral("Port"), QStringLiteral("/dev/ttyUSB0"), true},
            {QStringLiteral("Date"), QStringLiteral("Date"), QStringLiteral("2024.05.06."), true},
            {QStringLiteral("P2"), QStringLiteral("X"), QString(), false}};
    }

    IniFile ini;
    ini.loadBytes(fileBytes);

    // Written back unread, the file keeps every line; a second round changes nothing more.
    const QByteArray once = ini.toBytes();
    IniFile again;
    again.loadBytes(once);
    FUZZ_CHECK(again.toBytes() == once);

    // A line break written into a name or value makes the bytes disagree with the lines in
    // memory; the program never writes one, so from then on only the lines in memory count.
    bool brokenLines = false;
    for (const Operation &op : std::as_const(ops)) {
        if (!op.write) {
            const std::optional<QString> v = ini.value(op.section, op.key);
            FUZZ_CHECK(ini.readString(op.section, op.key, QStringLiteral("def"))
                       == v.value_or(QStringLiteral("def")));
            FUZZ_CHECK(!v || v->size() <= IniFile::MaxValueLength);
            const qint32 n = ini.readInteger(op.section, op.key, -7);
            FUZZ_CHECK(n == (v ? IniFile::parseInteger(*v).value_or(-7) : -7));
            FUZZ_CHECK(!v || ini.hasSection(op.section));
            continue;
        }
        const QByteArray before = ini.toBytes();
        ini.writeString(op.section, op.key, op.value);
        if (!writable(op.section, op.key, op.value)) {
            brokenLines
                = brokenLines || (op.section + op.key + op.value).contains(QLatin1Char('\n'));
            continue;
        }
        // What was written is what is read, in memory and after a round through bytes.
        const QString expected = op.value.trimmed().left(IniFile::MaxValueLength);
        FUZZ_CHECK(ini.hasSection(op.section));
        FUZZ_CHECK(ini.value(op.section, op.key) == expected);
        if (brokenLines)
            continue;
        IniFile reread;
        reread.loadBytes(ini.toBytes());
        FUZZ_CHECK(reread.value(op.section, op.key) == expected);
        // One line was replaced, or one or two lines were added.
        const qsizetype grew = ini.toBytes().count('\n') - before.count('\n');
        FUZZ_CHECK(grew >= 0 && grew <= 2);
    }
    return 0;
}
