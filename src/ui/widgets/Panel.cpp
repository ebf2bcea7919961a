/*
 * A QLabel set up with a one-pixel raised frame and centred text.
 */
#include "Panel.h"

Panel::Panel(QWidget *parent)
    : QLabel(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setAlignment(Qt::AlignCenter);
}
