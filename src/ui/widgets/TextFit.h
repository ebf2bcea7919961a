#pragma once

#include <QFont>
#include <QString>

/// Each line of the text cut to width pixels with an ellipsis, at most maxLines of them, the
/// last ending in an ellipsis when lines are left out.
QString ElideLines(const QString &text, const QFont &font, int width, int maxLines);

/// The text broken into lines of at most width pixels, at most maxLines of them; what does not
/// fit ends the last line with an ellipsis.
QString FitLines(const QString &text, const QFont &font, int width, int maxLines);
