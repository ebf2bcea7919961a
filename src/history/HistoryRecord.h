#pragma once

#include "operations/OperationResult.h"
#include "protocol/PulseReadout.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

/// The operations the history names, by stable English keys that scripts can rely on.
namespace HistoryOperation {
inline const QString ReadSettings = QStringLiteral("read-settings");
inline const QString ReadFactoryDefaults = QStringLiteral("read-factory-defaults");
inline const QString WriteSettings = QStringLiteral("write-settings");
inline const QString ReadPulses = QStringLiteral("read-pulses");
inline const QString ClearErrors = QStringLiteral("clear-errors");
inline const QString WriteCounters = QStringLiteral("write-counters");
inline const QString FirstInit = QStringLiteral("first-init"); ///< the command alone; its
                                                               ///< reads follow as entries
inline const QString CompareSettings = QStringLiteral("compare-settings");
inline const QString WatchStart = QStringLiteral("watch-start");
inline const QString WatchEnd = QStringLiteral("watch-end");
inline const QString Report = QStringLiteral("report");
/// A check of the line: its readouts are one entry with the check's figures.
inline const QString LinkCheck = QStringLiteral("link-check");
/// Every key, in the order of HistoryTexts::operationNames.
inline QStringList Keys()
{
    return {
        ReadSettings, ReadFactoryDefaults, WriteSettings, ReadPulses, ClearErrors, WriteCounters,
        FirstInit,    CompareSettings,     WatchStart,    WatchEnd,   Report,      LinkCheck};
}
/// The key of a dispatcher operation; empty for None.
QString KeyOf(Operation operation);
} // namespace HistoryOperation

/// How an operation ended, by stable English keys.
namespace HistoryOutcome {
inline const QString Done = QStringLiteral("done");
inline const QString Status = QStringLiteral("status"); ///< a reply with a status, no data
inline const QString NoReply = QStringLiteral("no-reply");
inline const QString WrongDevice = QStringLiteral("wrong-device");
inline const QString WriteRefused = QStringLiteral("write-refused");
inline const QString WriteNotStored = QStringLiteral("write-not-stored");
inline const QString Cancelled = QStringLiteral("cancelled");
inline const QString PortLost = QStringLiteral("port-lost");
/// Every key, in the order of HistoryTexts::outcomeNames.
inline QStringList Keys()
{
    return {Done, Status, NoReply, WrongDevice, WriteRefused, WriteNotStored, Cancelled, PortLost};
}
/// The key of a dispatcher outcome.
QString KeyOf(OperationOutcome outcome);
} // namespace HistoryOutcome

/// What a host knows when one operation with the instrument has ended: what the history
/// records of it. Only what the operation itself sent and received; nothing is asked for it.
struct OperationRecord
{
    QString operation; ///< HistoryOperation
    QString outcome; ///< HistoryOutcome
    std::optional<quint8> status; ///< the reply's status byte, when a reply came
    /// The settings block read, or the one written (SettingsBlockSize bytes).
    QByteArray settingsBlock;
    std::optional<quint8> dataSource; ///< with the current settings read
    std::optional<quint8> counterMask; ///< the counters written, input n in bit n-1
    std::array<quint32, 8> counterValues {};
    std::optional<PulseReadout> readout;
    QDateTime readoutTime;
    /// More of the entry's data under keys of its own (a report's identity and hash).
    QJsonObject extra;

    /// The record of an operation that has ended: the reply's status when a reply came, the
    /// block a settings write sent, the counters a counter write set, and what a reply that is
    /// Done brought (a settings block with its data source, a readout, read at readoutTime).
    static OperationRecord Of(const OperationResult &result,
                              const QDateTime &readoutTime = QDateTime::currentDateTime());
};
