#pragma once

#include "files/SettingsPage.h"

#include <QList>
#include <QPair>
#include <QString>

/// A settings file with numbers outside their controls' ranges, as a hand-edited or foreign
/// file may hold them, and what the window makes of it: the page it shows once the file is
/// opened, and the control that validation then refuses (empty: the page may be written).
/// The window's tests and the command-line tool's tests go through the same table, so both
/// must read such a file alike.
struct SettingsFileCase
{
    QString name;
    QList<QPair<QString, QString>> values; ///< keys of the settings section put in by hand
    SettingsPage page; ///< the page the window shows
    QString refusedControl;
};

/// The cases.
QList<SettingsFileCase> SettingsFileCases();

/// Writes the case's file at path: the base page saved as the window saves it, then the
/// case's values put in. False when the file cannot be written.
bool WriteSettingsFileCase(const SettingsFileCase &c, const QString &path);
