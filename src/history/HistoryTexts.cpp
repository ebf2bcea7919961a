#include "HistoryTexts.h"

#include "HistoryRecord.h"

namespace {

HistoryTexts English()
{
    HistoryTexts t;
    t.notKept = QStringLiteral("The history could not be kept: %1");
    t.isLink = QStringLiteral("the history file is a link, which is not followed");
    t.foreignFile = QStringLiteral("the history file belongs to another user");
    t.foreignFolder = QStringLiteral("the history folder belongs to another user");
    t.notDatabase = QStringLiteral("the history file cannot be used (%1); it is left as it is");
    t.busy = QStringLiteral("another program holds the history file");
    t.noFolder = QStringLiteral("the folder %1 cannot be made: %2");
    t.verified = QStringLiteral("The history is intact: %1 entries checked.");
    t.verifyFailed = QStringLiteral("The history has been changed: entry %1 (%2) does not fit: %3");
    t.badHash = QStringLiteral("its content does not match its hash");
    t.badLink = QStringLiteral("it does not name the entry before it");
    t.badSequence = QStringLiteral("entries are missing before it");
    t.missingTail = QStringLiteral("entries after %1 are missing");
    t.unreadable = QStringLiteral("The history cannot be read: %1");
    t.operationNames = {
        QStringLiteral("Read settings"),
        QStringLiteral("Read factory defaults"),
        QStringLiteral("Write settings"),
        QStringLiteral("Pulse readout"),
        QStringLiteral("Clear latched errors"),
        QStringLiteral("Write counters"),
        QStringLiteral("First initialisation"),
        QStringLiteral("Read settings for comparison"),
        QStringLiteral("Continuous refresh started"),
        QStringLiteral("Continuous refresh ended"),
        QStringLiteral("Report made"),
    };
    t.outcomeNames = {
        QStringLiteral("done"),          QStringLiteral("the instrument's status"),
        QStringLiteral("no reply"),      QStringLiteral("wrong device"),
        QStringLiteral("write refused"), QStringLiteral("write not stored"),
        QStringLiteral("cancelled"),     QStringLiteral("port lost"),
    };
    t.timeColumn = QStringLiteral("Time");
    t.siteColumn = QStringLiteral("Site");
    t.technicianColumn = QStringLiteral("Technician");
    t.adapterColumn = QStringLiteral("Adapter");
    t.operationColumn = QStringLiteral("Operation");
    t.outcomeColumn = QStringLiteral("Outcome");
    t.changesColumn = QStringLiteral("Changes");
    t.noChanges = QStringLiteral("no change against the settings read before");
    t.notReadBefore = QStringLiteral("no settings were read before this write");
    t.countersWritten = QStringLiteral("counters written: %1");
    t.statusOutcome = QStringLiteral("status %1");
    t.namedLater = QStringLiteral("%1 (named later)");
    return t;
}

HistoryTexts Hungarian()
{
    HistoryTexts t;
    t.notKept = QStringLiteral("Az előzmények nem menthetők: %1");
    t.isLink = QStringLiteral("az előzményfájl hivatkozás, amelyet a program nem követ");
    t.foreignFile = QStringLiteral("az előzményfájl más felhasználóé");
    t.foreignFolder = QStringLiteral("az előzmények mappája más felhasználóé");
    t.notDatabase
        = QStringLiteral("az előzményfájl nem használható (%1); a program változatlanul hagyja");
    t.busy = QStringLiteral("az előzményfájlt egy másik program foglalja");
    t.noFolder = QStringLiteral("a(z) %1 mappa nem hozható létre: %2");
    t.verified = QStringLiteral("Az előzmények sértetlenek: %1 bejegyzés ellenőrizve.");
    t.verifyFailed = QStringLiteral(
        "Az előzményeket megváltoztatták: a(z) %1. bejegyzés (%2) nem illeszkedik: %3");
    t.badHash = QStringLiteral("tartalma nem egyezik a kivonatával");
    t.badLink = QStringLiteral("nem az előtte álló bejegyzésre hivatkozik");
    t.badSequence = QStringLiteral("előtte bejegyzések hiányoznak");
    t.missingTail = QStringLiteral("a(z) %1. utáni bejegyzések hiányoznak");
    t.unreadable = QStringLiteral("Az előzmények nem olvashatók: %1");
    t.operationNames = {
        QStringLiteral("Beállítások olvasása"),
        QStringLiteral("Gyári beállítások olvasása"),
        QStringLiteral("Beállítások írása"),
        QStringLiteral("Impulzusok kiolvasása"),
        QStringLiteral("Tárolt hibák törlése"),
        QStringLiteral("Számlálók írása"),
        QStringLiteral("Első inicializálás"),
        QStringLiteral("Beállítások olvasása összehasonlításhoz"),
        QStringLiteral("Folyamatos frissítés indult"),
        QStringLiteral("Folyamatos frissítés véget ért"),
        QStringLiteral("Jegyzőkönyv készült"),
    };
    t.outcomeNames = {
        QStringLiteral("kész"),
        QStringLiteral("a készülék állapotkódja"),
        QStringLiteral("nincs válasz"),
        QStringLiteral("nem megfelelő készülék"),
        QStringLiteral("az írást elutasította"),
        QStringLiteral("az írást nem tárolta"),
        QStringLiteral("megszakítva"),
        QStringLiteral("a port elveszett"),
    };
    t.timeColumn = QStringLiteral("Időpont");
    t.siteColumn = QStringLiteral("Helyszín");
    t.technicianColumn = QStringLiteral("Szerviztechnikus");
    t.adapterColumn = QStringLiteral("Átalakító");
    t.operationColumn = QStringLiteral("Művelet");
    t.outcomeColumn = QStringLiteral("Eredmény");
    t.changesColumn = QStringLiteral("Változások");
    t.noChanges = QStringLiteral("nincs eltérés a korábban olvasott beállításokhoz képest");
    t.notReadBefore = QStringLiteral("az írás előtt nem történt beállításolvasás");
    t.countersWritten = QStringLiteral("írt számlálók: %1");
    t.statusOutcome = QStringLiteral("%1. állapotkód");
    t.namedLater = QStringLiteral("%1 (utólag megadva)");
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
    static const HistoryTexts english = WithKeys(English());
    static const HistoryTexts hungarian = WithKeys(Hungarian());
    return isEnglish(profile) ? english : hungarian;
}
