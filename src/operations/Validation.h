#pragma once

#include "MessageTexts.h"
#include "files/SettingsPage.h"

#include <QLocale>
#include <QString>
#include <array>

/// The outcome of checking one number edit.
struct NumberCheck
{
    bool ok = false;
    QString message; ///< the error box text when the check failed, else empty
    QString newText; ///< what the edit holds afterwards
};

/// Checks the text of a number edit against inclusive limits, reading it as a decimal number
/// in the locale's notation. Surrounding blanks are allowed; group separators are not (so
/// "1,000" is never read as a thousand where the comma is the decimal sign, nor the other way
/// round), and neither are "nan" and "inf". The number is rounded to the nearest integer,
/// halves to even, and that integer must lie within the limits (so 247.4 passes an upper
/// limit of 247 and 247.6 does not); the edit is then rewritten in plain digits. A failure
/// gives the message and resets the edit to the violated limit, or to the lower limit when the
/// text is no number.
NumberCheck CheckNumberRange(const QString &text, const QString &caption, double lowerLimit,
                             double upperLimit, const QLocale &locale, const MessageTexts &texts);

/// Checks that a radio group has a chosen item (itemIndex >= 0). When it has none, returns
/// false and puts the message naming the group's caption into *message.
bool CheckRadioGroup(int itemIndex, const QString &caption, const MessageTexts &texts,
                     QString *message);

/// Checks that a list box has a selected item (itemIndex >= 0). When it has none, returns false
/// and puts the message naming the list into *message.
bool CheckListBox(int itemIndex, const QString &name, const MessageTexts &texts, QString *message);

/// The captions of the settings page's controls as the window shows them when a message is
/// built (English ones in pc-en).
struct SettingsCaptions
{
    std::array<QString, 8> BemTip; ///< RadioGroup_7700BemTip1..8
    std::array<QString, 8> BemEl; ///< RadioGroup_7700BemEl1..8
    QString MbParitas; ///< RadioGroup_7700MbParitas
    std::array<QString, 8> BemTimeOut; ///< labels of LabeledEdit_7700BemTimeOut1..8
    QString MbKeszulekcim; ///< label of LabeledEdit_7700MbKeszulekcim
    QString MbIdokorlat; ///< label of LabeledEdit_7700MbIdokorlat
    QString MbValaszKeslIdo; ///< label of LabeledEdit_7700MbValaszKeslIdo
};

/// The outcome of checking the settings page.
struct ValidationResult
{
    bool ok = false;
    QString failingControl; ///< objectName of the first control that failed, else empty
    QString message; ///< the error box text for it, else empty
};

/// Checks the settings page before it is written to the instrument or saved: the input types,
/// the counted events, the parity, the baud rate, the eight maximum times (0..3999999999), the
/// address (1..247), the time-out (0..65535) and the reply delay (0..255), in that order,
/// stopping at the first failure. Every edit checked before it is rewritten as an integer,
/// the failing edit is reset to its limit, and the controls after it are left alone. The
/// caller shows the message and focuses the failing control.
ValidationResult ValidateSettings(SettingsPage &page, const SettingsCaptions &captions,
                                  const QLocale &locale, const MessageTexts &texts);
