#include "InstrumentSession.h"

#include "base/QtTimer.h"
#include "base/SignalEvents.h"
#include "link/MarginTimer.h"
#include "link/NetworkSerialPort.h"
#include "link/Transport.h"
#include "monitor/CounterWrite.h"
#include "operations/SettingsBlock.h"

namespace {

Outcome SessionOutcome(OperationOutcome outcome)
{
    switch (outcome) {
    case OperationOutcome::Done:
        return Outcome::Done;
    case OperationOutcome::NoReply:
        return Outcome::NoReply;
    case OperationOutcome::WrongDevice:
        return Outcome::WrongDevice;
    case OperationOutcome::WriteRefused:
        return Outcome::WriteRefused;
    case OperationOutcome::WriteNotStored:
        return Outcome::WriteNotStored;
    case OperationOutcome::NoData:
        return Outcome::NoData;
    }
    return Outcome::NoData;
}

} // namespace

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
    // The modem lines as the window sets them: some adapters draw their power from DTR.
    m_port.setDtr(true);
    m_port.setRts(false);
    return true;
}

Outcome InstrumentSession::readSettings(bool factory)
{
    return run([this, factory] {
        if (factory)
            m_dispatcher->ReadFactoryDefaults();
        else
            m_dispatcher->ReadSettings();
    });
}

Outcome InstrumentSession::writeSettings(const SettingsPage &page)
{
    m_payload = ::WriteSettingsPayload(page);
    m_writtenBlock = OperationRecord::BlockOfPayload(m_payload);
    return run([this] { m_dispatcher->WriteSettings(); });
}

Outcome InstrumentSession::readPulses()
{
    return run([this] { m_dispatcher->ReadPulses(); });
}

Outcome InstrumentSession::clearErrors()
{
    return run([this] { m_dispatcher->ClearLatchedErrors(); });
}

Outcome InstrumentSession::writeCounters(quint8 mask, const std::array<quint32, 8> &values)
{
    m_payload = ::CounterWritePayload(mask, values);
    m_writtenMask = mask;
    m_writtenValues = values;
    return run([this] { m_dispatcher->WriteCounters(); });
}

Outcome InstrumentSession::firstInitialisation()
{
    return run([this] { m_dispatcher->StartFirstInitialisation(); });
}

void InstrumentSession::interrupt()
{
    if (!m_lost)
        m_interrupted = true;
    if (m_running && m_operationSent)
        m_cutShort = m_dispatcher->RunningOperation();
    m_link->stop();
    m_dispatcher->ResetState();
    if (m_running) {
        m_running = false;
        m_loop.quit();
    }
}

Outcome InstrumentSession::run(const std::function<void()> &request)
{
    m_message.clear();
    m_failure = Outcome::Done;
    if (m_lost)
        return Outcome::PortLost;
    // A signal the event loop has not yet seen stops the operation before it begins.
    if (SignalArrived())
        m_interrupted = true;
    if (m_interrupted)
        return Outcome::Interrupted;
    m_operationSent = false;
    m_cutShort = Operation::None;
    request();
    m_running = true;
    advance();
    if (m_running)
        m_loop.exec();
    flushRecord();
    if (m_cutShort != Operation::None) {
        OperationRecord record;
        record.operation = HistoryOperation::KeyOf(m_cutShort);
        record.outcome = m_lost ? HistoryOutcome::PortLost : HistoryOutcome::Cancelled;
        m_cutShort = Operation::None;
        if (onOperationRecorded)
            onOperationRecorded(record);
    }
    if (m_lost)
        return Outcome::PortLost;
    if (m_interrupted)
        return Outcome::Interrupted;
    return m_failure;
}

void InstrumentSession::flushRecord()
{
    if (m_record && onOperationRecorded)
        onOperationRecorded(*m_record);
    m_record.reset();
}

void InstrumentSession::OperationEnded(Operation operation, OperationOutcome outcome)
{
    // The result of an operation is taken after it is told to have ended, so its record goes
    // out when the next one ends or the request is over.
    flushRecord();
    m_record = OperationRecord::Ended(operation, outcome, m_link->engine().ReplyData);
    m_operationSent = false;
    if (operation == Operation::WriteSettings)
        m_record->settingsBlock = m_writtenBlock;
    if (operation == Operation::WriteCounters) {
        m_record->counterMask = m_writtenMask;
        m_record->counterValues = m_writtenValues;
    }

    // The macro goes on past a reply without data, so what it reads next must not hide that;
    // a failure, which ends the macro, says more than the missing data before it.
    if (outcome == OperationOutcome::Done)
        return;
    if (m_failure == Outcome::Done || m_failure == Outcome::NoData)
        m_failure = SessionOutcome(outcome);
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
            if (m_link->engine().KuldVeszResult == 0)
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

void InstrumentSession::DecodeSettings()
{
    settings = DecodeSettingsBlock(Protocol::SettingsBlock(m_link->engine().ReplyData));
    const bool current = m_dispatcher->LastCommand() == Protocol::Command::ReadSettings;
    if (current)
        dataSource = Protocol::StartupDataSource(m_link->engine().ReplyData);
    else
        dataSource.reset();
    if (m_record)
        m_record->takeSettings(m_link->engine().ReplyData, current);
}

void InstrumentSession::ShowPulseReadout()
{
    readout = PulseReadout::FromBytes(&m_link->engine().ReplyData[1]);
    if (m_record) {
        m_record->readout = readout;
        m_record->readoutTime = QDateTime::currentDateTime();
    }
}
