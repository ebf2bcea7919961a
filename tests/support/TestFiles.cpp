/*
 * Reads and writes whole files for tests; Lines() builds on Read(), so an unreadable file and an
 * empty one look the same to the caller.
 */
#include "TestFiles.h"

#include <QFile>

namespace TestFiles {

QByteArray Read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool Write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(bytes) == bytes.size();
}

QStringList Lines(const QString &path)
{
    QStringList lines = QString::fromUtf8(Read(path)).split(QLatin1Char('\n'));
    // "a\nb\n" splits into "a", "b" and an empty piece, which goes; an empty file's single empty
    // piece goes too.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace TestFiles
