#pragma once

#include <QProxyStyle>

/// Draws a group box as the layout was drawn: the frame line runs through the middle of the
/// caption, which interrupts it at the top left, so the children placed just below the
/// caption sit inside the frame. Only group boxes use it; it is set on each of them.
class GroupBoxStyle : public QProxyStyle
{
    Q_OBJECT

public:
    /// The one instance shared by every group box, owned by the application.
    static QStyle *instance();

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                            QPainter *painter, const QWidget *widget) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option,
                         SubControl subControl, const QWidget *widget) const override;

private:
    GroupBoxStyle();
};
