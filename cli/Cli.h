#pragma once

#include "CliTexts.h"
#include "history/HistoryRecorder.h"
#include "history/HistorySender.h"
#include "ports/PortTexts.h"
#include "session/InstrumentSession.h"

#include <QCommandLineParser>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

struct MessageTexts;

/// What every command gets: the language, the output form, the port option, and the ways to
/// print results and failures and to reach the instrument.
class Cli
{
public:
    const CliTexts *texts = nullptr;
    bool json = false;
    QString portOption; ///< --port as given, else empty
    /// --site and --technician as given anywhere on the line; nullopt when not given.
    std::optional<QString> siteOption;
    std::optional<QString> technicianOption;
    /// --site, else $TRAVON77_SITE: the report prints it and the history names it with every
    /// entry.
    QString site() const;
    /// --technician, else $TRAVON77_TECHNICIAN.
    QString technician() const;
    /// --extra-timeout: the margin on every reply time-out of a network port; -1 when not
    /// given (the margin measured when connecting).
    int extraTimeout = -1;
    /// Set once SIGINT or SIGTERM arrived, or standard output failed; commands stop at the
    /// next whole step.
    bool interrupted = false;
    /// Set when standard output can no longer be written; outputError holds the system's
    /// error number (EPIPE: its reader went away).
    bool outputGone = false;
    int outputError = 0;
    /// For a command that changes the instrument: its words after "travon77-cli --port PORT"
    /// that show whether the change was made (diff FILE, read-pulses), named when the command
    /// is interrupted after the request went out.
    QStringList changeCheck;
    /// Called by interrupt() after the session's operation was ended.
    std::function<void()> onInterrupt;

    /// Stops the command: sets interrupted, ends the operation under way and calls
    /// onInterrupt. Called from the event loop, never from a signal handler.
    void interrupt();

    /// The instrument's message texts of the chosen language.
    const MessageTexts &messages() const;
    /// The language of the port explanations.
    Language language() const { return LanguageOf(texts->profile); }
    /// The profile whose words and messages the output uses.
    BuildProfile profile() const { return texts->profile; }

    /// Adds the options every command accepts anywhere on its line (--port, --json, --lang,
    /// --site, --technician).
    static void addGlobalOptions(QCommandLineParser &parser);
    /// Parses a command's arguments (its name first), with the global options. On a usage
    /// error prints it and returns false.
    bool parse(QCommandLineParser &parser, const QStringList &arguments);
    /// As parse(), for a command that takes options only: a positional argument is a usage
    /// error too.
    bool parseWithoutArguments(QCommandLineParser &parser, const QStringList &arguments);
    /// For a command that looks at every port: true (printed) when --port was given, before
    /// or after the command, since it would be ignored.
    bool refusePortOption(const QString &command) const;
    /// Takes the global options from a parsed parser; false (printed) for a wrong --lang or an
    /// empty --port.
    bool applyGlobalOptions(const QCommandLineParser &parser);

    /// One line on standard output. When the output's reader has gone, sets outputGone and
    /// interrupts the command.
    void print(const QString &line);
    /// One JSON object on one line of standard output.
    void printJson(const QJsonObject &object);
    /// Whole lines of JSON, each with its line end. To a terminal, every control and
    /// bidirectional character in their texts is written as its \uXXXX escape
    /// (TerminalText::VisibleJson): the same JSON, shown as written; to a file or a program,
    /// the bytes as they are.
    void printJsonLines(const QByteArray &lines);
    /// Whether standard output is a terminal.
    static bool outputIsTerminal();
    /// Whole lines already in UTF-8, each with its line end, written at once: a long listing
    /// is not flushed line by line. As print() when the reader has gone.
    void printUtf8(const QByteArray &lines);
    /// One line on standard error: the line breaks of a window message become blanks.
    void fail(const QString &text) const;

    /// Chooses the port (--port, else $TRAVON77_PORT, else the only port that can be opened)
    /// and opens the session on it. Returns ExitCode::Done, or prints why not and returns
    /// ExitCode::PortUnusable.
    int open(InstrumentSession &session);
    /// For an output named on the command line, before anything is read: true (printed as
    /// failure with the file and the reason) when path is one of the program's own files or
    /// an input of the command (OwnFiles).
    bool refuseOwnFile(const QString &path, const QString &failure) const;

    /// The port open() chose.
    QString port() const { return m_port; }
    /// The history that open() set to record the session's operations; nullptr before.
    HistoryRecorder *history() const { return m_history.get(); }

    /// The exit code of an outcome; prints its message on standard error unless it is Done.
    int finish(OperationOutcome outcome, const InstrumentSession &session) const;
    /// The message for a command stopped by SIGINT or SIGTERM: that nothing was sent, or,
    /// when a change had gone out, that the instrument may have stored it and how to check.
    QString interruptedText(const InstrumentSession &session) const;
    /// The command that shows whether a change that went out was made, as a shell line; empty
    /// when no change went out or the command names none.
    QString changeCheckText(const InstrumentSession &session) const;

    /// The tool's exit code for a command that returned code. Output that could not be
    /// written overrides success, differences and an interruption, since the result never
    /// reached its reader: 141 when the reader went away, else 3 with the reason on standard
    /// error. Other failures keep their codes.
    int exitCode(int code) const;

    ~Cli();

private:
    void startHistory(InstrumentSession &session);

    QString m_port;
    std::unique_ptr<HistoryRecorder> m_history;
    std::unique_ptr<HistorySender> m_sender;
    InstrumentSession *m_session = nullptr;
};
