/*
 * Shows a comparison in one of three states: a reading under way, a problem, or the list of
 * differing fields. The window compares nothing itself: a press of the button goes out through
 * onCompare, and the outcome comes in through the Show methods. Each of these sets the result
 * line, its colour and the table's row count together, so no row of an earlier comparison stays
 * under a new state.
 */
#include "CompareWindow.h"

#include "base/TerminalText.h"
#include "ui/widgets/IndicatorAccessible.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

namespace {

void SetResultStyle(QLabel *label, const QString &colour)
{
    label->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; color: %1; }").arg(colour));
}

} // namespace

CompareWindow::CompareWindow(const ToolTexts &texts, const QString &iniPath, QWidget *owner)
    : ToolWindow(QStringLiteral("Compare"), iniPath, QSize(660, 460), owner)
    , m_texts(texts)
{
    setWindowTitle(texts.compareTitle);

    Button_Compare = new QPushButton(texts.compareButton, this);
    Button_Compare->setObjectName(QStringLiteral("Button_Compare"));
    Button_Compare->setToolTip(texts.compareHint);
    // onCompare is looked up at the click, so it can be set after construction. Calling an empty
    // std::function would throw, hence the test.
    connect(Button_Compare, &QPushButton::clicked, this, [this] {
        if (onCompare)
            onCompare();
    });
    auto *hint = new QLabel(texts.compareHint, this);
    hint->setWordWrap(true);

    Label_Result = new QLabel(this);
    Label_Result->setObjectName(QStringLiteral("Label_Result"));
    Label_Result->setWordWrap(true);
    // The function reads the label when it is called, so it gives the text of that moment and not
    // the empty one of construction.
    SetIndicatorState(Label_Result, texts.compareResult,
                      [label = Label_Result] { return label->text(); });

    Table = new QTableWidget(0, 3, this);
    Table->setObjectName(QStringLiteral("Table"));
    Table->setAccessibleName(texts.compareTable);
    Table->setHorizontalHeaderLabels(
        {texts.compareFieldColumn, texts.comparePageColumn, texts.compareInstrumentColumn});
    Table->verticalHeader()->hide();
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table->setSelectionBehavior(QAbstractItemView::SelectRows);
    Table->setAlternatingRowColors(true);
    Table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    Table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    Table->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    Table->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);

    auto *top = new QHBoxLayout;
    top->addWidget(Button_Compare);
    top->addWidget(hint, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Label_Result);
    layout->addWidget(Table, 1);
}

void CompareWindow::ShowReading()
{
    Label_Result->setText(m_texts.compareReading);
    SetResultStyle(Label_Result, QStringLiteral("#404040"));
    Table->setRowCount(0);
}

void CompareWindow::ShowProblem(const QString &text)
{
    Label_Result->setText(text);
    SetResultStyle(Label_Result, QStringLiteral("#b00000"));
    Table->setRowCount(0);
}

void CompareWindow::ShowDifferences(const QList<SettingsDifference> &differences)
{
    if (differences.isEmpty()) {
        Label_Result->setText(m_texts.compareIdentical);
        SetResultStyle(Label_Result, QStringLiteral("#00701a"));
    } else {
        Label_Result->setText(m_texts.compareDiffers.arg(differences.size()));
        SetResultStyle(Label_Result, QStringLiteral("#b00000"));
    }
    // The rows must exist before the loop, as setItem fills only cells inside the table. Three
    // differences give rows 0 to 2; an empty list leaves no rows under the identical message.
    Table->setRowCount(int(differences.size()));
    for (int row = 0; row < int(differences.size()); ++row) {
        const SettingsDifference &d = differences[row];
        Table->setItem(row, 0, new QTableWidgetItem(d.field));
        // Values from a file are shown as written: a control or an override shows as its
        // escape instead of reordering the cell.
        Table->setItem(row, 1, new QTableWidgetItem(TerminalText::Visible(d.first)));
        Table->setItem(row, 2, new QTableWidgetItem(TerminalText::Visible(d.second)));
        // This has to follow the setItem for column 0: item() gives null for a cell that was never
        // set.
        Table->item(row, 0)->setToolTip(d.key);
    }
}
