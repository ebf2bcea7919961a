#pragma once

#include <QByteArray>

struct HistoryEntry;

/// An entry's stored fields as the database holds them, in UTF-8: what its hash is taken over
/// and what the listing writes, read without turning each text into UTF-16 and back.
struct HistoryRow
{
    QByteArray id;
    qint64 sequence = 0;
    QByteArray storedTime;
    int utcOffset = 0;
    QByteArray program;
    QByteArray profile;
    QByteArray version;
    QByteArray technician;
    QByteArray site;
    QByteArray port;
    QByteArray adapterById;
    QByteArray adapterSerial;
    QByteArray operation;
    QByteArray outcome;
    QByteArray dataText;
    QByteArray previousHash;
    QByteArray hash;
    // What a later entry names for this one (HistoryEntry's namedBy…): not stored, not hashed.
    QByteArray namedBy;
    QByteArray namedSite;
    QByteArray namedTechnician;

    /// The fields of an entry as the store writes them.
    static HistoryRow Of(const HistoryEntry &entry);
    /// The entry these fields hold, as the store reads it, with what a later entry names for
    /// it: made from the row alone, without asking the database again.
    HistoryEntry entry() const;

    /// The bytes the hash is taken over: every field but the hash, in a fixed order, each as
    /// its length in bytes, ":", its bytes and "," (which leaves no doubt where a text ends,
    /// and another program can rebuild it from the stored texts alone).
    QByteArray canonical() const;
    /// Hex SHA-256 of canonical(): the hash the entry should carry, taken as a long chain is
    /// checked (OpenSSL's where it can be loaded).
    QByteArray computeHash() const;
};
