#include "HistoryServerTexts.h"

#include "base/Wording.h"

#include <array>

namespace {

HistoryServerTexts Texts(BuildProfile profile)
{
    const Wording &w = Wording::Of(profile);
    HistoryServerTexts t;
    //% "The history could not be sent to the shared server: %1. The entries are kept here and go "
    //% "out the next time."
    t.notSent = w.trId("historyServer.notSent");
    //% "%1 entries of the history hold a NUL character, which the server cannot store: they are "
    //% "kept here only."
    t.heldBack = w.trId("historyServer.heldBack");
    //% "The shared history server cannot be used: %1"
    t.unusable = w.trId("historyServer.unusable");
    //% "The shared history cannot be read: %1"
    t.unreadable = w.trId("historyServer.unreadable");
    //% "No shared history server is named: give one as Server= in section [History] of the "
    //% "program INI file or as $TRAVON77_HISTORY_SERVER"
    t.noServer = w.trId("historyServer.noServer");
    //% "the server says: %1"
    t.serverSaid = w.trId("historyServer.serverSaid");
    //% "Qt's PostgreSQL driver is not installed (package libqt6sql6-psql)"
    t.noDriver = w.trId("historyServer.noDriver");
    //% "the server's address holds a password, which the program does not take; give it in "
    //% "~/.pgpass, $PGPASSFILE or a service file"
    t.password = w.trId("historyServer.password");
    //% "the server's address holds a \";\", which the database driver cannot pass on"
    t.semicolon = w.trId("historyServer.semicolon");
    //% "the server's address is not a connection string that libpq can read"
    t.badAddress = w.trId("historyServer.badAddress");
    // libpq's own words follow in brackets: no server answered, the library speaks.
    //% "no connection to the server could be made (%1)"
    t.noConnection = w.trId("historyServer.noConnection");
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
    return t;
}

} // namespace

const HistoryServerTexts &HistoryServerTextsFor(BuildProfile profile)
{
    static const std::array<HistoryServerTexts, 4> all
        = {Texts(BuildProfile::PcEn), Texts(BuildProfile::Pc), Texts(BuildProfile::Plain),
           Texts(BuildProfile::PlainRpm)};
    return all[static_cast<size_t>(profile)];
}
