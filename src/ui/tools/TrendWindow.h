#pragma once

#include "ToolTexts.h"
#include "ToolWindow.h"
#include "monitor/PulseRateTrend.h"

#include <QDateTime>
#include <QLabel>
#include <QList>
#include <QLocale>
#include <QTableWidget>
#include <array>
#include <functional>

class QChart;
class QChartView;
class QDateTimeAxis;
class QLineSeries;
class QValueAxis;

/// Pulses per second of each input over the last ten minutes, with the present counters and
/// rates beside the plot. Inputs are shown or hidden by clicking them in the legend.
class TrendWindow : public ToolWindow
{
    Q_OBJECT

public:
    TrendWindow(const PulseRateTrend &trend, const ToolTexts &texts, const QLocale &locale,
                std::function<qint64()> elapsedMs, std::function<QDateTime()> now,
                const QString &iniPath, QWidget *owner);
    ~TrendWindow() override;

    /// The trend took a readout: the table follows at once, the plot when a point was added.
    void ReadoutAdded();
    /// Draws the plot and the table afresh from the trend.
    void Redraw();
    /// Shows or hides input 0 … 7 (input 1 … 8), as a click on its legend entry does.
    void SetInputShown(int input, bool shown);
    bool InputShown(int input) const { return m_shown[size_t(input)]; }
    /// Shows or hides the input of the table's current row: the keyboard's way to the legend.
    void ToggleCurrentInput();

    QChart *Chart;
    QChartView *ChartView;
    QLabel *Label_NoReadouts;
    QTableWidget *Table;
    /// The lines of each input: the first one carries the legend entry; a break in the input's
    /// rate starts the next one.
    std::array<QList<QLineSeries *>, PulseRateTrend::InputCount> Segments;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QLineSeries *AddSegment(int input);
    void RedrawPlot();
    void ShowTable();
    void PlaceNoReadouts();

    const PulseRateTrend &m_trend;
    const ToolTexts &m_texts;
    QLocale m_locale;
    std::function<qint64()> m_elapsedMs;
    std::function<QDateTime()> m_now;
    QDateTimeAxis *m_axisX;
    QValueAxis *m_axisY;
    std::array<bool, PulseRateTrend::InputCount> m_shown;
    static constexpr qint64 PlotIntervalMs = 3000;
    qint64 m_plottedUpTo = -1; ///< the newest point drawn; -1: none
    qint64 m_plottedAt = 0; ///< the trend time of the last drawing
};
