#include "ToolWindow.h"

#include "ToolTexts.h"
#include "base/Messages.h"
#include "files/SafeFile.h"
#include "files/ToolWindowPlaces.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

namespace {

QList<QRect> AvailableScreens()
{
    QList<QRect> areas;
    for (const QScreen *screen : QGuiApplication::screens())
        areas << screen->availableGeometry();
    return areas;
}

} // namespace

ToolWindow::ToolWindow(const QString &key, const QString &iniPath, const QSize &defaultSize,
                       QWidget *owner)
    : QWidget(owner, Qt::Window)
    , m_key(key)
    , m_iniPath(iniPath)
    , m_defaultSize(defaultSize)
{
    setObjectName(key);
    resize(defaultSize);
}

void ToolWindow::ShowAndRaise()
{
    if (!m_placed) {
        m_placed = true;
        const QByteArray stored = ToolWindowPlaces::Read(m_iniPath, m_key);
        // restoreGeometry pulls a window back onto a screen that is still there, but takes
        // numbers no window system gives (a frame across the whole range of int) as they
        // come: such a place is dropped for the first one.
        if (stored.isEmpty() || !restoreGeometry(stored)
            || !ToolWindowPlaces::Reachable(geometry(), AvailableScreens())) {
            resize(m_defaultSize);
            if (QWidget *owner = parentWidget()) {
                const QRect frame = owner->frameGeometry();
                move(frame.topLeft() + QPoint(40, 40));
            }
        }
        // Beside an owner that is itself partly off the screen, the start of the screen.
        if (!ToolWindowPlaces::Reachable(geometry(), AvailableScreens()))
            if (const QScreen *screen = QGuiApplication::primaryScreen())
                move(screen->availableGeometry().topLeft());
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

void ToolWindow::SaveText(Messages &messages, const ToolTexts &texts, const FileDialogSetup &setup,
                          const std::function<QString()> &text)
{
    const QString path = messages.askSaveFileName(setup);
    if (path.isEmpty())
        return;
    QString reason;
    if (!SafeFile::Write(path, text().toUtf8(), texts.language, &reason))
        messages.showError(texts.saveFailed.arg(path, reason));
}
