#include "QtMessages.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

QtMessages::QtMessages(QWidget *parent)
    : m_parent(parent)
{ }

QString QtMessages::boxText(const QString &text)
{
    QString result = text;
    result.replace(QLatin1String("\n\r"), QLatin1String("\n"));
    result.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return result;
}

void QtMessages::showError(const QString &text)
{
    QMessageBox box(QMessageBox::Critical, QApplication::applicationDisplayName(), boxText(text),
                    QMessageBox::Ok, m_parent);
    // Boxes quote file names, lock files and process names: never markup to be drawn.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void QtMessages::showInformation(const QString &text)
{
    QMessageBox box(QMessageBox::Information, QApplication::applicationDisplayName(), boxText(text),
                    QMessageBox::Ok, m_parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

QString QtMessages::nameFilter(const QString &filter)
{
    const int bar = filter.indexOf(QLatin1Char('|'));
    if (bar < 0)
        return filter;
    const QString description = filter.left(bar).trimmed();
    QString pattern = filter.mid(bar + 1).trimmed();
    pattern.replace(QLatin1Char(';'), QLatin1Char(' '));
    // A description that already names its pattern in brackets is taken as it is, or the
    // pattern would show twice.
    if (description.endsWith(QLatin1Char('(') + pattern + QLatin1Char(')')))
        return description;
    return description + QLatin1String(" (") + pattern + QLatin1Char(')');
}

QString QtMessages::ask(const FileDialogSetup &setup, bool save)
{
    QFileDialog dialog(m_parent, setup.title);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // The open dialog does not insist that the file exists; the caller reports what it finds.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(setup.defaultExtension);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !setup.overwritePrompt);
    const QString filter = nameFilter(setup.filter);
    if (!filter.isEmpty()) {
        dialog.setNameFilter(filter);
        dialog.selectNameFilter(filter);
    }
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}

QString QtMessages::askSaveFileName(const FileDialogSetup &setup)
{
    return ask(setup, true);
}

QString QtMessages::askOpenFileName(const FileDialogSetup &setup)
{
    return ask(setup, false);
}
