/*
 * Shows the link monitor live: counters and a link check on top, the transmissions in a table
 * below. LineAdded passes a new line on to the table's model, while ShowCounters rereads the
 * monitor's totals; the two are separate calls, so a caller that wants both brought up to date
 * makes both. SetPort supplies the adapter details that the check's wording depends on. Copying
 * and saving take their text from the monitor rather than from the table's cells.
 */
#include "LinkMonitorWindow.h"

#include "LinkLineModel.h"
#include "base/Messages.h"
#include "ui/widgets/IndicatorAccessible.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QVBoxLayout>

LinkMonitorWindow::LinkMonitorWindow(LinkMonitor &monitor, const LinkMonitorTexts &texts,
                                     const ToolTexts &toolTexts, Messages &messages,
                                     const QString &iniPath, QWidget *owner)
    : ToolWindow(QStringLiteral("LinkMonitor"), iniPath, QSize(1120, 540), owner)
    , m_monitor(monitor)
    , m_texts(texts)
    , m_toolTexts(toolTexts)
    , m_messages(messages)
    , m_checkTexts(LinkCheckTextsFor(toolTexts.language))
{
    setWindowTitle(toolTexts.linkMonitorTitle);

    auto *counters = new QGroupBox(texts.sincePortOpened, this);
    auto *grid = new QGridLayout(counters);
    // The order must be that of CounterLines, because ShowCounters matches values to these
    // captions by index alone.
    const QStringList captions {texts.transactions, texts.tries,       texts.timeOuts,
                                texts.badReplies,   texts.echoes,      texts.status129,
                                texts.meanReply,    texts.longestReply};
    // Counts in a row, times in the next, the bad replies by kind in a line of their own.
    const struct
    {
        int row;
        // A pair is a caption and its value side by side, so pair p takes grid columns 2p and 2p +
        // 1. The echoes, fifth in the captions, have pair 4 and land in columns 8 and 9 of row 0.
        int pair;
    } places[] = {{0, 0}, {0, 1}, {0, 2}, {2, 0}, {0, 4}, {0, 3}, {1, 0}, {1, 1}};
    for (int i = 0; i < int(captions.size()); ++i) {
        auto *caption = new QLabel(captions[i] + QLatin1Char(':'), counters);
        QLabel *value = new QLabel(counters);
        CounterValues[size_t(i)] = value;
        // Read out as "caption: value" rather than as a bare number.
        SetIndicatorState(value, captions[i], [value] { return value->text(); });
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        QFont bold = value->font();
        bold.setBold(true);
        value->setFont(bold);
        const int column = 2 * places[i].pair;
        grid->addWidget(caption, places[i].row, column);
        // The bad replies by kind make a long text, so their value spans columns 1 to 9 instead of
        // one.
        if (places[i].row == 2)
            grid->addWidget(value, places[i].row, column + 1, 1, 9);
        else
            grid->addWidget(value, places[i].row, column + 1);
    }
    // The odd columns hold the values; a minimum width keeps the captions from shifting as the
    // numbers grow. Column 10, past the last pair, takes the spare width.
    for (int column = 1; column < 10; column += 2)
        grid->setColumnMinimumWidth(column, 70);
    grid->setColumnStretch(10, 1);
    Label_LinkCheck = new QLabel(counters);
    Label_LinkCheck->setObjectName(QStringLiteral("Label_LinkCheck"));
    Label_LinkCheck->setAccessibleName(m_checkTexts.heading);
    Label_LinkCheck->setWordWrap(true);
    Label_LinkCheck->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Label_LinkCheck->setTextFormat(Qt::PlainText);
    grid->addWidget(new QLabel(m_checkTexts.heading + QLatin1Char(':'), counters), 3, 0,
                    Qt::AlignTop);
    grid->addWidget(Label_LinkCheck, 3, 1, 1, 10);
    Label_Margin = new QLabel(counters);
    Label_Margin->setObjectName(QStringLiteral("Label_Margin"));
    Label_Margin->setTextFormat(Qt::PlainText);
    Label_Margin->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Label_Margin->hide();
    grid->addWidget(Label_Margin, 4, 0, 1, 11);
    grid->setHorizontalSpacing(8);

    Model = new LinkLineModel(monitor, texts, this);
    Table = new QTableView(this);
    Table->setObjectName(QStringLiteral("Table"));
    Table->setAccessibleName(toolTexts.linkLines);
    Table->setModel(Model);
    Table->setSelectionBehavior(QAbstractItemView::SelectRows);
    Table->setWordWrap(false);
    Table->verticalHeader()->hide();
    Table->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    Table->horizontalHeader()->setStretchLastSection(true);
    // Widths for the first six columns; the reply, the seventh, stretches over what is left. They
    // can be set only after setModel, since the header has no columns before it.
    const int widths[] = {90, 44, 172, 214, 330, 76};
    for (int c = 0; c < 6; ++c)
        Table->setColumnWidth(c, widths[c]);

    Button_Copy = new QPushButton(toolTexts.copy, this);
    Button_Save = new QPushButton(toolTexts.saveText, this);
    Button_Clear = new QPushButton(toolTexts.clear, this);
    connect(Button_Copy, &QPushButton::clicked, this, &LinkMonitorWindow::CopyLines);
    connect(Button_Save, &QPushButton::clicked, this, &LinkMonitorWindow::SaveAsText);
    connect(Button_Clear, &QPushButton::clicked, this, &LinkMonitorWindow::ClearLines);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Button_Copy);
    buttons->addWidget(Button_Save);
    buttons->addStretch(1);
    buttons->addWidget(Button_Clear);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(counters);
    layout->addWidget(Table, 1);
    layout->addLayout(buttons);
    // The monitor may already have counted before the window was made, so the labels are filled
    // now. This needs the counter and link check labels built above.
    ShowCounters();
}

LinkMonitorWindow::~LinkMonitorWindow() = default;

void LinkMonitorWindow::LineAdded()
{
    QScrollBar *bar = Table->verticalScrollBar();
    // Follow the newest line unless the user scrolled back to read an older one.
    const bool atEnd = bar->value() >= bar->maximum() - 1;
    Model->LineAdded();
    if (atEnd && isVisible())
        Table->scrollToBottom();
}

void LinkMonitorWindow::ShowCounters()
{
    const QStringList lines = CounterLines(m_monitor.counters(), m_texts);
    for (int i = 0; i < int(CounterValues.size()) && i < int(lines.size()); ++i) {
        const QString &line = lines[i];
        // Keeps what follows the first separator: "Tries: 12" has it at 5, so the text from 7 on,
        // "12", is shown. Later colons, as in a list by kind, stay in the value.
        CounterValues[size_t(i)]->setText(line.mid(line.indexOf(QStringLiteral(": ")) + 2));
    }
    const QString check
        = LinkCheckLines(m_monitor.summary(), m_checkTexts, m_texts, m_adapter, m_latencyFile)
              .join(QLatin1Char('\n'));
    // Set only when it reads differently: continuous refresh changes the counters every
    // readout, the words of the check far less often.
    if (Label_LinkCheck->text() != check)
        Label_LinkCheck->setText(check);
}

void LinkMonitorWindow::SetPort(const QString &adapter, const QString &latencyFile,
                                const QString &margin)
{
    m_adapter = adapter;
    m_latencyFile = latencyFile;
    Label_Margin->setText(margin);
    Label_Margin->setVisible(!margin.isEmpty());
    // The link check is worded from the adapter and the latency file, so it must be rebuilt after
    // they change.
    ShowCounters();
}

void LinkMonitorWindow::CopyLines()
{
    QList<int> rows;
    for (const QModelIndex &index : Table->selectionModel()->selectedRows())
        rows << index.row();
    // Rows come from the selection in no promised order; sorted, they read oldest first like the
    // table.
    std::sort(rows.begin(), rows.end());
    QStringList text;
    // With nothing selected, the whole monitor text is copied, otherwise only the selected lines
    // with tabs between their cells. Row numbers index the monitor's lines directly, which holds
    // as long as the model has been told of every change.
    if (rows.isEmpty()) {
        text << MonitorText(m_monitor, m_texts);
    } else {
        for (int row : rows)
            text << LineCells(m_monitor.lines()[size_t(row)], m_texts).join(QLatin1Char('\t'))
                    + QLatin1Char('\n');
    }
    // Each piece already ends its own lines, so they are joined with nothing between.
    QApplication::clipboard()->setText(text.join(QString()));
}

void LinkMonitorWindow::SaveAsText()
{
    FileDialogSetup setup;
    setup.title = m_toolTexts.saveTextTitle;
    setup.defaultExtension = QStringLiteral("txt");
    setup.filter = m_toolTexts.textFilter;
    setup.overwritePrompt = true;
    // The file takes the whole monitor text, whatever is selected in the table.
    SaveText(m_messages, m_toolTexts, setup, [this] { return MonitorText(m_monitor, m_texts); });
}

void LinkMonitorWindow::ClearLines()
{
    // The monitor is emptied first, because Reset takes its new row count from it.
    m_monitor.clear();
    Model->Reset();
}
