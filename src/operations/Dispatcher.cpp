#include "Dispatcher.h"

#include "MessageTexts.h"
#include "base/Messages.h"
#include "link/TransactionEngine.h"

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
    bool pulsePage; ///< a failure releases the continuous refresh
};

using Protocol::Command;

std::span<const Dispatcher::Steps> Dispatcher::Table()
{
    static const Steps table[] = {
        {100, 101, Operation::ReadSettings, Command::ReadSettings, 0, false},
        {110, 101, Operation::ReadFactoryDefaults, Command::ReadFactoryDefaults, 0, false},
        {120, 121, Operation::WriteSettings, Command::WriteSettings, 1000, false},
        {130, 131, Operation::ReadPulses, Command::ReadPulses, 0, true},
        {140, 131, Operation::ClearLatchedErrors, Command::ClearLatchedErrors, 0, true},
        {150, 131, Operation::WriteCounters, Command::WriteCounters, 0, true},
        {160, 161, Operation::FirstInitialisation, Command::FirstInitialisation, 1000, true},
        {170, 171, Operation::ReadSettingsForComparison, Command::ReadSettings, 0, false},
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

void Dispatcher::StartOperation(const Steps &steps)
{
    CommandCode = qint32(steps.command);
    QString payload;
    if (steps.command == Command::WriteSettings)
        payload = m_host.WriteSettingsPayload();
    else if (steps.command == Command::WriteCounters)
        payload = m_host.CounterWritePayload();
    else
        payload = Protocol::PlainPayload(steps.command);
    m_engine.ExpectedDataLength = Protocol::ReplyLength(steps.command);
    m_engine.ExtraTimeout = steps.extraTimeout;
    m_engine.StartKuldVesz(DeviceAddress, payload);
    OpStep = steps.wait;
}

OperationOutcome Dispatcher::Classify(const Steps &steps) const
{
    if (m_engine.KuldVeszResult == 1)
        return OperationOutcome::NoReply;
    const quint8 status = Protocol::StatusByte(m_engine.ReplyData);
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
    const bool fullReply = m_engine.ReplyDataLength >= m_engine.ExpectedDataLength;
    if (status == quint8(Protocol::Status::Done) && fullReply)
        return OperationOutcome::Done;
    return OperationOutcome::NoData;
}

void Dispatcher::FinishOperation(const Steps &steps)
{
    if (m_engine.KuldVeszResult == 0)
        return;
    const OperationOutcome outcome = Classify(steps);
    m_lastOutcome = outcome;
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
    m_host.OperationEnded(steps.operation, outcome);
    switch (outcome) {
    case OperationOutcome::NoReply:
        Fail(steps.pulsePage, NoReplyText);
        return;
    case OperationOutcome::WrongDevice:
        Fail(steps.pulsePage, WrongDeviceMessage());
        return;
    case OperationOutcome::WriteRefused:
        Fail(false, m_texts.WriteRefused);
        return;
    case OperationOutcome::WriteNotStored:
        Fail(false, m_texts.WriteNotStored);
        return;
    case OperationOutcome::NoData:
        return;
    case OperationOutcome::Done:
        break;
    }
    switch (steps.operation) {
    case Operation::ReadSettings:
    case Operation::ReadFactoryDefaults:
        m_host.DecodeSettings();
        break;
    case Operation::WriteSettings:
        m_messages.showInformation(m_texts.WriteDone);
        break;
    case Operation::ReadPulses:
    case Operation::ClearLatchedErrors:
    case Operation::WriteCounters:
        m_host.ShowPulseReadout();
        break;
    case Operation::ReadSettingsForComparison:
        m_host.CompareSettings();
        break;
    case Operation::FirstInitialisation:
    case Operation::None:
        break;
    }
}

void Dispatcher::Fail(bool releaseRefresh, const QString &message)
{
    OpStep = -1;
    if (releaseRefresh)
        m_host.ReleaseContinuousRefresh();
    m_messages.showError(message);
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
