#pragma once

#include "Command.h"
#include "InstrumentSettings.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <optional>

namespace Protocol {

/// One request to the instrument: its command and the whole payload, the leading 4 and the
/// command code included.
struct Request
{
    // Where the parts of a payload sit.
    static constexpr int CommandAt = 1;
    static constexpr int DataAt = 2; ///< a write's data: the block, or the counters' mask
    static constexpr int CounterValuesAt = 3; ///< 8 × 4 bytes after the mask

    Command command = Command::ReadSettings;
    QByteArray payload;

    /// A command that carries nothing but its code: 4, N.
    static Request Plain(Command command);
    /// The settings write of a block: 4, 3 and the block's 47 bytes.
    static Request WriteSettings(const InstrumentSettings &settings);
    /// The counter write: 4, 6, the mask (input n in bit n-1) and the eight values.
    static Request WriteCounters(quint8 mask, const std::array<quint32, 8> &values);
    /// The request a payload text makes, read as the engine reads it (Frame::PayloadOfText);
    /// its command is the payload's second byte.
    static Request OfText(const QString &payloadText);

    /// The payload text: the payload's decimal values joined by commas ("4,1").
    QString Text() const;
    /// The block a settings write sends; none when the payload is not one.
    std::optional<InstrumentSettings> SettingsWritten() const;
    /// The counters a counter write sets, one bit each; 0 when its payload is too short to name
    /// any.
    quint8 CounterMask() const;
    /// The eight values a counter write sends; none when the payload is not a whole one.
    std::optional<std::array<quint32, 8>> CounterValues() const;

    bool operator==(const Request &) const = default;
};

} // namespace Protocol
