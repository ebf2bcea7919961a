#pragma once

#include "base/Messages.h"

#include <QPointer>
#include <QWidget>

/// The production boxes and dialogs: QMessageBox with one OK button, and a fresh QFileDialog
/// for every question, so no folder or name carries over from one use to the next.
class QtMessages : public Messages
{
public:
    explicit QtMessages(QWidget *parent = nullptr);

    /// The window the boxes and dialogs belong to.
    void setParentWidget(QWidget *parent) { m_parent = parent; }

    void showError(const QString &text) override;
    void showInformation(const QString &text) override;
    QString askSaveFileName(const FileDialogSetup &setup) override;
    QString askOpenFileName(const FileDialogSetup &setup) override;

    /// "description|pattern" as a Qt name filter, "description (pattern)".
    static QString nameFilter(const QString &filter);
    /// The program's line breaks (LF CR, CR) as the single line feed a box shows as one break.
    static QString boxText(const QString &text);

private:
    QString ask(const FileDialogSetup &setup, bool save);

    QPointer<QWidget> m_parent;
};
