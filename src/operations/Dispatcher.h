#pragma once

#include "Protocol.h"
#include "protocol/Command.h"

#include <QString>
#include <span>

class Messages;
class TransactionEngine;
struct MessageTexts;

/// What the dispatcher needs from the window: the payloads built from its pages, and the
/// displays of good replies.
/// The operations a request starts; each runs one command.
enum class Operation {
    None, ///< idle, or the last operation failed
    ReadSettings,
    ReadFactoryDefaults,
    WriteSettings,
    ReadPulses,
    ClearLatchedErrors,
    WriteCounters,
    FirstInitialisation, ///< the command alone, not the macro around it
    ReadSettingsForComparison,
};

/// How an operation ended, decided once here for every host.
enum class OperationOutcome {
    Done, ///< the reply came and was shown, or the command was carried out
    NoReply, ///< no valid reply after all tries
    WrongDevice, ///< the instrument answered that it is not one of ours
    WriteRefused, ///< a settings write refused
    WriteNotStored, ///< a settings write taken but not stored
    NoData, ///< a valid reply without what was asked: its status alone, or an unknown status
};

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
    /// Shows a settings reply (Protocol::SettingsBlock) on the settings page and, for the
    /// current settings, the start-up data source (Protocol::StartupDataSource).
    virtual void DecodeSettings() = 0;
    /// Shows a pulse readout (the reply's data after its status) on the pulse page.
    virtual void ShowPulseReadout() = 0;
    /// Releases the continuous-refresh button.
    virtual void ReleaseContinuousRefresh() = 0;
    /// Takes a settings reply (Protocol::SettingsBlock) read for comparison; the settings page
    /// stays as it is.
    virtual void CompareSettings() { }
    /// Told how an operation ended, before its result is shown or its message box opens.
    virtual void OperationEnded(Operation, OperationOutcome) { }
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

    /// The operation requested or awaiting its reply; None when idle or failed.
    Operation RunningOperation() const;
    /// The command of the last operation started.
    Protocol::Command LastCommand() const { return Protocol::Command(CommandCode); }
    /// Requested, its request not yet started.
    bool RequestPending() const;
    /// Its request started, waiting for the transaction's result.
    bool AwaitingReply() const;
    /// The last operation failed and no other has been requested since.
    bool OperationFailed() const { return OpStep == -1; }
    /// The first-initialisation macro has operations still to chain.
    bool MacroRunning() const { return MacroStep != 0; }
    /// How the last operation that ended, ended.
    OperationOutcome LastOutcome() const { return m_lastOutcome; }

    qint32 OpStep = 0;
    qint32 MacroStep = 0;
    qint32 CommandCode = 0;
    qint32 DeviceAddress = Protocol::DeviceAddress;
    QString NoReplyText;
    QString WrongDeviceText;

private:
    struct Steps;
    static std::span<const Steps> Table();
    static const Steps *StepsOf(qint32 step);
    const Steps *WaitingSteps() const;
    void StartOperation(const Steps &steps);
    void FinishOperation(const Steps &steps);
    OperationOutcome Classify(const Steps &steps) const;
    void Fail(bool releaseRefresh, const QString &message);

    TransactionEngine &m_engine;
    Messages &m_messages;
    DispatcherHost &m_host;
    const MessageTexts &m_texts;
    OperationOutcome m_lastOutcome = OperationOutcome::Done;
};
