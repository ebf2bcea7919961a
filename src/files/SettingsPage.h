#pragma once

#include <QString>
#include <array>

/// The state of the settings page as the settings block, the validation and the settings
/// files see it: radio groups and the baud-rate list by item index (-1 = none chosen), check
/// boxes by state, number edits by their text.
struct InputSettings
{
    int BemTip = -1; ///< RadioGroup_7700BemTip: 0 NAMUR, 1 contact
    bool PergMentesites = false; ///< CheckBox_7700PergMentesites: checked = debounce on
    int BemEl = -1; ///< RadioGroup_7700BemEl: 0 closings, 1 openings
    QString BemTimeOut; ///< LabeledEdit_7700BemTimeOut: maximum time between pulses, ms

    bool operator==(const InputSettings &) const = default;
};

struct SettingsPage
{
    std::array<InputSettings, 8> Inputs;
    int MbParitas = -1; ///< RadioGroup_7700MbParitas: 0 none, 1 even, 2 odd
    int MbSebesseg = -1; ///< ListBox_7700MbSebesseg: 0..8 = 300 … 38400 bit/s
    QString MbKeszulekcim; ///< LabeledEdit_7700MbKeszulekcim
    bool MbRFelLe = false; ///< CheckBox_7700MbRFelLe
    bool MbRLezaro = false; ///< CheckBox_7700MbRLezaro
    QString MbIdokorlat; ///< LabeledEdit_7700MbIdokorlat, units of 10 ms
    QString MbValaszKeslIdo; ///< LabeledEdit_7700MbValaszKeslIdo, ms

    bool operator==(const SettingsPage &) const = default;
};

/// How many items the page's choice controls have, as the window builds them.
namespace SettingsPageItems {
constexpr int BemTip = 2; ///< NAMUR, contact
constexpr int BemEl = 2; ///< closings, openings
constexpr int MbParitas = 3; ///< none, even, odd
constexpr int MbSebesseg = 9; ///< 300 … 38400 bit/s
} // namespace SettingsPageItems

/// The page as the controls hold it once its values are applied to them: a radio group takes
/// an index past its last item as its last item and one below 0 as no choice (-1); the
/// baud-rate list shows no selection (-1) for an index outside its nine items. Everything else
/// is kept as it is. A page read from anywhere but the controls goes through this before it is
/// shown, compared, validated or encoded, so that it means what the window would make of it.
SettingsPage AsTheControlsTakeIt(SettingsPage page);
