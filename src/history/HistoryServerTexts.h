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
};

const HistoryServerTexts &HistoryServerTextsFor(BuildProfile profile);
