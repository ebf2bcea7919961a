#pragma once

#include "base/Colour.h"

#include <QColor>
#include <QWidget>

/// A rectangle filled with a brush colour and outlined in black, used as a lamp.
class Shape : public QWidget
{
    Q_OBJECT

public:
    /// Starts in the button-face colour.
    explicit Shape(QWidget *parent = nullptr);

    QColor brushColour() const { return m_brush; }
    void setBrushColour(const QColor &colour);
    void setBrushColour(Colour colour);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_brush;
};
