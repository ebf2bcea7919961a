#pragma once

#include <QByteArray>
#include <QString>
#include <QWidget>
#include <functional>

class Messages;
struct FileDialogSetup;
struct ToolTexts;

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
    /// Asks where to save, then writes the text made by text() there through the safe writer;
    /// a file that cannot be written gives its box. Nothing is made when the dialog is
    /// cancelled.
    static void SaveText(Messages &messages, const ToolTexts &texts, const FileDialogSetup &setup,
                         const std::function<QString()> &text);

private:
    QString m_key;
    QString m_iniPath;
    QSize m_defaultSize;
    bool m_placed = false;
};
