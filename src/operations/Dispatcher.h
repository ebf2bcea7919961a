#pragma once

#include <QString>

class Messages;
class TransactionEngine;
struct MessageTexts;

/// What the dispatcher needs from the window: the payloads built from its pages, and the
/// displays of good replies.
class DispatcherHost
{
public:
    virtual ~DispatcherHost() = default;
    /// The whole write-settings payload text, "4,3," and the 47 block values, from the
    /// settings page that validation has just accepted.
    virtual QString WriteSettingsPayload() = 0;
    /// The whole counter-write payload text, "4,6," followed by the selection mask and the
    /// eight counter values, built from the counter selection, which it then clears.
    virtual QString CounterWritePayload() = 0;
    /// Shows a settings reply (ReplyData[2..48]) on the settings page and, when CommandCode
    /// is 1, the start-up data source ReplyData[49].
    virtual void DecodeSettings() = 0;
    /// Shows a pulse readout (ReplyData[1..73]) on the pulse page.
    virtual void ShowPulseReadout() = 0;
    /// Releases the continuous-refresh button.
    virtual void ReleaseContinuousRefresh() = 0;
    /// Takes a settings reply (ReplyData[2..48]) read for comparison; the settings page stays
    /// as it is.
    virtual void CompareSettings() { }
};

/// The operation dispatcher and the first-initialisation macro. A request only stores the
/// operation's first step in OpStep; RunOperation (every 20 ms) starts the transaction and
/// later evaluates its result, and RunMacro (every 20 ms) chains the macro's operations and
/// turns a failure (-1) back into idle.
class Dispatcher
{
public:
    /// NoReplyText and WrongDeviceText start as the texts' NoReply and WrongDeviceTail.
    Dispatcher(TransactionEngine &engine, Messages &messages, DispatcherHost &host,
               const MessageTexts &texts);

    /// One dispatcher step.
    void RunOperation();
    /// One macro sequencer step.
    void RunMacro();
    /// Ends any operation and macro in progress (the engine is reset by its owner).
    void ResetState();

    // Requests. The settings requests replace whatever runs; the others wait for idle (0) or
    // a failed operation (-1) and report whether they were taken.
    void ReadSettings();
    void ReadFactoryDefaults();
    /// The caller validates the settings page first.
    void WriteSettings();
    bool ReadPulses();
    /// The caller releases the continuous refresh first.
    bool ClearLatchedErrors();
    /// The caller releases the continuous refresh first.
    bool WriteCounters();
    bool StartFirstInitialisation();
    /// Reads the instrument's current settings for CompareSettings instead of the page
    /// (steps 170/171); fails like the settings read.
    bool ReadSettingsForComparison();

    /// "A #", the device address and WrongDeviceText.
    QString WrongDeviceMessage() const;

    qint32 OpStep = 0;
    qint32 MacroStep = 0;
    qint32 CommandCode = 0;
    qint32 DeviceAddress = 15;
    QString NoReplyText;
    QString WrongDeviceText;

private:
    void StartOperation(qint32 commandCode, qint32 expectedDataLength, qint32 extraTimeout,
                        qint32 waitStep);
    void FinishOperation(qint32 waitStep);
    void Fail(bool releaseRefresh, const QString &message);

    TransactionEngine &m_engine;
    Messages &m_messages;
    DispatcherHost &m_host;
    const MessageTexts &m_texts;
};
