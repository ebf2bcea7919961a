#pragma once

#include <QByteArray>
#include <QString>

/// Texts from outside the program (process names, lock files, file names, adapters' names,
/// what a file or the technician typed) as a terminal, a document or a window can show them
/// without harm: as written, never as controls.
namespace TerminalText {

/// Whether a character steers what shows it rather than being shown: the control characters
/// (which move the cursor, clear the screen, change the title and colours: C0, DEL and C1)
/// and the bidirectional formatting characters (the marks U+200E, U+200F and U+061C, the
/// embeddings and overrides U+202A-U+202E and the isolates U+2066-U+2069), which reorder the
/// text around them so that it reads as another.
bool Steers(char16_t c);

/// Every character that Steers() becomes a visible escape (\x1B, \u202E); the backslash is
/// doubled, so an escape cannot be mistaken for text.
QString Visible(const QString &text);

/// As Visible() for a laid-out document, which breaks its lines itself: line feeds and tabs
/// stay, and the backslash is kept as it is (the document is read, not taken back into bytes;
/// the history keeps the exact text).
QString VisibleInDocument(const QString &text);

/// JSON in UTF-8 with every character that Steers() above the ASCII controls (DEL, C1, the
/// bidirectional ones) written as a \uXXXX escape: the same JSON to its reader, and safe on a
/// terminal. JSON's structure is ASCII, so such a character stands only inside a string, where
/// the escape means the same character; line ends and the C0 escapes the writer made stay.
QByteArray VisibleJson(const QByteArray &json);

} // namespace TerminalText
