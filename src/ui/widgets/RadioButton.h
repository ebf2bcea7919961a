#pragma once

#include <QRadioButton>

/// A radio button exclusive among the radio buttons of its container. Becoming checked, by a
/// click or by code (a settings file can check one), raises checkedClick(); a click on a button
/// that is already checked, or an uncheck, raises nothing.
class RadioButton : public QRadioButton
{
    Q_OBJECT

public:
    explicit RadioButton(QWidget *parent = nullptr);
    RadioButton(const QString &text, QWidget *parent);

    /// Checks the button (its siblings uncheck) or unchecks it; unlike QRadioButton this can
    /// leave every button of the container unchecked.
    void setChecked(bool checked);

signals:
    void checkedClick();
};
