#pragma once

#include "files/SettingsPage.h"

#include <QJsonObject>
#include <optional>

/// The settings as JSON with stable English keys: "inputs" (8 objects with "type" "namur" or
/// "contact", "debounce", "counts" "closing" or "opening", "max_time_ms"), "modbus"
/// ("parity" "none", "even" or "odd", "baud", "address", "pull_resistors", "termination",
/// "timeout_10ms", "reply_delay_ms") and "data_source" (null for the factory settings).
/// A choice not made or an edit without a number is null. The command line prints it and the
/// history keeps it, so both read the same way.
QJsonObject SettingsJson(const SettingsPage &page, std::optional<quint8> dataSource);
