#include "HistoryTexts.h"

#include "base/Wording.h"

#include <array>

#include "HistoryRecord.h"

namespace {

HistoryTexts Texts(BuildProfile profile)
{
    const Wording &w = Wording::Of(profile);
    HistoryTexts t;
    //% "The history could not be kept: %1"
    t.notKept = w.trId("history.notKept");
    //% "the history file is a link, which is not followed"
    t.isLink = w.trId("history.isLink");
    //% "the history file belongs to another user"
    t.foreignFile = w.trId("history.foreignFile");
    //% "the history folder belongs to another user"
    t.foreignFolder = w.trId("history.foreignFolder");
    //% "the history file cannot be used (%1); it is left as it is"
    t.notDatabase = w.trId("history.notDatabase");
    //% "another program holds the history file"
    t.busy = w.trId("history.busy");
    //% "the folder %1 cannot be made: %2"
    t.noFolder = w.trId("history.noFolder");
    //% "The history is intact: %1 entries checked."
    t.verified = w.trId("history.verified");
    //% "The history has been changed: entry %1 (%2) does not fit: %3"
    t.verifyFailed = w.trId("history.verifyFailed");
    //% "its content does not match its hash"
    t.badHash = w.trId("history.badHash");
    //% "it does not name the entry before it"
    t.badLink = w.trId("history.badLink");
    //% "entries are missing before it"
    t.badSequence = w.trId("history.badSequence");
    //% "entries after %1 are missing"
    t.missingTail = w.trId("history.missingTail");
    //% "the chain's recorded end (its head row) is missing, so entries cut off the end cannot be "
    //% "told; the entries themselves fit"
    t.missingHead = w.trId("history.missingHead");
    //% "the table %1 is missing"
    t.missingTable = w.trId("history.missingTable");
    //% "the history file or its folder is read-only, left as it is"
    t.frozen = w.trId("history.frozen");
    //% "The history cannot be read: %1"
    t.unreadable = w.trId("history.unreadable");
    t.operationNames = {
        //% "Read settings"
        w.trId("history.operation.readSettings"),
        //% "Read factory defaults"
        w.trId("history.operation.readFactoryDefaults"),
        //% "Write settings"
        w.trId("history.operation.writeSettings"),
        //% "Pulse readout"
        w.trId("history.operation.readPulses"),
        //% "Clear latched errors"
        w.trId("history.operation.clearErrors"),
        //% "Write counters"
        w.trId("history.operation.writeCounters"),
        //% "First initialisation"
        w.trId("history.operation.firstInit"),
        //% "Read settings for comparison"
        w.trId("history.operation.compareSettings"),
        //% "Continuous refresh started"
        w.trId("history.operation.watchStart"),
        //% "Continuous refresh ended"
        w.trId("history.operation.watchEnd"),
        //% "Report made"
        w.trId("history.operation.report"),
        //% "Link check"
        w.trId("history.operation.linkCheck"),
    };
    t.outcomeNames = {
        //% "done"
        w.trId("history.outcome.done"),
        //% "the instrument's status"
        w.trId("history.outcome.status"),
        //% "no reply"
        w.trId("history.outcome.noReply"),
        //% "wrong device"
        w.trId("history.outcome.wrongDevice"),
        //% "write refused"
        w.trId("history.outcome.writeRefused"),
        //% "write not stored"
        w.trId("history.outcome.writeNotStored"),
        //% "cancelled"
        w.trId("history.outcome.cancelled"),
        //% "port lost"
        w.trId("history.outcome.portLost"),
    };
    //% "Time"
    t.timeColumn = w.trId("history.timeColumn");
    //% "Site"
    t.siteColumn = w.trId("history.siteColumn");
    //% "Technician"
    t.technicianColumn = w.trId("history.technicianColumn");
    //% "Adapter"
    t.adapterColumn = w.trId("history.adapterColumn");
    //% "Operation"
    t.operationColumn = w.trId("history.operationColumn");
    //% "Outcome"
    t.outcomeColumn = w.trId("history.outcomeColumn");
    //% "Changes"
    t.changesColumn = w.trId("history.changesColumn");
    //% "no change against the settings read before"
    t.noChanges = w.trId("history.noChanges");
    //% "no settings were read before this write"
    t.notReadBefore = w.trId("history.notReadBefore");
    //% "counters written: %1"
    t.countersWritten = w.trId("history.countersWritten");
    //% "status %1"
    t.statusOutcome = w.trId("history.statusOutcome");
    //% "%1 (named later)"
    t.namedLater = w.trId("history.namedLater");
    return t;
}

HistoryTexts WithKeys(HistoryTexts t)
{
    t.operationKeys = HistoryOperation::Keys();
    t.outcomeKeys = HistoryOutcome::Keys();
    return t;
}

QString NameOf(const QString &key, const QStringList &keys, const QStringList &names)
{
    const qsizetype index = keys.indexOf(key);
    return index >= 0 && index < names.size() ? names[index] : key;
}

} // namespace

QString HistoryTexts::operationName(const QString &key) const
{
    return NameOf(key, operationKeys, operationNames);
}

QString HistoryTexts::outcomeName(const QString &key) const
{
    return NameOf(key, outcomeKeys, outcomeNames);
}

const HistoryTexts &HistoryTextsFor(BuildProfile profile)
{
    static const std::array<HistoryTexts, 4> all
        = {WithKeys(Texts(BuildProfile::PcEn)), WithKeys(Texts(BuildProfile::Pc)),
           WithKeys(Texts(BuildProfile::Plain)), WithKeys(Texts(BuildProfile::PlainRpm))};
    return all[static_cast<size_t>(profile)];
}
