/*
 * Builds request payloads and reads the written values back out of them. Payloads built for a
 * command start with the two bytes from Lead, while OfText takes whatever bytes the text gives, so
 * the readers test the size before they use fixed offsets.
 */
#include "Request.h"

#include "Bytes.h"
#include "Frame.h"

namespace Protocol {

namespace {

QByteArray Lead(Command command)
{
    QByteArray payload;
    payload.append(char(PayloadLead));
    payload.append(char(command));
    return payload;
}

// Three bytes before the values and 32 for them: 35.
constexpr int CounterPayloadLength = Request::CounterValuesAt + 4 * 8;

} // namespace

Request Request::Plain(Command command)
{
    return Request {command, Lead(command)};
}

Request Request::WriteSettings(const InstrumentSettings &settings)
{
    return Request {Command::WriteSettings, Lead(Command::WriteSettings) + settings.ToBytes()};
}

Request Request::WriteCounters(quint8 mask, const std::array<quint32, 8> &values)
{
    QByteArray payload = Lead(Command::WriteCounters);
    payload.append(char(mask));
    // The added bytes have no defined value until the loop fills all 32. The pointer is taken
    // after the resize, which may move the buffer.
    payload.resize(CounterPayloadLength);
    auto *b = reinterpret_cast<quint8 *>(payload.data());
    for (int n = 0; n < 8; ++n)
        PutUInt32(b + CounterValuesAt + 4 * n, values[n]);
    return Request {Command::WriteCounters, payload};
}

Request Request::OfText(const QString &payloadText)
{
    Request request;
    request.payload = Frame::PayloadOfText(payloadText);
    // With fewer than two bytes the command stays at its default, ReadSettings.
    if (request.payload.size() > CommandAt)
        request.command = Command(quint8(request.payload.at(CommandAt)));
    return request;
}

QString Request::Text() const
{
    return Frame::TextOfPayload(payload);
}

std::optional<InstrumentSettings> Request::SettingsWritten() const
{
    // FromBytes reads 47 bytes without a check, so only a payload of exactly 49 is let through.
    if (command != Command::WriteSettings || payload.size() != DataAt + InstrumentSettings::Size)
        return std::nullopt;
    return InstrumentSettings::FromBytes(reinterpret_cast<const quint8 *>(payload.constData())
                                         + DataAt);
}

quint8 Request::CounterMask() const
{
    // Only the length is tested, so the caller must know that this is a counter write.
    if (payload.size() <= DataAt)
        return 0;
    return quint8(payload.at(DataAt));
}

std::optional<std::array<quint32, 8>> Request::CounterValues() const
{
    if (command != Command::WriteCounters || payload.size() != CounterPayloadLength)
        return std::nullopt;
    const auto *b = reinterpret_cast<const quint8 *>(payload.constData());
    std::array<quint32, 8> values {};
    for (int n = 0; n < 8; ++n)
        values[n] = UInt32At(b + CounterValuesAt + 4 * n);
    return values;
}

} // namespace Protocol
