/*
 * Draws pulse rates as lines over a clock-time axis, beside a table of counters and rates, all
 * read from a trend object it only observes. The constructor builds the widgets and one series per
 * input, then a full redraw fills them. Each new readout refreshes the table at once but rebuilds
 * the plot only when the marks left by the last drawing call for it. Legend clicks and table keys
 * end in the same show-or-hide step, which redraws because the vertical scale follows the shown
 * inputs.
 */
#include "TrendWindow.h"

#include "monitor/PulseDisplay.h"
#include "ui/widgets/IndicatorAccessible.h"

#include <QChart>
#include <QChartView>
#include <QDateTimeAxis>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QShortcut>
#include <QVBoxLayout>
#include <QValueAxis>

namespace {

// One colour per input, told apart also by readers with the commonest colour blindness.
const QColor InputColours[PulseRateTrend::InputCount]
    = {QColor(0, 114, 178), QColor(213, 94, 0),   QColor(0, 158, 115), QColor(204, 121, 167),
       QColor(230, 159, 0), QColor(86, 180, 233), QColor(0, 0, 0),     QColor(160, 60, 60)};

QString InputName(int input)
{
    return QStringLiteral("IN%1").arg(input + 1);
}

} // namespace

// The trend and the texts are kept by reference, so both must outlive the window.
TrendWindow::TrendWindow(const PulseRateTrend &trend, const ToolTexts &texts, const QLocale &locale,
                         std::function<qint64()> elapsedMs, std::function<QDateTime()> now,
                         const QString &iniPath, QWidget *owner)
    : ToolWindow(QStringLiteral("Trend"), iniPath, QSize(940, 480), owner)
    , m_trend(trend)
    , m_texts(texts)
    , m_locale(locale)
    , m_elapsedMs(std::move(elapsedMs))
    , m_now(std::move(now))
{
    setWindowTitle(texts.trendTitle);
    // Must come before the first AddSegment, which reads these flags to set a new series'
    // visibility.
    m_shown.fill(true);

    Chart = new QChart;
    Chart->setMargins(QMargins(4, 4, 4, 4));
    Chart->legend()->setAlignment(Qt::AlignTop);
    m_axisX = new QDateTimeAxis;
    m_axisX->setFormat(QStringLiteral("HH:mm"));
    // Eleven ticks bound ten gaps, so a ten-minute window gets one tick a minute.
    m_axisX->setTickCount(11);
    m_axisX->setTitleText(texts.timeAxis);
    m_axisY = new QValueAxis;
    m_axisY->setTitleText(texts.rateAxis);
    m_axisY->setLabelFormat(QStringLiteral("%g"));
    m_axisY->setRange(0, 10);
    Chart->addAxis(m_axisX, Qt::AlignBottom);
    Chart->addAxis(m_axisY, Qt::AlignLeft);
    // The axes are already in the chart here, as attaching a series to them requires. Giving every
    // input a series now, even without points, lets later code call first() on its segment list.
    for (int i = 0; i < PulseRateTrend::InputCount; ++i) {
        QLineSeries *first = AddSegment(i);
        QLegendMarker *marker = Chart->legend()->markers(first).value(0);
        marker->setShape(QLegend::MarkerShapeRectangle);
        connect(marker, &QLegendMarker::clicked, this,
                [this, i] { SetInputShown(i, !m_shown[size_t(i)]); });
    }

    ChartView = new QChartView(Chart, this);
    ChartView->setObjectName(QStringLiteral("ChartView"));
    // Antialiasing would treble the cost of drawing the plot; its lines are mostly level, where
    // it makes no difference, and without it the refresh keeps within its CPU budget.
    ChartView->setRenderHint(QPainter::Antialiasing, false);
    ChartView->setMinimumSize(420, 260);
    ChartView->setAccessibleName(texts.trendPlot);
    // The curves are drawn on the view's viewport, which a screen reader meets as a part of
    // its own.
    ChartView->viewport()->setAccessibleName(texts.trendPlot);
    // A child of the view outside any layout, so it floats over the plot and PlaceNoReadouts has
    // to centre it by hand.
    Label_NoReadouts = new QLabel(texts.noReadouts, ChartView);
    Label_NoReadouts->setObjectName(QStringLiteral("Label_NoReadouts"));
    Label_NoReadouts->setAlignment(Qt::AlignCenter);
    Label_NoReadouts->setWordWrap(true);
    Label_NoReadouts->setStyleSheet(
        QStringLiteral("QLabel { background: rgba(255, 255, 255, 220); border: 1px solid #b0b0b0; "
                       "padding: 10px; color: #404040; }"));

    Table = new QTableWidget(PulseRateTrend::InputCount, 3, this);
    Table->setObjectName(QStringLiteral("Table"));
    Table->setHorizontalHeaderLabels({texts.inputColumn, texts.counterColumn, texts.rateColumn});
    Table->verticalHeader()->hide();
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table->setSelectionMode(QAbstractItemView::NoSelection);
    // The legend answers the mouse only; from the keyboard the table's rows stand for the
    // inputs, and Space (or Enter) shows or hides the current one.
    Table->setFocusPolicy(Qt::StrongFocus);
    // Tab then leaves the table for the next control instead of stepping through its cells.
    Table->setTabKeyNavigation(false);
    Table->setAccessibleName(texts.trendTable);
    Table->setAccessibleDescription(texts.trendTableKeys);
    // The widget context limits Space to the time the table itself has the focus.
    auto *toggle
        = new QShortcut(QKeySequence(Qt::Key_Space), Table, nullptr, nullptr, Qt::WidgetShortcut);
    connect(toggle, &QShortcut::activated, this, &TrendWindow::ToggleCurrentInput);
    connect(Table, &QTableWidget::itemActivated, this, &TrendWindow::ToggleCurrentInput);
    Table->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    for (int i = 0; i < PulseRateTrend::InputCount; ++i) {
        auto *name = new QTableWidgetItem(InputName(i));
        name->setForeground(InputColours[i]);
        QFont bold = Table->font();
        bold.setBold(true);
        name->setFont(bold);
        Table->setItem(i, 0, name);
        for (int c = 1; c < 3; ++c) {
            auto *item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            Table->setItem(i, c, item);
        }
    }
    Table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    Table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    // With both scroll bars off, anything beyond this size would be out of reach, so the height is
    // summed from the header, the rows and the frame. At a font height of 17, a row is 25 and the
    // eight rows take 200.
    Table->setFixedSize(280,
                        Table->horizontalHeader()->sizeHint().height()
                            + PulseRateTrend::InputCount
                                * Table->verticalHeader()->defaultSectionSize()
                            + 2 * Table->frameWidth());
    auto *hint = new QLabel(texts.legendHint, this);
    hint->setWordWrap(true);
    hint->setFixedWidth(280);
    auto *side = new QVBoxLayout;
    side->addWidget(Table);
    side->addSpacing(6);
    side->addWidget(hint);
    side->addStretch(1);

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(ChartView, 1);
    layout->addLayout(side);
    Redraw();
}

TrendWindow::~TrendWindow() = default;

// Adds one more line for the input and returns it; the chart owns the series. A line added while
// its input is hidden starts hidden too.
QLineSeries *TrendWindow::AddSegment(int input)
{
    auto *series = new QLineSeries;
    series->setName(InputName(input));
    QPen pen(InputColours[input]);
    pen.setWidth(2);
    series->setPen(pen);
    Chart->addSeries(series);
    series->attachAxis(m_axisX);
    series->attachAxis(m_axisY);
    series->setVisible(m_shown[size_t(input)]);
    if (!Segments[size_t(input)].isEmpty()) {
        // Only the input's first line speaks for it in the legend.
        for (QLegendMarker *marker : Chart->legend()->markers(series))
            marker->setVisible(false);
    }
    // Appended only after the check above, which takes an empty list to mean that this is the
    // input's first line.
    Segments[size_t(input)] << series;
    return series;
}

void TrendWindow::ReadoutAdded()
{
    ShowTable();
    qint64 newest = -1;
    for (int i = 0; i < PulseRateTrend::InputCount; ++i) {
        if (!m_trend.points(i).empty())
            newest = qMax(newest, m_trend.points(i).back().timeMs);
    }
    // Drawing the plot is the costly part: at most every PlotIntervalMs, when a point came or,
    // while there is none, to move the time axis on. At once when the notice of no readouts
    // is to go, or when the trend no longer holds points that are drawn.
    const bool noticeShown = !Label_NoReadouts->isHidden();
    // After a drawing at 50000 that included a point of that time, a new point at 51000 waits, and
    // one at 53000 is drawn. If the trend is emptied, newest is -1, below 50000, and the plot is
    // redrawn without waiting.
    const bool due = m_trend.latestTimeMs() - m_plottedAt >= PlotIntervalMs;
    if (noticeShown || newest < m_plottedUpTo || (due && (newest != m_plottedUpTo || newest < 0)))
        RedrawPlot();
}

void TrendWindow::Redraw()
{
    ShowTable();
    RedrawPlot();
}

void TrendWindow::RedrawPlot()
{
    const bool any = m_trend.latestReadout().has_value();
    Label_NoReadouts->setVisible(!any);
    PlaceNoReadouts();

    // Trend times are monotonic; the axis shows the clock.
    const qint64 offset = m_now().toMSecsSinceEpoch() - m_elapsedMs();
    // If the clock reads 1000000 when 40000 ms have elapsed, the offset is 960000 and a point at
    // 30000 is drawn at 990000, ten seconds back. With a readout the axis ends at the latest one,
    // otherwise at the present.
    const qint64 end = (any ? m_trend.latestTimeMs() : m_elapsedMs()) + offset;
    m_axisX->setRange(QDateTime::fromMSecsSinceEpoch(end - PulseRateTrend::WindowMs),
                      QDateTime::fromMSecsSinceEpoch(end));

    double top = 0;
    // Both marks are set anew in each drawing for ReadoutAdded to compare with; -1 stays when no
    // input has a point.
    m_plottedUpTo = -1;
    m_plottedAt = any ? m_trend.latestTimeMs() : 0;
    for (int i = 0; i < PulseRateTrend::InputCount; ++i) {
        QList<QList<QPointF>> lines;
        for (const RatePoint &p : m_trend.points(i)) {
            // The first point opens a line even when it is not flagged, so last() is never called
            // on an empty list.
            if (p.newSegment || lines.isEmpty())
                lines.append(QList<QPointF>());
            lines.last().append(QPointF(double(p.timeMs + offset), p.rate));
            // Hidden inputs do not stretch the scale, but their points still count as drawn below.
            // Otherwise ReadoutAdded would keep taking them for new ones.
            if (m_shown[size_t(i)])
                top = qMax(top, p.rate);
            m_plottedUpTo = qMax(m_plottedUpTo, p.timeMs);
        }
        QList<QLineSeries *> &segments = Segments[size_t(i)];
        // Series are only added, never removed, so the first one and its legend connection stay
        // valid. With three series and one line left, the other two are emptied.
        while (segments.size() < lines.size())
            AddSegment(i);
        for (int s = 0; s < segments.size(); ++s)
            segments[s]->replace(s < lines.size() ? lines[s] : QList<QPointF>());
    }
    // A top rate of 20 gives 23, leaving room above the curve before the limits are rounded to
    // even steps. With nothing shown above zero the range is 0 to 10, never an empty one.
    m_axisY->setRange(0, top > 0 ? top * 1.15 : 10);
    m_axisY->applyNiceNumbers();
}

// The counter and the rate fall back to a dash separately, since a readout can be there while an
// input has no rate.
void TrendWindow::ShowTable()
{
    const std::optional<PulseReadout> &readout = m_trend.latestReadout();
    for (int i = 0; i < PulseRateTrend::InputCount; ++i) {
        Table->item(i, 1)->setText(readout ? FormatGrouped(readout->Counters[size_t(i)])
                                           : QStringLiteral("–"));
        const std::optional<double> rate = m_trend.latestRate(i);
        Table->item(i, 2)->setText(rate ? m_locale.toString(*rate, 'f', 1) : QStringLiteral("–"));
    }
}

void TrendWindow::ToggleCurrentInput()
{
    const int input = Table->currentRow();
    // The current row is -1 when the table has no current cell.
    if (input >= 0 && input < PulseRateTrend::InputCount)
        SetInputShown(input, !m_shown[size_t(input)]);
}

// The input must be 0 to 7, as it indexes the arrays unchecked.
void TrendWindow::SetInputShown(int input, bool shown)
{
    m_shown[size_t(input)] = shown;
    for (QLineSeries *series : Segments[size_t(input)])
        series->setVisible(shown);
    // A hidden series hides its legend entry too; the entry stays, dimmed, to bring it back.
    QLegendMarker *marker = Chart->legend()->markers(Segments[size_t(input)].first()).value(0);
    if (marker) {
        marker->setVisible(true);
        QColor label = marker->labelBrush().color();
        label.setAlphaF(shown ? 1.0 : 0.35);
        marker->setLabelBrush(label);
        QColor fill = InputColours[input];
        fill.setAlphaF(shown ? 1.0 : 0.25);
        marker->setBrush(fill);
        marker->setPen(QPen(fill));
    }
    // Showing the series again also brings back the legend entries of the later lines, so they are
    // hidden once more to leave one entry per input.
    for (QLineSeries *series : Segments[size_t(input)].mid(1)) {
        for (QLegendMarker *extra : Chart->legend()->markers(series))
            extra->setVisible(false);
    }
    Table->item(input, 0)->setForeground(shown ? InputColours[input] : QColor(Qt::gray));
    // The scale depends on which inputs are shown: hiding one at 100 when the others peak at 20
    // lowers the limit from 115 to 23 before rounding.
    RedrawPlot();
}

void TrendWindow::resizeEvent(QResizeEvent *event)
{
    ToolWindow::resizeEvent(event);
    PlaceNoReadouts();
}

void TrendWindow::PlaceNoReadouts()
{
    const QSize area = ChartView->size();
    const int width = qMin(area.width() - 40, 380);
    // The width is fixed first because the height of wrapped text depends on it. A view 420 wide
    // gives 380 and a left offset of 20; wider views keep 380, and 100 is the floor.
    Label_NoReadouts->setFixedWidth(qMax(width, 100));
    Label_NoReadouts->adjustSize();
    Label_NoReadouts->move((area.width() - Label_NoReadouts->width()) / 2,
                           (area.height() - Label_NoReadouts->height()) / 2);
}
