/*
 * Turns a program's arguments into a decision: run the window, or print a text and leave with an
 * exit code. The constructor declares the built-in options, a caller may add more, and parse()
 * then checks the arguments and fills an Outcome without printing or exiting itself. Options go to
 * Qt's parser and, unless hidden, also to a list from which the help is laid out. The build
 * profile picks the program's name and the language of the texts written here.
 */
#include "WindowCommandLine.h"

#include <algorithm>

#ifndef TRAVON77_VERSION
#error "TRAVON77_VERSION is set by the build"
#endif

namespace {

// One column short of the usual 80, so that a full line does not make a terminal wrap by itself.
constexpr int HelpWidth = 79;

// Qt's application object takes these from the command line itself (with one dash or two);
// they are declared so that parsing lets them through, and hidden from the help.
const char *const QtValueOptions[] = {"platform",
                                      "platformpluginpath",
                                      "platformtheme",
                                      "plugin",
                                      "qwindowgeometry",
                                      "geometry",
                                      "qwindowtitle",
                                      "title",
                                      "qwindowicon",
                                      "icon",
                                      "session",
                                      "style",
                                      "stylesheet",
                                      "display",
                                      "name",
                                      "visual"};
// These stand apart from the options above because they take no value. Declared with one,
// "-reverse --help" would swallow "--help" as the value of reverse.
const char *const QtFlagOptions[] = {"reverse", "testability", "widgetcount", "nograb", "dograb"};

// Breaks text into lines of at most `width` characters, each led by `indent` blanks.
QString wrapped(const QString &text, int indent, int width = HelpWidth)
{
    // The indent counts towards the width: with indent 17 and width 79, 62 characters are left for
    // words.
    const QString lead(indent, QLatin1Char(' '));
    QString result;
    QString line;
    // Runs of blanks collapse into one. A line feed inside the text is not a break here: it stays
    // part of its word and is counted as a character, so callers pass running text only.
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // The 1 is the blank before the word. With indent 2 and 70 characters in the line, a word
        // of 6 gives 79 and stays, while one of 7 gives 80 and starts a new line. The test for an
        // empty line lets a word longer than the width stand alone, instead of putting out a blank
        // line before it.
        if (!line.isEmpty() && indent + line.size() + 1 + word.size() > width) {
            result += lead + line + QLatin1Char('\n');
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    // The last line is still pending after the loop. Each line put out ends with a line feed, and
    // a text without words gives an empty string.
    if (!line.isEmpty())
        result += lead + line + QLatin1Char('\n');
    return result;
}

// Gives an option's names as the help shows them, such as "-h, --help", with " <value>" added
// where it takes one. helpText() measures the column with this same text, so both uses must stay
// alike.
QString optionNames(const QCommandLineOption &option)
{
    QStringList names;
    for (const QString &name : option.names())
        names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
    QString text = names.join(QStringLiteral(", "));
    if (!option.valueName().isEmpty())
        text += QStringLiteral(" <") + option.valueName() + QLatin1Char('>');
    return text;
}

} // namespace

// The constructor declares the option under this constant. Callers should ask the parser with it
// too, since a name spelled differently would not be found.
const QString WindowCommandLine::QuitWhenShown = QStringLiteral("quit-when-shown");

WindowCommandLine::WindowCommandLine(BuildProfile profile)
    : m_profile(profile)
{
    // "-platform" must stay one word, as Qt reads it, not the letters p, l, a, …
    m_parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Help and version are ordinary options to the parser; parse() looks them up by their long
    // names, which must therefore stay as written here. The order of these calls is their order in
    // the help.
    addOption({{QStringLiteral("h"), QStringLiteral("help")},
               text("Shows this help and exits.", "Kiírja ezt a súgót, és kilép.")});
    addOption(
        {{QStringLiteral("v"), QStringLiteral("version")},
         text("Shows the program's version and exits.", "Kiírja a program verzióját, és kilép.")});

    // Declared although unlisted, because the parser rejects an option it does not know. The flag
    // has to be set before addOption(), which reads it and hands the option on to the parser.
    QCommandLineOption quit(QuitWhenShown);
    quit.setFlags(QCommandLineOption::HiddenFromHelp);
    addOption(quit);
    for (const char *name : QtValueOptions) {
        // The third argument, the value's name, is what makes the parser expect a value. Without
        // it, the "fusion" of "-style fusion" would count as a positional argument, and parse()
        // would refuse it.
        QCommandLineOption option(QLatin1String(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        addOption(option);
    }
    for (const char *name : QtFlagOptions) {
        // The braces matter: with parentheses this line would declare a function named option that
        // takes a QLatin1String called name.
        QCommandLineOption option {QLatin1String(name)};
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        addOption(option);
    }
}

void WindowCommandLine::addOption(const QCommandLineOption &option)
{
    // A hidden option is parsed like the others and only stays out of the list the help prints.
    // Options must be added before parse(), or their use is reported as unknown.
    m_parser.addOption(option);
    if (!(option.flags() & QCommandLineOption::HiddenFromHelp))
        m_listed << option;
}

QString WindowCommandLine::programName(BuildProfile profile)
{
    // There is no default, so a compiler can warn when a new profile is not handled. PlainRpm
    // leaves the switch for the return below it, which gives the function a result on every path.
    switch (profile) {
    case BuildProfile::PcEn:
        return QStringLiteral("travon77-pc-en");
    case BuildProfile::Pc:
        return QStringLiteral("travon77-pc");
    case BuildProfile::Plain:
        return QStringLiteral("travon77-plain");
    case BuildProfile::PlainRpm:
        break;
    }
    return QStringLiteral("travon77-plain-rpm");
}

QString WindowCommandLine::text(const char *english, const char *hungarian) const
{
    // The literals hold accented letters, so they are read as UTF-8. Any %1 in them is left for
    // the caller to fill in.
    return QString::fromUtf8(isEnglish(m_profile) ? english : hungarian);
}

// The order of the checks decides what wins. A parsing error comes before help, so "--bogus
// --help" fails with code 2, while "--help extra" prints the help and leaves with 0, because stray
// arguments are looked at last.
WindowCommandLine::Outcome WindowCommandLine::parse(const QStringList &arguments)
{
    const QString program = programName(m_profile);
    Outcome outcome;
    // Fills the shared outcome and returns it, leaving run false. The error has two lines, for
    // example "travon77-pc-en: unknown option '--foo'" and then the hint to try --help.
    auto wrong = [&](const QString &what) {
        outcome.exitCode = 2;
        outcome.error = program + QStringLiteral(": ") + what + QLatin1Char('\n')
            + text("Try '%1 --help' for more information.\n", "Részletek: '%1 --help'.\n")
                  .arg(program);
        return outcome;
    };
    if (!m_parser.parse(arguments)) {
        const QStringList unknown = m_parser.unknownOptionNames();
        // Parsing can also fail with no unknown option, as when a value is missing. The parser's
        // own message is used then, in whatever language it comes.
        if (unknown.isEmpty())
            return wrong(m_parser.errorText());
        // Only the first unknown option is named. The parser gives names without dashes, so they
        // are put back by length: x becomes -x, and foo becomes --foo even if it was typed as
        // -foo.
        const QString &name = unknown.first();
        return wrong(
            text("unknown option '%1'", "ismeretlen kapcsoló: '%1'")
                .arg((name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name));
    }
    if (m_parser.isSet(QStringLiteral("help"))) {
        outcome.output = helpText();
        return outcome;
    }
    if (m_parser.isSet(QStringLiteral("version"))) {
        // The literals are joined by the compiler, so TRAVON77_VERSION has to be defined as a
        // quoted string.
        outcome.output = program + QStringLiteral(" " TRAVON77_VERSION "\n");
        return outcome;
    }
    if (!m_parser.positionalArguments().isEmpty())
        return wrong(text("unexpected argument '%1'", "váratlan argumentum: '%1'")
                         .arg(m_parser.positionalArguments().first()));
    // Reached only when nothing was wrong and nothing was asked for; no other path sets run.
    outcome.run = true;
    return outcome;
}

QString WindowCommandLine::helpText() const
{
    const QString program = programName(m_profile);
    QString help = text("Usage: %1 [options]\n", "Használat: %1 [kapcsolók]\n").arg(program);
    QString summary;
    switch (m_profile) {
    case BuildProfile::PcEn:
        summary = QStringLiteral("TRAVON77 configures and monitors the KX7700 pulse collector "
                                 "over a serial line (19200 8N1).");
        break;
    case BuildProfile::Pc:
        summary = QStringLiteral("A TRAVON77 a KX7700 impulzusgyűjtőt állítja be és figyeli "
                                 "soros vonalon (19200 8N1).");
        break;
    case BuildProfile::Plain:
        summary = QStringLiteral("A TRAVON77 a KX7700 impulzusgyűjtőt állítja be és figyeli "
                                 "soros vonalon (19200 8N1); egyszerű elrendezés.");
        break;
    case BuildProfile::PlainRpm:
        summary = QStringLiteral("A TRAVON77 a KX7700 impulzusgyűjtőt állítja be és figyeli "
                                 "soros vonalon (19200 8N1); egyszerű elrendezés, az "
                                 "impulzusközök fordulatszámként (f/p) is.");
        break;
    }
    help += wrapped(summary, 0);

    help += QLatin1Char('\n') + text("Options:\n", "Kapcsolók:\n");
    // The descriptions start four columns past the longest names: two for the blanks before the
    // names and two as the smallest gap after them. With only the built-in options, "-v,
    // --version" has 13 characters, so the column is 17. A longer option added by a caller moves
    // all the descriptions.
    int column = 0;
    for (const QCommandLineOption &option : m_listed)
        column = std::max(column, int(optionNames(option).size()));
    column += 4;
    for (const QCommandLineOption &option : m_listed) {
        const QString names = QStringLiteral("  ") + optionNames(option);
        const QString description = wrapped(option.description(), column);
        // The description comes with its first line already indented, and the names take the place
        // of as many of those blanks. For "  -h, --help", 12 blanks go and 5 remain. The line feed
        // comes from the description too, so a listed option needs one that is not empty.
        help += names + description.mid(names.size());
    }

    help += QLatin1Char('\n') + text("Files:\n", "Fájlok:\n");
    // The program's name is filled in before wrapping, so that the lines are broken by its real
    // length and not by that of %1.
    help += wrapped(text("%1.ini remembers the chosen serial port. It lives next to the program "
                         "where that folder can be written; otherwise, as for an installed "
                         "program, in $XDG_CONFIG_HOME/travon77/, by default "
                         "~/.config/travon77/.",
                         "A %1.ini fájl őrzi a kiválasztott soros portot. A program mellett "
                         "van, ha annak mappája írható; különben, mint a telepített programnál, "
                         "a $XDG_CONFIG_HOME/travon77/ mappában, alapértelmezés szerint a "
                         "~/.config/travon77/ mappában.")
                        .arg(program),
                    2);

    help += QLatin1Char('\n') + text("Ports:\n", "Portok:\n");
    help += wrapped(text("The port list shows the ports that can be opened now: the system's "
                         "serial ports, /dev/tty* links to pseudo-terminals, and the ports that "
                         "the simulated instrument travon77-sim publishes in "
                         "$XDG_RUNTIME_DIR/travon77/ (else /tmp/travon77-<uid>/). Using a serial "
                         "port needs membership of the dialout group.",
                         "A portlista a most megnyitható portokat mutatja: a rendszer soros "
                         "portjait, a pszeudoterminálokra mutató /dev/tty* hivatkozásokat és a "
                         "szimulált készülék (travon77-sim) portjait a $XDG_RUNTIME_DIR/travon77/ "
                         "mappában (ha ez nincs megadva, a /tmp/travon77-<uid>/ mappában). A "
                         "soros portok használatához a felhasználónak a dialout csoport "
                         "tagjának kell lennie."),
                    2);
    return help;
}
