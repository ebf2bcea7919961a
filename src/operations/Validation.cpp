/*
 * Checks a settings page and tidies its number edits on the way. ValidateSettings runs the choices
 * through CheckRadioGroup and CheckListBox and then the edits through CheckNumberRange, and
 * returns at the first failure with the control's name and the message. The page is changed in
 * place, so even a failed check can leave edits rewritten.
 */
#include "Validation.h"

#include <cmath>

namespace {

/// A limit or a rounded number in plain digits: no grouping, no exponent, no "-0".
QString IntegerText(double value)
{
    // Rounding -0.3 gives negative zero, which would print as "-0"; adding 0.0 turns it into plain
    // zero. The 'f' format keeps 3999999999 in full digits.
    return QString::number(std::nearbyint(value) + 0.0, 'f', 0);
}

} // namespace

NumberCheck CheckNumberRange(const QString &text, const QString &caption, double lowerLimit,
                             double upperLimit, const QLocale &locale, const MessageTexts &texts)
{
    // The caller's locale is const, so a copy takes the extra option; its other number options are
    // kept.
    QLocale reader = locale;
    reader.setNumberOptions(locale.numberOptions() | QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = reader.toDouble(text, &ok);
    // The locale reads "nan" and "inf" as numbers; they are no values a technician means,
    // and no comparison with a limit would catch a NaN.
    if (!ok || !std::isfinite(value))
        return {false, texts.MissingNumber + MessageTexts::LineBreak + caption,
                IntegerText(lowerLimit)};
    // The limits bound the integer that will be written back and sent, so a fraction is
    // judged by its rounded value: 247.4 is a valid address, 247.6 is not.
    const double rounded = std::nearbyint(value);
    // For the address limits 1 to 247, "0.5" rounds to 0 and fails, while "0.6" rounds to 1 and
    // passes.
    if (rounded < lowerLimit)
        return {false,
                caption + MessageTexts::LineBreak + texts.BelowLowerLimit + IntegerText(lowerLimit),
                IntegerText(lowerLimit)};
    if (rounded > upperLimit)
        return {false,
                caption + MessageTexts::LineBreak + texts.AboveUpperLimit + IntegerText(upperLimit),
                IntegerText(upperLimit)};
    return {true, QString(), IntegerText(rounded)};
}

bool CheckRadioGroup(int itemIndex, const QString &caption, const MessageTexts &texts,
                     QString *message)
{
    // Only a missing choice is caught; an index past the last item passes, since the number of
    // items is not known here.
    if (itemIndex >= 0)
        return true;
    // A caller that needs only the yes or no may pass a null message.
    if (message)
        *message = texts.Unchecked + MessageTexts::LineBreak + caption;
    return false;
}

bool CheckListBox(int itemIndex, const QString &name, const MessageTexts &texts, QString *message)
{
    if (itemIndex >= 0)
        return true;
    if (message)
        *message = texts.Unselected + MessageTexts::LineBreak + name;
    return false;
}

ValidationResult ValidateSettings(SettingsPage &page, const SettingsCaptions &captions,
                                  const QLocale &locale, const MessageTexts &texts)
{
    ValidationResult result;
    // Returns a copy of result, so the message must already be in it; in each check below the
    // condition stores it before fail() runs.
    const auto fail = [&result](const QString &control) {
        result.failingControl = control;
        return result;
    };
    const auto number = [&](QString &edit, const QString &caption, double lower, double upper) {
        const NumberCheck check = CheckNumberRange(edit, caption, lower, upper, locale, texts);
        // The edit is replaced on success and on failure alike: an address of "300" becomes "247"
        // and the check still fails.
        edit = check.newText;
        if (!check.ok)
            result.message = check.message;
        return check.ok;
    };

    for (int n = 0; n < 8; ++n)
        if (!CheckRadioGroup(page.Inputs[n].BemTip, captions.BemTip[n], texts, &result.message))
            return fail(QStringLiteral("RadioGroup_7700BemTip%1").arg(n + 1));
    // This is a separate loop so that all eight types are checked before any counted event. The
    // choices also come before the edits, so a missing one leaves every edit as typed.
    for (int n = 0; n < 8; ++n)
        if (!CheckRadioGroup(page.Inputs[n].BemEl, captions.BemEl[n], texts, &result.message))
            return fail(QStringLiteral("RadioGroup_7700BemEl%1").arg(n + 1));
    if (!CheckRadioGroup(page.MbParitas, captions.MbParitas, texts, &result.message))
        return fail(QStringLiteral("RadioGroup_7700MbParitas"));
    if (!CheckListBox(page.MbSebesseg, texts.BaudRateName, texts, &result.message))
        return fail(QStringLiteral("ListBox_7700MbSebesseg"));
    // The upper limit lies below 4294967295, so an accepted time fits an unsigned 32-bit value.
    for (int n = 0; n < 8; ++n)
        if (!number(page.Inputs[n].BemTimeOut, captions.BemTimeOut[n], 0, 3999999999.0))
            return fail(QStringLiteral("LabeledEdit_7700BemTimeOut%1").arg(n + 1));
    if (!number(page.MbKeszulekcim, captions.MbKeszulekcim, 1, 247))
        return fail(QStringLiteral("LabeledEdit_7700MbKeszulekcim"));
    if (!number(page.MbIdokorlat, captions.MbIdokorlat, 0, 65535))
        return fail(QStringLiteral("LabeledEdit_7700MbIdokorlat"));
    if (!number(page.MbValaszKeslIdo, captions.MbValaszKeslIdo, 0, 255))
        return fail(QStringLiteral("LabeledEdit_7700MbValaszKeslIdo"));
    result.ok = true;
    return result;
}
