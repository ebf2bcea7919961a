#include "ContextMenuKey.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QShortcut>
#include <QWidget>

void AddContextMenuKey(QWidget *window)
{
    auto *shortcut = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), window);
    shortcut->setObjectName(QStringLiteral("Shortcut_ContextMenu"));
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, window, [window] {
        QWidget *target = window->focusWidget();
        if (!target || !target->isEnabled())
            target = window;
        // The event the platform makes of the menu key: it goes to the focused control and,
        // where that has no menu, on up to the window.
        QPoint at = target->rect().center();
        if (target->testAttribute(Qt::WA_InputMethodEnabled))
            at = target->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        QContextMenuEvent event(QContextMenuEvent::Keyboard, at, target->mapToGlobal(at));
        QCoreApplication::sendEvent(target, &event);
    });
}
