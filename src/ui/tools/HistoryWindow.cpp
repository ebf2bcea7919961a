/*
 * Lists history entries from one of two sources, the local history or a shared server, chosen by
 * CheckBox_Shared. A change of a filter or of the check box leads to Reload, which loads the local
 * history into the model at once or starts a background read whose result arrives through
 * m_sharedRead and show. Copying and exporting work on the model, so they give what the table
 * lists, from either source.
 */
#include "HistoryWindow.h"

#include "base/CsvText.h"
#include "base/Messages.h"
#include "history/HistoryServerTexts.h"
#include "history/HistoryTexts.h"
#include "history/HistoryView.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>

// Nothing is read here: the table stays empty until the first Reload.
HistoryWindow::HistoryWindow(const ToolTexts &texts, Messages &messages, const QString &iniPath,
                             const QString &historyPath, QWidget *owner)
    : ToolWindow(QStringLiteral("History"), iniPath, QSize(900, 480), owner)
    , m_texts(texts)
    , m_messages(messages)
    , m_historyPath(historyPath)
    , m_model(texts.language)
    , m_server(HistoryServer::Configured(iniPath, texts.language))
{
    setObjectName(QStringLiteral("Window_History"));
    setWindowTitle(texts.historyTitle);

    Edit_Site = new QLineEdit(this);
    Edit_Site->setObjectName(QStringLiteral("Edit_Site"));
    Edit_Site->setPlaceholderText(texts.historySiteFilter);
    Edit_Site->setAccessibleName(texts.historySiteFilter);
    Edit_Adapter = new QLineEdit(this);
    Edit_Adapter->setObjectName(QStringLiteral("Edit_Adapter"));
    Edit_Adapter->setPlaceholderText(texts.historyAdapterFilter);
    Edit_Adapter->setAccessibleName(texts.historyAdapterFilter);
    CheckBox_Shared = new QCheckBox(texts.historyShared, this);
    CheckBox_Shared->setObjectName(QStringLiteral("CheckBox_Shared"));
    // The box starts unchecked, so without a named server it stays hidden and Reload keeps to the
    // local history.
    CheckBox_Shared->setVisible(m_server.named());
    Label_Problem = new QLabel(this);
    Label_Problem->setObjectName(QStringLiteral("Label_Problem"));
    // The label shows reasons that come from a failed read; as plain text, any markup in them
    // appears as written.
    Label_Problem->setTextFormat(Qt::PlainText);
    Label_Problem->setWordWrap(true);
    Label_Problem->hide();

    Table = new QTableView(this);
    Table->setObjectName(QStringLiteral("Table"));
    Table->setModel(&m_model);
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table->setSelectionBehavior(QAbstractItemView::SelectRows);
    Table->verticalHeader()->hide();
    // Each column as wide as its header and cells, in either language; the changes, the last
    // column, take the rest.
    Table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    Table->horizontalHeader()->setStretchLastSection(true);
    Table->setWordWrap(false);

    Button_Copy = new QPushButton(texts.copy, this);
    Button_Copy->setObjectName(QStringLiteral("Button_Copy"));
    Button_Export = new QPushButton(texts.historyExport, this);
    Button_Export->setObjectName(QStringLiteral("Button_Export"));

    auto *filters = new QHBoxLayout;
    filters->addWidget(Edit_Site);
    filters->addWidget(Edit_Adapter);
    filters->addWidget(CheckBox_Shared);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button_Copy);
    buttons->addWidget(Button_Export);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(Label_Problem);
    layout->addWidget(Table);
    layout->addLayout(buttons);

    connect(Edit_Site, &QLineEdit::textChanged, this, &HistoryWindow::Reload);
    connect(Edit_Adapter, &QLineEdit::textChanged, this, &HistoryWindow::Reload);
    connect(CheckBox_Shared, &QCheckBox::toggled, this, &HistoryWindow::Reload);
    // The watcher reports in the window's thread, so the handler may touch the widgets and the
    // model.
    connect(&m_sharedRead, &QFutureWatcher<SharedRead>::finished, this, [this] {
        // A read replaced by another is never told; one the technician turned away from is
        // not shown.
        if (!CheckBox_Shared->isChecked())
            return;
        SharedRead read = m_sharedRead.result();
        // Moving the entries out leaves the reason intact, so the order in which the two arguments
        // are evaluated does not matter.
        show(std::move(read.entries),
             read.reason.isEmpty()
                 ? QString()
                 : HistoryServerTextsFor(m_texts.language).unreadable.arg(read.reason));
    });
    connect(Button_Copy, &QPushButton::clicked, this, &HistoryWindow::CopyRows);
    connect(Button_Export, &QPushButton::clicked, this, &HistoryWindow::ExportCsv);
}

// A shared read still under way is not waited for here; its task works on copies and touches no
// member of the window.
HistoryWindow::~HistoryWindow()
{
    // The model, a member, goes before the table, a child widget.
    Table->setModel(nullptr);
}

void HistoryWindow::Reload()
{
    const HistoryTexts &h = HistoryTextsFor(m_texts.language);
    HistoryFilter filter;
    filter.site = Edit_Site->text();
    filter.adapter = Edit_Adapter->text();
    if (CheckBox_Shared->isChecked()) {
        Label_Problem->setText(m_texts.historyReading);
        Label_Problem->show();
        // The task runs in a pool thread, so it takes the server, the filter and the language by
        // value and hands its result back by value. Setting a new future drops the watcher's
        // interest in the previous one: typing three letters with the box checked starts three
        // reads, and a read still running when the next starts is no longer reported.
        m_sharedRead.setFuture(
            QtConcurrent::run([server = m_server, filter, language = m_texts.language] {
                SharedRead read;
                server.read(filter, &read.entries, &read.reason, language);
                return read;
            }));
        // The rows listed before stay in the table, under the reading message, until the result
        // arrives.
        return;
    }
    QString reason;
    const bool read = m_model.load(m_historyPath, filter, &reason);
    Label_Problem->setText(read ? QString() : h.unreadable.arg(reason));
    Label_Problem->setVisible(!read);
}

void HistoryWindow::show(QList<HistoryEntry> entries, const QString &problem)
{
    Label_Problem->setText(problem);
    Label_Problem->setVisible(!problem.isEmpty());
    // The table lists the newest entry first, so the list is turned round before the model takes
    // it over.
    std::reverse(entries.begin(), entries.end());
    m_model.show(std::move(entries));
}

void HistoryWindow::CopyRows()
{
    QList<int> rows;
    for (const QModelIndex &index : Table->selectionModel()->selectedRows())
        rows << index.row();
    // Without a selection all rows are meant. The model loads by the page as the table is
    // scrolled, so it must fetch the rest before rowCount covers every entry.
    if (rows.isEmpty()) {
        m_model.fetchAll();
        for (int row = 0; row < m_model.rowCount(); ++row)
            rows << row;
    }
    // The selection model gives the rows in no promised order; sorting copies them as the table
    // shows them.
    std::sort(rows.begin(), rows.end());
    // Tab-separated rows go into a spreadsheet: no cell of theirs is run there as a formula.
    QString text;
    for (int row : rows) {
        QStringList cells;
        for (const QString &cell : m_model.cells(row))
            cells << CsvText::Inert(cell);
        text += cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    QApplication::clipboard()->setText(text);
}

void HistoryWindow::ExportCsv()
{
    FileDialogSetup setup;
    setup.title = m_texts.historyExportTitle;
    setup.defaultExtension = QStringLiteral("csv");
    setup.filter = m_texts.historyCsvFilter;
    setup.overwritePrompt = true;
    // The selection plays no part here. The callback fetches the remaining pages first, or the
    // file would end at the last page scrolled to, and writes whole entries rather than the cells
    // the table displays.
    SaveText(m_messages, m_texts, setup, [this] {
        m_model.fetchAll();
        QString csv = HistoryView::CsvHeader() + QLatin1Char('\n');
        for (int row = 0; row < m_model.rowCount(); ++row)
            csv += HistoryView::CsvRow(m_model.entry(row)) + QLatin1Char('\n');
        return csv;
    });
}
