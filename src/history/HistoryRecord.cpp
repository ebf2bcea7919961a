/*
 * Turns the result of a finished operation into the keys and optional fields that the history
 * stores. Of() fills the record in two stages: what was sent and the status are taken for every
 * outcome, what the reply brought only when the outcome is Done. The two KeyOf() functions supply
 * the texts that entries are later told apart by.
 */
#include "HistoryRecord.h"

QString HistoryOperation::KeyOf(Operation operation)
{
    switch (operation) {
    case Operation::ReadSettings:
        return ReadSettings;
    case Operation::ReadFactoryDefaults:
        return ReadFactoryDefaults;
    case Operation::WriteSettings:
        return WriteSettings;
    case Operation::ReadPulses:
        return ReadPulses;
    case Operation::ClearLatchedErrors:
        return ClearErrors;
    case Operation::WriteCounters:
        return WriteCounters;
    case Operation::FirstInitialisation:
        return FirstInit;
    case Operation::ReadSettingsForComparison:
        return CompareSettings;
    case Operation::None:
        break;
    }
    return QString();
}

QString HistoryOutcome::KeyOf(OperationOutcome outcome)
{
    switch (outcome) {
    case OperationOutcome::Done:
        return Done;
    case OperationOutcome::NoReply:
        return NoReply;
    case OperationOutcome::WrongDevice:
        return WrongDevice;
    case OperationOutcome::WriteRefused:
        return WriteRefused;
    case OperationOutcome::WriteNotStored:
        return WriteNotStored;
    // A reply without data is recorded under the same key as the fallback below, "status"; the
    // status byte itself tells more.
    case OperationOutcome::NoData:
        return Status;
    case OperationOutcome::PortLost:
        return PortLost;
    case OperationOutcome::Interrupted:
        return Cancelled;
    }
    return Status;
}

OperationRecord OperationRecord::Of(const OperationResult &result, const QDateTime &readoutTime)
{
    OperationRecord record;
    record.operation = HistoryOperation::KeyOf(result.operation);
    record.outcome = HistoryOutcome::KeyOf(result.outcome);
    record.status = result.reply.status;
    // Taken before the outcome is looked at, so a refused or unanswered write still shows the
    // block it tried to store.
    if (const auto written = result.request.SettingsWritten())
        record.settingsBlock = written->ToBytes();
    // The mask is set only together with its values, so a reader that finds a mask can rely on
    // counterValues.
    if (result.operation == Operation::WriteCounters) {
        if (const auto values = result.request.CounterValues()) {
            record.counterMask = result.request.CounterMask();
            record.counterValues = *values;
        }
    }
    if (result.outcome != OperationOutcome::Done)
        return record;
    // A block in the reply takes the place of the one sent. The data source is kept for a read of
    // the current settings alone.
    if (const Protocol::InstrumentSettings *block = result.reply.Settings()) {
        record.settingsBlock = block->ToBytes();
        if (result.operation == Operation::ReadSettings)
            record.dataSource = result.reply.dataSource;
    }
    if (const PulseReadout *readout = result.reply.Readout()) {
        record.readout = *readout;
        record.readoutTime = readoutTime;
    }
    return record;
}
