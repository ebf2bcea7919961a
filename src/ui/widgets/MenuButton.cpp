/*
 * Paints a tool button in three passes: the button without text, the text shifted left, then a
 * triangle at arrowRect(). Both positions rest on ArrowGap and ArrowWidth, so text and arrow stay
 * centred as one group.
 */
#include "MenuButton.h"

#include <QPainter>
#include <QStyleOptionToolButton>
#include <QStylePainter>

MenuButton::MenuButton(QWidget *parent)
    : QToolButton(parent)
{
    setPopupMode(QToolButton::InstantPopup);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
}

QRect MenuButton::arrowRect() const
{
    const int textWidth = fontMetrics().horizontalAdvance(text());
    // At width 100 with text 40 wide, the group starts at 24 and the arrow at 68.
    const int left = (width() - textWidth - ArrowGap - ArrowWidth) / 2 + textWidth + ArrowGap;
    const int height = (ArrowWidth + 1) / 2;
    return QRect(left, (this->height() - height) / 2, ArrowWidth, height);
}

void MenuButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    // Cleared only in this paint's option; the button keeps its menu.
    option.features &= ~(QStyleOptionToolButton::HasMenu | QStyleOptionToolButton::MenuButtonPopup);
    const QString text = option.text;
    // The complex control draws the label too, so the text is held back for the shifted pass.
    option.text.clear();
    painter.drawComplexControl(QStyle::CC_ToolButton, option);

    // The text moves left by half the arrow, so that the two stand centred together.
    const int shift = (ArrowGap + ArrowWidth) / 2;
    option.text = text;
    option.rect = rect().adjusted(-shift, 0, -shift, 0);
    painter.drawControl(QStyle::CE_ToolButtonLabel, option);

    const QRect arrow = arrowRect();
    const QPolygon triangle {arrow.topLeft(), QPoint(arrow.right() + 1, arrow.top()),
                             QPoint(arrow.center().x() + 1, arrow.bottom() + 1)};
    painter.setPen(Qt::NoPen);
    painter.setBrush(option.palette.color(QPalette::ButtonText));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawPolygon(triangle);
}
