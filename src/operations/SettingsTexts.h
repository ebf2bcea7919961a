#pragma once

#include "Validation.h"
#include "base/BuildProfile.h"

#include <QString>
#include <QStringList>
#include <array>

/// The words of the settings page in the language and wording of one build profile: the
/// captions of its controls and the items of its choices, as the window shows them. Code
/// without the window (the command-line tool, the settings comparison) names fields with them.
struct SettingsPageTexts
{
    std::array<QString, 8> InputGroup; ///< the group box of each input ("Input 1")
    QString BemTip; ///< RadioGroup_7700BemTip
    QStringList BemTipItems; ///< NAMUR, contact
    QString PergMentesites; ///< CheckBox_7700PergMentesites with the label under it
    QString BemEl; ///< RadioGroup_7700BemEl
    QStringList BemElItems; ///< closings, openings
    QString BemTimeOut; ///< LabeledEdit_7700BemTimeOut's caption
    QString Modbus; ///< GroupBox_7700MODBUS
    QString MbParitas; ///< RadioGroup_7700MbParitas
    QStringList MbParitasItems; ///< none, even, odd
    QString MbSebesseg; ///< Label5 above ListBox_7700MbSebesseg
    QStringList MbSebessegItems; ///< the nine rates, 300 … 38400 bit/s
    QString MbKeszulekcim; ///< LabeledEdit_7700MbKeszulekcim's caption
    QString MbRFelLe; ///< CheckBox_7700MbRFelLe
    QString MbRLezaro; ///< CheckBox_7700MbRLezaro
    QString MbIdokorlat; ///< LabeledEdit_7700MbIdokorlat's caption
    QString MbValaszKeslIdo; ///< LabeledEdit_7700MbValaszKeslIdo's caption
    QString Checked; ///< a ticked check box, as a value
    QString NotChecked; ///< a clear check box, as a value
    QString Empty; ///< an edit without text, as a value
};

/// The settings page's texts of a build profile; the object lives for the whole program.
const SettingsPageTexts &SettingsPageTextsFor(BuildProfile profile);

/// A control's caption without the colon that ends it on the page, for a table head or the name
/// of a field.
QString BareCaption(const QString &caption);

/// The item of a choice at index, or none when the index names no item.
QString ChoiceText(int index, const QStringList &items, const QString &none);

/// The captions that validation names in its messages, for code that has no window to take
/// them from; the same texts the window's controls carry in that profile.
SettingsCaptions SettingsCaptionsFor(BuildProfile profile);
