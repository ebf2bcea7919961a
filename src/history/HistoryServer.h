#pragma once

#include "HistoryEntry.h"
#include "base/BuildProfile.h"

#include <QList>

#include <QString>

struct HistoryFilter;

/// The team's shared history on a PostgreSQL server, as the technician names it: Server= in
/// section [History] of the program INI file, or $TRAVON77_HISTORY_SERVER, which comes first.
/// The address is a libpq connection string (key=value pairs or a postgresql:// address).
/// Passwords come only from libpq's own files (~/.pgpass, $PGPASSFILE, a service file): an
/// address that holds one is refused, and its password is never kept or shown.
struct HistoryServer
{
    static inline const QString Section = QStringLiteral("History");
    static inline const QString Key = QStringLiteral("Server");
    static inline const QString Variable = QStringLiteral("TRAVON77_HISTORY_SERVER");
    /// How long a connection may take, s, where the address does not say.
    static constexpr int ConnectTimeout = 3;
    /// The longest an address may have a connection take, s: a longer time (or none, which
    /// libpq takes for no limit) is cut to this.
    static constexpr int MaxConnectTimeout = 10;
    /// How long a statement waits for a lock another session holds (the tables' making, the
    /// chain's end), ms, before it gives up.
    static constexpr int LockTimeout = 5000;
    /// How long the making of the tables or one batch of entries sent may take, ms.
    static constexpr int StatementTimeout = 30000;

    QString address; ///< as given, trimmed; empty when no server is named
    QString options; ///< the driver's connection options: the address's parameters, quoted
    QString refusal; ///< why the address cannot be used; empty when it can

    bool named() const { return !address.isEmpty(); }
    bool usable() const { return named() && refusal.isEmpty(); }

    /// The server an address names; reasons in the words of profile.
    static HistoryServer FromAddress(const QString &address, BuildProfile profile);
    /// The server the environment or else the program INI file at iniPath names.
    static HistoryServer Configured(const QString &iniPath, BuildProfile profile);

    /// Keeps the PostgreSQL driver's own warnings ("Unable to free statement", its notes on
    /// lost results and unknown versions) off the terminal and the window's log: what they
    /// mean reaches the technician through the reasons the history gives. Every other message
    /// goes on to the handler installed before. Called once, after the application is made.
    static void KeepDriverWarningsOff();

    /// Reads the shared history's entries that pass the filter, oldest first, on a connection
    /// of its own in the calling thread (a worker's, for a window: the server may be slow).
    /// False with the reason, in the words of profile.
    bool read(const HistoryFilter &filter, QList<HistoryEntry> *entries, QString *reason,
              BuildProfile profile) const;
};
