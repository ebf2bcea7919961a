#pragma once

#include "SettingsPage.h"
#include "base/BuildProfile.h"

#include <QString>
#include <optional>

/// The interval unit radio buttons of the profile with the choice of revolutions per minute.
struct UnitChoice
{
    bool ms = true; ///< RadioButton_ms
    bool rpm = false; ///< RadioButton_RPM

    bool operator==(const UnitChoice &) const = default;
};

/// Writes the settings page into the settings file at path: the header, the page's keys in
/// order, the unit keys when units is given (only the profile with the unit choice passes
/// them) and the date text. Sections and keys of an existing file that are not ours stay where
/// they are, and ours are replaced in place. The file is replaced whole: on false (the
/// existing file cannot be read or is no settings file (a special file, over 1 MB), or the
/// file or its folder cannot be written, or the medium is full) it is left exactly as it was,
/// and *errorText, when given, gets the reason in the words of profile. The target is checked
/// as SafeFile checks it: no planted link is followed.
bool SaveSettingsFile(const QString &path, const SettingsPage &page,
                      const std::optional<UnitChoice> &units, const QString &dateText,
                      QString *errorText = nullptr, BuildProfile profile = BuildProfile::PcEn);

enum class OpenOutcome {
    Ok, ///< page and units were filled
    /// Not a settings file of this program: no file at all, a file without the header, a
    /// FIFO, a device or another special file, or a file over 1 MB; nothing changed
    WrongHeader,
    ReadFailure, ///< a folder, or a file that cannot be read; nothing changed
};

/// Fills page and units from the settings file at path: the one way a settings file becomes a
/// settings page, for the window and the command line alike. A key that is missing or holds no
/// integer takes its default: -1 for radio groups and the baud-rate list, false for check
/// boxes, "" for edits, true for RadioButton_ms, false for RadioButton_RPM. Indexes are taken
/// as the controls take them (AsTheControlsTakeIt): 5 in a two-item radio group is its last
/// item, -7 no choice, a baud-rate index outside the list no selection, which validation then
/// refuses. Edit texts are kept as they stand.
OpenOutcome OpenSettingsFile(const QString &path, SettingsPage &page, UnitChoice &units);
