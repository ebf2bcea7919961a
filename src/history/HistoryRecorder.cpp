/*
 * Writes an entry to the history for the operations a host reports through record(). dataFor()
 * builds the entry's JSON, entryFor() adds who, where and which program from the context, and
 * store() appends it, opening the store when first needed. Between beginWatch() and endWatch() the
 * pulse readouts are condensed to a start and an end entry. The last settings block read is
 * remembered so that the next write can list its changes; dataFor() must therefore run before
 * store() updates it.
 */
#include "HistoryRecorder.h"

#include "HistoryTexts.h"
#include "monitor/ReadoutRecord.h"
#include "operations/SettingsBlock.h"
#include "operations/SettingsCompare.h"
#include "operations/SettingsJson.h"

#include <QJsonArray>

QString HistoryContext::adapterKey() const
{
    // The most specific name known is used: the by-id name, then the serial number, and the port
    // only when both are empty.
    if (!adapterById.isEmpty())
        return adapterById;
    return adapterSerial.isEmpty() ? port : adapterSerial;
}

HistoryRecorder::HistoryRecorder(BuildProfile profile, const QString &path)
    : m_profile(profile)
    , m_path(path)
{ }

HistoryRecorder::~HistoryRecorder() = default;

bool HistoryRecorder::ensureOpen()
{
    if (m_store && m_store->isOpen())
        return true;
    m_store = std::make_unique<HistoryStore>(m_profile);
    m_store->busyTimeout = busyTimeout;
    QString reason;
    if (m_store->open(m_path, &reason))
        return true;
    // A store that did not open is dropped, so the next call tries again; m_reason keeps the cause
    // for visitEntries() and store().
    m_store.reset();
    m_reason = reason;
    return false;
}

std::optional<std::pair<QByteArray, QString>> HistoryRecorder::lastRead()
{
    const QString adapter = context.adapterKey();
    // m_lastReadKnown with an empty m_lastRead is an answer too: nothing was read in this visit,
    // and the store is not asked. Another adapter makes the remembered block void.
    if (m_lastReadKnown && m_lastReadAdapter == adapter)
        return m_lastRead;
    if (!ensureOpen())
        return std::nullopt;
    const std::optional<HistoryEntry> entry = HistoryVisit::LastRead(*m_store, context.visitKey());
    if (!entry)
        return std::nullopt;
    const QByteArray block
        = QByteArray::fromHex(entry->data().value(QStringLiteral("block")).toString().toLatin1());
    // The block comes with the id of its entry, which a write's changes then give as
    // "compared_with".
    return std::make_pair(block, entry->id);
}

void HistoryRecorder::beginVisit(const QDateTime &opened)
{
    context.visitOpened = opened;
    // Forgetting the block makes the first write of the new visit look in the store, under the new
    // visit's key.
    m_lastReadKnown = false;
    m_lastRead.reset();
}

bool HistoryRecorder::visitEntries(QList<HistoryEntry> *entries, QString *reason)
{
    if (!ensureOpen()) {
        *reason = m_reason;
        return false;
    }
    return HistoryVisit::Read(*m_store, context.visitKey(), entries, reason);
}

bool HistoryRecorder::chainEnd(qint64 *sequence, QString *hash)
{
    return ensureOpen() && m_store->chainEnd(sequence, hash);
}

QJsonObject HistoryRecorder::dataFor(const OperationRecord &record)
{
    // Starting from the extra keys lets the record's own values replace any of the same name.
    QJsonObject data = record.extra;
    if (record.status)
        data.insert(QStringLiteral("status"), int(*record.status));
    // The decoder gets a bare pointer without a length, so a block of another size is left out
    // entirely.
    if (record.settingsBlock.size() == SettingsBlockSize) {
        const auto *bytes = reinterpret_cast<const quint8 *>(record.settingsBlock.constData());
        const SettingsPage page = DecodeSettingsBlock(bytes);
        data.insert(QStringLiteral("settings"), SettingsJson(page, record.dataSource));
        data.insert(QStringLiteral("block"), QString::fromLatin1(record.settingsBlock.toHex()));
        if (record.operation == HistoryOperation::WriteSettings) {
            const auto before = lastRead();
            if (!before) {
                // Null says there was no earlier read to compare with; an empty list of
                // differences says the write changed nothing.
                data.insert(QStringLiteral("changes"), QJsonValue(QJsonValue::Null));
            } else {
                const SettingsPage old = DecodeSettingsBlock(
                    reinterpret_cast<const quint8 *>(before->first.constData()));
                QJsonArray list;
                // The texts as this program says them, and the key with the values so that
                // a reader in the other language is told the change in its own words.
                for (const SettingsDifference &d : CompareSettings(old, page, m_profile))
                    list.append(QJsonObject {
                        {QStringLiteral("key"), d.key},
                        {QStringLiteral("field"), d.field},
                        {QStringLiteral("before"), d.first},
                        {QStringLiteral("after"), d.second},
                        {QStringLiteral("before_value"), QJsonValue::fromVariant(d.firstValue)},
                        {QStringLiteral("after_value"), QJsonValue::fromVariant(d.secondValue)}});
                data.insert(QStringLiteral("changes"),
                            QJsonObject {{QStringLiteral("compared_with"), before->second},
                                         {QStringLiteral("differences"), list}});
            }
        }
    }
    if (record.counterMask) {
        QJsonObject values;
        // Bit n stands for input n + 1: mask 5 (bits 0 and 2) writes the values under "1" and "3".
        // qint64 holds the full range of the 32-bit counters, which int would not.
        for (int n = 0; n < 8; ++n) {
            if (*record.counterMask & (1u << n))
                values.insert(QString::number(n + 1), qint64(record.counterValues[n]));
        }
        data.insert(QStringLiteral("counters_written"),
                    QJsonObject {{QStringLiteral("mask"), int(*record.counterMask)},
                                 {QStringLiteral("values"), values}});
    }
    if (record.readout)
        data.insert(QStringLiteral("readout"),
                    ReadoutRecord::Json(*record.readout,
                                        record.readoutTime.isValid()
                                            ? record.readoutTime
                                            : QDateTime::currentDateTime()));
    return data;
}

void HistoryRecorder::record(const OperationRecord &record)
{
    // Only pulse readouts are held back during a watch; any other operation is stored at once,
    // between the start and end entries.
    if (m_watching && record.operation == HistoryOperation::ReadPulses) {
        if (!m_watchStarted) {
            // The first readout is stored as the start and also kept below, so a watch of a single
            // refresh ends with the same figures it began with.
            m_watchStarted = true;
            store(HistoryOperation::WatchStart, record);
        }
        // A refresh cut short ends with the readout it had last.
        OperationRecord kept = record;
        // The refresh keeps its own outcome and status and borrows only the readout with its time:
        // a no-reply after a good readout ends the watch as no-reply, with the earlier counters.
        if (!kept.readout && m_watchLast && m_watchLast->readout) {
            kept.readout = m_watchLast->readout;
            kept.readoutTime = m_watchLast->readoutTime;
        }
        m_watchLast = kept;
        return;
    }
    store(record.operation, record);
}

void HistoryRecorder::beginWatch()
{
    // This drops whatever an earlier watch still held, so endWatch() has to come first for its end
    // entry to be written.
    m_watching = true;
    m_watchStarted = false;
    m_watchLast.reset();
}

void HistoryRecorder::endWatch()
{
    // A watch without any readout operation leaves no entry. Clearing the state afterwards makes a
    // second call write nothing.
    if (m_watching && m_watchStarted && m_watchLast)
        store(HistoryOperation::WatchEnd, *m_watchLast);
    m_watching = false;
    m_watchStarted = false;
    m_watchLast.reset();
}

HistoryEntry HistoryRecorder::entryFor(const QString &operation, const OperationRecord &record)
{
    // The operation is passed apart from the record because a watch's start and end are both made
    // from a read-pulses record. For a settings write, dataFor() may itself open and read the
    // store.
    HistoryEntry entry = HistoryEntry::Make(dataFor(record));
    entry.program = context.program;
    entry.profile = context.profileName;
    entry.version = context.version;
    entry.technician = context.technician;
    entry.site = context.site;
    entry.port = context.port;
    entry.adapterById = context.adapterById;
    entry.adapterSerial = context.adapterSerial;
    entry.operation = operation;
    entry.outcome = record.outcome;
    return entry;
}

void HistoryRecorder::store(const QString &operation, const OperationRecord &record)
{
    HistoryEntry entry = entryFor(operation, record);
    QString reason;
    if (ensureOpen() && m_store->append(entry, &reason)) {
        m_reason.clear();
        if (onStored)
            onStored();
    } else {
        // When the store did not open, ensureOpen() has already set m_reason and the local reason
        // is empty; copying it would lose the cause.
        if (!reason.isEmpty())
            m_reason = reason;
        // A store that failed midway is opened afresh for the next entry.
        m_store.reset();
        // The host is told once, however many entries fail; a later success clears m_reason but
        // not this flag.
        if (!m_told) {
            m_told = true;
            if (onUnavailable)
                onUnavailable(HistoryTextsFor(m_profile).notKept.arg(m_reason));
        }
    }

    // What the instrument holds now, for the changes of the next write, whether or not the
    // entry could be stored.
    const bool readBlock = record.outcome == HistoryOutcome::Done
        && record.settingsBlock.size() == SettingsBlockSize
        && (operation == HistoryOperation::ReadSettings
            || operation == HistoryOperation::CompareSettings);
    // A report closes the visit on the command line; in the window the port's closing does.
    const bool closes = operation == HistoryOperation::Report && !context.visitOpened.isValid();
    // A settings write does not change the remembered block, so two writes after one read are both
    // compared with that read. After a closing report the block is known to be none, and a write
    // that follows without a new read on the same adapter records null changes.
    if (readBlock || closes) {
        m_lastReadKnown = true;
        m_lastReadAdapter = context.adapterKey();
        if (readBlock)
            m_lastRead = std::make_pair(record.settingsBlock, entry.id);
        else
            m_lastRead.reset();
    }
}
