#pragma once

#include "base/BuildProfile.h"

#include <QString>
#include <QStringList>

/// Every text of the history, in English (pc-en) or Hungarian (the other profiles). Texts
/// with %1, %2 take arguments in that order.
struct HistoryTexts
{
    // Why the history could not be kept or read.
    QString notKept; ///< %1 reason; said once per program run
    QString isLink; ///< the file is a symbolic link
    QString foreignFile; ///< the file belongs to another user
    QString foreignFolder; ///< the folder belongs to another user
    QString notDatabase; ///< %1 the database's own words
    QString busy; ///< another program holds the file
    QString noFolder; ///< %1 folder, %2 reason

    // What checking the chain says.
    QString verified; ///< %1 entries
    QString verifyFailed; ///< %1 sequence, %2 id, %3 reason
    QString badHash;
    QString badLink;
    QString badSequence;
    QString missingTail; ///< %1 the last sequence the chain's end names
    QString missingHead; ///< the chain's recorded end is not there
    QString missingTable; ///< %1 the table's name
    QString frozen; ///< the user made the history (file or folder) read-only
    QString unreadable; ///< %1 reason

    // Operations, by HistoryOperation's keys, and outcomes, by HistoryOutcome's keys.
    QStringList operationKeys;
    QStringList operationNames;
    QStringList outcomeKeys;
    QStringList outcomeNames;

    // Columns and words of the history's tables.
    QString timeColumn;
    QString siteColumn;
    QString technicianColumn;
    QString adapterColumn;
    QString operationColumn;
    QString outcomeColumn;
    QString changesColumn;
    QString noChanges; ///< a write that changed nothing that was read before
    QString notReadBefore; ///< a write with no read before it in the visit
    QString countersWritten; ///< %1 list "1=100, 3=0"
    QString statusOutcome; ///< %1 status byte
    /// %1 a site or technician the entry took from a later entry (the visit's report)
    QString namedLater;

    /// The operation's name for a key; the key itself when unknown.
    QString operationName(const QString &key) const;
    /// The outcome's name for a key; the key itself when unknown.
    QString outcomeName(const QString &key) const;
};

const HistoryTexts &HistoryTextsFor(BuildProfile profile);
