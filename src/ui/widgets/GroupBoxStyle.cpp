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

// The etched line of qDrawShadeRect (sunken, one pixel wide, no middle line) as filled rows and
// columns: the same pixels without stroking outlines, which made the frames a tenth of the first
// frame's painting. Scaled or rotated painting and frames too small for two lines are left to
// qDrawShadeRect.
void drawEtchedFrame(QPainter *painter, const QRect &frame, const QPalette &palette)
{
    if (painter->device()->devicePixelRatio() != 1
        || painter->transform().type() > QTransform::TxTranslate || frame.width() < 5
        || frame.height() < 5) {
        qDrawShadeRect(painter, frame, palette, true, 1, 0);
        return;
    }
    const int x1 = frame.left(), y1 = frame.top(), x2 = frame.right(), y2 = frame.bottom();
    const QColor dark = palette.dark().color(), light = palette.light().color();
    const auto line = [painter](int left, int top, int right, int bottom, const QColor &colour) {
        painter->fillRect(QRect(QPoint(left, top), QPoint(right, bottom)), colour);
    };
    // The dark rectangle, one pixel in from the right and bottom edges.
    line(x1, y1, x2 - 1, y1, dark);
    line(x1, y2 - 1, x2 - 1, y2 - 1, dark);
    line(x1, y1 + 1, x1, y2 - 2, dark);
    line(x2 - 1, y1 + 1, x2 - 1, y2 - 2, dark);
    // The light lines inside it at the top and left, and outside it at the bottom and right.
    line(x1 + 1, y1 + 1, x2 - 2, y1 + 1, light);
    line(x1 + 1, y1 + 2, x1 + 1, y2 - 2, light);
    line(x1, y2, x2, y2, light);
    line(x2, y1, x2, y2 - 1, light);
}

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
    drawEtchedFrame(painter, subControlRect(control, option, SC_GroupBoxFrame, widget),
                    box->palette);
    painter->restore();

    if (!label.isEmpty())
        drawItemText(painter, label, Qt::AlignCenter, box->palette, box->state & State_Enabled,
                     box->text, QPalette::WindowText);
}
