#include "SpeedButton.h"

SpeedButton::SpeedButton(QWidget *parent)
    : QToolButton(parent)
{
    setCheckable(true);
    setAutoExclusive(false);
    // Drawn raised when up, so that a technician sees a button rather than a caption.
    setAutoRaise(false);
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
}
