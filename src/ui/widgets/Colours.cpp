/*
 * Maps the logic's colours to QColor: two are read from the application palette on each call, the
 * others are fixed RGB values.
 */
#include "Colours.h"

#include <QGuiApplication>
#include <QPalette>

QColor toQColor(Colour colour)
{
    switch (colour) {
    case Colour::ButtonFace:
        return QGuiApplication::palette().color(QPalette::Active, QPalette::Button);
    case Colour::WindowText:
        return QGuiApplication::palette().color(QPalette::Active, QPalette::WindowText);
    case Colour::White:
        return QColor(255, 255, 255);
    case Colour::Red:
        return QColor(255, 0, 0);
    case Colour::Lime:
        return QColor(0, 255, 0);
    case Colour::Green:
        return QColor(13, 151, 30);
    case Colour::Activity:
        return QColor(254, 101, 35);
    }
    // A value that matches no case gives an invalid QColor.
    return QColor();
}
