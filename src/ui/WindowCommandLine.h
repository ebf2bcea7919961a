#pragma once

#include "base/BuildProfile.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <QStringList>

/// The command line of a window program: --help and --version in the program's language, the
/// options Qt's application object takes for itself (-platform, -style, …) let through, and
/// whatever options a caller adds. Needs no application object, so help, version and errors
/// work without a display.
class WindowCommandLine
{
public:
    /// What main does after parsing: start the window, or print and leave with exitCode.
    struct Outcome
    {
        bool run = false;
        int exitCode = 0;
        QString output; ///< for standard output (help, version)
        QString error; ///< for standard error (a wrong command line)
    };

    explicit WindowCommandLine(BuildProfile profile);

    /// Adds an option listed in the help (unless hidden by its flags); read it back through
    /// parser() after parse().
    void addOption(const QCommandLineOption &option);

    /// Parses the arguments, the program's path first. A wrong command line gives exit code 2.
    Outcome parse(const QStringList &arguments);

    /// The parser, for reading the options after parse().
    const QCommandLineParser &parser() const { return m_parser; }

    /// The full help text.
    QString helpText() const;

    /// "travon77-pc-en", "travon77-pc", …
    static QString programName(BuildProfile profile);

    /// Set when the window is to quit as soon as it has been shown: for tests that check that
    /// an installed program starts. Not listed in the help.
    static const QString QuitWhenShown;

private:
    QString text(const char *english, const char *hungarian) const;

    BuildProfile m_profile;
    QCommandLineParser m_parser;
    QList<QCommandLineOption> m_listed;
};
