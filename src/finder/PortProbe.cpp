/*
 * Sends one request through a port and boils whatever follows down to a single verdict. start()
 * opens the port and hands the request to the link's engine, which reports back through
 * tryEnded(); a failed open, a lost port and a finished try all meet in end(), which tells the
 * owner.
 */
#include "PortProbe.h"

#include "protocol/Reply.h"
#include "protocol/Request.h"

using Protocol::Command;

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
    // Closed before end(), since end() runs the owner's code.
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
    // onEnded runs here before start() has returned false, so the owner must be ready for it.
    if (!m_port->open(m_path, &reason)) {
        end(ProbeVerdict::CannotOpen, reason);
        return false;
    }
    m_port->setDtr(true);
    m_port->setRts(false);
    // One transmission: the question is whether something answers, not to insist.
    TransactionEngine &engine = m_link->engine();
    engine.MaxTries = 1;
    engine.ExpectedDataLength = Protocol::ReplyLength(Command::ReadPulses);
    engine.ExtraTimeout = 0;
    engine.StartKuldVesz(Protocol::DeviceAddress,
                         Protocol::Request::Plain(Command::ReadPulses).Text());
    return true;
}

// May be called repeatedly. The link goes first because it works on the port.
void PortProbe::stop()
{
    m_link->stop();
    if (m_port->isOpen())
        m_port->close();
}

void PortProbe::tryEnded(const TransactionEngine &engine, const QByteArray &received, bool accepted)
{
    // Silent needs both signs: if received is empty but onChunk saw bytes, the verdict is
    // InvalidReply. An accepted reply that is neither WrongDevice nor a readout keeps this value
    // too.
    ProbeVerdict verdict
        = received.isEmpty() && !m_heard ? ProbeVerdict::Silent : ProbeVerdict::InvalidReply;
    if (accepted) {
        const Protocol::Reply reply
            = Protocol::Reply::Decode(Command::ReadPulses, engine.TakenData());
        if (reply.Is(Protocol::Status::WrongDevice))
            verdict = ProbeVerdict::OtherDevice;
        else if (reply.Readout())
            verdict = ProbeVerdict::Instrument;
    }
    end(verdict);
}

void PortProbe::end(ProbeVerdict verdict, const SystemError &reason)
{
    // The first verdict stands; a port lost after the reply changes nothing.
    if (m_ended)
        return;
    m_ended = true;
    m_verdict = verdict;
    m_reason = reason;
    if (onEnded)
        onEnded();
}
