#pragma once

#include "files/SettingsPage.h"
#include "operations/SettingsCompare.h"
#include "operations/SettingsJson.h"
#include "protocol/PulseReadout.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QStringList>
#include <functional>
#include <optional>

class Cli;

/// Lines of a table whose columns are padded to their widest cell; the first row is the head.
/// Control characters in a cell are shown as escapes (\x1B), a backslash as two.
QStringList FormatTable(const QList<QStringList> &rows);

/// A table written as its rows come, in the memory of a bounded number of rows: the widths
/// are those of the widest cells among the first rows (the head and up to lookahead rows
/// after it), each column at most widest characters wide, and later rows keep them. A
/// cell wider than its column is written whole and pushes the rest of its line on, so one
/// long site does not pad every line to its length. Cells are shown as FormatTable() shows
/// them.
class TableWriter
{
public:
    static constexpr int Lookahead = 1000;
    static constexpr int WidestColumn = 64;

    TableWriter(std::function<void(const QString &line)> print, int lookahead = Lookahead,
                int widest = WidestColumn);
    /// A row: kept until the widths are known, else printed at once.
    void add(const QStringList &cells);
    /// Prints the rows still kept (a table shorter than the look-ahead).
    void finish();

private:
    std::function<void(const QString &)> m_print;
    int m_lookahead;
    int m_widest;
    QList<QStringList> m_waiting;
    QList<int> m_widths;
    bool m_fixed = false;
};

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
