#pragma once

#include <QToolButton>

/// A low tool button that opens its menu and shows a small down arrow after its text. The
/// arrow is drawn, not a character of the text, so the button needs no font beyond the
/// window's own, and Qt's menu indicator, too big for a button this low, is not drawn.
class MenuButton : public QToolButton
{
    Q_OBJECT

public:
    explicit MenuButton(QWidget *parent = nullptr);

    /// The arrow's width; it stands this far plus a gap right of the text.
    static constexpr int ArrowWidth = 7;
    static constexpr int ArrowGap = 4;

    /// Where the arrow is drawn, in the button's coordinates.
    QRect arrowRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};
