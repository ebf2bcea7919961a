/*
 * Turns settings pages, pulse readouts and lists of differences into text tables or JSON for the
 * command line. The Show functions pick the form from cli.json and print it, while the table
 * builders only return lines. Those builders pass their rows through FormatTable, which runs a
 * TableWriter that sees all rows before it settles the widths. A TableWriter with a smaller
 * look-ahead holds rows back until it has enough, then prints each further row as it comes, so
 * finish() has to follow the last add() or a short table is never printed.
 */
#include "Output.h"

#include "Cli.h"
#include "base/TerminalText.h"
#include "monitor/PulseDisplay.h"
#include "monitor/ReadoutRecord.h"
#include "operations/SettingsBlock.h"
#include "operations/SettingsTexts.h"

#include <QJsonArray>
#include <QLocale>
#include <limits>

namespace {

// A code with no display text under the current profile is still shown, as the prefix followed by
// its number.
QString DataSourceText(const Cli &cli, quint8 code, DataSourceLabel label)
{
    if (const auto shown = DataSourceDisplayFor(code, cli.profile(), label))
        return shown->text;
    return cli.messages().DataSourcePrefix + QString::number(code);
}

} // namespace

namespace {

/// A row's line: each cell but the last padded to its column's width and two blanks; a cell
/// wider than its column is written whole and pushes the rest of the line on.
QString TableLine(const QStringList &cells, const QList<int> &widths)
{
    QString line;
    // With widths {5, 3}, the cells "ab", "xyz", "q" are padded to 7, to 5 and not at all. The
    // test against widths.size() covers a later row with more cells than the measured rows had;
    // its extra cells go out unpadded.
    for (qsizetype c = 0; c < cells.size(); ++c)
        line += c + 1 < cells.size() && c < widths.size() ? cells[c].leftJustified(widths[c] + 2)
                                                          : cells[c];
    // An empty last cell would otherwise leave the padding of the cell before it at the end of the
    // line.
    while (line.endsWith(QLatin1Char(' ')))
        line.chop(1);
    return line;
}

// Escaping has to come before measuring, since an escape such as \x1B takes four characters where
// the raw cell had one.
QStringList VisibleCells(const QStringList &cells)
{
    QStringList visible;
    visible.reserve(cells.size());
    for (const QString &cell : cells)
        visible << TerminalText::Visible(cell);
    return visible;
}

// Widths only grow, and a cell counts for at most widest characters: with a limit of 64, a cell of
// 70 sets its column to 64. A row longer than those before it adds columns that start at 0.
void Widen(QList<int> &widths, const QStringList &cells, int widest)
{
    for (qsizetype c = 0; c < cells.size(); ++c) {
        if (c >= widths.size())
            widths.append(0);
        widths[c] = qMax(widths[c], qMin(int(cells[c].size()), widest));
    }
}

} // namespace

QStringList FormatTable(const QList<QStringList> &rawRows)
{
    QStringList lines;
    // The look-ahead equals the number of rows, so the last add() fixes the widths and prints
    // everything; the largest int as limit leaves the columns uncapped.
    TableWriter table([&lines](const QString &line) { lines << line; }, int(rawRows.size()),
                      std::numeric_limits<int>::max());
    for (const QStringList &row : rawRows)
        table.add(row);
    table.finish();
    return lines;
}

TableWriter::TableWriter(std::function<void(const QString &)> print, int lookahead, int widest)
    : m_print(std::move(print))
    , m_lookahead(lookahead)
    , m_widest(widest)
{ }

void TableWriter::add(const QStringList &cells)
{
    QStringList visible = VisibleCells(cells);
    if (m_fixed) {
        m_print(TableLine(visible, m_widths));
        return;
    }
    Widen(m_widths, visible, m_widest);
    m_waiting << std::move(visible);
    // The head counts as a row here: with a look-ahead of 3, the third add() fixes the widths and
    // prints all three rows.
    if (m_waiting.size() >= m_lookahead)
        finish();
}

void TableWriter::finish()
{
    // From here on add() prints directly and the widths no longer change. A second call prints
    // nothing, as the kept rows are cleared below.
    m_fixed = true;
    for (const QStringList &row : std::as_const(m_waiting))
        m_print(TableLine(row, m_widths));
    m_waiting.clear();
}

QStringList SettingsTable(const Cli &cli, const SettingsPage &page,
                          std::optional<quint8> dataSource)
{
    const SettingsPageTexts &t = SettingsPageTextsFor(cli.profile());
    const MessageTexts &m = cli.messages();
    QList<QStringList> rows {{cli.texts->input, BareCaption(t.BemTip), t.PergMentesites,
                              BareCaption(t.BemEl), BareCaption(t.BemTimeOut)}};
    for (int n = 0; n < 8; ++n) {
        const InputSettings &in = page.Inputs[n];
        rows << QStringList {QString::number(n + 1),
                             ChoiceText(in.BemTip, t.BemTipItems, m.Unchecked),
                             in.PergMentesites ? t.Checked : t.NotChecked,
                             ChoiceText(in.BemEl, t.BemElItems, m.Unchecked), in.BemTimeOut};
    }
    QStringList lines = FormatTable(rows);
    lines << QString() << t.Modbus;
    // Formatted as a table of its own, so the long captions here do not widen the columns of the
    // inputs above.
    QList<QStringList> modbus {
        {BareCaption(t.MbParitas) + ':',
         ChoiceText(qMin(page.MbParitas, 2), t.MbParitasItems, m.Unchecked)},
        {BareCaption(t.MbSebesseg) + ':',
         ChoiceText(page.MbSebesseg, t.MbSebessegItems, m.Unselected)},
        {t.MbKeszulekcim, page.MbKeszulekcim},
        {t.MbRFelLe + ':', page.MbRFelLe ? t.Checked : t.NotChecked},
        {t.MbRLezaro + ':', page.MbRLezaro ? t.Checked : t.NotChecked},
        {t.MbIdokorlat, page.MbIdokorlat},
        {t.MbValaszKeslIdo, page.MbValaszKeslIdo},
    };
    for (const QString &line : FormatTable(modbus))
        lines << QStringLiteral("  ") + line;
    lines << QString();
    // A page without a data source is labelled as the factory defaults.
    lines << (dataSource ? DataSourceText(cli, *dataSource, DataSourceLabel::Settings)
                         : cli.texts->factoryDefaults);
    return lines;
}

QStringList PulseTable(const Cli &cli, const PulseReadout &readout, const QDateTime &time)
{
    const CliTexts &t = *cli.texts;
    // Bit n belongs to input n + 1: flags of 0x05 give yes for inputs 1 and 3 and no for the rest.
    const auto flag = [&t](quint8 flags, int n) {
        return (flags >> n) & 1 ? t.yes : t.no;
    };
    QList<QStringList> rows {
        {t.input, t.counter, t.interval, t.pulse, t.open, t.shortCircuit, t.timeOut, t.overflow}};
    for (int n = 0; n < 8; ++n) {
        rows << QStringList {QString::number(n + 1),
                             CounterText(readout.Counters[n]).text,
                             IntervalMsText(readout.Intervals[n]).text,
                             flag(readout.PulseFlags, n),
                             flag(readout.OpenFlags, n),
                             flag(readout.ShortFlags, n),
                             flag(readout.TimeOutFlags, n),
                             flag(readout.OverflowFlags, n)};
    }
    QStringList lines {ReadoutRecord::TimeText(time)};
    lines << FormatTable(rows);
    // Names the set bits from the lowest up: 0x09 gives errorBits[0] and errorBits[3] joined by a
    // comma, and 0 gives "-".
    const auto errors = [&t](quint8 bits) {
        QStringList names;
        for (int b = 0; b < 8; ++b) {
            if ((bits >> b) & 1)
                names << t.errorBits[b];
        }
        return names.isEmpty() ? QStringLiteral("-") : names.join(QStringLiteral(", "));
    };
    lines << t.currentErrors + QStringLiteral(": ") + errors(readout.ErrorBits);
    lines << t.latchedErrors + QStringLiteral(": ") + errors(readout.LatchedErrorBits);
    lines << DataSourceText(cli, readout.DataSource, DataSourceLabel::Pulse);
    return lines;
}

// The two keys must differ from each other and from "key" and "field", because a JSON object holds
// one value per key.
QJsonObject DifferencesJson(const QList<SettingsDifference> &differences, const QString &firstKey,
                            const QString &secondKey)
{
    QJsonArray list;
    for (const SettingsDifference &d : differences) {
        list.append(QJsonObject {{QStringLiteral("key"), d.key},
                                 {QStringLiteral("field"), d.field},
                                 {firstKey, d.first},
                                 {secondKey, d.second}});
    }
    return QJsonObject {{QStringLiteral("identical"), differences.isEmpty()},
                        {QStringLiteral("differences"), list}};
}

// An empty list still yields the head line, so a caller that wants no table has to test for that
// first.
QStringList DifferencesTable(const Cli &cli, const QList<SettingsDifference> &differences,
                             const QString &firstHead, const QString &secondHead)
{
    QList<QStringList> rows {{cli.texts->field, firstHead, secondHead}};
    for (const SettingsDifference &d : differences)
        rows << QStringList {d.field, d.first, d.second};
    return FormatTable(rows);
}

void ShowSettings(Cli &cli, const SettingsPage &page, std::optional<quint8> dataSource)
{
    if (cli.json) {
        cli.printJson(SettingsJson(page, dataSource));
        return;
    }
    for (const QString &line : SettingsTable(cli, page, dataSource))
        cli.print(line);
}

void ShowReadout(Cli &cli, const PulseReadout &readout, const QDateTime &time)
{
    if (cli.json) {
        cli.printJson(ReadoutRecord::Json(readout, time));
        return;
    }
    for (const QString &line : PulseTable(cli, readout, time))
        cli.print(line);
}
