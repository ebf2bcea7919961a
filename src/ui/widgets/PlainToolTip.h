#pragma once

#include <QString>

/// A tooltip that shows its text as it is. Tooltips take a text that looks like markup as
/// markup, so one quoting a process's or an adapter's name ("<h1>BIG</h1>", "<img src=...>")
/// would be drawn: such a text is handed over escaped, line breaks kept. A control or
/// bidirectional character in it shows as its escape (TerminalText::VisibleInDocument), so
/// that a name cannot read as another.
QString PlainToolTip(const QString &text);
