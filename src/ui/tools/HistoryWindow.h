#pragma once

#include "ToolTexts.h"
#include "ToolWindow.h"
#include "history/HistoryEntry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

class Messages;

/// The history of what the program did to each instrument: a table of entries, newest first,
/// filtered by site or adapter, each write with what it changed; the rows copied or exported
/// as CSV. It reads the history each time it is shown or filtered and never writes it.
class HistoryWindow : public ToolWindow
{
    Q_OBJECT

public:
    HistoryWindow(const ToolTexts &texts, Messages &messages, const QString &iniPath,
                  const QString &historyPath, QWidget *owner);

    /// Reads the history again with the filters as they are.
    void Reload();
    /// The selected rows (all when none is selected) as tab-separated lines, to the clipboard.
    void CopyRows();
    /// The entries shown, every field, as a CSV file through the safe writer.
    void ExportCsv();

    QLineEdit *Edit_Site;
    QLineEdit *Edit_Adapter;
    QLabel *Label_Problem;
    QTableWidget *Table;
    QPushButton *Button_Copy;
    QPushButton *Button_Export;

    /// The entries shown, newest first.
    const QList<HistoryEntry> &entries() const { return m_entries; }

private:
    const ToolTexts &m_texts;
    Messages &m_messages;
    QString m_historyPath;
    QList<HistoryEntry> m_entries;
};
