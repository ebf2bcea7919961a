#pragma once

#include "Command.h"
#include "InstrumentSettings.h"
#include "PulseReadout.h"

#include <QByteArray>
#include <optional>
#include <variant>

namespace Protocol {

/// A valid reply decoded once: its status and, when the instrument says it is done and all
/// of the command's data came, those data as values.
struct Reply
{
    // Where the parts of a settings reply's data sit.
    static constexpr int SettingsAt = 1; ///< after the status
    static constexpr int StartupDataSourceAt = SettingsAt + InstrumentSettings::Size;

    std::optional<quint8> status; ///< none when no valid reply came
    /// All the data the command answers came, not the status alone.
    bool whole = false;
    std::variant<std::monostate, InstrumentSettings, PulseReadout> data;
    /// The instrument's start-up data source, which the current settings' reply carries.
    std::optional<quint8> dataSource;

    /// The reply to the command whose data bytes (the status first) are data; empty data is
    /// no reply.
    static Reply Decode(Command command, const QByteArray &data);

    bool Is(Status s) const { return status && *status == quint8(s); }
    const InstrumentSettings *Settings() const { return std::get_if<InstrumentSettings>(&data); }
    const PulseReadout *Readout() const { return std::get_if<PulseReadout>(&data); }

    bool operator==(const Reply &) const = default;
};

} // namespace Protocol
