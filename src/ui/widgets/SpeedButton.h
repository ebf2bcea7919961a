#pragma once

#include <QToolButton>

/// A flat toggle button that stays down after a click and comes up with the next one. Each
/// button is a group of its own: pressing one never releases another. clicked() is emitted
/// after the down state has changed; setting the state by code emits no click.
class SpeedButton : public QToolButton
{
    Q_OBJECT

public:
    explicit SpeedButton(QWidget *parent = nullptr);

    /// Whether the button is down (latched), not whether the mouse is pressing it.
    bool down() const { return isChecked(); }
    /// Latches or releases the button without a click.
    void setDown(bool down) { setChecked(down); }
};
