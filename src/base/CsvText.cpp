/*
 * Builds CSV lines from the inside out: Row() joins the results of Cell(), which quotes a text
 * only after Inert() has dealt with a formula-like beginning. IsNumber() lets signed numbers
 * through unchanged. No state is kept between calls.
 */
#include "CsvText.h"

namespace {

/// "-12", "+3", "0.25": what a spreadsheet reads as a number.
bool IsNumber(const QString &text)
{
    // Needs digits before the point and after it, so "-.5", "+3." and "-1e5" do not count as
    // numbers.
    qsizetype i = text.startsWith(QLatin1Char('-')) || text.startsWith(QLatin1Char('+')) ? 1 : 0;
    const qsizetype digitsFrom = i;
    while (i < text.size() && text[i].isDigit() && text[i].unicode() < 0x80)
        ++i;
    if (i == digitsFrom)
        return false;
    if (i < text.size() && text[i] == QLatin1Char('.')) {
        const qsizetype fractionFrom = ++i;
        while (i < text.size() && text[i].isDigit() && text[i].unicode() < 0x80)
            ++i;
        if (i == fractionFrom)
            return false;
    }
    return i == text.size();
}

} // namespace

namespace CsvText {

QString Inert(const QString &text)
{
    if (text.isEmpty())
        return text;
    const char16_t first = text.front().unicode();
    const bool formula = first == u'=' || first == u'+' || first == u'-' || first == u'@'
        || first == u'\t' || first == u'\r';
    // "-12" stays as it is, while "-A1" becomes "'-A1".
    return formula && !IsNumber(text) ? QLatin1Char('\'') + text : text;
}

QString Cell(const QString &text)
{
    const QString inert = Inert(text);
    if (!inert.contains(QLatin1Char(',')) && !inert.contains(QLatin1Char('"'))
        && !inert.contains(QLatin1Char('\n')) && !inert.contains(QLatin1Char('\r')))
        return inert;
    // Inner quotes are doubled before the outer pair is added, or that pair would be doubled too:
    // a"b becomes "a""b".
    QString quoted = inert;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString Row(const QStringList &cells)
{
    QString line;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (i > 0)
            line += QLatin1Char(',');
        line += Cell(cells[i]);
    }
    return line;
}

} // namespace CsvText
