/*
 * Takes the user's place: boxes are recorded and return at once, while each file dialog records
 * its setup and takes the next scripted answer, or counts as cancelled when none is left.
 */
#include "RecordingMessages.h"

#include <QFileInfo>

void RecordingMessages::showError(const QString &text)
{
    // Recorded before the callback runs, so the callback finds this box in the list and any box it
    // causes comes after it.
    boxes.append({Box::Error, text});
    if (whileBoxOpen)
        whileBoxOpen();
}

void RecordingMessages::showInformation(const QString &text)
{
    boxes.append({Box::Information, text});
    if (whileBoxOpen)
        whileBoxOpen();
}

QString RecordingMessages::askSaveFileName(const FileDialogSetup &setup)
{
    dialogsShown.append(setup);
    // With the default extension "ini", the answer "page" becomes "page.ini"; an empty answer
    // stays empty and so still cancels.
    QString name = dialogAnswers.isEmpty() ? QString() : dialogAnswers.takeFirst();
    // As the platform's save dialog does: a name typed without an extension gets the default.
    if (!name.isEmpty() && QFileInfo(name).suffix().isEmpty() && !setup.defaultExtension.isEmpty())
        name += QLatin1Char('.') + setup.defaultExtension;
    return name;
}

QString RecordingMessages::askOpenFileName(const FileDialogSetup &setup)
{
    dialogsShown.append(setup);
    return dialogAnswers.isEmpty() ? QString() : dialogAnswers.takeFirst();
}

QStringList RecordingMessages::texts() const
{
    QStringList list;
    for (const Box &box : boxes)
        list << box.text;
    return list;
}
