#include "PortProbe.h"

PortProbe::PortProbe(const QString &path, std::unique_ptr<SerialPort> port, TimerFactory &timers)
    : m_path(path)
    , m_port(std::move(port))
    , m_link(std::make_unique<InstrumentLink>(timers, *m_port))
{
    m_link->engine().Observer = this;
    m_link->onChunk = [this](const QByteArray &data) {
        // Characters the line code cannot decode still tell that something is there.
        m_heard = m_heard || !data.isEmpty();
    };
    m_port->onLost = [this](const SystemError &reason) {
        stop();
        end(ProbeVerdict::CannotOpen, reason);
    };
}

PortProbe::~PortProbe()
{
    stop();
}

bool PortProbe::start()
{
    SystemError reason;
    if (!m_port->open(m_path, &reason)) {
        end(ProbeVerdict::CannotOpen, reason);
        return false;
    }
    m_port->setDtr(true);
    m_port->setRts(false);
    // One transmission: the question is whether something answers, not to insist.
    TransactionEngine &engine = m_link->engine();
    engine.MaxTries = 1;
    engine.ExpectedDataLength = ReadoutLength;
    engine.ExtraTimeout = 0;
    engine.StartKuldVesz(Address, QStringLiteral("4,%1").arg(ReadoutCommand));
    return true;
}

void PortProbe::stop()
{
    m_link->stop();
    if (m_port->isOpen())
        m_port->close();
}

void PortProbe::tryEnded(const TransactionEngine &engine, const QByteArray &received, bool accepted)
{
    ProbeVerdict verdict
        = received.isEmpty() && !m_heard ? ProbeVerdict::Silent : ProbeVerdict::InvalidReply;
    if (accepted) {
        const int status = engine.ReplyData[1];
        if (status == 129)
            verdict = ProbeVerdict::OtherDevice;
        else if (status == 0 && engine.ReplyDataLength == ReadoutLength)
            verdict = ProbeVerdict::Instrument;
    }
    end(verdict);
}

void PortProbe::end(ProbeVerdict verdict, const SystemError &reason)
{
    if (m_ended)
        return;
    m_ended = true;
    m_verdict = verdict;
    m_reason = reason;
    if (onEnded)
        onEnded();
}
