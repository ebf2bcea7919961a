#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

/// A test's own files, read and written whole.
namespace TestFiles {

/// The file's bytes; none when it cannot be read.
QByteArray Read(const QString &path);
/// Replaces the file's contents with bytes; false unless every byte was written.
bool Write(const QString &path, const QByteArray &bytes);
/// A text file's lines (UTF-8), without the empty one after its last line end; none when it
/// cannot be read.
QStringList Lines(const QString &path);

} // namespace TestFiles
