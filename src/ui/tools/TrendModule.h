#pragma once

#include "TrendView.h"

#include <QList>
#include <QStringList>

/// Finds and loads the module that holds the trend window.
namespace TrendModule {

/// A place the module was looked for and why it was not taken.
struct Failure
{
    QString path;
    QString reason; ///< the loader's words; empty when there is no such file
};

/// Where the module is looked for, in order and each once: beside the installed programs, then
/// in the build tree the program was built in, where there is one.
QStringList Candidates();

/// The factory of the first candidate that loads and has one. The module stays loaded. On
/// failure, nullptr, and *failures lists each candidate with its reason.
TrendViewFactory Load(const QStringList &candidates, QList<Failure> *failures);

/// Load(Candidates()), loaded once for the process.
TrendViewFactory Load(QList<Failure> *failures);

} // namespace TrendModule
