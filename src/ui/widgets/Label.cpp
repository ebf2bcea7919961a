#include "Label.h"

#include "Colours.h"

namespace {

/// Whether the label's own palette already paints role in colour in group, as setColor left it.
bool Holds(const QPalette &palette, QPalette::ColorGroup group, QPalette::ColorRole role,
           const QColor &colour)
{
    const QBrush &brush = palette.brush(group, role);
    return palette.isBrushSet(group, role) && brush.style() == Qt::SolidPattern
        && brush.color() == colour;
}

} // namespace

Label::Label(QWidget *parent)
    : QLabel(parent)
{ }

QColor Label::backgroundColour() const
{
    return palette().color(QPalette::Active, QPalette::Window);
}

// A readout sets every flag and lamp, most of them to the colours they already have: those
// return before the palette is copied and resolved again, which costs more than the rest of
// the readout.
void Label::setBackgroundColour(const QColor &colour)
{
    const QPalette &current = palette();
    if (autoFillBackground() && Holds(current, QPalette::Active, QPalette::Window, colour)
        && Holds(current, QPalette::Inactive, QPalette::Window, colour)
        && Holds(current, QPalette::Disabled, QPalette::Window, colour))
        return;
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
    const QPalette &current = palette();
    if (Holds(current, QPalette::Active, QPalette::WindowText, colour)
        && Holds(current, QPalette::Inactive, QPalette::WindowText, colour))
        return;
    QPalette p = palette();
    p.setColor(QPalette::Active, QPalette::WindowText, colour);
    p.setColor(QPalette::Inactive, QPalette::WindowText, colour);
    setPalette(p);
}

void Label::setTextColour(Colour colour)
{
    setTextColour(toQColor(colour));
}
