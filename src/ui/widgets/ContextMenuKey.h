#pragma once

class QWidget;

/// Makes Shift+F10 in window open the context menu of the focused control, as the menu key
/// does: the control's own menu where it has one (an edit's), the window's otherwise. Keyboards
/// without a menu key, and technicians used to Shift+F10, reach every context menu this way.
void AddContextMenuKey(QWidget *window);
