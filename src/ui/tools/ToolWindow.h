#pragma once

#include <QByteArray>
#include <QString>
#include <QWidget>

/// A tool window of the main window: a window of its own that never blocks the main one and
/// comes back at the size and place it was last closed at (kept in the program INI file).
class ToolWindow : public QWidget
{
    Q_OBJECT

public:
    /// key names the window in the INI section; defaultSize is its size the first time.
    ToolWindow(const QString &key, const QString &iniPath, const QSize &defaultSize,
               QWidget *owner);

    /// Shows the window where it was last (or beside its owner the first time) and brings it
    /// to the front.
    void ShowAndRaise();
    /// Stores the size and place if the window is shown; the program is closing.
    void StorePlace();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QString m_key;
    QString m_iniPath;
    QSize m_defaultSize;
    bool m_placed = false;
};
