#pragma once

#include "files/SettingsPage.h"
#include "operations/SettingsCompare.h"
#include "operations/SettingsJson.h"
#include "protocol/PulseReadout.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QStringList>
#include <optional>

class Cli;

/// Lines of a table whose columns are padded to their widest cell; the first row is the head.
/// Control characters in a cell are shown as escapes (\x1B), a backslash as two.
QStringList FormatTable(const QList<QStringList> &rows);

/// The settings as a readable table in the chosen language.
QStringList SettingsTable(const Cli &cli, const SettingsPage &page,
                          std::optional<quint8> dataSource);

/// A readout as a readable table in the chosen language.
QStringList PulseTable(const Cli &cli, const PulseReadout &readout, const QDateTime &time);

/// Prints the settings in the chosen output form: a JSON object or a table.
void ShowSettings(Cli &cli, const SettingsPage &page, std::optional<quint8> dataSource);

/// Prints one readout in the chosen output form: a JSON object or a table.
void ShowReadout(Cli &cli, const PulseReadout &readout, const QDateTime &time);

/// Differences as JSON: {"identical": bool, "differences": [{"key", "field", firstKey,
/// secondKey}]}.
QJsonObject DifferencesJson(const QList<SettingsDifference> &differences, const QString &firstKey,
                            const QString &secondKey);

/// Differences as a table with the given column heads.
QStringList DifferencesTable(const Cli &cli, const QList<SettingsDifference> &differences,
                             const QString &firstHead, const QString &secondHead);
