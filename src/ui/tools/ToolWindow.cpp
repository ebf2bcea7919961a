#include "ToolWindow.h"

#include "ToolWindowPlaces.h"

#include <QCloseEvent>

ToolWindow::ToolWindow(const QString &key, const QString &iniPath, const QSize &defaultSize,
                       QWidget *owner)
    : QWidget(owner, Qt::Window)
    , m_key(key)
    , m_iniPath(iniPath)
{
    setObjectName(key);
    resize(defaultSize);
}

void ToolWindow::ShowAndRaise()
{
    if (!m_placed) {
        m_placed = true;
        const QByteArray stored = ToolWindowPlaces::Read(m_iniPath, m_key);
        // restoreGeometry also pulls a window back onto a screen that is still there.
        if (stored.isEmpty() || !restoreGeometry(stored)) {
            if (QWidget *owner = parentWidget()) {
                const QRect frame = owner->frameGeometry();
                move(frame.topLeft() + QPoint(40, 40));
            }
        }
    }
    show();
    raise();
    activateWindow();
}

void ToolWindow::StorePlace()
{
    if (isVisible())
        ToolWindowPlaces::Write(m_iniPath, m_key, saveGeometry());
}

void ToolWindow::closeEvent(QCloseEvent *event)
{
    StorePlace();
    event->accept();
}
