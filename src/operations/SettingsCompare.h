#pragma once

#include "base/BuildProfile.h"
#include "files/SettingsPage.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

/// One field in which two settings pages differ.
struct SettingsDifference
{
    /// A stable English name for scripts: "input3.type", "input3.debounce", "input3.counts",
    /// "input3.max_time_ms", "modbus.parity", "modbus.baud", "modbus.address",
    /// "modbus.pull_resistors", "modbus.termination", "modbus.timeout_10ms",
    /// "modbus.reply_delay_ms".
    QString key;
    /// The field as the settings page names it in the profile's language:
    /// "Input 3: Type", "MODBUS RS-485: Baud rate", "IN3 (#3 bemenet): Bemenet típus".
    QString field;
    QString first; ///< the first page's value, as the page shows it
    QString second; ///< the second page's value, as the page shows it
    /// The values themselves, in no language: a choice's item index (-1 for none), a check
    /// box's bool, an edit's trimmed text. With the key they say the difference again in any
    /// profile's words (SayDifference).
    QVariant firstValue;
    QVariant secondValue;

    bool operator==(const SettingsDifference &) const = default;
};

/// Compares two settings pages field by field, in the order of the page (inputs 1 to 8 with
/// type, debounce, counted event and maximum time each, then the MODBUS fields: parity, baud
/// rate, address, pull-up/down resistors, termination, time-out, reply delay). An empty list
/// means the pages show the same settings.
///
/// Each value is taken as the page would show it: a choice index below 0 is no choice, one
/// past the last item of a radio group is its last item, a baud-rate index outside the list
/// is no selection. Edits are compared as numbers when both hold one (" 1000" equals "1000"
/// and "1000.0"), else as their trimmed text. Values are named with the profile's item texts;
/// a missing choice with the validation's "Unchecked"/"Unselected" text.
QList<SettingsDifference> CompareSettings(const SettingsPage &first, const SettingsPage &second,
                                          BuildProfile profile);

/// A difference named by its key and values, said in a profile's words: its field, and each
/// value as that profile's page would show it. Nothing for a key or value this program does not
/// know (an entry of another version).
std::optional<SettingsDifference> SayDifference(const QString &key, const QVariant &first,
                                                const QVariant &second, BuildProfile profile);
