// write-counters N=VALUE ...
#include "Cli.h"
#include "Commands.h"
#include "ExitCodes.h"
#include "Output.h"
#include "monitor/CounterWrite.h"
#include "operations/Validation.h"

#include <QLocale>

namespace {

/// The counters' upper limit, as the window checks a desired value.
constexpr double CounterUpperLimit = 3999999999.0;

} // namespace

// Bit n-1 of mask and values[n-1] both stand for counter n, so "3=500" alone gives mask 0x04 with
// values[2] = 500 and leaves the other values at zero.
int RunWriteCounters(Cli &cli, const QStringList &arguments)
{
    QCommandLineParser parser;
    if (!cli.parse(parser, arguments))
        return ExitCode::Usage;
    const QStringList pairs = parser.positionalArguments();
    if (pairs.isEmpty()) {
        cli.fail(cli.texts->noCounters);
        return ExitCode::Usage;
    }
    // Every pair is checked before anything is sent.
    quint8 mask = 0;
    std::array<quint32, 8> values {};
    for (const QString &pair : pairs) {
        const qsizetype equals = pair.indexOf(QLatin1Char('='));
        bool ok = false;
        // A missing equals sign, or one in first place, skips the conversion and leaves ok false,
        // so "5" and "=5" are refused just like "x=5".
        const int n = equals > 0 ? pair.left(equals).trimmed().toInt(&ok) : 0;
        if (!ok || n < 1 || n > 8) {
            cli.fail(cli.texts->counterArgument.arg(pair));
            return ExitCode::Usage;
        }
        if (mask & (1u << (n - 1))) {
            cli.fail(cli.texts->repeatedCounter.arg(n));
            return ExitCode::Usage;
        }
        // The check is given the system locale, but its newText is read in the C locale below, so
        // the conversion has to take newText and not the text as typed.
        const NumberCheck check
            = CheckNumberRange(pair.mid(equals + 1), cli.texts->counterCaption.arg(n), 0,
                               CounterUpperLimit, QLocale::system(), cli.messages());
        if (!check.ok) {
            cli.fail(check.message);
            return ExitCode::InvalidInput;
        }
        mask |= quint8(1u << (n - 1));
        values[n - 1] = CounterValueFromText(check.newText, QLocale::c());
    }

    InstrumentSession session(cli.messages());
    // ExitCode::Done is 0, so only a failed open enters the branch.
    if (const int code = cli.open(session))
        return code;
    cli.changeCheck = {QStringLiteral("read-pulses")};
    const OperationOutcome outcome = session.writeCounters(mask, values);
    if (outcome != OperationOutcome::Done)
        return cli.finish(outcome, session);
    // Dereferencing the readout relies on a Done write having left one in the session; other
    // outcomes have returned above.
    ShowReadout(cli, *session.readout, QDateTime::currentDateTime());
    return ExitCode::Done;
}
