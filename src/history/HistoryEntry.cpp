/*
 * Builds, seals and exports one history entry. Make() fills the id, the time and the data; the
 * caller adds the other texts, and seal() then fixes them and links the entry to its predecessor
 * by hash. A hashed field changed after seal() no longer matches the hash. data() and toJson()
 * only read.
 */
#include "HistoryEntry.h"

#include "HistoryRow.h"
#include "Sha256.h"

#include <QJsonDocument>
#include <QUuid>

namespace {

/// The text as SQLite's UTF-8 gives it back: a lone surrogate would otherwise come back
/// changed and break the entry's hash.
QString Storable(const QString &text)
{
    return QString::fromUtf8(text.toUtf8());
}

} // namespace

// As long as a SHA-256 in hex, so the first entry's previousHash has the same form as the others.
const QString HistoryEntry::FirstPrevious = QString(64, QLatin1Char('0'));

HistoryEntry HistoryEntry::Make(const QJsonObject &data)
{
    HistoryEntry entry;
    entry.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // Offset and time come from one reading of the clock, so a change of summer time cannot fall
    // between them.
    const QDateTime now = QDateTime::currentDateTime();
    entry.utcOffset = now.offsetFromUtc();
    // Stored to the millisecond, so that the time read back is the time hashed.
    entry.time = QDateTime::fromMSecsSinceEpoch(now.toMSecsSinceEpoch(), Qt::UTC);
    entry.dataText = QString::fromUtf8(QJsonDocument(data).toJson(QJsonDocument::Compact));
    return entry;
}

QJsonObject HistoryEntry::data() const
{
    // Parsed anew at each call; text that is not a JSON object gives an empty object.
    return QJsonDocument::fromJson(dataText.toUtf8()).object();
}

QString HistoryEntry::utcText() const
{
    // The stored text wins over a newly formatted one, because the hash was taken over those exact
    // characters.
    return storedTime.isEmpty() ? time.toUTC().toString(Qt::ISODateWithMs) : storedTime;
}

QByteArray HistoryEntry::canonical() const
{
    return HistoryRow::Of(*this).canonical();
}

QString HistoryEntry::computeHash() const
{
    // One entry sealed: Qt's hash, which loads nothing more into the program.
    return QString::fromLatin1(Sha256Hex(canonical()));
}

void HistoryEntry::seal(const QString &previous)
{
    // Done before hashing, so that the hash covers the texts as they will be read back.
    for (QString *text : {&program, &profile, &version, &technician, &site, &port, &adapterById,
                          &adapterSerial, &operation, &outcome, &dataText})
        *text = Storable(*text);
    // Must precede computeHash(), which takes the predecessor's hash from this field.
    previousHash = previous;
    hash = computeHash();
}

QJsonObject HistoryEntry::toJson() const
{
    // QJsonObject sorts its keys, so their order here is free. HistoryJson::AppendLine writes the
    // same keys by hand; a change here must be made there too. A time of 08:00 UTC with utcOffset
    // 7200 gives a time_local of 10:00 with "+02:00".
    QJsonObject json {
        {QStringLiteral("id"), id},
        {QStringLiteral("sequence"), sequence},
        {QStringLiteral("time_utc"), utcText()},
        {QStringLiteral("time_local"), localTime().toString(Qt::ISODateWithMs)},
        {QStringLiteral("program"), program},
        {QStringLiteral("profile"), profile},
        {QStringLiteral("version"), version},
        {QStringLiteral("technician"), technician},
        {QStringLiteral("site"), site},
        {QStringLiteral("port"), port},
        {QStringLiteral("adapter_by_id"), adapterById},
        {QStringLiteral("adapter_serial"), adapterSerial},
        {QStringLiteral("operation"), operation},
        {QStringLiteral("outcome"), outcome},
        {QStringLiteral("data"), data()},
        {QStringLiteral("previous_hash"), previousHash},
        {QStringLiteral("hash"), hash},
    };
    // Without a naming entry the key is left out, not written empty.
    if (!namedBy.isEmpty())
        json.insert(QStringLiteral("named_later"),
                    QJsonObject {{QStringLiteral("by"), namedBy},
                                 {QStringLiteral("site"), namedSite},
                                 {QStringLiteral("technician"), namedTechnician}});
    return json;
}
