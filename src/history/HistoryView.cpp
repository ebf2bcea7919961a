/*
 * Turns stored history entries into display text and CSV cells, keeping no state of its own. Where
 * the wording depends on the language, a function takes it from the texts that HistoryTextsFor()
 * picks for the profile. The table texts fall back to a substitute when a field is empty, while
 * the CSV row passes the stored fields on without substitutes. ChangesText() only joins what
 * ChangeLines() builds, so the two cannot disagree. CsvHeader() and CsvRow() are matched by
 * position alone and have to change together.
 */
#include "HistoryView.h"

#include "operations/SettingsCompare.h"

#include "HistoryRecord.h"
#include "HistoryTexts.h"
#include "base/CsvText.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

// The entry's own text wins even when a later name exists. With both empty the result stays empty,
// so the "named later" phrase is never wrapped around nothing.
QString OwnOrNamed(const QString &own, const QString &named, BuildProfile profile)
{
    if (!own.isEmpty() || named.isEmpty())
        return own;
    return HistoryTextsFor(profile).namedLater.arg(named);
}

} // namespace

QString HistoryView::OutcomeText(const HistoryEntry &entry, BuildProfile profile)
{
    const HistoryTexts &t = HistoryTextsFor(profile);
    if (entry.outcome == HistoryOutcome::Status) {
        const QJsonValue status = entry.data().value(QStringLiteral("status"));
        // toInt() gives 0 for a value that is not a number, so without this test a missing status
        // would be shown as status 0. Such an entry gets the outcome's ordinary name instead.
        if (status.isDouble())
            return t.statusOutcome.arg(status.toInt());
    }
    return t.outcomeName(entry.outcome);
}

QString HistoryView::ChangesText(const HistoryEntry &entry, BuildProfile profile)
{
    return ChangeLines(entry, profile).join(QStringLiteral("; "));
}

QStringList HistoryView::ChangeLines(const HistoryEntry &entry, BuildProfile profile)
{
    const HistoryTexts &t = HistoryTextsFor(profile);
    const QJsonObject data = entry.data();
    QStringList parts;
    if (entry.operation == HistoryOperation::WriteSettings
        && data.contains(QStringLiteral("changes"))) {
        const QJsonValue changes = data.value(QStringLiteral("changes"));
        // Null has to be told apart before toObject(), which would make an empty object of it and
        // report the write as one that changed nothing.
        if (changes.isNull()) {
            parts << t.notReadBefore;
        } else {
            const QJsonArray list
                = changes.toObject().value(QStringLiteral("differences")).toArray();
            if (list.isEmpty())
                parts << t.noChanges;
            for (const QJsonValue &value : list) {
                const QJsonObject d = value.toObject();
                QString field = d.value(QStringLiteral("field")).toString();
                QString before = d.value(QStringLiteral("before")).toString();
                QString after = d.value(QStringLiteral("after")).toString();
                // Said in the reader's words where the entry keeps the values; an entry
                // recorded with its texts only is shown as it was stored.
                if (d.contains(QStringLiteral("before_value"))) {
                    // When SayDifference() returns nothing, the stored field, before and after
                    // texts stay in use; otherwise all three are replaced together.
                    if (const auto said = SayDifference(
                            d.value(QStringLiteral("key")).toString(),
                            d.value(QStringLiteral("before_value")).toVariant(),
                            d.value(QStringLiteral("after_value")).toVariant(), profile)) {
                        field = said->field;
                        before = said->first;
                        after = said->second;
                    }
                }
                // One arg() call with three texts fills the places in a single pass, so a "%2"
                // inside a value is left as it is. A field "A" going from 5 to 7 reads "A: 5 → 7".
                parts << QStringLiteral("%1: %2 → %3").arg(field, before, after);
            }
        }
    }
    // Not tied to an operation: an entry of any kind that carries counters gets this line. A
    // missing key gives an empty object and adds nothing.
    const QJsonObject counters = data.value(QStringLiteral("counters_written")).toObject();
    if (!counters.isEmpty()) {
        QStringList written;
        const QJsonObject values = counters.value(QStringLiteral("values")).toObject();
        // QJsonObject goes through its keys in string order, whatever order they were written in:
        // keys 3, 10 and 1 are listed as 1, 10, 3.
        for (auto it = values.begin(); it != values.end(); ++it)
            written << it.key() + QLatin1Char('=') + QString::number(it.value().toInteger());
        parts << t.countersWritten.arg(written.join(QStringLiteral(", ")));
    }
    return parts;
}

QString HistoryView::AdapterText(const HistoryEntry &entry)
{
    const QString identity = entry.adapterIdentity();
    return identity.isEmpty() ? entry.port : identity;
}

QString HistoryView::SiteText(const HistoryEntry &entry, BuildProfile profile)
{
    return OwnOrNamed(entry.site, entry.namedSite, profile);
}

QString HistoryView::TechnicianText(const HistoryEntry &entry, BuildProfile profile)
{
    return OwnOrNamed(entry.technician, entry.namedTechnician, profile);
}

QString HistoryView::TimeText(const HistoryEntry &entry)
{
    // Milliseconds are dropped here, while the CSV row keeps them for the same local time.
    return entry.localTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString HistoryView::CsvHeader()
{
    return QStringLiteral("id,sequence,time_utc,time_local,program,profile,version,technician,"
                          "site,port,adapter_by_id,adapter_serial,operation,outcome,data,"
                          "previous_hash,hash,named_by,named_site,named_technician");
}

QString HistoryView::CsvRow(const HistoryEntry &e)
{
    // Twenty values in the order of the header's twenty names; nothing checks this, so a field
    // added in one place only shifts the columns after it. The later names go in plain, without
    // the wording that OwnOrNamed() adds.
    const QStringList fields {e.id,          QString::number(e.sequence),
                              e.utcText(),   e.localTime().toString(Qt::ISODateWithMs),
                              e.program,     e.profile,
                              e.version,     e.technician,
                              e.site,        e.port,
                              e.adapterById, e.adapterSerial,
                              e.operation,   e.outcome,
                              e.dataText,    e.previousHash,
                              e.hash,        e.namedBy,
                              e.namedSite,   e.namedTechnician};
    return CsvText::Row(fields);
}
