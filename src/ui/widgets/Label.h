#pragma once

#include "base/Colour.h"

#include <QColor>
#include <QLabel>

/// Static text whose background and text colours the program sets, as the fault flags and
/// the activity lamps do. Until a background is set the label shows its parent through. A
/// disabled label is drawn greyed whatever its text colour.
class Label : public QLabel
{
    Q_OBJECT

public:
    explicit Label(QWidget *parent = nullptr);

    QColor backgroundColour() const;
    void setBackgroundColour(const QColor &colour);
    void setBackgroundColour(Colour colour);

    QColor textColour() const;
    void setTextColour(const QColor &colour);
    void setTextColour(Colour colour);
};
