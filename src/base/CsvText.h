#pragma once

#include <QString>
#include <QStringList>

/// The cells of every CSV file the program writes (the history's export, the readout log) and
/// of the rows it copies for a spreadsheet.
namespace CsvText {

/// The text as a spreadsheet shows it rather than runs it: a cell beginning with "=", "+",
/// "-", "@", a tab or a carriage return is read as a formula (or as a command through one), so
/// it gets a leading apostrophe, which spreadsheet programs take as "this is text" and do not
/// show. A number ("-12", "3.5") stays as it is: it is read as the number, never run.
QString Inert(const QString &text);

/// A CSV cell: Inert(), then quoted where it holds a separator, a quote or a line break.
QString Cell(const QString &text);

/// A CSV line (without its end) of the cells.
QString Row(const QStringList &cells);

} // namespace CsvText
