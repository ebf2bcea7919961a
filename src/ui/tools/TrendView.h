#pragma once

#include "ToolWindow.h"

#include <QDateTime>
#include <QLocale>
#include <functional>

class PulseRateTrend;
struct ToolTexts;

/// The trend window as the main window sees it. The window itself, with the chart library it
/// draws with, lives in a module that is loaded the first time the trend opens, so that the
/// program starts without loading that library.
class TrendView : public ToolWindow
{
public:
    using ToolWindow::ToolWindow;

    /// The trend took a readout.
    virtual void ReadoutAdded() = 0;
    /// Draws the window afresh from the trend.
    virtual void Redraw() = 0;
};

/// What a trend window is made from.
struct TrendViewParts
{
    const PulseRateTrend &trend;
    const ToolTexts &texts;
    QLocale locale;
    std::function<qint64()> elapsedMs;
    std::function<QDateTime()> now;
    QString iniPath;
    QWidget *owner;
};

using TrendViewFactory = TrendView *(*)(const TrendViewParts &parts);
