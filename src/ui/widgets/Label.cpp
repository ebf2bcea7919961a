#include "Label.h"

#include "Colours.h"

Label::Label(QWidget *parent)
    : QLabel(parent)
{ }

QColor Label::backgroundColour() const
{
    return palette().color(QPalette::Active, QPalette::Window);
}

void Label::setBackgroundColour(const QColor &colour)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, colour);
    setPalette(p);
    setAutoFillBackground(true);
}

void Label::setBackgroundColour(Colour colour)
{
    setBackgroundColour(toQColor(colour));
}

QColor Label::textColour() const
{
    return palette().color(QPalette::Active, QPalette::WindowText);
}

// The disabled group keeps its own text colour, so a disabled label stays greyed.
void Label::setTextColour(const QColor &colour)
{
    QPalette p = palette();
    p.setColor(QPalette::Active, QPalette::WindowText, colour);
    p.setColor(QPalette::Inactive, QPalette::WindowText, colour);
    setPalette(p);
}

void Label::setTextColour(Colour colour)
{
    setTextColour(toQColor(colour));
}
