/*
 * Tests for markup only after the text is made visible, and converts only what needs it.
 */
#include "PlainToolTip.h"

#include "base/TerminalText.h"

#include <QTextDocument>

QString PlainToolTip(const QString &text)
{
    const QString shown = TerminalText::VisibleInDocument(text);
    if (!Qt::mightBeRichText(shown))
        return shown;
    return Qt::convertFromPlainText(shown, Qt::WhiteSpacePre);
}
