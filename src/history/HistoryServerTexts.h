#pragma once

#include "base/BuildProfile.h"

#include <QString>

/// The texts of the team's shared history on a server, in English (pc-en) or Hungarian (the
/// other profiles). Texts with %1 take an argument.
struct HistoryServerTexts
{
    QString notSent; ///< %1 reason; said once until a send goes through again
    QString heldBack; ///< %1 how many entries the server cannot hold; said once
    QString unusable; ///< %1 reason: the named server cannot be used at all
    QString unreadable; ///< %1 reason: the shared history cannot be read
    QString noServer; ///< `history --server` with no server named
    QString serverSaid; ///< %1 the server's or its driver's own words
    QString noConnection; ///< %1 the database library's words when no server answered
    QString noDriver; ///< Qt's PostgreSQL driver is not installed
    QString password; ///< the address holds a password
    QString semicolon; ///< the address holds a ";"
    QString badAddress; ///< the address cannot be read

    QString tableRefused; ///< %1 why: the server's tables are not the history's
    QString columnMissing; ///< %1 table, %2 column
    QString columnType; ///< %1 table, %2 column, %3 its type, %4 the type needed
    QString lockHeld; ///< %1 seconds: another session holds a lock the history waits for
    QString tooSlow; ///< %1 seconds: a statement did not end in time
    QString noAnswer; ///< %1 seconds: a send under way when the command ended
    QString waiting; ///< %1 how many entries are still to be sent when a command ends
    QString unprotected; ///< the server's table takes changes and deletions from this role
};

const HistoryServerTexts &HistoryServerTextsFor(BuildProfile profile);
