#include "PulseDisplay.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr quint32 NoInterval = 0xFFFFFFFFu;
constexpr quint64 SmallFontFrom = 1000000;

int pointSizeFor(quint64 value)
{
    // Seven digits and more do not fit the label at the normal size.
    return value >= SmallFontFrom ? 8 : 12;
}

bool bit(quint8 flags, int n)
{
    return (flags >> n) & 1;
}

} // namespace

QString FormatGrouped(quint64 value)
{
    const QString digits = QString::number(value);
    QString out;
    for (int i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += QLatin1Char(' ');
        out += digits[i];
    }
    return out;
}

QString FormatFixed(double value, int decimals, const QLocale &locale)
{
    // The patterns round the decimal digits of the value, not its binary fraction, so 0.15
    // (stored just below) still goes up to 0.2: take 15 significant digits first, then round
    // half away from zero on them.
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
    // buf is "d.dddddddddddddde±xx".
    QByteArray mantissa;
    mantissa += buf[0];
    mantissa += QByteArray(buf + 2, 14);
    const int exponent = std::atoi(buf + 17);
    // Digits of the mantissa that stay: the integer digits and the decimals.
    const int kept = exponent + 1 + decimals;
    quint64 scaled = 0; // the result times 10^decimals
    if (kept >= 15) {
        scaled = mantissa.toULongLong();
        for (int i = 15; i < kept; ++i)
            scaled *= 10;
    } else if (kept >= 0) {
        scaled = kept > 0 ? mantissa.left(kept).toULongLong() : 0;
        if (mantissa[kept] >= '5')
            ++scaled;
    }
    quint64 unit = 1;
    for (int i = 0; i < decimals; ++i)
        unit *= 10;
    QString text;
    if (value < 0 && scaled != 0)
        text += QLatin1Char('-');
    text += QString::number(scaled / unit);
    if (decimals > 0) {
        text += locale.decimalPoint();
        text += QStringLiteral("%1").arg(scaled % unit, decimals, 10, QLatin1Char('0'));
    }
    return text;
}

ValueText CounterText(quint32 counter)
{
    return {FormatGrouped(counter), pointSizeFor(counter)};
}

ValueText IntervalMsText(quint32 interval)
{
    if (interval == NoInterval)
        return {QStringLiteral("-"), pointSizeFor(interval)};
    return {FormatGrouped(interval), pointSizeFor(interval)};
}

ValueText IntervalRpmText(quint32 interval, bool timedOut, const QLocale &locale)
{
    QString text;
    if (interval == 0) {
        text = QStringLiteral("-");
    } else {
        const double rpm = 1.0 / (double(interval) / 1000.0) * 60.0;
        text = rpm >= 10.0 ? FormatFixed(rpm, 0, locale) : FormatFixed(rpm, 1, locale);
    }
    // An input without a pulse within its maximum time stands still, whatever the last
    // interval was; the text is fixed and does not follow the locale.
    if (timedOut)
        text = QStringLiteral("0.0");
    return {text, 12};
}

IndicatorState FaultIndicator(bool set)
{
    if (set)
        return {Colour::Red, Colour::White, true};
    return {Colour::ButtonFace, Colour::WindowText, false};
}

ErrorIndicatorState ErrorIndicator(bool set)
{
    if (set)
        return {Colour::Red, Colour::White};
    return {Colour::ButtonFace, Colour::WindowText};
}

bool FirstInitialisationVisible(quint8 ErrorBits)
{
    return (ErrorBits & 0x03) != 0;
}

std::optional<UnitCaptions> UnitCaptionsFor(IntervalUnit unit)
{
    switch (unit) {
    case IntervalUnit::Ms:
        return UnitCaptions {QStringLiteral("ms"), QStringLiteral("> max. idő")};
    case IntervalUnit::Rpm:
        return UnitCaptions {QStringLiteral("f/p"), QStringLiteral("< min. fordulat")};
    case IntervalUnit::None:
        break;
    }
    return std::nullopt;
}

PulseView BuildPulseView(const PulseReadout &readout, IntervalUnit unit, const QLocale &locale)
{
    PulseView view;
    for (int n = 0; n < 8; ++n) {
        InputView &in = view.inputs[n];
        in.lightLamp = bit(readout.PulseFlags, n);
        in.open = FaultIndicator(bit(readout.OpenFlags, n));
        in.shortCircuit = FaultIndicator(bit(readout.ShortFlags, n));
        in.timeOut = FaultIndicator(bit(readout.TimeOutFlags, n));
        in.overflow = FaultIndicator(bit(readout.OverflowFlags, n));
        in.counter = CounterText(readout.Counters[n]);
        switch (unit) {
        case IntervalUnit::Ms:
            in.interval = IntervalMsText(readout.Intervals[n]);
            break;
        case IntervalUnit::Rpm:
            in.interval
                = IntervalRpmText(readout.Intervals[n], bit(readout.TimeOutFlags, n), locale);
            break;
        case IntervalUnit::None:
            break;
        }
        view.currentErrors[n] = ErrorIndicator(bit(readout.ErrorBits, n));
        view.latchedErrors[n] = ErrorIndicator(bit(readout.LatchedErrorBits, n));
    }
    view.firstInitialisationVisible = FirstInitialisationVisible(readout.ErrorBits);
    view.dataSource = readout.DataSource;
    return view;
}

bool PulsePageState::FaultActive(int input, FaultFlag fault) const
{
    // A fault flag is enabled while its fault is there, greyed otherwise.
    return shown && (shown->inputs[input].*fault).enabled;
}

bool PulsePageState::CurrentError(int bit) const
{
    return shown && shown->currentErrors[bit] == ErrorIndicator(true);
}

bool PulsePageState::LatchedError(int bit) const
{
    return shown && shown->latchedErrors[bit] == ErrorIndicator(true);
}
