#include "GroupBoxStyle.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionGroupBox>
#include <qdrawutil.h>

namespace {

// The caption starts this far from the left edge, with a little room on either side of it
// where the frame line stops.
constexpr int CaptionLeft = 6;
constexpr int CaptionPadding = 2;

} // namespace

GroupBoxStyle::GroupBoxStyle() = default;

QStyle *GroupBoxStyle::instance()
{
    static QPointer<GroupBoxStyle> style;
    if (!style) {
        style = new GroupBoxStyle;
        style->setParent(QCoreApplication::instance());
    }
    return style;
}

QRect GroupBoxStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option,
                                    SubControl subControl, const QWidget *widget) const
{
    const auto *box = qstyleoption_cast<const QStyleOptionGroupBox *>(option);
    if (control != CC_GroupBox || !box)
        return QProxyStyle::subControlRect(control, option, subControl, widget);
    const int textHeight = box->fontMetrics.height();
    switch (subControl) {
    case SC_GroupBoxFrame:
        return box->rect.adjusted(0, textHeight / 2, 0, 0);
    case SC_GroupBoxLabel:
        if (box->text.isEmpty())
            return QRect();
        return QRect(CaptionLeft, 0,
                     box->fontMetrics.horizontalAdvance(box->text) + 2 * CaptionPadding,
                     textHeight);
    case SC_GroupBoxContents:
        return box->rect.adjusted(2, textHeight, -2, -2);
    default:
        return QProxyStyle::subControlRect(control, option, subControl, widget);
    }
}

void GroupBoxStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                       QPainter *painter, const QWidget *widget) const
{
    const auto *box = qstyleoption_cast<const QStyleOptionGroupBox *>(option);
    if (control != CC_GroupBox || !box) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const QRect label = subControlRect(control, option, SC_GroupBoxLabel, widget);

    painter->save();
    if (!label.isEmpty())
        painter->setClipRegion(QRegion(box->rect).subtracted(QRegion(label)));
    // An etched line, drawn here because some styles' own group-box frame keeps a top margin
    // of its own below the caption.
    qDrawShadeRect(painter, subControlRect(control, option, SC_GroupBoxFrame, widget), box->palette,
                   true, 1, 0);
    painter->restore();

    if (!label.isEmpty())
        drawItemText(painter, label, Qt::AlignCenter, box->palette, box->state & State_Enabled,
                     box->text, QPalette::WindowText);
}
