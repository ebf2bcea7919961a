#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QString>

/// One thing the program did to an instrument, as the history keeps it. Entries are never
/// changed once stored: each carries a SHA-256 over its content and the previous entry's hash,
/// so that a changed, removed or reordered entry shows.
struct HistoryEntry
{
    QString id; ///< a UUID without braces: the same entry sent twice is stored once
    qint64 sequence = 0; ///< its place in the store's chain, from 1; given by the store
    QDateTime time; ///< when it ended, UTC
    /// The UTC time as stored, where the entry was read; its hash is taken over this text.
    QString storedTime;
    int utcOffset = 0; ///< seconds east of UTC where it happened, for the local time
    QString program; ///< "travon77-cli" or the window program's name
    QString profile; ///< "pc-en", "pc", "plain", "plain-rpm"
    QString version;
    QString technician;
    QString site;
    QString port; ///< the port's path as it was used
    QString adapterById; ///< the adapter's /dev/serial/by-id/ name; empty when none
    QString adapterSerial; ///< the adapter's serial number; empty when none
    QString operation; ///< HistoryOperation's key
    QString outcome; ///< HistoryOutcome's key
    QString dataText; ///< the data as compact JSON text, kept as stored so the hash holds
    QString previousHash; ///< hex; HistoryEntry::FirstPrevious for the first entry
    QString hash; ///< hex SHA-256 of canonical()

    // What a later entry (the visit's report) names for this one, where the store found one:
    // read beside the entry, never stored or hashed with it.
    QString namedBy; ///< the naming entry's id; empty when none names this one
    QString namedSite;
    QString namedTechnician;

    /// The chain's start: what the first entry names as its predecessor.
    static const QString FirstPrevious;

    /// A new entry: a fresh id, the time now (with the local offset), the data as compact
    /// JSON. Texts are taken as UTF-8 can hold them, so what is stored reads back the same.
    static HistoryEntry Make(const QJsonObject &data);

    QJsonObject data() const;
    /// The local time of the entry.
    QDateTime localTime() const { return time.toOffsetFromUtc(utcOffset); }
    /// The UTC time as stored: ISO 8601 with milliseconds and "Z".
    QString utcText() const;
    /// Adapter identity as the port survey gives it: by-id name, else serial number.
    QString adapterIdentity() const { return adapterById.isEmpty() ? adapterSerial : adapterById; }

    /// The bytes the hash is taken over: HistoryRow::canonical() of its fields in UTF-8.
    QByteArray canonical() const;
    /// The hash the entry should carry after previous.
    QString computeHash() const;
    /// Sets previousHash and hash.
    void seal(const QString &previous);

    /// The entry with stable English keys, for JSON output and export. What a later entry
    /// names for it is added as "named_later" (by, site, technician); the stored fields are
    /// kept as they are.
    QJsonObject toJson() const;
};
