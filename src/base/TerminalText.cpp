/*
 * Rewrites text so that characters which would steer a terminal appear as escapes. Steers() judges
 * one UTF-16 unit at a time; Visible() and VisibleInDocument() pass what it picks to Escape(),
 * while VisibleJson() decodes UTF-8 bytes itself and writes JSON's own escape form.
 */
#include "TerminalText.h"

namespace {

QString Escape(char16_t u)
{
    return u < 0x100
        ? QStringLiteral("\\x") + QString::number(uint(u), 16).toUpper().rightJustified(2, u'0')
        : QStringLiteral("\\u") + QString::number(uint(u), 16).toUpper().rightJustified(4, u'0');
}

} // namespace

namespace TerminalText {

bool Steers(char16_t u)
{
    // Single units are enough: surrogates lie outside these ranges, so pairs pass through whole.
    return u < 0x20 || (u >= 0x7F && u < 0xA0) || u == 0x061C || u == 0x200E || u == 0x200F
        || (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
}

QString Visible(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\\')
            out += QStringLiteral("\\\\");
        else if (Steers(u))
            out += Escape(u);
        else
            out += c;
    }
    return out;
}

QString VisibleInDocument(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        out += Steers(u) && u != u'\n' && u != u'\t' ? Escape(u) : QString(c);
    }
    return out;
}

QByteArray VisibleJson(const QByteArray &json)
{
    // Only bytes from 0x7F on can start such a character; most output has none.
    qsizetype i = 0;
    while (i < json.size() && quint8(json[i]) < 0x7F)
        ++i;
    if (i == json.size())
        return json;
    QByteArray out = json.left(i);
    out.reserve(json.size() + 16);
    // The bounds test comes first, so a sequence cut off at the end of the data is not read past
    // it.
    const auto continues = [&json, &i](qsizetype n) {
        return i + n < json.size() && (quint8(json[i + n]) & 0xC0) == 0x80;
    };
    while (i < json.size()) {
        const quint8 b = quint8(json[i]);
        char16_t u = 0;
        // ASCII, four-byte sequences and malformed bytes keep u at 0 and length at 1, and so are
        // copied unchanged byte by byte.
        qsizetype length = 1;
        if (b == 0x7F) {
            u = 0x7F;
        } else if ((b & 0xE0) == 0xC0 && continues(1)) {
            u = char16_t(((b & 0x1F) << 6) | (quint8(json[i + 1]) & 0x3F));
            length = 2;
        } else if ((b & 0xF0) == 0xE0 && continues(1) && continues(2)) {
            u = char16_t(((b & 0x0F) << 12) | ((quint8(json[i + 1]) & 0x3F) << 6)
                         | (quint8(json[i + 2]) & 0x3F));
            length = 3;
        }
        if (u >= 0x7F && Steers(u))
            out += QStringLiteral("\\u%1").arg(uint(u), 4, 16, QLatin1Char('0')).toLatin1();
        else
            out += json.mid(i, length);
        i += length;
    }
    return out;
}

} // namespace TerminalText
