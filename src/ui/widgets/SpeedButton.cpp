#include "SpeedButton.h"

SpeedButton::SpeedButton(QWidget *parent)
    : QToolButton(parent)
{
    setCheckable(true);
    setAutoExclusive(false);
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
}
