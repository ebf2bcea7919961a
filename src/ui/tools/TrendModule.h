#pragma once

#include "TrendView.h"

#include <QStringList>

/// Finds and loads the module that holds the trend window.
namespace TrendModule {

/// Where the module is looked for, in order: beside the installed programs, then in the build
/// tree the program was built in, where there is one.
QStringList Candidates();

/// The factory of the first candidate that loads and has one. The module stays loaded. On
/// failure, nullptr, and *error says what was tried and why each failed.
TrendViewFactory Load(const QStringList &candidates, QString *error);

/// Load(Candidates()), loaded once for the process.
TrendViewFactory Load(QString *error);

} // namespace TrendModule
