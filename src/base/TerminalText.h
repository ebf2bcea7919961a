#pragma once

#include <QString>

/// Texts from outside the program (process names, lock files, file names, adapters' names,
/// what a file or the technician typed) as a terminal can show them without harm.
namespace TerminalText {

/// Control characters (which move the cursor, clear the screen, change the title and colours)
/// and the bidirectional overrides (which reorder what follows) become visible escapes
/// (\x1B, \u202E); the backslash is doubled, so an escape cannot be mistaken for text.
QString Visible(const QString &text);

} // namespace TerminalText
