#include "Output.h"

#include "Cli.h"
#include "base/TerminalText.h"
#include "monitor/PulseDisplay.h"
#include "monitor/ReadoutRecord.h"
#include "operations/SettingsBlock.h"
#include "operations/SettingsTexts.h"

#include <QJsonArray>
#include <QLocale>

namespace {

QString DataSourceText(const Cli &cli, quint8 code, DataSourceLabel label)
{
    if (const auto shown = DataSourceDisplayFor(code, cli.profile(), label))
        return shown->text;
    return cli.messages().DataSourcePrefix + QString::number(code);
}

} // namespace

QStringList FormatTable(const QList<QStringList> &rawRows)
{
    QList<QStringList> rows;
    for (const QStringList &raw : rawRows) {
        QStringList row;
        for (const QString &cell : raw)
            row << TerminalText::Visible(cell);
        rows << row;
    }
    QList<int> widths;
    for (const QStringList &row : rows) {
        for (int c = 0; c < row.size(); ++c) {
            if (c >= widths.size())
                widths.append(0);
            widths[c] = qMax(widths[c], int(row[c].size()));
        }
    }
    QStringList lines;
    for (const QStringList &row : rows) {
        QString line;
        for (int c = 0; c < row.size(); ++c)
            line += c + 1 < row.size() ? row[c].leftJustified(widths[c] + 2) : row[c];
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
        lines << line;
    }
    return lines;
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
    lines << (dataSource ? DataSourceText(cli, *dataSource, DataSourceLabel::Settings)
                         : cli.texts->factoryDefaults);
    return lines;
}

QStringList PulseTable(const Cli &cli, const PulseReadout &readout, const QDateTime &time)
{
    const CliTexts &t = *cli.texts;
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
