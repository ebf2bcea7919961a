// travon77-sim: the pulse collector simulated on a pseudo-terminal.

#include "Instrument.h"
#include "PtyHost.h"
#include "SimLink.h"
#include "base/SignalEvents.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QSocketNotifier>
#include <QStringList>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The end of a piped standard input ends the simulator, so a parent that dies without a
// signal still takes it along. /dev/null (a background job's input) and files do not count.
void watchStandardInput(QCoreApplication &app)
{
    // Filled by fstat() in the test below, and its st_mode is read only when that call returned 0.
    struct stat st
    {
    };
    // A terminal, or a descriptor that cannot be examined, is left unwatched. The order matters:
    // st_mode means something only after fstat() has succeeded.
    if (::isatty(STDIN_FILENO) || ::fstat(STDIN_FILENO, &st) != 0
        || !(S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode)))
        return;
    // The application is the notifier's parent and deletes it, so there is nothing to free here.
    auto *notifier = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [&app, notifier] {
        char buffer[256];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        // Whatever arrives is thrown away; only the end counts. A read of 0 bytes is the end of
        // the input, and EAGAIN or EINTR just means trying again at the next activation. An ended
        // pipe stays readable, so the notifier is switched off, or it would fire over and over
        // until the loop stops.
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) {
            notifier->setEnabled(false);
            app.quit();
        }
    });
}

// Callers go on as if their value were valid, which holds only because this never returns.
// std::exit() does not run the destructors of main's local objects, so it is called only before
// the port is opened and published.
[[noreturn]] void usageError(const QString &text)
{
    std::fprintf(stderr, "travon77-sim: %s\n", qPrintable(text));
    std::exit(2);
}

double probability(const QCommandLineParser &parser, const QString &name)
{
    if (!parser.isSet(name))
        return 0;
    bool ok = false;
    const double p = parser.value(name).toDouble(&ok);
    if (!ok || p < 0 || p > 1)
        usageError(QStringLiteral("--%1 wants a probability from 0 to 1").arg(name));
    return p;
}

quint32 unsignedValue(const QCommandLineParser &parser, const QString &name, quint32 max)
{
    bool ok = false;
    // Base 0 takes the base from the prefix, so 31 and 0x1F are the same number, and 010 is 8. The
    // value is read in 64 bits and compared with max before it is narrowed, so 4294967296 is
    // refused rather than wrapped to 0.
    const qulonglong v = parser.value(name).toULongLong(&ok, 0);
    if (!ok || v > max)
        usageError(QStringLiteral("--%1 wants a number from 0 to %2").arg(name).arg(max));
    return quint32(v);
}

QList<int> inputNumbers(const QCommandLineParser &parser, const QString &name)
{
    QList<int> inputs;
    // An option may be repeated and each value may be a list: "--open 3 --open 4,,5" gives 3, 4,
    // 5, as empty items are skipped. Repeated numbers stay in the list, and an option that was not
    // given yields an empty one.
    for (const QString &value : parser.values(name)) {
        for (const QString &item : value.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            bool ok = false;
            const int n = item.trimmed().toInt(&ok);
            if (!ok || n < 1 || n > Instrument::InputCount)
                usageError(QStringLiteral("--%1 wants input numbers 1 to 8").arg(name));
            inputs << n;
        }
    }
    return inputs;
}

// Makes one log line of an exchange. A request payload of 1, 2, 3 answered with five bytes, the
// first of them 0, reads "1,2,… -> status 0, 5 bytes"; the count includes the status byte. The
// casts to quint8 keep bytes above 127 from showing as negative numbers.
QString describe(const Exchange &exchange)
{
    QStringList payload;
    for (int i = 0; i < exchange.payload.size() && i < 2; ++i)
        payload << QString::number(quint8(exchange.payload[i]));
    if (exchange.payload.size() > 2)
        payload << QStringLiteral("…");
    QString text = payload.join(QLatin1Char(','));
    if (exchange.data.isEmpty())
        text += QStringLiteral(" -> no reply");
    else
        text += QStringLiteral(" -> status %1, %2 bytes")
                    .arg(quint8(exchange.data[0]))
                    .arg(exchange.data.size());
    // The faults are flags tested one at a time, so an exchange can carry several. They are listed
    // in the order of this table, as in "[noise, echo]". A flag without a row here would go
    // unmentioned in the log.
    static const std::pair<Fault, const char *> names[] = {
        {Fault::Silence, "silence"},
        {Fault::NoiseBefore, "noise"},
        {Fault::GarbageAfter, "garbage"},
        {Fault::BadCrc, "bad CRC"},
        {Fault::StatusOnly, "status only"},
        {Fault::WrongDevice, "wrong device"},
        {Fault::Echo, "echo"},
        {Fault::DropCharacters, "dropped characters"},
    };
    QStringList faults;
    for (const auto &[fault, name] : names)
        if (exchange.faults & fault)
            faults << QLatin1String(name);
    if (!faults.isEmpty())
        text += QStringLiteral(" [") + faults.join(QStringLiteral(", ")) + QLatin1Char(']');
    return text;
}

} // namespace

// Works in stages: the command line is checked, the instrument and its faults are set up, the stop
// requests are watched, and only then is the terminal published and the event loop run. The exit
// code is 2 for a bad command line or a failed preparation, 1 when the terminal cannot be opened
// or published, and otherwise the event loop's result.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("travon77-sim"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TRAVON77_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "A simulated KX7700 pulse collector on a pseudo-terminal, for trying TRAVON77 and for\n"
        "its tests without an instrument. It publishes the terminal as a link in the folder\n"
        "where TRAVON77's port list looks ($XDG_RUNTIME_DIR/travon77/sim, else\n"
        "/tmp/travon77-<uid>/sim; sim2, sim3, ... when taken), prints that path on one line\n"
        "and answers as instrument 15 until SIGINT, SIGTERM or the end of a piped standard\n"
        "input, then removes the link.\n"
        "\n"
        "Example: travon77-sim --rates 1,2,5,0,0,0,0,0.1 --open 3 --error-bits 2\n"
        "then choose the printed port in TRAVON77 and open it."));
    parser.addHelpOption();
    parser.addVersionOption();
    // "delay" and "seed" carry default values because they are read below without asking isSet()
    // first. "rates" and "error-bits" have none and are read only when given, so leaving them out
    // keeps the instrument's own values.
    const QList<QCommandLineOption> options = {
        {QStringLiteral("link"),
         QStringLiteral("Put the link at <path> instead (e.g. /dev/ttyV0 when root)."),
         QStringLiteral("path")},
        {QStringLiteral("rates"),
         QStringLiteral("Pulses per second of inputs 1-8, comma-separated (default "
                        "0.5,1,2,5,10,20,0,0.2)."),
         QStringLiteral("list")},
        {QStringLiteral("open"),
         QStringLiteral("NAMUR open circuit on input <n> (repeatable, or a list)."),
         QStringLiteral("n")},
        {QStringLiteral("short"),
         QStringLiteral("NAMUR short circuit on input <n> (repeatable, or a list)."),
         QStringLiteral("n")},
        {QStringLiteral("error-bits"),
         QStringLiteral("Current error bits 0-4, e.g. 3 or 0x03 (bit 0 damaged settings, 1 "
                        "lost data, 2 8.2 V supply, 3 module missing or faulty, 4 module "
                        "incompatible); bits 5-7 follow the inputs."),
         QStringLiteral("bits")},
        {QStringLiteral("lost-settings"),
         QStringLiteral("Start as after losing the settings (data source 21).")},
        {QStringLiteral("eeprom-fail"), QStringLiteral("Writing the settings fails (status 2).")},
        {QStringLiteral("forget-writes"),
         QStringLiteral("Writing the settings answers done but keeps the old ones.")},
        {QStringLiteral("delay"),
         QStringLiteral("Milliseconds between a request and its answer (default 3)."),
         QStringLiteral("ms"), QStringLiteral("3")},
        {QStringLiteral("instant"),
         QStringLiteral("Send answers at once instead of at 19200 baud.")},
        {QStringLiteral("silent"), QStringLiteral("Never answer.")},
        {QStringLiteral("noise"), QStringLiteral("Chance of noise before a reply."),
         QStringLiteral("p")},
        {QStringLiteral("garbage"), QStringLiteral("Chance of garbage after a reply."),
         QStringLiteral("p")},
        {QStringLiteral("drop"), QStringLiteral("Chance that a reply character is lost."),
         QStringLiteral("p")},
        {QStringLiteral("bad-crc"), QStringLiteral("Chance of a reply with a wrong CRC."),
         QStringLiteral("p")},
        {QStringLiteral("bursts"),
         QStringLiteral("Chance that a request starts a burst of 5 unanswered ones."),
         QStringLiteral("p")},
        {QStringLiteral("echo"), QStringLiteral("Echo every request before its reply.")},
        {QStringLiteral("status-only"), QStringLiteral("Answer with the status byte alone.")},
        {QStringLiteral("wrong-device"), QStringLiteral("Answer as another device (status 129).")},
        {QStringLiteral("seed"), QStringLiteral("Seed of the random faults (default 1)."),
         QStringLiteral("n"), QStringLiteral("1")},
        {QStringLiteral("quiet"), QStringLiteral("Log nothing but the port's path.")},
        {QStringLiteral("log-replies"),
         QStringLiteral("Write the data of every reply sent with its right CRC to <file>, one "
                        "line of hexadecimal per reply, followed by \" lost\" when characters of "
                        "it were dropped."),
         QStringLiteral("file")},
    };
    parser.addOptions(options);
    // Parsed by hand rather than by process(), which leaves a wrong command line with exit
    // code 1 instead of 2.
    if (!parser.parse(app.arguments()))
        usageError(parser.errorText()
                   + QStringLiteral("\nTry 'travon77-sim --help' for more "
                                    "information."));
    // The help and version calls end the program themselves. They come after the parse, so an
    // unknown option is reported even beside --help, but before the check for stray arguments, so
    // "--help something" still shows the help.
    if (parser.isSet(QStringLiteral("help-all")))
        parser.showHelp(0); // Qt's own options are not taken by a QCoreApplication
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp(0);
    if (parser.isSet(QStringLiteral("version")))
        parser.showVersion();
    if (!parser.positionalArguments().isEmpty())
        usageError(
            QStringLiteral("unexpected argument %1").arg(parser.positionalArguments().first()));

    Instrument instrument(parser.isSet(QStringLiteral("lost-settings")));
    if (parser.isSet(QStringLiteral("rates"))) {
        // Unlike the input lists, empty items are kept here, since the position of a rate names
        // its input. "1,,2" is therefore refused, as its empty item is not a number, instead of
        // moving the 2 to the second input. Fewer than eight rates are accepted.
        const QStringList items = parser.value(QStringLiteral("rates")).split(QLatin1Char(','));
        if (items.size() > Instrument::InputCount)
            usageError(QStringLiteral("--rates takes at most eight values"));
        QList<double> rates;
        for (const QString &item : items) {
            bool ok = false;
            const double rate = item.trimmed().toDouble(&ok);
            if (!ok || rate < 0 || rate > 1000)
                usageError(QStringLiteral("--rates wants pulses per second from 0 to 1000"));
            rates << rate;
        }
        instrument.setRates(rates);
    }
    for (int input : inputNumbers(parser, QStringLiteral("open")))
        instrument.setOpen(input, true);
    for (int input : inputNumbers(parser, QStringLiteral("short")))
        instrument.setShort(input, true);
    // The limit 31 is binary 11111, exactly bits 0 to 4, so 0x20 is refused and the cast to quint8
    // loses nothing. A value of 3 sets bits 0 and 1.
    if (parser.isSet(QStringLiteral("error-bits")))
        instrument.setErrorBits(quint8(unsignedValue(parser, QStringLiteral("error-bits"), 31)));
    instrument.setEepromFailure(parser.isSet(QStringLiteral("eeprom-fail")));
    instrument.setForgetWrites(parser.isSet(QStringLiteral("forget-writes")));

    // Switches and chances end up in the same structure: a switch is stored as 1 or 0, the two
    // ends of the range that probability() accepts.
    Misbehaviour misbehaviour;
    misbehaviour.silence = parser.isSet(QStringLiteral("silent")) ? 1 : 0;
    misbehaviour.noise = probability(parser, QStringLiteral("noise"));
    misbehaviour.garbage = probability(parser, QStringLiteral("garbage"));
    misbehaviour.drop = probability(parser, QStringLiteral("drop"));
    misbehaviour.badCrc = probability(parser, QStringLiteral("bad-crc"));
    misbehaviour.silenceBurst = probability(parser, QStringLiteral("bursts"));
    misbehaviour.echo = parser.isSet(QStringLiteral("echo")) ? 1 : 0;
    misbehaviour.statusOnly = parser.isSet(QStringLiteral("status-only")) ? 1 : 0;
    misbehaviour.wrongDevice = parser.isSet(QStringLiteral("wrong-device")) ? 1 : 0;
    // The seed may use the whole 32-bit range. The delay is held to 60000 ms, one minute, which
    // also fits an int.
    const quint32 seed = unsignedValue(parser, QStringLiteral("seed"), 0xFFFFFFFFu);
    const int delay = int(unsignedValue(parser, QStringLiteral("delay"), 60000));

    // Made after the instrument and before the host, and this order should stay: local objects are
    // destroyed in reverse, so the host goes first, then the link, then the instrument.
    SimLink link(instrument, seed);
    link.setMisbehaviour(misbehaviour);
    link.setRecording(false); // a long run would only pile them up
    const bool quiet = parser.isSet(QStringLiteral("quiet"));
    std::FILE *replyLog = nullptr;
    if (parser.isSet(QStringLiteral("log-replies"))) {
        const QString path = parser.value(QStringLiteral("log-replies"));
        // Mode "w" empties an existing file, so each run starts a new log. The file is opened
        // before the terminal is published, so a path that cannot be written stops the program
        // before anyone can connect.
        replyLog = std::fopen(QFile::encodeName(path).constData(), "w");
        if (!replyLog)
            usageError(QStringLiteral("cannot write %1").arg(path));
    }
    // Both captures are copies, and replyLog stays null without --log-replies. The readable log
    // goes to standard error, leaving standard output to the port's path alone.
    link.onExchange = [quiet, replyLog](const Exchange &exchange) {
        if (!quiet)
            std::fprintf(stderr, "%s\n", qPrintable(describe(exchange)));
        // Flushed before the reply goes on the line, so whoever receives it finds it logged.
        // A reply that lost characters can still arrive whole in its bytes: a lost low-nibble
        // character that repeats the one before it changes nothing the receiver decodes.
        if (replyLog && !exchange.data.isEmpty() && !(exchange.faults & Fault::BadCrc)) {
            // Data bytes 00 1f give the line "001f", or "001f lost" when characters were dropped.
            // Unanswered requests and replies with a wrong CRC never get this far.
            std::fprintf(replyLog, "%s%s\n", exchange.data.toHex().constData(),
                         exchange.intact ? "" : " lost");
            std::fflush(replyLog);
        }
    };

    // Signals end the event loop, so the published link is removed on the way out.
    if (!WatchSignals(&app, {SIGINT, SIGTERM, SIGHUP}, [&app] { app.quit(); }))
        usageError(QStringLiteral("cannot watch signals"));
    // Both watches are set before the link is published. A stop request that comes before the
    // event loop runs is picked up once it starts, so the program still passes through
    // unpublish().
    watchStandardInput(app);

    PtyHost host(link);
    host.setDelay(delay);
    host.setInstant(parser.isSet(QStringLiteral("instant")));
    QString error;
    // publish() is tried only after open() has succeeded, and whichever fails leaves its reason in
    // error.
    if (!host.open(&error) || !host.publish(parser.value(QStringLiteral("link")), &error)) {
        std::fprintf(stderr, "travon77-sim: %s\n", qPrintable(error));
        return 1;
    }
    // Printed only once the link exists, so a parent that reads the line can open the path right
    // away. The flush is needed because output to a pipe is buffered, and the parent would
    // otherwise wait for the line until the program ends.
    std::printf("%s\n", qPrintable(host.linkPath()));
    std::fflush(stdout);
    if (!quiet)
        std::fprintf(stderr, "travon77-sim: %s -> %s\n", qPrintable(host.linkPath()),
                     qPrintable(host.slavePath()));

    // Returns after app.quit(), called for a signal or at the end of standard input, and the link
    // is removed before the result is handed back.
    const int result = app.exec();
    host.unpublish();
    return result;
}
