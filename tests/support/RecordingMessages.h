#pragma once

#include "base/Messages.h"

#include <QList>
#include <QStringList>
#include <functional>

/// Records every box the logic shows and answers the file dialogs from a script.
class RecordingMessages : public Messages
{
public:
    struct Box
    {
        enum Kind { Error, Information } kind;
        QString text;
    };

    void showError(const QString &text) override;
    void showInformation(const QString &text) override;
    QString askSaveFileName(const FileDialogSetup &setup) override;
    QString askOpenFileName(const FileDialogSetup &setup) override;

    /// The texts of the boxes shown, in order.
    QStringList texts() const;
    void clear() { boxes.clear(); }

    QList<Box> boxes;
    /// Answers for the next dialogs, first in first out; an empty answer cancels.
    QStringList dialogAnswers;
    QList<FileDialogSetup> dialogsShown;
    /// Runs while a box is "open", as timers keep running under a modal box.
    std::function<void()> whileBoxOpen;
};
