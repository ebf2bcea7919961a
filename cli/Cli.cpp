#include "Cli.h"

#include "Commands.h"
#include "ExitCodes.h"
#include "FinderTexts.h"
#include "PortList.h"
#include "PortSurvey.h"
#include "Texts.h"

#include <QJsonDocument>
#include <QProcessEnvironment>
#include <cstdio>

namespace {

bool Write(std::FILE *stream, const QString &line)
{
    const QByteArray bytes = line.toUtf8() + '\n';
    const size_t written = std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    return std::fflush(stream) == 0 && written == size_t(bytes.size());
}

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
    if (parser.isSet(QStringLiteral("port")))
        portOption = parser.value(QStringLiteral("port"));
    return true;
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
    if (!outputGone && !Write(stdout, line)) {
        outputGone = true;
        interrupt();
    }
}

void Cli::printJson(const QJsonObject &object)
{
    print(QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)));
}

void Cli::fail(const QString &text) const
{
    QString line = text;
    line.replace(MessageTexts::LineBreak, QStringLiteral(" "));
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    Write(stderr, QStringLiteral("travon77-cli: ") + line.simplified());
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
                     ? texts->noInstrument.arg(FinderTexts::Summary(results, portLanguage()))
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
            const QString hint = PortTexts::ShortHint(survey, portLanguage());
            fail(texts->noPort + (hint.isEmpty() ? QString() : QStringLiteral(" ") + hint));
            return ExitCode::PortUnusable;
        }
        if (candidates.size() > 1) {
            fail(texts->severalPorts.arg(candidates.join(QStringLiteral(", "))));
            return ExitCode::PortUnusable;
        }
        m_port = candidates.first();
    }
    QString reason;
    if (!session.open(m_port, &reason)) {
        // The survey's words say why and what to do; the system's text stays where they
        // have none.
        const PortInfo info = PortList::Explain(PortSystem::Live(), m_port);
        const QString why = PortTexts::Reason(info, portLanguage());
        const QString advice = PortTexts::Advice(info, portLanguage());
        fail(texts->cannotOpen.arg(m_port, why.isEmpty() ? reason : why)
             + (advice.isEmpty() ? QString() : QStringLiteral(" ") + advice));
        return ExitCode::PortUnusable;
    }
    // The session lives as long as the command; Ctrl+C ends its operation under way.
    m_session = &session;
    if (interrupted)
        session.interrupt();
    return ExitCode::Done;
}

int Cli::finish(Outcome outcome, const InstrumentSession &session) const
{
    switch (outcome) {
    case Outcome::Done:
        return ExitCode::Done;
    case Outcome::NoReply:
        fail(session.message());
        return ExitCode::NoReply;
    case Outcome::WrongDevice:
        fail(session.message());
        return ExitCode::WrongDevice;
    case Outcome::WriteRefused:
    case Outcome::WriteNotStored:
        fail(session.message());
        return ExitCode::WriteRefused;
    case Outcome::NoData:
        fail(texts->noData.arg(session.status()));
        return ExitCode::NoReply;
    case Outcome::PortLost:
        fail(texts->portLost.arg(m_port, session.message()));
        return ExitCode::PortUnusable;
    case Outcome::Interrupted:
        if (outputGone)
            return ExitCode::OutputGone;
        fail(texts->interruptedPlain);
        return ExitCode::Interrupted;
    }
    return ExitCode::NoReply;
}
