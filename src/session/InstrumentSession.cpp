#include "InstrumentSession.h"

#include "base/QtTimer.h"
#include "base/SignalEvents.h"
#include "link/MarginTimer.h"
#include "link/NetworkSerialPort.h"
#include "link/Transport.h"
#include "monitor/CounterWrite.h"
#include "operations/SettingsBlock.h"

InstrumentSession::InstrumentSession(const MessageTexts &texts)
{
    QtTimerFactory qtTimers;
    MarginTimerFactory timers(qtTimers);
    m_link = std::make_unique<InstrumentLink>(timers, m_guardedPort);
    m_timeOut = timers.timeOut();
    // A reply is taken as soon as it has come whole, and whatever its result allows follows
    // at once.
    m_link->stepOnReply = true;
    m_link->afterStep = [this] {
        afterEngineStep();
    };
    Messages &messages = *this;
    DispatcherHost &host = *this;
    m_dispatcher = std::make_unique<Dispatcher>(m_link->engine(), messages, host, texts);
    m_port.onLost = [this](const SystemError &reason) {
        m_lost = true;
        // Kept apart from the operations' messages, which the next operation clears: a port
        // lost between operations is reported by the next one.
        m_lostReason = reason;
        m_port.close();
        interrupt();
        if (onPortLost)
            onPortLost();
    };
}

InstrumentSession::~InstrumentSession()
{
    onPortLost = nullptr;
    m_port.onReceive = nullptr;
    m_port.onLost = nullptr;
    m_port.close();
}

bool InstrumentSession::open(const QString &path, SystemError *reason)
{
    if (!m_port.open(path, reason))
        return false;
    // The specified time-outs assume a local line; a network port's round trip comes on top.
    const auto *network = dynamic_cast<const NetworkSerialPort *>(m_port.current());
    m_timeOut->setMargin(!network                  ? 0
                             : m_extraTimeout >= 0 ? m_extraTimeout
                                                   : NetworkMargin(network->roundTrip()));
    m_link->setNetworkLine(network != nullptr);
    // The modem lines as the window sets them: some adapters draw their power from DTR.
    m_port.setDtr(true);
    m_port.setRts(false);
    return true;
}

OperationOutcome InstrumentSession::readSettings(bool factory)
{
    return run([this, factory] {
        if (factory)
            m_dispatcher->ReadFactoryDefaults();
        else
            m_dispatcher->ReadSettings();
    });
}

OperationOutcome InstrumentSession::writeSettings(const SettingsPage &page)
{
    m_payload = ::WriteSettingsPayload(page);
    return run([this] { m_dispatcher->WriteSettings(); });
}

OperationOutcome InstrumentSession::readPulses()
{
    return run([this] { m_dispatcher->ReadPulses(); });
}

OperationOutcome InstrumentSession::clearErrors()
{
    return run([this] { m_dispatcher->ClearLatchedErrors(); });
}

OperationOutcome InstrumentSession::writeCounters(quint8 mask, const std::array<quint32, 8> &values)
{
    m_payload = ::CounterWritePayload(mask, values);
    return run([this] { m_dispatcher->WriteCounters(); });
}

OperationOutcome InstrumentSession::firstInitialisation()
{
    return run([this] { m_dispatcher->StartFirstInitialisation(); });
}

void InstrumentSession::interrupt()
{
    if (!m_lost)
        m_interrupted = true;
    if (m_running && m_operationSent) {
        m_cutShort = m_dispatcher->RunningOperation();
        m_cutShortRequest = m_dispatcher->SentRequest();
    }
    m_link->stop();
    m_dispatcher->ResetState();
    if (m_running) {
        m_running = false;
        m_loop.quit();
    }
}

OperationOutcome InstrumentSession::run(const std::function<void()> &request)
{
    m_message.clear();
    m_failure = OperationOutcome::Done;
    if (m_lost)
        return OperationOutcome::PortLost;
    // A signal the event loop has not yet seen stops the operation before it begins.
    if (SignalArrived())
        m_interrupted = true;
    if (m_interrupted)
        return OperationOutcome::Interrupted;
    m_operationSent = false;
    m_cutShort = Operation::None;
    request();
    m_running = true;
    advance();
    if (m_running)
        m_loop.exec();
    flushRecord();
    if (m_cutShort != Operation::None) {
        // What went out may be in the instrument: the history keeps what was sent.
        OperationResult cut;
        cut.operation = m_cutShort;
        cut.request = m_cutShortRequest;
        OperationRecord record = OperationRecord::Of(cut);
        record.outcome = m_lost ? HistoryOutcome::PortLost : HistoryOutcome::Cancelled;
        m_cutShort = Operation::None;
        if (onOperationRecorded)
            onOperationRecorded(record);
    }
    if (m_lost)
        return OperationOutcome::PortLost;
    if (m_interrupted)
        return OperationOutcome::Interrupted;
    return m_failure;
}

void InstrumentSession::flushRecord()
{
    if (m_record && onOperationRecorded)
        onOperationRecorded(*m_record);
    m_record.reset();
}

void InstrumentSession::OperationFinished(const OperationResult &result)
{
    // An operation's record goes out once the next one ends or the request is over.
    flushRecord();
    m_record = OperationRecord::Of(result);
    m_operationSent = false;
    if (result.reply.status)
        m_status = *result.reply.status;
    const OperationOutcome outcome = result.outcome;
    if (outcome == OperationOutcome::Done) {
        if (const Protocol::InstrumentSettings *block = result.reply.Settings()) {
            settings = DecodeSettingsBlock(*block);
            dataSource = result.reply.dataSource;
        }
        if (const PulseReadout *r = result.reply.Readout())
            readout = *r;
        // The macro goes on past a reply without data, so what it reads next must not hide
        // that; a failure, which ends the macro, says more than the missing data before it.
        return;
    }
    if (m_failure == OperationOutcome::Done || m_failure == OperationOutcome::NoData)
        m_failure = outcome;
}

void InstrumentSession::afterEngineStep()
{
    if (m_running)
        advance();
}

void InstrumentSession::advance()
{
    for (;;) {
        if (m_dispatcher->RequestPending()) {
            m_dispatcher->RunOperation();
            // The request goes out now rather than on the engine's 1 ms start tick.
            m_link->engine().Timer_KuldVeszTimer();
            return;
        }
        if (m_dispatcher->AwaitingReply()) {
            if (!m_dispatcher->TransactionEnded())
                return;
            // The dispatcher tells OperationEnded how it went.
            m_dispatcher->RunOperation();
            continue;
        }
        const bool failed = m_dispatcher->OperationFailed();
        if (failed || m_dispatcher->MacroRunning()) {
            m_dispatcher->RunMacro();
            if (!failed && m_dispatcher->RunningOperation() != Operation::None)
                continue;
        }
        m_running = false;
        m_loop.quit();
        return;
    }
}

InstrumentSession::GuardedPort::GuardedPort(InstrumentSession &session)
    : m_session(session)
{
    m_session.m_port.onReceive = [this](const QByteArray &chunk) {
        if (onReceive)
            onReceive(chunk);
    };
}

bool InstrumentSession::GuardedPort::open(const QString &portName, SystemError *error)
{
    return m_session.m_port.open(portName, error);
}

void InstrumentSession::GuardedPort::close()
{
    m_session.m_port.close();
}

bool InstrumentSession::GuardedPort::isOpen() const
{
    return m_session.m_port.isOpen();
}

bool InstrumentSession::GuardedPort::write(const QByteArray &data)
{
    // Refused, the transmission is a failed write to the engine; the event loop then hears of
    // the signal and ends the operation.
    if (SignalArrived())
        return false;
    if (!m_session.m_port.write(data))
        return false;
    m_session.m_sentAnything = true;
    m_session.m_operationSent = true;
    if (Protocol::ChangesInstrument(m_session.m_dispatcher->LastCommand()))
        m_session.m_sentWrite = true;
    return true;
}

void InstrumentSession::GuardedPort::setDtr(bool on)
{
    m_session.m_port.setDtr(on);
}

void InstrumentSession::GuardedPort::setRts(bool on)
{
    m_session.m_port.setRts(on);
}

void InstrumentSession::GuardedPort::awaitCharacters(int count)
{
    m_session.m_port.awaitCharacters(count);
}

void InstrumentSession::GuardedPort::receivePending()
{
    m_session.m_port.receivePending();
}

QString InstrumentSession::WriteSettingsPayload()
{
    return m_payload;
}

QString InstrumentSession::CounterWritePayload()
{
    return m_payload;
}
