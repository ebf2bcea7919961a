/*
 * Fits a text into a pixel width and a number of lines, measured with the font passed in. One
 * function keeps the text's own line breaks and cuts each line; the other wraps each paragraph
 * with QTextLayout and puts what is left over, cut short, on the last permitted line.
 */
#include "TextFit.h"

#include <QFontMetrics>
#include <QStringList>
#include <QTextLayout>

QString ElideLines(const QString &text, const QFont &font, int width, int maxLines)
{
    const QFontMetrics metrics(font);
    QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.size() > maxLines) {
        lines = lines.mid(0, maxLines);
        // Needs maxLines of at least 1, as last() must find a line. If the mark makes the line too
        // wide, the loop below cuts it.
        lines.last() += QChar(0x2026);
    }
    for (QString &line : lines)
        line = metrics.elidedText(line, Qt::ElideRight, width);
    return lines.join(QLatin1Char('\n'));
}

QString FitLines(const QString &text, const QFont &font, int width, int maxLines)
{
    const QFontMetrics metrics(font);
    QStringList lines;
    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    for (qsizetype p = 0; p < paragraphs.size(); ++p) {
        const QString &paragraph = paragraphs[p];
        QTextLayout layout(paragraph, font);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            const bool last = lines.size() == maxLines - 1;
            // With maxLines 2, "a\nb\nc" reaches "b" at p = 1; 2 < 3 means more follows, so the
            // result is "a\nb…".
            const bool more = line.textStart() + line.textLength() < paragraph.size()
                || p + 1 < paragraphs.size();
            if (last && more) {
                // The rest with a mark that there is more; elidedText cuts it to the width.
                const QString rest = paragraph.mid(line.textStart()).trimmed() + QChar(0x2026);
                lines << metrics.elidedText(rest, Qt::ElideRight, width);
                layout.endLayout();
                return lines.join(QLatin1Char('\n'));
            }
            lines << paragraph.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
    }
    return lines.join(QLatin1Char('\n'));
}
