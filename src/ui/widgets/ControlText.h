#pragma once

#include <QString>

class QWidget;

/// The caption a control shows, whatever its kind: a label's or button's text, a group
/// box's title, a labelled edit's caption label, a tab page's tab text, a window's title.
QString controlText(const QWidget *control);
/// Sets the caption of a control of any kind, as controlText() reads it.
void setControlText(QWidget *control, const QString &text);
