#pragma once

#include "OperationResult.h"
#include "protocol/Command.h"

#include <QString>
#include <span>

class Messages;
class TransactionEngine;
struct MessageTexts;

/// What the dispatcher needs from its host: the payloads built from the window's pages at
/// the request step, and the one value of every operation that ends.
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
    /// An operation has ended: OpStep holds its end, and its message box, if any, opens when
    /// this returns. A host shows a result that is Done here (the settings page, the pulse
    /// page), and releases the continuous refresh where ReleasesContinuousRefresh says so.
    virtual void OperationFinished(const OperationResult &result) = 0;
};

/// Whether the end of an operation releases the continuous refresh: a failure of the pulse
/// page's operations and of the first initialisation (no reply, or another device).
bool ReleasesContinuousRefresh(const OperationResult &result);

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
    /// The request the running (or last started) operation sent.
    const Protocol::Request &SentRequest() const { return m_request; }
    /// Requested, its request not yet started.
    bool RequestPending() const;
    /// Its request started, waiting for the transaction's result.
    bool AwaitingReply() const;
    /// The transaction of the operation awaiting its reply has ended, so that the next
    /// dispatcher step ends the operation.
    bool TransactionEnded() const;
    /// The last operation failed and no other has been requested since.
    bool OperationFailed() const { return OpStep == -1; }
    /// The first-initialisation macro has operations still to chain.
    bool MacroRunning() const { return MacroStep != 0; }
    /// How the last operation that ended, ended.
    OperationOutcome LastOutcome() const { return m_lastResult.outcome; }
    /// The last operation that ended.
    const OperationResult &LastResult() const { return m_lastResult; }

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
    OperationOutcome Classify(const Steps &steps, const Protocol::Reply &reply) const;
    void Fail(const QString &message);

    TransactionEngine &m_engine;
    Messages &m_messages;
    DispatcherHost &m_host;
    const MessageTexts &m_texts;
    /// The request the running operation sent.
    Protocol::Request m_request;
    OperationResult m_lastResult {Operation::None, OperationOutcome::Done, {}, {}};
};
