#include "Dispatcher.h"

#include "Messages.h"
#include "Texts.h"
#include "TransactionEngine.h"

Dispatcher::Dispatcher(TransactionEngine &engine, Messages &messages, DispatcherHost &host,
                       const MessageTexts &texts)
    : NoReplyText(texts.NoReply)
    , WrongDeviceText(texts.WrongDeviceTail)
    , m_engine(engine)
    , m_messages(messages)
    , m_host(host)
    , m_texts(texts)
{ }

void Dispatcher::RunOperation()
{
    switch (OpStep) {
    case 100:
        StartOperation(1, 49, 0, 101);
        break;
    case 110:
        StartOperation(2, 48, 0, 101);
        break;
    case 120:
        StartOperation(3, 1, 1000, 121);
        break;
    case 130:
        StartOperation(4, 73, 0, 131);
        break;
    case 140:
        StartOperation(5, 73, 0, 131);
        break;
    case 150:
        StartOperation(6, 73, 0, 131);
        break;
    case 160:
        StartOperation(7, 1, 1000, 161);
        break;
    case 170:
        StartOperation(1, 49, 0, 171);
        break;
    case 101:
    case 121:
    case 131:
    case 161:
    case 171:
        FinishOperation(OpStep);
        break;
    default:
        break;
    }
}

void Dispatcher::StartOperation(qint32 commandCode, qint32 expectedDataLength, qint32 extraTimeout,
                                qint32 waitStep)
{
    CommandCode = commandCode;
    QString payload;
    if (commandCode == 3)
        payload = m_host.WriteSettingsPayload();
    else if (commandCode == 6)
        payload = m_host.CounterWritePayload();
    else
        payload = QStringLiteral("4,%1").arg(commandCode);
    m_engine.ExpectedDataLength = expectedDataLength;
    m_engine.ExtraTimeout = extraTimeout;
    m_engine.StartKuldVesz(DeviceAddress, payload);
    OpStep = waitStep;
}

void Dispatcher::FinishOperation(qint32 waitStep)
{
    if (m_engine.KuldVeszResult == 0)
        return;
    // The outcome is stored before any box opens: the timers keep running under a modal box
    // and must see an ended operation.
    OpStep = 0;
    const bool pulsePage = waitStep == 131 || waitStep == 161;
    if (m_engine.KuldVeszResult == 1) {
        Fail(pulsePage, NoReplyText);
        return;
    }
    const quint8 status = m_engine.ReplyData[1];
    if (status == 129) {
        Fail(pulsePage, WrongDeviceMessage());
        return;
    }
    // A reply that carried only its status byte leaves the rest of ReplyData from an older
    // reply; showing that as this instrument's data would mislead, so it ends unshown, as an
    // unknown status does.
    const bool fullReply = m_engine.ReplyDataLength >= m_engine.ExpectedDataLength;
    switch (waitStep) {
    case 101:
        if (status == 0 && fullReply)
            m_host.DecodeSettings();
        break;
    case 121:
        if (status == 1) {
            Fail(false, m_texts.WriteRefused);
        } else if (status == 2) {
            Fail(false, m_texts.WriteNotStored);
        } else if (status == 0) {
            m_messages.showInformation(m_texts.WriteDone);
        }
        break;
    case 131:
        if (status == 0 && fullReply)
            m_host.ShowPulseReadout();
        break;
    case 171:
        if (status == 0 && fullReply)
            m_host.CompareSettings();
        break;
    default:
        // The first initialisation reports no success; its macro goes on reading.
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
