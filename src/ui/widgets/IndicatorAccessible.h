#pragma once

#include <QString>
#include <functional>

class QWidget;

/// What an indicator shows, in words, for assistive tools. The window's lamps (Shape) and its
/// labels that stand for a state or a reading (fault flags, error states, counters) show it by
/// colour or by a bare number; a screen reader reads them through an accessible interface that
/// names the thing and adds its state: "TX: lit", "IN4 open circuit: active". The state is
/// asked for when a tool reads the control, so it never lags behind the drawing, and asking
/// sends no event: the window decides what is announced, and how often.

/// Registers the accessible interface of the indicator kinds with Qt; once per program is
/// enough, later calls do nothing.
void InstallIndicatorAccessibility();

/// Makes control an indicator: subject names it (an empty subject keeps the control's own
/// text as its name) and state answers its state in words whenever a tool asks; an empty
/// state leaves the subject alone.
void SetIndicatorState(QWidget *control, const QString &subject, std::function<QString()> state);

/// The state in words that control reports now; empty when it is no indicator.
QString IndicatorState(const QWidget *control);
