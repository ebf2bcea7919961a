#include "SettingsBlock.h"

#include "MessageTexts.h"

#include <QLocale>
#include <QStringList>
#include <cmath>

namespace {

quint32 UInt32At(const quint8 *bytes)
{
    return quint32(bytes[0]) | quint32(bytes[1]) << 8 | quint32(bytes[2]) << 16
        | quint32(bytes[3]) << 24;
}

/// The integer in a validated edit. The text is read back as validation wrote it (a plain
/// integer); the value is kept as a 64-bit integer so that the caller can take its low bits.
/// A text that is no finite number in range cannot come from validation and reads as 0 rather
/// than into an undefined conversion.
quint64 EditInteger(const QString &text)
{
    bool ok = false;
    const double value = std::nearbyint(QLocale::c().toDouble(text, &ok));
    if (!ok || !std::isfinite(value) || std::fabs(value) >= 9.0e18)
        return 0;
    return quint64(qint64(value));
}

} // namespace

SettingsPage DecodeSettingsBlock(const quint8 *block)
{
    SettingsPage page;
    for (int n = 0; n < 8; ++n) {
        const quint8 flags = block[n];
        InputSettings &input = page.Inputs[n];
        input.BemTip = (flags & 0x04) ? 1 : 0;
        input.PergMentesites = !(flags & 0x02);
        input.BemEl = (flags & 0x01) ? 1 : 0;
        input.BemTimeOut = QString::number(UInt32At(block + 8 + 4 * n));
    }
    // The radio group takes an index below 0 as no choice and one past its last item as the
    // last item, so the parity code is clamped the same way.
    const int parity = block[40];
    page.MbParitas = parity == 0 ? -1 : qMin(parity - 1, 2);
    const int baud = block[41];
    page.MbSebesseg = (baud >= 1 && baud <= 9) ? baud - 1 : -1;
    page.MbKeszulekcim = QString::number(block[42]);
    page.MbRLezaro = block[43] & 0x01;
    page.MbRFelLe = block[43] & 0x02;
    page.MbIdokorlat = QString::number(block[44] + 256 * block[45]);
    page.MbValaszKeslIdo = QString::number(block[46]);
    return page;
}

QString UInt32PayloadText(quint32 value)
{
    return QStringLiteral("%1,%2,%3,%4")
        .arg(value & 0xFF)
        .arg((value >> 8) & 0xFF)
        .arg((value >> 16) & 0xFF)
        .arg((value >> 24) & 0xFF);
}

QString WriteSettingsPayload(const SettingsPage &page)
{
    QStringList values {QStringLiteral("4"), QStringLiteral("3")};
    for (const InputSettings &input : page.Inputs)
        values << QString::number(4 * input.BemTip + (input.PergMentesites ? 0 : 2) + input.BemEl);
    for (const InputSettings &input : page.Inputs)
        values << UInt32PayloadText(quint32(EditInteger(input.BemTimeOut)));
    values << QString::number(page.MbParitas + 1);
    values << QString::number(page.MbSebesseg + 1);
    values << QString::number(EditInteger(page.MbKeszulekcim) & 0xFF);
    values << QString::number((page.MbRFelLe ? 2 : 0) + (page.MbRLezaro ? 1 : 0));
    const quint64 timeout = EditInteger(page.MbIdokorlat);
    values << QString::number(timeout & 0xFF) << QString::number((timeout >> 8) & 0xFF);
    values << QString::number(EditInteger(page.MbValaszKeslIdo) & 0xFF);
    return values.join(QLatin1Char(','));
}

std::optional<DataSourceDisplay> DataSourceDisplayFor(quint8 code, BuildProfile profile,
                                                      DataSourceLabel label)
{
    const MessageTexts &texts = MessageTextsFor(profile);
    const Colour ram = isPlainFamily(profile) ? Colour::Lime : Colour::ButtonFace;
    switch (code) {
    case 1:
    case 2:
    case 3:
        return DataSourceDisplay {texts.DataSourcePrefix + QStringLiteral("RAM%1").arg(code), ram};
    case 11:
    case 12:
    case 13:
        return DataSourceDisplay {
            texts.DataSourcePrefix + QStringLiteral("EEPROM%1").arg(code - 10), Colour::ButtonFace};
    case 21:
        return DataSourceDisplay {label == DataSourceLabel::Settings ? texts.SettingsLost
                                                                     : texts.PulsePageLost,
                                  Colour::Red};
    case 31:
        return DataSourceDisplay {texts.EepromFailed, Colour::Red};
    default:
        return std::nullopt;
    }
}
