// travon77-soak: thousands of transactions with the production engine, port and timers
// against the simulated instrument on a pseudo-terminal, with faults on the line.

#include "Soak.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

namespace {

// Exit code 2 keeps a bad command line apart from a soak that ran and failed, which gives 1. As
// the function does not return, the callers below need no path for a rejected value.
[[noreturn]] void usageError(const QString &text)
{
    std::fprintf(stderr, "travon77-soak: %s\n", qPrintable(text));
    std::exit(2);
}

// The default is returned as it is when the option is absent. Both ends of the range are allowed:
// 0.05 is taken, while 1.5 or "5%" ends the program.
double probability(const QCommandLineParser &parser, const QString &name, double def)
{
    if (!parser.isSet(name))
        return def;
    bool ok = false;
    const double p = parser.value(name).toDouble(&ok);
    if (!ok || p < 0 || p > 1)
        usageError(QStringLiteral("--%1 wants a probability from 0 to 1").arg(name));
    return p;
}

// The caller's max also protects its conversion to a narrower type: 100000000 fits an int and
// 0xFFFFFFFF a quint32, so the casts in main() lose nothing. Text too large for 64 bits fails the
// conversion and is refused like any other bad number.
qint64 number(const QCommandLineParser &parser, const QString &name, qint64 def, qint64 max)
{
    if (!parser.isSet(name))
        return def;
    bool ok = false;
    const qint64 v = parser.value(name).toLongLong(&ok);
    if (!ok || v < 0 || v > max)
        usageError(QStringLiteral("--%1 wants a number from 0 to %2").arg(name).arg(max));
    return v;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("travon77-soak"));
    SoakOptions options;
#ifdef TRAVON77_SIM_PROGRAM
    // The build may supply a default path as a string literal. Without it the path stays empty and
    // --sim becomes compulsory.
    options.simProgram = QStringLiteral(TRAVON77_SIM_PROGRAM);
#endif

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Runs transactions (mostly pulse readouts, every tenth a settings read) with the\n"
        "production transaction engine, serial port and timers against travon77-sim on a\n"
        "pseudo-terminal, the simulator spoiling replies with noise, garbage, wrong CRCs,\n"
        "lost characters, echoes and bursts of silence. Passes when every accepted reply is\n"
        "one the simulator sent intact, memory stays flat, the simulator lives to the end,\n"
        "the faults caused retries and at most 1 % of the transactions failed."));
    parser.addHelpOption();
    const auto d = [](double v) {
        return QString::number(v);
    };
    // The defaults quoted in the help are read from the options object, so this has to come before
    // the command line overwrites it. Entries with a third string take a value; the others are
    // plain switches.
    parser.addOptions({
        {QStringLiteral("count"),
         QStringLiteral("Transactions to run (default %1).").arg(options.count),
         QStringLiteral("n")},
        {QStringLiteral("sim"),
         QStringLiteral("The travon77-sim program (default %1).").arg(options.simProgram),
         QStringLiteral("path")},
        {QStringLiteral("seed"),
         QStringLiteral("Seed of the simulator's faults (default %1).").arg(options.seed),
         QStringLiteral("n")},
        {QStringLiteral("noise"),
         QStringLiteral("Chance of noise before a reply (default %1).").arg(d(options.noise)),
         QStringLiteral("p")},
        {QStringLiteral("garbage"),
         QStringLiteral("Chance of garbage after a reply (default %1).").arg(d(options.garbage)),
         QStringLiteral("p")},
        {QStringLiteral("bad-crc"),
         QStringLiteral("Chance of a wrong CRC (default %1).").arg(d(options.badCrc)),
         QStringLiteral("p")},
        {QStringLiteral("drop"),
         QStringLiteral("Chance that a reply character is lost (default %1).").arg(d(options.drop)),
         QStringLiteral("p")},
        {QStringLiteral("bursts"),
         QStringLiteral("Chance that a request starts a burst of 5 unanswered ones (default %1).")
             .arg(d(options.bursts)),
         QStringLiteral("p")},
        {QStringLiteral("no-echo"), QStringLiteral("Do not echo requests.")},
        {QStringLiteral("paced"),
         QStringLiteral("The simulator sends at 19200 baud instead of all at once.")},
        {QStringLiteral("step-on-reply"),
         QStringLiteral("Also run the engine's step when a received chunk completes a reply that "
                        "passes its check, as travon77-cli does (else on the 50 ms tick only, as "
                        "the window does).")},
        {QStringLiteral("rss-bound"),
         QStringLiteral("Allowed growth of the resident set from 10 % of the run to its end, "
                        "KiB (default %1).")
             .arg(options.rssBoundKiB),
         QStringLiteral("kib")},
    });
    // Answers --help and rejects unknown options by ending the program itself, so the code below
    // sees only options declared above.
    parser.process(app);
    // The parser accepts loose words without complaint. Unless refused here, "count 500" typed
    // without the dashes would run the default number of transactions.
    if (!parser.positionalArguments().isEmpty())
        usageError(
            QStringLiteral("unexpected argument %1").arg(parser.positionalArguments().first()));

    options.count = int(number(parser, QStringLiteral("count"), options.count, 100000000));
    if (parser.isSet(QStringLiteral("sim")))
        options.simProgram = parser.value(QStringLiteral("sim"));
    // Checked after both sources of the path, so it also catches an empty value given to --sim.
    if (options.simProgram.isEmpty())
        usageError(QStringLiteral("--sim is needed: where is travon77-sim?"));
    options.seed = quint32(number(parser, QStringLiteral("seed"), options.seed, 0xFFFFFFFFll));
    options.noise = probability(parser, QStringLiteral("noise"), options.noise);
    options.garbage = probability(parser, QStringLiteral("garbage"), options.garbage);
    options.badCrc = probability(parser, QStringLiteral("bad-crc"), options.badCrc);
    options.drop = probability(parser, QStringLiteral("drop"), options.drop);
    options.bursts = probability(parser, QStringLiteral("bursts"), options.bursts);
    // Echo is on by default, so its switch is a negative one and is inverted here; the two
    // switches below turn on something that is off by default.
    options.echo = !parser.isSet(QStringLiteral("no-echo"));
    options.paced = parser.isSet(QStringLiteral("paced"));
    options.stepOnReply = parser.isSet(QStringLiteral("step-on-reply"));
    // A bound of 0 is accepted and allows no growth at all.
    options.rssBoundKiB
        = number(parser, QStringLiteral("rss-bound"), options.rssBoundKiB, 1ll << 40);

    // The seed is printed before the run starts, so that the same faults can be asked for again
    // even if the run is cut short.
    std::printf("travon77-soak: %d transactions against %s (seed %u)\n", options.count,
                qPrintable(options.simProgram), options.seed);
    // Standard output is held back in a buffer when it goes to a pipe or a file; flushing here and
    // after each progress line lets a reader follow a long run.
    std::fflush(stdout);
    QElapsedTimer clock;
    clock.start();
    const SoakReport report = RunSoak(options, [](const QString &line) {
        std::printf("%s\n", qPrintable(line));
        std::fflush(stdout);
    });
    // The time covers all of RunSoak(), including starting and stopping the simulator.
    std::printf("%s\nWall time: %.1f s\n", qPrintable(report.text(options)),
                double(clock.elapsed()) / 1000.0);
    // The same test decides the "Result" line of the text, so the exit code and the printed
    // verdict agree.
    return report.passed(options) ? 0 : 1;
}
