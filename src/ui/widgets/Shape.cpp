/*
 * Paints the widget as one filled rectangle with a black edge; a colour change schedules the
 * repaint.
 */
#include "Shape.h"

#include "Colours.h"

#include <QPainter>

Shape::Shape(QWidget *parent)
    : QWidget(parent)
    , m_brush(toQColor(Colour::ButtonFace))
{ }

void Shape::setBrushColour(const QColor &colour)
{
    if (colour == m_brush)
        return;
    m_brush = colour;
    update();
}

void Shape::setBrushColour(Colour colour)
{
    setBrushColour(toQColor(colour));
}

void Shape::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(m_brush);
    // The one-pixel pen reaches one pixel past the rectangle's right and bottom, so these are
    // drawn in.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
