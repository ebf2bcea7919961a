#pragma once

#include "protocol/Reply.h"
#include "protocol/Request.h"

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

/// How an operation ended: one value for every program that runs operations.
enum class OperationOutcome {
    Done, ///< the reply came and was shown, or the command was carried out
    NoReply, ///< no valid reply after all tries
    WrongDevice, ///< the instrument answered that it is not one of ours
    WriteRefused, ///< a settings write refused
    WriteNotStored, ///< a settings write taken but not stored
    NoData, ///< a valid reply without what was asked: its status alone, or an unknown status
    PortLost, ///< the port went away while the operation ran
    Interrupted, ///< stopped by the program before it ended
};

/// One operation once it has ended: what it was, how it ended, the request that went out and
/// the reply, decoded once.
struct OperationResult
{
    Operation operation = Operation::None;
    OperationOutcome outcome = OperationOutcome::NoReply;
    Protocol::Request request;
    Protocol::Reply reply; ///< no status when no valid reply came
};
