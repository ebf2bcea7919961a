// The trend module's one entry point: the main program resolves it by name when the trend
// opens the first time.

#include "TrendWindow.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT TrendView *travon77_make_trend_view(const TrendViewParts &parts)
{
    return MakeTrendWindow(parts);
}
