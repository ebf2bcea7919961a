#pragma once

#include "base/BuildProfile.h"
#include "base/Colour.h"
#include "files/SettingsPage.h"
#include "protocol/InstrumentSettings.h"

#include <QString>
#include <optional>

/// Size of the instrument's settings block.
constexpr int SettingsBlockSize = Protocol::InstrumentSettings::Size;

/// The settings page that shows a settings block. Every byte value has a display: a parity
/// code past the last item chooses the last item, a baud code outside 1..9 leaves no item
/// selected, and numbers are shown as received, unchecked.
SettingsPage DecodeSettingsBlock(const Protocol::InstrumentSettings &block);
/// The same for the SettingsBlockSize bytes at block.
SettingsPage DecodeSettingsBlock(const quint8 *block);

/// The settings block a page that validation has accepted stands for (see
/// WriteSettingsPayload).
Protocol::InstrumentSettings SettingsBlockOfPage(const SettingsPage &page);

/// The payload text of a 32-bit value: the decimal values of its four bytes, least
/// significant first, joined by commas ("232,3,0,0" for 1000).
QString UInt32PayloadText(quint32 value);

/// The write-settings payload text: "4,3," followed by the 47 block values built from a page
/// that validation has accepted (every choice made, every edit an integer within its limits).
/// Edit numbers are rounded to the nearest integer, halves to even, and cut to the field's
/// width: the address and the reply delay to 8 bits, the time-out to 16, the maximum times to
/// 32.
QString WriteSettingsPayload(const SettingsPage &page);

/// The two labels that show the instrument's start-up data source.
enum class DataSourceLabel {
    Settings, ///< Label_7700ParameterAdatforras, set after reading the current settings
    Pulse, ///< Label_7700Adatforras, set after a pulse readout
};

/// What a data-source label shows.
struct DataSourceDisplay
{
    QString text;
    Colour colour; ///< the label's background; its text colour never changes

    bool operator==(const DataSourceDisplay &) const = default;
};

/// The text and background a data-source label takes for a start-up data source code, or
/// std::nullopt when the code is not one the instrument reports and the label stays as it was.
/// RAM sources are lime in the plain profiles and button face in the pc profiles, and the
/// plain profiles word code 21 differently on the two labels.
std::optional<DataSourceDisplay> DataSourceDisplayFor(quint8 code, BuildProfile profile,
                                                      DataSourceLabel label);

/// Whether a settings read and a pulse readout set both data-source labels alike (the pc
/// profiles) rather than only their own page's label (the plain profiles).
constexpr bool DataSourceSetsBothLabels(BuildProfile profile)
{
    return !isPlainFamily(profile);
}
