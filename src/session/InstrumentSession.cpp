#include "InstrumentSession.h"

#include "base/SignalEvents.h"
#include "link/NetworkPortHook.h"
#include "link/NetworkSerialPort.h"
#include "link/QtTimer.h"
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
    QtTimerFactory timers;
    m_kuldVesz = timers.create(QStringLiteral("Timer_KuldVesz"));
    m_timeOut
        = std::make_unique<MarginTimer>(timers.create(QStringLiteral("Timer_KuldVesz_TimeOut")));
    m_txLampTimer = timers.create(QStringLiteral("Timer_TX"));
    m_rxLampTimer = timers.create(QStringLiteral("Timer_RX"));
    m_txLamp = std::make_unique<Lamp>(*m_txLampTimer, [](bool) {});
    m_rxLamp = std::make_unique<Lamp>(*m_rxLampTimer, [](bool) {});
    m_engine = std::make_unique<TransactionEngine>(*m_kuldVesz, *m_timeOut, m_guardedPort,
                                                   *m_txLamp, *m_rxLamp);
    Messages &messages = *this;
    DispatcherHost &host = *this;
    m_dispatcher = std::make_unique<Dispatcher>(*m_engine, messages, host, texts);
    // The engine's tick, followed by whatever its result allows at once.
    m_kuldVesz->setOnTick([this] {
        m_engine->Timer_KuldVeszTimer();
        afterEngineStep();
    });
}

InstrumentSession::~InstrumentSession()
{
    onPortLost = nullptr;
    if (m_port) {
        m_port->onReceive = nullptr;
        m_port->onLost = nullptr;
        m_port->close();
    }
}

bool InstrumentSession::open(const QString &path, QString *reason)
{
    if (m_port && m_port->isOpen())
        return true;
    m_port = SerialPortFor(path);
    m_port->onReceive = [this](const QByteArray &chunk) {
        onReceive(chunk);
    };
    m_port->onLost = [this](const QString &reason) {
        m_lost = true;
        // Kept apart from the operations' messages, which the next operation clears: a port
        // lost between operations is reported by the next one.
        m_lostReason = reason;
        m_port->close();
        interrupt();
        if (onPortLost)
            onPortLost();
    };
    if (!m_port->open(path, reason))
        return false;
    // The specified time-outs assume a local line; a network port's round trip comes on top.
    const auto *network = dynamic_cast<NetworkSerialPort *>(m_port.get());
    m_timeOut->setMargin(!network                  ? 0
                             : m_extraTimeout >= 0 ? m_extraTimeout
                                                   : NetworkMargin(network->roundTrip()));
    // The modem lines as the window sets them: some adapters draw their power from DTR.
    m_port->setDtr(true);
    m_port->setRts(false);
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
    m_kuldVesz->setEnabled(false);
    m_timeOut->setEnabled(false);
    m_engine->ResetState();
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
    request();
    m_running = true;
    advance();
    if (m_running)
        m_loop.exec();
    if (m_lost)
        return Outcome::PortLost;
    if (m_interrupted)
        return Outcome::Interrupted;
    return m_failure;
}

void InstrumentSession::OperationEnded(Operation, OperationOutcome outcome)
{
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
            m_engine->Timer_KuldVeszTimer();
            return;
        }
        if (m_dispatcher->AwaitingReply()) {
            if (m_engine->KuldVeszResult == 0)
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

void InstrumentSession::onReceive(const QByteArray &chunk)
{
    m_engine->ComPort1ReceiveCallBack(chunk);
    // A reply that has come whole and passes its check is taken now rather than on the next
    // tick. Enough bytes alone are not enough: on a line that echoes the request, or with
    // noise before the reply, the stretch is long enough while the reply is still arriving,
    // and deciding then would fail the try and send the request again at once, every time.
    // Such a stretch is left to the tick and the time-out, as in the window.
    if (m_engine->ReplyArrived()) {
        m_engine->Timer_KuldVeszTimer();
        afterEngineStep();
    }
}

bool InstrumentSession::GuardedPort::open(const QString &portName, QString *errorText)
{
    return m_session.open(portName, errorText);
}

void InstrumentSession::GuardedPort::close()
{
    if (m_session.m_port)
        m_session.m_port->close();
}

bool InstrumentSession::GuardedPort::isOpen() const
{
    return m_session.m_port && m_session.m_port->isOpen();
}

bool InstrumentSession::GuardedPort::write(const QByteArray &data)
{
    // Refused, the transmission is a failed write to the engine; the event loop then hears of
    // the signal and ends the operation.
    if (SignalArrived())
        return false;
    if (!m_session.m_port || !m_session.m_port->write(data))
        return false;
    m_session.m_sentAnything = true;
    if (Protocol::ChangesInstrument(m_session.m_dispatcher->LastCommand()))
        m_session.m_sentWrite = true;
    return true;
}

void InstrumentSession::GuardedPort::setDtr(bool on)
{
    if (m_session.m_port)
        m_session.m_port->setDtr(on);
}

void InstrumentSession::GuardedPort::setRts(bool on)
{
    if (m_session.m_port)
        m_session.m_port->setRts(on);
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
    settings = DecodeSettingsBlock(Protocol::SettingsBlock(m_engine->ReplyData));
    if (m_dispatcher->LastCommand() == Protocol::Command::ReadSettings)
        dataSource = Protocol::StartupDataSource(m_engine->ReplyData);
    else
        dataSource.reset();
}

void InstrumentSession::ShowPulseReadout()
{
    readout = PulseReadout::FromReplyData(m_engine->ReplyData);
}
