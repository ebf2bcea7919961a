/*
 * Checks how the window program's command line is read: whether the program goes on to run, its
 * exit code, and what it prints to standard output and standard error, in English and Hungarian.
 * Two of the tests are table driven: a slot ending in _data fills the rows, and Qt Test calls the
 * slot of the same name once for each row. The last test builds its own parser objects, because it
 * adds an option to them.
 */
#include "tests/support/Profiles.h"
#include "ui/WindowCommandLine.h"

#include <QTest>

class tst_CommandLine : public QObject
{
    Q_OBJECT

private slots:
    void outcome_data();
    void outcome();
    void helpNamesTheFilesInTheProgramsLanguage_data();
    void helpNamesTheFilesInTheProgramsLanguage();
    void addedOptionsAreListedAndRead();
};

void tst_CommandLine::outcome_data()
{
    // The rows below must give their values in this column order and with these types, as << fills
    // the columns from left to right. An empty output or error means that nothing may be printed
    // there; any other text is just the beginning of what is expected.
    QTest::addColumn<BuildProfile>("profile");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("run");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output"); // the start of standard output
    QTest::addColumn<QString>("error"); // the start of standard error

    const BuildProfile en = BuildProfile::PcEn, hu = BuildProfile::Pc;
    QTest::newRow("no options") << en << QStringList {} << true << 0 << QString() << QString();
    // Covers a value given as a separate argument, a double dash, a value after an equals sign and
    // an option that takes no value.
    QTest::newRow("Qt's own options pass")
        << en << QStringList {"-platform", "offscreen",         "--style",
                              "fusion",    "-stylesheet=a.qss", "-reverse"}
        << true << 0 << QString() << QString();
    QTest::newRow("quit when shown")
        << hu << QStringList {"--quit-when-shown"} << true << 0 << QString() << QString();
    QTest::newRow("--version") << BuildProfile::PlainRpm << QStringList {"--version"} << false << 0
                               << QString("travon77-plain-rpm " TRAVON77_VERSION "\n") << QString();
    QTest::newRow("-v") << en << QStringList {"-v"} << false << 0
                        << QString("travon77-pc-en " TRAVON77_VERSION "\n") << QString();
    QTest::newRow("--help") << en << QStringList {"--help"} << false << 0
                            << QString("Usage: travon77-pc-en [options]\n") << QString();
    QTest::newRow("-h in Hungarian")
        << BuildProfile::Plain << QStringList {"-h"} << false << 0
        << QString("Használat: travon77-plain [kapcsolók]\n") << QString();
    QTest::newRow("unknown long option")
        << en << QStringList {"--bogus"} << false << 2 << QString()
        << QString("travon77-pc-en: unknown option '--bogus'\nTry 'travon77-pc-en --help'");
    QTest::newRow("unknown short option, Hungarian")
        << hu << QStringList {"-x"} << false << 2 << QString()
        << QString("travon77-pc: ismeretlen kapcsoló: '-x'\nRészletek: 'travon77-pc --help'.");
    // The unknown option comes second, yet it decides the result: exit code 2 and no help text.
    QTest::newRow("unknown option wins over help")
        << en << QStringList {"--help", "--bogus"} << false << 2 << QString()
        << QString("travon77-pc-en: unknown option '--bogus'");
    QTest::newRow("argument") << en << QStringList {"file.ini"} << false << 2 << QString()
                              << QString("travon77-pc-en: unexpected argument 'file.ini'");
    QTest::newRow("Qt option without its value") << en << QStringList {"-platform"} << false << 2
                                                 << QString() << QString("travon77-pc-en: ");
    QTest::newRow("value on a flag") << en << QStringList {"--version=2"} << false << 2 << QString()
                                     << QString("travon77-pc-en: ");
}

void tst_CommandLine::outcome()
{
    QFETCH(BuildProfile, profile);
    QFETCH(QStringList, arguments);
    QFETCH(bool, run);
    QFETCH(int, exitCode);
    QFETCH(QString, output);
    QFETCH(QString, error);

    WindowCommandLine commandLine(profile);
    // The first argument stands for the program's path, as in argv. Its name matches no profile,
    // while the expected messages start with the profile's own program name, so a parser that took
    // the name from here would fail.
    const auto outcome = commandLine.parse(QStringList {"/usr/bin/whatever"} + arguments);
    QCOMPARE(outcome.run, run);
    QCOMPARE(outcome.exitCode, exitCode);
    QVERIFY2(outcome.output.startsWith(output), qPrintable(outcome.output));
    // startsWith() holds for an empty prefix, so this comparison is what catches text printed
    // where the row expects none.
    QCOMPARE(outcome.output.isEmpty(), output.isEmpty());
    QVERIFY2(outcome.error.startsWith(error), qPrintable(outcome.error));
    QCOMPARE(outcome.error.isEmpty(), error.isEmpty());
}

void tst_CommandLine::helpNamesTheFilesInTheProgramsLanguage_data()
{
    QTest::addColumn<BuildProfile>("profile");
    QTest::addColumn<QStringList>("expected");
    for (BuildProfile profile : AllProfiles) {
        const QString ini = WindowCommandLine::programName(profile) + ".ini";
        QTest::newRow(ProfileName(profile))
            << profile
            << (isEnglish(profile)
                    ? QStringList {"\nFiles:\n  " + ini, "~/.config/travon77/", "\nPorts:\n",
                                   "$XDG_RUNTIME_DIR/travon77/", "dialout"}
                    : QStringList {"\nFájlok:\n  A " + ini, "~/.config/travon77/", "\nPortok:\n",
                                   "$XDG_RUNTIME_DIR/travon77/", "dialout", "Kiírja ezt a súgót"});
    }
}

void tst_CommandLine::helpNamesTheFilesInTheProgramsLanguage()
{
    QFETCH(BuildProfile, profile);
    QFETCH(QStringList, expected);
    const QString help = WindowCommandLine(profile).helpText();
    for (const QString &part : expected)
        QVERIFY2(help.contains(part), qPrintable(part));
    // size() counts UTF-16 units, so a letter such as á counts once here and not as its two UTF-8
    // bytes.
    for (const QString &line : help.split('\n'))
        QVERIFY2(line.size() <= 79, qPrintable(line));
    // Hidden options stay out of the help.
    QVERIFY(!help.contains("platform"));
    QVERIFY(!help.contains("quit-when-shown"));
}

void tst_CommandLine::addedOptionsAreListedAndRead()
{
    WindowCommandLine commandLine(BuildProfile::PcEn);
    commandLine.addOption({"log",
                           "Writes a long description of what happens to <file>, a line "
                           "for each exchange on the line, so that it wraps.",
                           "file"});
    const QString help = commandLine.helpText();
    // The option and its spacing take 17 characters and the description up to "a line" another 59,
    // which makes 76. With a space and "for" the line would reach 80, past the limit of 79, so
    // "for" must open the next line, indented by the same 17 spaces.
    QVERIFY2(help.contains("  --log <file>   Writes a long description"), qPrintable(help));
    QVERIFY2(help.contains("\n                 for each exchange"), qPrintable(help));

    const auto outcome = commandLine.parse({"travon77-pc-en", "--log", "/tmp/a.log"});
    QVERIFY(outcome.run);
    QCOMPARE(commandLine.parser().value("log"), QString("/tmp/a.log"));

    // A second object, so that the option without its value meets a parser that has read nothing
    // before.
    WindowCommandLine missing(BuildProfile::PcEn);
    missing.addOption({"log", "Log.", "file"});
    QCOMPARE(missing.parse({"travon77-pc-en", "--log"}).exitCode, 2);
}

QTEST_GUILESS_MAIN(tst_CommandLine)
#include "tst_commandline.moc"
