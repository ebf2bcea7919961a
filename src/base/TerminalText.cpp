#include "TerminalText.h"

namespace TerminalText {

QString Visible(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\\') {
            out += QStringLiteral("\\\\");
        } else if (u < 0x20 || (u >= 0x7F && u < 0xA0)) {
            out += QStringLiteral("\\x")
                + QString::number(uint(u), 16).toUpper().rightJustified(2, u'0');
        } else if (u == 0x200E || u == 0x200F || (u >= 0x202A && u <= 0x202E)
                   || (u >= 0x2066 && u <= 0x2069)) {
            out += QStringLiteral("\\u")
                + QString::number(uint(u), 16).toUpper().rightJustified(4, u'0');
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace TerminalText
