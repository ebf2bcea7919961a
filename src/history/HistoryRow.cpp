/*
 * Converts history entries between the UTF-16 form the program works with and a UTF-8 row, and
 * derives the hash that links a row to the one before it. Of() and entry() are mirror images, so a
 * field added to one needs its line in the other. computeHash() digests what canonical() lays out
 * from the row's current fields.
 */
#include "HistoryRow.h"

#include "HistoryEntry.h"
#include "Sha256.h"

#include <charconv>

HistoryRow HistoryRow::Of(const HistoryEntry &e)
{
    HistoryRow row;
    row.id = e.id.toUtf8();
    row.sequence = e.sequence;
    row.storedTime = e.utcText().toUtf8();
    row.utcOffset = e.utcOffset;
    row.program = e.program.toUtf8();
    row.profile = e.profile.toUtf8();
    row.version = e.version.toUtf8();
    row.technician = e.technician.toUtf8();
    row.site = e.site.toUtf8();
    row.port = e.port.toUtf8();
    row.adapterById = e.adapterById.toUtf8();
    row.adapterSerial = e.adapterSerial.toUtf8();
    row.operation = e.operation.toUtf8();
    row.outcome = e.outcome.toUtf8();
    row.dataText = e.dataText.toUtf8();
    // Both hashes are copied as the entry holds them; nothing is computed here.
    row.previousHash = e.previousHash.toUtf8();
    row.hash = e.hash.toUtf8();
    row.namedBy = e.namedBy.toUtf8();
    row.namedSite = e.namedSite.toUtf8();
    row.namedTechnician = e.namedTechnician.toUtf8();
    return row;
}

HistoryEntry HistoryRow::entry() const
{
    HistoryEntry e;
    e.id = QString::fromUtf8(id);
    e.sequence = sequence;
    e.storedTime = QString::fromUtf8(storedTime);
    // Text that is not an ISO date leaves time invalid, while storedTime still keeps it unchanged.
    e.time = QDateTime::fromString(e.storedTime, Qt::ISODateWithMs);
    e.utcOffset = utcOffset;
    e.program = QString::fromUtf8(program);
    e.profile = QString::fromUtf8(profile);
    e.version = QString::fromUtf8(version);
    e.technician = QString::fromUtf8(technician);
    e.site = QString::fromUtf8(site);
    e.port = QString::fromUtf8(port);
    e.adapterById = QString::fromUtf8(adapterById);
    e.adapterSerial = QString::fromUtf8(adapterSerial);
    e.operation = QString::fromUtf8(operation);
    e.outcome = QString::fromUtf8(outcome);
    e.dataText = QString::fromUtf8(dataText);
    e.previousHash = QString::fromUtf8(previousHash);
    e.hash = QString::fromUtf8(hash);
    e.namedBy = QString::fromUtf8(namedBy);
    e.namedSite = QString::fromUtf8(namedSite);
    e.namedTechnician = QString::fromUtf8(namedTechnician);
    return e;
}

QByteArray HistoryRow::canonical() const
{
    QByteArray bytes;
    bytes.reserve(512 + dataText.size() + technician.size() + site.size());
    // Decimal numbers as QByteArray::number writes them, without its allocations.
    const auto decimal = [](char(&buffer)[24], qint64 value) {
        // to_chars writes no terminating zero, so the view ends at the returned pointer. The
        // longest qint64 takes 20 characters, sign included. The view holds only until its buffer
        // is written again.
        return QByteArrayView(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
    };
    char length[24];
    const auto field = [&](QByteArrayView text) {
        // The length counts UTF-8 bytes, not characters: "é" becomes "2:é," and an empty text
        // "0:,".
        bytes.append(decimal(length, text.size()));
        bytes.append(':');
        bytes.append(text);
        bytes.append(',');
    };
    // Both numbers are viewed at once in the list below, so each needs its own buffer: sharing
    // one, sequence 12 and offset 60 would both read 60.
    char number[2][24];
    // Reordering, adding or dropping a field here changes the hash of every row. With previousHash
    // among them, a row's hash also depends on its predecessor's.
    for (QByteArrayView text :
         {QByteArrayView(id), decimal(number[0], sequence), QByteArrayView(storedTime),
          decimal(number[1], utcOffset), QByteArrayView(program), QByteArrayView(profile),
          QByteArrayView(version), QByteArrayView(technician), QByteArrayView(site),
          QByteArrayView(port), QByteArrayView(adapterById), QByteArrayView(adapterSerial),
          QByteArrayView(operation), QByteArrayView(outcome), QByteArrayView(dataText),
          QByteArrayView(previousHash)})
        field(text);
    return bytes;
}

QByteArray HistoryRow::computeHash() const
{
    // The hash field is neither read nor set, so a caller can compare the two.
    return Sha256HexOfMany(canonical());
}
