#include "Cli.h"

#include "Commands.h"
#include "ExitCodes.h"
#include "base/SignalEvents.h"
#include "base/SystemReason.h"
#include "base/TerminalText.h"
#include "files/OwnFiles.h"
#include "files/ProgramIni.h"
#include "finder/FinderTexts.h"
#include "history/HistoryServer.h"
#include "history/HistoryStore.h"
#include "operations/MessageTexts.h"
#include "ports/NetworkPortName.h"
#include "ports/PortList.h"
#include "ports/PortSurvey.h"
#include "report/ReportTexts.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace {

/// Writes bytes and flushes them; 0 when they went out whole, else the system's error number.
int WriteBytes(std::FILE *stream, const QByteArray &bytes)
{
    errno = 0;
    const size_t written = std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    if (std::fflush(stream) == 0 && written == size_t(bytes.size()))
        return 0;
    const int error = errno != 0 ? errno : EIO;
    std::clearerr(stream);
    return error;
}

/// Writes one line; 0 when it went out whole, else the system's error number.
int Write(std::FILE *stream, const QString &line)
{
    return WriteBytes(stream, line.toUtf8() + '\n');
}

/// An argument as a POSIX shell reads it back unchanged.
QString ShellWord(const QString &word)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_./:=@%+,-]+$"));
    if (plain.match(word).hasMatch())
        return word;
    QString quoted = word;
    quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

/// The longest margin on a network port's reply time-outs: a minute.
constexpr int MaxExtraTimeout = 60000;
/// How long a command waits at its end for the shared history's server, ms: longer than the
/// connection's own time-out, so that a server that does not answer is said before the end.
constexpr int ShareWait = 5000;
/// Of that wait, how long the batch under way has to end once the sending is told to stop, ms.
constexpr int LastBatchWait = 1000;

} // namespace

const MessageTexts &Cli::messages() const
{
    return MessageTextsFor(texts->profile);
}

void Cli::addGlobalOptions(QCommandLineParser &parser)
{
    parser.addOption({QStringLiteral("port"), QString(), QStringLiteral("path")});
    parser.addOption({QStringLiteral("json"), QString()});
    parser.addOption({QStringLiteral("lang"), QString(), QStringLiteral("language")});
    parser.addOption({QStringLiteral("extra-timeout"), QString(), QStringLiteral("ms")});
    parser.addOption({QStringLiteral("site"), QString(), QStringLiteral("text")});
    parser.addOption({QStringLiteral("technician"), QString(), QStringLiteral("text")});
}

Cli::~Cli()
{
    if (m_history)
        m_history->endWatch();
    if (m_sender) {
        // A bounded wait for the shared history: what the server did not take goes out with
        // the next command, and what still waits is said.
        m_sender->finish(ShareWait - LastBatchWait, LastBatchWait);
        m_sender->stopWait = 0;
    }
}

bool Cli::parse(QCommandLineParser &parser, const QStringList &arguments)
{
    addGlobalOptions(parser);
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        fail(unknown.isEmpty() ? parser.errorText() : texts->unknownOption.arg(unknown[0]));
        return false;
    }
    return applyGlobalOptions(parser);
}

bool Cli::parseWithoutArguments(QCommandLineParser &parser, const QStringList &arguments)
{
    if (!parse(parser, arguments))
        return false;
    if (!parser.positionalArguments().isEmpty()) {
        fail(texts->unexpectedArgument.arg(parser.positionalArguments().first()));
        return false;
    }
    return true;
}

bool Cli::refusePortOption(const QString &command) const
{
    if (portOption.isEmpty())
        return false;
    fail(texts->portNotUsed.arg(command));
    return true;
}

bool Cli::applyGlobalOptions(const QCommandLineParser &parser)
{
    if (parser.isSet(QStringLiteral("lang"))) {
        const QString language = parser.value(QStringLiteral("lang"));
        const CliTexts *chosen = CliTextsFor(language);
        if (!chosen) {
            fail(texts->badLanguage.arg(language));
            return false;
        }
        texts = chosen;
    }
    if (parser.isSet(QStringLiteral("json")))
        json = true;
    if (parser.isSet(QStringLiteral("site")))
        siteOption = parser.value(QStringLiteral("site"));
    if (parser.isSet(QStringLiteral("technician")))
        technicianOption = parser.value(QStringLiteral("technician"));
    if (parser.isSet(QStringLiteral("port"))) {
        portOption = parser.value(QStringLiteral("port"));
        // An empty name would otherwise fall back to choosing a port by itself.
        if (portOption.isEmpty()) {
            fail(texts->emptyPort);
            return false;
        }
    }
    if (parser.isSet(QStringLiteral("extra-timeout"))) {
        bool ok = false;
        const int value = parser.value(QStringLiteral("extra-timeout")).toInt(&ok);
        if (!ok || value < 0 || value > MaxExtraTimeout) {
            fail(texts->badRangeOption.arg(QStringLiteral("--extra-timeout"))
                     .arg(0)
                     .arg(MaxExtraTimeout));
            return false;
        }
        extraTimeout = value;
    }
    return true;
}

QString Cli::site() const
{
    return siteOption
        ? *siteOption
        : QProcessEnvironment::systemEnvironment().value(QStringLiteral("TRAVON77_SITE"));
}

QString Cli::technician() const
{
    return technicianOption
        ? *technicianOption
        : QProcessEnvironment::systemEnvironment().value(QStringLiteral("TRAVON77_TECHNICIAN"));
}

void Cli::interrupt()
{
    interrupted = true;
    if (m_session)
        m_session->interrupt();
    if (onInterrupt)
        onInterrupt();
}

void Cli::print(const QString &line)
{
    // A watch piped into a reader that quit (| head) would otherwise go on without end.
    if (outputGone)
        return;
    if (const int error = Write(stdout, line)) {
        outputGone = true;
        outputError = error;
        interrupt();
    }
}

void Cli::printUtf8(const QByteArray &lines)
{
    if (outputGone || lines.isEmpty())
        return;
    if (const int error = WriteBytes(stdout, lines)) {
        outputGone = true;
        outputError = error;
        interrupt();
    }
}

bool Cli::outputIsTerminal()
{
    static const bool terminal = ::isatty(STDOUT_FILENO) == 1;
    return terminal;
}

void Cli::printJson(const QJsonObject &object)
{
    printJsonLines(QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n');
}

void Cli::printJsonLines(const QByteArray &lines)
{
    printUtf8(outputIsTerminal() ? TerminalText::VisibleJson(lines) : lines);
}

void Cli::fail(const QString &text) const
{
    QString line = text;
    line.replace(MessageTexts::LineBreak, QStringLiteral(" "));
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // Reasons quote what other programs and users wrote (lock files, process and file names).
    Write(stderr, QStringLiteral("travon77-cli: ") + TerminalText::Visible(line.simplified()));
}

bool Cli::refuseOwnFile(const QString &path, const QString &failure) const
{
    QString reason;
    if (OwnFiles::Check(path, profile(), &reason))
        return false;
    fail(failure.arg(path, reason));
    return true;
}

int Cli::open(InstrumentSession &session)
{
    m_port = portOption;
    if (m_port.isEmpty())
        m_port = QProcessEnvironment::systemEnvironment().value(QStringLiteral("TRAVON77_PORT"));
    if (m_port == QLatin1String("auto")) {
        // Asked for by name: every usable port is asked once, the one instrument is used.
        const QList<FindResult> results = FindInstrument(*this);
        if (interrupted)
            return outputGone ? ExitCode::OutputGone : ExitCode::Interrupted;
        const QStringList found = Instruments(results);
        if (found.size() != 1) {
            fail(found.isEmpty()
                     ? texts->noInstrument.arg(FinderTexts::Summary(results, language()))
                     : texts->severalInstruments.arg(found.join(QStringLiteral(", "))));
            return ExitCode::PortUnusable;
        }
        m_port = found.first();
    }
    if (m_port.isEmpty()) {
        const PortSurvey survey = PortList::Survey(PortSystem::Live());
        const QStringList candidates = survey.openable();
        if (candidates.isEmpty()) {
            // The ports that exist but refuse, with their reasons, tell what to mend.
            const QString hint = PortTexts::ShortHint(survey, language());
            fail(texts->noPort + (hint.isEmpty() ? QString() : QStringLiteral(" ") + hint));
            return ExitCode::PortUnusable;
        }
        if (candidates.size() > 1) {
            fail(texts->severalPorts.arg(candidates.join(QStringLiteral(", "))));
            return ExitCode::PortUnusable;
        }
        m_port = candidates.first();
    }
    SystemError reason;
    session.setExtraTimeout(extraTimeout);
    const bool opened = session.open(m_port, &reason);
    // Connecting to a device server runs the event loop: a signal may have ended it, and the
    // port's own look at the signal may have ended the wait before the loop told this program.
    if (!opened && SignalArrived())
        interrupted = true;
    if (!opened && interrupted) {
        if (!outputGone)
            fail(texts->interruptedNothingSent);
        return outputGone ? ExitCode::OutputGone : ExitCode::Interrupted;
    }
    if (!opened) {
        // The survey's words say why and what to do; the system's text stays where they
        // have none. A network port's reason says it all: the system's ports are not asked.
        PortInfo info;
        if (NetworkPortName::IsNetworkName(m_port))
            info.reason = PortReason::None;
        else
            info = PortList::Explain(PortSystem::Live(), m_port);
        const QString why = PortTexts::Reason(info, language());
        const QString advice = PortTexts::Advice(info, language());
        fail(texts->cannotOpen.arg(m_port,
                                   why.isEmpty() ? SystemReason::Said(reason, texts->profile) : why)
             // The advice is a sentence of its own after the reason.
             + (advice.isEmpty() ? QString() : QStringLiteral(". ") + advice));
        return ExitCode::PortUnusable;
    }
    // The session lives as long as the command; Ctrl+C ends its operation under way.
    m_session = &session;
    startHistory(session);
    if (interrupted)
        session.interrupt();
    return ExitCode::Done;
}

void Cli::startHistory(InstrumentSession &session)
{
    m_history = std::make_unique<HistoryRecorder>(texts->profile, HistoryStore::DefaultPath());
    HistoryContext &context = m_history->context;
    context.program = QCoreApplication::applicationName();
    context.profileName = QString::fromLatin1(ProfileName(texts->profile));
    context.version = QCoreApplication::applicationVersion();
    context.site = site();
    context.technician = technician();
    context.port = m_port;
    // The adapter's names from the system's files alone; the port is not tried again.
    const PortInfo adapter = PortList::Identify(PortSystem::Live(), m_port);
    context.adapterById = adapter.byIdPath;
    context.adapterSerial = adapter.serialNumber;
    // Said once, and the command goes on: the history never holds up the work.
    m_history->onUnavailable = [this](const QString &message) {
        fail(message);
    };
    session.onOperationRecorded = [this](const OperationRecord &record) {
        m_history->record(record);
    };
    const HistoryServer server = HistoryServer::Configured(
        ProgramIni::path(QCoreApplication::applicationFilePath(), false), texts->profile);
    if (server.named()) {
        m_sender
            = std::make_unique<HistorySender>(texts->profile, HistoryStore::DefaultPath(), server);
        m_sender->onUnavailable = [this](const QString &message) {
            fail(message);
        };
        m_history->onStored = [this] {
            m_sender->send();
        };
        // What an earlier command could not send goes out with this one.
        m_sender->send();
    }
}

int Cli::finish(OperationOutcome outcome, const InstrumentSession &session) const
{
    switch (outcome) {
    case OperationOutcome::Done:
        return ExitCode::Done;
    case OperationOutcome::NoReply:
        fail(session.message());
        return ExitCode::NoReply;
    case OperationOutcome::WrongDevice:
        fail(session.message());
        return ExitCode::WrongDevice;
    case OperationOutcome::WriteRefused:
    case OperationOutcome::WriteNotStored:
        fail(session.message());
        return ExitCode::WriteRefused;
    case OperationOutcome::NoData:
        fail(texts->noData.arg(session.status()));
        return ExitCode::NoReply;
    case OperationOutcome::PortLost: {
        QString text
            = texts->portLost.arg(m_port, SystemReason::Said(session.lostReason(), texts->profile));
        // A change that went out before the port was lost may be in the instrument.
        const QString check = changeCheckText(session);
        if (!check.isEmpty())
            text += QStringLiteral(". ") + texts->lostAfterChange.arg(check);
        fail(text);
        return ExitCode::PortUnusable;
    }
    case OperationOutcome::Interrupted:
        // Stopped by its own output, the command ends with the output's code and no word.
        if (!outputGone)
            fail(interruptedText(session));
        return ExitCode::Interrupted;
    }
    return ExitCode::NoReply;
}

QString Cli::interruptedText(const InstrumentSession &session) const
{
    if (!session.sentAnything())
        return texts->interruptedNothingSent;
    const QString check = changeCheckText(session);
    if (check.isEmpty())
        return texts->interruptedPlain;
    return texts->interruptedAfterChange.arg(check);
}

QString Cli::changeCheckText(const InstrumentSession &session) const
{
    if (!session.sentWrite() || changeCheck.isEmpty())
        return QString();
    QStringList words {QStringLiteral("travon77-cli"), QStringLiteral("--port"), m_port};
    words += changeCheck;
    for (QString &word : words)
        word = ShellWord(word);
    return words.join(QLatin1Char(' '));
}

int Cli::exitCode(int code) const
{
    if (!outputGone
        || (code != ExitCode::Done && code != ExitCode::Differs && code != ExitCode::Interrupted))
        return code;
    if (outputError == EPIPE)
        return ExitCode::OutputGone;
    fail(texts->outputFailed.arg(SystemReason::Said(outputError, texts->profile)));
    return ExitCode::InvalidInput;
}
