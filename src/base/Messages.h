#pragma once

#include <QString>

/// How a file dialog is set up before each use. The dialogs keep no folder or name of their
/// own from one use to the next.
struct FileDialogSetup
{
    QString title;
    QString defaultExtension; ///< without the dot, e.g. "tvb"
    QString filter; ///< "description|pattern", one filter
    int filterIndex = 1;
    bool overwritePrompt = false;
};

/// The modal boxes and file dialogs that the logic reports through. Production shows Qt's
/// boxes and dialogs; tests record the messages and answer the dialogs from a script.
class Messages
{
public:
    virtual ~Messages() = default;
    /// An error box: error icon, one OK button.
    virtual void showError(const QString &text) = 0;
    /// An information box: information icon, one OK button.
    virtual void showInformation(const QString &text) = 0;
    /// The chosen file name, or an empty string when the user cancelled.
    virtual QString askSaveFileName(const FileDialogSetup &setup) = 0;
    virtual QString askOpenFileName(const FileDialogSetup &setup) = 0;
};
