#include "RecordingMessages.h"

void RecordingMessages::showError(const QString &text)
{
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
    return dialogAnswers.isEmpty() ? QString() : dialogAnswers.takeFirst();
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
