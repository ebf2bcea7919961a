/*
 * Folds a visit's history entries into one ReportVisit in a single forward pass. Every entry gives
 * its id and every change is listed, but settings and readout are taken only from entries ahead of
 * the first change. The result therefore depends on the entries coming oldest first.
 */
#include "ReportVisit.h"

#include "history/HistoryRecord.h"
#include "history/HistoryTexts.h"
#include "history/HistoryView.h"
#include "history/HistoryVisit.h"
#include "monitor/ReadoutRecord.h"
#include "operations/SettingsBlock.h"

#include <QJsonObject>

ReportVisit ReportVisit::FromHistory(const QList<HistoryEntry> &entries, BuildProfile profile)
{
    const HistoryTexts &t = HistoryTextsFor(profile);
    ReportVisit visit;
    for (const HistoryEntry &e : entries) {
        visit.entryIds << e.id;
        if (!visit.began.isValid())
            visit.began = e.localTime();
        if (HistoryVisit::IsChange(e)) {
            if (!visit.firstChange.isValid())
                visit.firstChange = e.localTime();
            visit.changes << Change {e.localTime(), t.operationName(e.operation),
                                     HistoryView::OutcomeText(e, profile),
                                     HistoryView::ChangeLines(e, profile)};
            continue;
        }
        // What was read after the first change is no longer the instrument as found.
        if (visit.firstChange.isValid())
            continue;
        // With a read at 08:00, a write at 08:05 and a read at 08:10, only the 08:00 entry gets
        // this far.
        const QJsonObject data = e.data();
        if (!visit.foundSettings && HistoryVisit::IsSettingsRead(e)) {
            const QByteArray block
                = QByteArray::fromHex(data.value(QStringLiteral("block")).toString().toLatin1());
            Settings found {
                e.localTime(),
                DecodeSettingsBlock(reinterpret_cast<const quint8 *>(block.constData())),
                std::nullopt};
            // A missing key yields an undefined value, which is not a double, so dataSource stays
            // empty instead of turning into a false 0.
            const QJsonValue source = data.value(QStringLiteral("settings"))
                                          .toObject()
                                          .value(QStringLiteral("data_source"));
            if (source.isDouble())
                found.dataSource = quint8(source.toInt());
            visit.foundSettings = found;
        }
        // A record that FromJson rejects leaves foundReadout empty, so a later readout before the
        // first change can still fill it.
        if (!visit.foundReadout && HistoryVisit::IsReadout(e)) {
            if (const auto readout
                = ReadoutRecord::FromJson(data.value(QStringLiteral("readout")).toObject()))
                visit.foundReadout = Readout {e.localTime(), *readout};
        }
    }
    return visit;
}
