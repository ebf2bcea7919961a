#pragma once

#include "ToolTexts.h"
#include "ToolWindow.h"
#include "history/HistoryModel.h"
#include "history/HistoryServer.h"

#include <QCheckBox>
#include <QFutureWatcher>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

class Messages;

/// The history of what the program did to each instrument: a table of entries, newest first,
/// filtered by site or adapter, each write with what it changed; the rows copied or exported
/// as CSV. It reads the history each time it is shown or filtered, a page at a time as the
/// table is scrolled, and never writes it. Where a shared history server is named, the
/// technician can look at the team's shared history instead, read in the background so that
/// a slow server holds nothing up.
class HistoryWindow : public ToolWindow
{
    Q_OBJECT

public:
    HistoryWindow(const ToolTexts &texts, Messages &messages, const QString &iniPath,
                  const QString &historyPath, QWidget *owner);
    ~HistoryWindow() override;

    /// Reads the history again with the filters as they are.
    void Reload();
    /// The selected rows (all when none is selected) as tab-separated lines, to the clipboard.
    void CopyRows();
    /// The entries that pass the filters, every field, as a CSV file through the safe writer.
    void ExportCsv();

    QLineEdit *Edit_Site;
    QLineEdit *Edit_Adapter;
    QCheckBox *CheckBox_Shared; ///< shown only where a shared history server is named
    QLabel *Label_Problem;
    QTableView *Table;
    QPushButton *Button_Copy;
    QPushButton *Button_Export;

    /// The entries shown, newest first.
    HistoryModel &model() { return m_model; }

private:
    /// What a read of the shared history gave.
    struct SharedRead
    {
        QList<HistoryEntry> entries;
        QString reason;
    };
    void show(QList<HistoryEntry> entries, const QString &problem);

    const ToolTexts &m_texts;
    Messages &m_messages;
    QString m_historyPath;
    HistoryModel m_model;
    HistoryServer m_server;
    QFutureWatcher<SharedRead> m_sharedRead;
};
