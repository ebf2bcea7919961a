// The number check of an edit with any text and any finite limits, in the C and the
// Hungarian locale.
//
// Input: the edit's text, then optionally a line with the lower and a line with the upper
// limit (read as C numbers); without them the address limits 1 and 247 apply.

#include "FuzzCheck.h"
#include "operations/Validation.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>
#include <cstdint>

namespace {

bool plainInteger(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^(0|-?[1-9][0-9]*)$"));
    return pattern.match(text).hasMatch();
}

double cNumber(const QString &text)
{
    bool ok = false;
    const double v = QLocale::c().toDouble(text, &ok);
    FUZZ_CHECK(ok);
    return v;
}

NumberCheck check(const QString &text, double lower, double upper, const QLocale &locale)
{
    const MessageTexts &texts = MessageTextsFor(BuildProfile::Pc);
    const QString caption = QStringLiteral("Készülékcím [1-247]:");
    const NumberCheck result = CheckNumberRange(text, caption, lower, upper, locale, texts);

    // Whatever happened, the edit holds plain digits afterwards.
    FUZZ_CHECK(plainInteger(result.newText));
    const double written = cNumber(result.newText);
    if (result.ok) {
        FUZZ_CHECK(result.message.isEmpty());
        FUZZ_CHECK(written >= lower && written <= upper);
        // A checked edit passes again unchanged.
        const NumberCheck again
            = CheckNumberRange(result.newText, caption, lower, upper, locale, texts);
        FUZZ_CHECK(again.ok);
        FUZZ_CHECK(again.newText == result.newText);
    } else {
        FUZZ_CHECK(result.message.contains(caption));
        FUZZ_CHECK(written == std::nearbyint(lower) || written == std::nearbyint(upper));
    }
    return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), int(size));
    const QList<QByteArray> lines = input.split('\n');
    const QString text = QString::fromUtf8(lines[0]);
    double lower = 1;
    double upper = 247;
    if (lines.size() >= 3) {
        bool okLower = false, okUpper = false;
        lower = lines[1].toDouble(&okLower);
        upper = lines[2].toDouble(&okUpper);
        // The callers' limits are finite numbers.
        if (!okLower || !okUpper || !std::isfinite(lower) || !std::isfinite(upper))
            return 0;
    }
    const NumberCheck c = check(text, lower, upper, QLocale::c());
    const NumberCheck hu = check(text, lower, upper, QLocale(QLocale::Hungarian, QLocale::Hungary));
    // Whole numbers in plain digits mean the same wherever the decimal sign differs.
    static const QRegularExpression wholeNumber(QStringLiteral("^ *-?[0-9]+ *$"));
    if (wholeNumber.match(text).hasMatch()) {
        FUZZ_CHECK(c.ok == hu.ok);
        FUZZ_CHECK(c.newText == hu.newText);
        FUZZ_CHECK(c.message == hu.message);
    }
    return 0;
}
