#include "HistoryServerTexts.h"

#include "base/Wording.h"

namespace {

/// The texts kept in the translation files.
void AddWorded(HistoryServerTexts &t, BuildProfile profile)
{
    const Wording &w = Wording::Of(profile);
    //% "the server's tables are not the shared history's: %1"
    t.tableRefused = w.trId("server.tableRefused");
    //% "its table %1 has no column %2"
    t.columnMissing = w.trId("server.columnMissing");
    //% "its table %1 has the column %2 of type %3, where the history needs %4"
    t.columnType = w.trId("server.columnType");
    //% "another session has held the shared history's lock for more than %1 s"
    t.lockHeld = w.trId("server.lockHeld");
    //% "the server has not finished within %1 s"
    t.tooSlow = w.trId("server.tooSlow");
    //% "the server has not answered within %1 s"
    t.noAnswer = w.trId("server.noAnswer");
    //% "%1 entries of the history are still waiting to be sent to the shared server; they go "
    //% "out with the next commands."
    t.waiting = w.trId("server.waiting");
    //% "The shared history's table takes changes and deletions from the role the program "
    //% "uses: whoever holds that role can change or remove entries on the server, and no "
    //% "check can show it. The README says how a team makes the table append-only."
    t.unprotected = w.trId("server.unprotected");
}

HistoryServerTexts English()
{
    HistoryServerTexts t;
    AddWorded(t, BuildProfile::PcEn);
    t.notSent = QStringLiteral("The history could not be sent to the shared server: %1. The "
                               "entries are kept here and go out the next time.");
    t.heldBack = QStringLiteral("%1 entries of the history hold a NUL character, which the "
                                "server cannot store: they are kept here only.");
    t.unusable = QStringLiteral("The shared history server cannot be used: %1");
    t.unreadable = QStringLiteral("The shared history cannot be read: %1");
    t.noServer = QStringLiteral("No shared history server is named: give one as Server= in "
                                "section [History] of the program INI file or as "
                                "$TRAVON77_HISTORY_SERVER");
    t.serverSaid = QStringLiteral("the server says: %1");
    t.noDriver = QStringLiteral("Qt's PostgreSQL driver is not installed (package "
                                "libqt6sql6-psql)");
    t.password = QStringLiteral("the server's address holds a password, which the program does "
                                "not take; give it in ~/.pgpass, $PGPASSFILE or a service file");
    t.semicolon = QStringLiteral("the server's address holds a \";\", which the database "
                                 "driver cannot pass on");
    t.badAddress = QStringLiteral("the server's address is not a connection string that libpq "
                                  "can read");
    return t;
}

HistoryServerTexts Hungarian()
{
    HistoryServerTexts t;
    AddWorded(t, BuildProfile::Pc);
    t.notSent = QStringLiteral("Az előzmények nem küldhetők el a közös kiszolgálóra: %1. A "
                               "bejegyzések itt megmaradnak, és a program legközelebb elküldi "
                               "őket.");
    t.heldBack = QStringLiteral("Az előzmények %1 bejegyzése NUL karaktert tartalmaz, amelyet "
                                "a kiszolgáló nem tud tárolni: ezek csak itt maradnak meg.");
    t.unusable = QStringLiteral("A közös előzmények kiszolgálója nem használható: %1");
    t.unreadable = QStringLiteral("A közös előzmények nem olvashatók: %1");
    t.noServer = QStringLiteral("Nincs megadva a közös előzmények kiszolgálója: a program "
                                "INI-fájljának [History] szakaszában a Server= kulcs vagy a "
                                "$TRAVON77_HISTORY_SERVER adja meg");
    t.serverSaid = QStringLiteral("a kiszolgáló válasza: %1");
    t.noDriver = QStringLiteral("a Qt PostgreSQL-meghajtója nincs telepítve (libqt6sql6-psql "
                                "csomag)");
    t.password = QStringLiteral("a kiszolgáló címe jelszót tartalmaz, amelyet a program nem "
                                "fogad el; a jelszót a ~/.pgpass, a $PGPASSFILE vagy egy "
                                "szolgáltatásfájl adja meg");
    t.semicolon = QStringLiteral("a kiszolgáló címe „;” karaktert tartalmaz, amelyet az "
                                 "adatbázis-meghajtó nem tud továbbadni");
    t.badAddress = QStringLiteral("a kiszolgáló címe nem olyan kapcsolódási karakterlánc, "
                                  "amelyet a libpq olvasni tud");
    return t;
}

} // namespace

const HistoryServerTexts &HistoryServerTextsFor(BuildProfile profile)
{
    static const HistoryServerTexts english = English();
    static const HistoryServerTexts hungarian = Hungarian();
    return isEnglish(profile) ? english : hungarian;
}
