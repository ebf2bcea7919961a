#pragma once

#include <QString>
#include <QTemporaryDir>

/// A PostgreSQL server of Debian's packages in a folder of the test's own, listening on a Unix
/// socket there and on no network address, its one role "travon77" trusted without a
/// password. Run by root (as CI runs), the server runs as the system user "postgres", which
/// the server's package makes, since it refuses to run as root.
class PostgresServer
{
public:
    PostgresServer();
    /// Stops the server where it runs.
    ~PostgresServer();
    PostgresServer(const PostgresServer &) = delete;
    PostgresServer &operator=(const PostgresServer &) = delete;

    /// Makes the cluster and starts the server; false with the reason in error().
    bool start();
    /// Stops the server (fast shutdown: sessions are cut) and waits for its end.
    bool stop();
    /// Starts the stopped server again, with what it held.
    bool restart();
    bool running() const { return m_running; }
    QString error() const { return m_error; }

    /// The libpq connection string for database on this server.
    QString address(const QString &database = QStringLiteral("postgres")) const;
    /// Makes a database of its own for one test.
    bool createDatabase(const QString &name);

    /// The folder of the server's programs (initdb, pg_ctl); empty when none is installed.
    static QString ProgramFolder();

private:
    bool runAsServerUser(const QString &program, const QStringList &arguments);

    QTemporaryDir m_dir;
    QString m_error;
    bool m_made = false;
    bool m_running = false;
};
