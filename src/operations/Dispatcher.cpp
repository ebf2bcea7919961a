#include "Dispatcher.h"

#include "MessageTexts.h"
#include "base/Messages.h"
#include "link/TransactionEngine.h"
#include "protocol/Reply.h"

Dispatcher::Dispatcher(TransactionEngine &engine, Messages &messages, DispatcherHost &host,
                       const MessageTexts &texts)
    : NoReplyText(texts.NoReply)
    , WrongDeviceText(texts.WrongDeviceTail)
    , m_engine(engine)
    , m_messages(messages)
    , m_host(host)
    , m_texts(texts)
{ }

/// One operation's steps: the request step a request stores, and the step that waits for the
/// transaction's result (shared by operations whose replies are shown alike).
struct Dispatcher::Steps
{
    qint32 request;
    qint32 wait;
    Operation operation;
    Protocol::Command command;
    qint32 extraTimeout; ///< for commands the instrument takes long to carry out
};

using Protocol::Command;

std::span<const Dispatcher::Steps> Dispatcher::Table()
{
    static const Steps table[] = {
        {100, 101, Operation::ReadSettings, Command::ReadSettings, 0},
        {110, 101, Operation::ReadFactoryDefaults, Command::ReadFactoryDefaults, 0},
        {120, 121, Operation::WriteSettings, Command::WriteSettings, 1000},
        {130, 131, Operation::ReadPulses, Command::ReadPulses, 0},
        {140, 131, Operation::ClearLatchedErrors, Command::ClearLatchedErrors, 0},
        {150, 131, Operation::WriteCounters, Command::WriteCounters, 0},
        {160, 161, Operation::FirstInitialisation, Command::FirstInitialisation, 1000},
        {170, 171, Operation::ReadSettingsForComparison, Command::ReadSettings, 0},
    };
    return table;
}

const Dispatcher::Steps *Dispatcher::StepsOf(qint32 step)
{
    for (const Steps &steps : Table()) {
        if (steps.request == step)
            return &steps;
    }
    return nullptr;
}

const Dispatcher::Steps *Dispatcher::WaitingSteps() const
{
    // A wait step serves several operations; the command started tells them apart.
    const Steps *first = nullptr;
    for (const Steps &steps : Table()) {
        if (steps.wait != OpStep)
            continue;
        if (qint32(steps.command) == CommandCode)
            return &steps;
        if (!first)
            first = &steps;
    }
    return first;
}

void Dispatcher::RunOperation()
{
    if (const Steps *steps = StepsOf(OpStep))
        StartOperation(*steps);
    else if (const Steps *waiting = WaitingSteps())
        FinishOperation(*waiting);
}

Operation Dispatcher::RunningOperation() const
{
    if (const Steps *steps = StepsOf(OpStep))
        return steps->operation;
    if (const Steps *waiting = WaitingSteps())
        return waiting->operation;
    return Operation::None;
}

bool Dispatcher::RequestPending() const
{
    return StepsOf(OpStep) != nullptr;
}

bool Dispatcher::AwaitingReply() const
{
    return WaitingSteps() != nullptr;
}

bool Dispatcher::TransactionEnded() const
{
    return m_engine.KuldVeszResult != 0;
}

void Dispatcher::StartOperation(const Steps &steps)
{
    CommandCode = qint32(steps.command);
    QString payload;
    if (steps.command == Command::WriteSettings)
        payload = m_host.WriteSettingsPayload();
    else if (steps.command == Command::WriteCounters)
        payload = m_host.CounterWritePayload();
    else
        payload = Protocol::Request::Plain(steps.command).Text();
    // What goes out is what the engine makes of the text.
    m_request = Protocol::Request::OfText(payload);
    m_request.command = steps.command;
    m_engine.ExpectedDataLength = Protocol::ReplyLength(steps.command);
    m_engine.ExtraTimeout = steps.extraTimeout;
    m_engine.StartKuldVesz(DeviceAddress, payload);
    OpStep = steps.wait;
}

OperationOutcome Dispatcher::Classify(const Steps &steps, const Protocol::Reply &reply) const
{
    if (!reply.status)
        return OperationOutcome::NoReply;
    const quint8 status = *reply.status;
    if (status == quint8(Protocol::Status::WrongDevice))
        return OperationOutcome::WrongDevice;
    switch (steps.command) {
    case Command::WriteSettings:
        switch (Protocol::Status(status)) {
        case Protocol::Status::Done:
            return OperationOutcome::Done;
        case Protocol::Status::WriteRefused:
            return OperationOutcome::WriteRefused;
        case Protocol::Status::WriteNotStored:
            return OperationOutcome::WriteNotStored;
        default:
            return OperationOutcome::NoData;
        }
    case Command::FirstInitialisation:
        // The first initialisation reports no success; its macro goes on reading.
        return OperationOutcome::Done;
    default:
        break;
    }
    // A reply that carried only its status byte leaves the rest of ReplyData from an older
    // reply; showing that as this instrument's data would mislead, so it ends unshown, as an
    // unknown status does.
    if (status == quint8(Protocol::Status::Done) && reply.whole)
        return OperationOutcome::Done;
    return OperationOutcome::NoData;
}

void Dispatcher::FinishOperation(const Steps &steps)
{
    if (m_engine.KuldVeszResult == 0)
        return;
    // The reply is decoded once, here; only a transaction that ended with one has it.
    const Protocol::Reply reply = m_engine.KuldVeszResult == 2
        ? Protocol::Reply::Decode(steps.command, m_engine.TakenData())
        : Protocol::Reply();
    const OperationOutcome outcome = Classify(steps, reply);
    m_lastResult = OperationResult {steps.operation, outcome, m_request, reply};
    // The outcome is stored before any box opens: the timers keep running under a modal box
    // and must see an ended operation.
    switch (outcome) {
    case OperationOutcome::Done:
    case OperationOutcome::NoData:
        OpStep = 0;
        break;
    default:
        OpStep = -1;
        break;
    }
    // The host takes the value: it shows a result that is Done (DecodeSettings,
    // ShowPulseReadout) and releases the continuous refresh before any box opens.
    const OperationResult result = m_lastResult;
    m_host.OperationFinished(result);
    switch (outcome) {
    case OperationOutcome::NoReply:
        Fail(NoReplyText);
        return;
    case OperationOutcome::WrongDevice:
        Fail(WrongDeviceMessage());
        return;
    case OperationOutcome::WriteRefused:
        Fail(m_texts.WriteRefused);
        return;
    case OperationOutcome::WriteNotStored:
        Fail(m_texts.WriteNotStored);
        return;
    case OperationOutcome::NoData:
    case OperationOutcome::PortLost:
    case OperationOutcome::Interrupted:
        return;
    case OperationOutcome::Done:
        break;
    }
    if (steps.operation == Operation::WriteSettings)
        m_messages.showInformation(m_texts.WriteDone);
}

void Dispatcher::Fail(const QString &message)
{
    OpStep = -1;
    m_messages.showError(message);
}

bool ReleasesContinuousRefresh(const OperationResult &result)
{
    if (result.outcome != OperationOutcome::NoReply
        && result.outcome != OperationOutcome::WrongDevice)
        return false;
    switch (result.operation) {
    case Operation::ReadPulses:
    case Operation::ClearLatchedErrors:
    case Operation::WriteCounters:
    case Operation::FirstInitialisation:
        return true;
    default:
        return false;
    }
}

void Dispatcher::RunMacro()
{
    if (OpStep == -1) {
        MacroStep = 0;
        OpStep = 0;
        return;
    }
    if (OpStep != 0)
        return;
    switch (MacroStep) {
    case 10:
        OpStep = 160;
        MacroStep = 11;
        break;
    case 11:
        OpStep = 100;
        MacroStep = 12;
        break;
    case 12:
        OpStep = 130;
        MacroStep = 0;
        break;
    default:
        break;
    }
}

void Dispatcher::ResetState()
{
    OpStep = 0;
    MacroStep = 0;
}

void Dispatcher::ReadSettings()
{
    OpStep = 100;
}

void Dispatcher::ReadFactoryDefaults()
{
    OpStep = 110;
}

void Dispatcher::WriteSettings()
{
    OpStep = 120;
}

bool Dispatcher::ReadPulses()
{
    if (OpStep > 0)
        return false;
    OpStep = 130;
    return true;
}

bool Dispatcher::ClearLatchedErrors()
{
    if (OpStep > 0)
        return false;
    OpStep = 140;
    return true;
}

bool Dispatcher::WriteCounters()
{
    if (OpStep > 0)
        return false;
    OpStep = 150;
    return true;
}

bool Dispatcher::StartFirstInitialisation()
{
    if (OpStep > 0)
        return false;
    MacroStep = 10;
    return true;
}

bool Dispatcher::ReadSettingsForComparison()
{
    if (OpStep > 0)
        return false;
    OpStep = 170;
    return true;
}

QString Dispatcher::WrongDeviceMessage() const
{
    return QStringLiteral("A #") + QString::number(DeviceAddress) + WrongDeviceText;
}
