/*
 * Emits checkedClick() on each change to checked, and lifts auto-exclusivity briefly so that code
 * can uncheck the button.
 */
#include "RadioButton.h"

RadioButton::RadioButton(QWidget *parent)
    : RadioButton(QString(), parent)
{ }

RadioButton::RadioButton(const QString &text, QWidget *parent)
    : QRadioButton(text, parent)
{
    setAutoExclusive(true);
    connect(this, &QAbstractButton::toggled, this, [this](bool on) {
        if (on)
            emit checkedClick();
    });
}

// The base setChecked() is not virtual, so a call through a QRadioButton pointer bypasses this
// one.
void RadioButton::setChecked(bool checked)
{
    if (checked || !isChecked()) {
        QRadioButton::setChecked(checked);
        return;
    }
    // An auto-exclusive button refuses to uncheck itself.
    setAutoExclusive(false);
    QRadioButton::setChecked(false);
    setAutoExclusive(true);
}
