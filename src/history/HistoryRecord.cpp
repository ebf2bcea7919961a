#include "HistoryRecord.h"

#include "operations/SettingsBlock.h"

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
    case OperationOutcome::NoData:
        return Status;
    }
    return Status;
}

OperationRecord OperationRecord::Ended(Operation operation, OperationOutcome outcome,
                                       const Protocol::ReplyBytes &replyData)
{
    OperationRecord record;
    record.operation = HistoryOperation::KeyOf(operation);
    record.outcome = HistoryOutcome::KeyOf(outcome);
    if (outcome != OperationOutcome::NoReply)
        record.status = Protocol::StatusByte(replyData);
    return record;
}

void OperationRecord::takeSettings(const Protocol::ReplyBytes &replyData, bool current)
{
    const quint8 *block = Protocol::SettingsBlock(replyData);
    settingsBlock = QByteArray(reinterpret_cast<const char *>(block), SettingsBlockSize);
    if (current)
        dataSource = Protocol::StartupDataSource(replyData);
}

QByteArray OperationRecord::BlockOfPayload(const QString &payload)
{
    // "4,3," and the block's values.
    const QStringList values = payload.split(QLatin1Char(','));
    if (values.size() != 2 + SettingsBlockSize)
        return QByteArray();
    QByteArray block;
    for (qsizetype i = 2; i < values.size(); ++i)
        block.append(char(values[i].toUInt()));
    return block;
}
