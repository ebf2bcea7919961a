#include "SettingsBlock.h"

#include "MessageTexts.h"
#include "protocol/Request.h"

#include <QLocale>
#include <QStringList>
#include <cmath>

using Protocol::InstrumentSettings;

namespace {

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

SettingsPage DecodeSettingsBlock(const InstrumentSettings &block)
{
    SettingsPage page;
    for (int n = 0; n < 8; ++n) {
        const quint8 flags = block.inputFlags[n];
        InputSettings &input = page.Inputs[n];
        input.BemTip = (flags & InstrumentSettings::ContactInput) ? 1 : 0;
        input.PergMentesites = !(flags & InstrumentSettings::DebounceOff);
        input.BemEl = (flags & InstrumentSettings::CountOpenings) ? 1 : 0;
        input.BemTimeOut = QString::number(block.maxIntervals[n]);
    }
    // The radio group takes an index below 0 as no choice and one past its last item as the
    // last item, so the parity code is clamped the same way.
    const int parity = block.parity;
    page.MbParitas = parity == 0 ? -1 : qMin(parity - 1, 2);
    const int baud = block.baud;
    page.MbSebesseg = (baud >= 1 && baud <= 9) ? baud - 1 : -1;
    page.MbKeszulekcim = QString::number(block.address);
    page.MbRLezaro = block.line & InstrumentSettings::Termination;
    page.MbRFelLe = block.line & InstrumentSettings::Bias;
    page.MbIdokorlat = QString::number(block.timeOut);
    page.MbValaszKeslIdo = QString::number(block.replyDelay);
    return page;
}

SettingsPage DecodeSettingsBlock(const quint8 *block)
{
    return DecodeSettingsBlock(InstrumentSettings::FromBytes(block));
}

QString UInt32PayloadText(quint32 value)
{
    return QStringLiteral("%1,%2,%3,%4")
        .arg(value & 0xFF)
        .arg((value >> 8) & 0xFF)
        .arg((value >> 16) & 0xFF)
        .arg((value >> 24) & 0xFF);
}

InstrumentSettings SettingsBlockOfPage(const SettingsPage &page)
{
    InstrumentSettings block;
    for (int n = 0; n < 8; ++n) {
        const InputSettings &input = page.Inputs[n];
        block.inputFlags[n] = quint8((input.BemTip == 1 ? InstrumentSettings::ContactInput : 0)
                                     | (input.PergMentesites ? 0 : InstrumentSettings::DebounceOff)
                                     | (input.BemEl == 1 ? InstrumentSettings::CountOpenings : 0));
        block.maxIntervals[n] = quint32(EditInteger(input.BemTimeOut));
    }
    block.parity = quint8(page.MbParitas + 1);
    block.baud = quint8(page.MbSebesseg + 1);
    block.address = quint8(EditInteger(page.MbKeszulekcim));
    block.line = quint8((page.MbRFelLe ? InstrumentSettings::Bias : 0)
                        | (page.MbRLezaro ? InstrumentSettings::Termination : 0));
    block.timeOut = quint16(EditInteger(page.MbIdokorlat));
    block.replyDelay = quint8(EditInteger(page.MbValaszKeslIdo));
    return block;
}

QString WriteSettingsPayload(const SettingsPage &page)
{
    return Protocol::Request::WriteSettings(SettingsBlockOfPage(page)).Text();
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
