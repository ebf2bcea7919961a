/*
 * Runs a throwaway PostgreSQL server inside m_dir. start() makes the cluster with initdb and goes
 * on to restart(), which starts it through pg_ctl; both go through runAsServerUser(), which leaves
 * the reason for a failure in m_error. m_running follows what pg_ctl reported and tells the
 * destructor whether there is a server to stop. Tests then connect with address(), to a database
 * that createDatabase() may have made.
 */
#include "PostgresServer.h"

#include <QCollator>
#include <QDir>
#include <QProcess>

#include <pwd.h>
#include <unistd.h>

namespace {

const QString Role = QStringLiteral("travon77");

} // namespace

PostgresServer::PostgresServer()
    // The socket's path must stay short; the temporary folder is made under /tmp.
    : m_dir(QStringLiteral("/tmp/travon77-pg-XXXXXX"))
{ }

PostgresServer::~PostgresServer()
{
    // The server has to end before m_dir, destroyed after this body, removes the data folder under
    // it.
    if (m_running)
        stop();
}

QString PostgresServer::ProgramFolder()
{
    // The newest of the installed versions.
    QStringList versions
        = QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Compares numbers by value: as plain text "9" would sort after "15", and the older version
    // would be taken. The loop then goes from the newest down and passes over folders without
    // initdb.
    QCollator numeric;
    numeric.setNumericMode(true);
    std::sort(versions.begin(), versions.end(), numeric);
    for (auto v = versions.crbegin(); v != versions.crend(); ++v) {
        const QString bin = QStringLiteral("/usr/lib/postgresql/%1/bin").arg(*v);
        if (QFileInfo::exists(bin + QStringLiteral("/initdb")))
            return bin;
    }
    return {};
}

bool PostgresServer::runAsServerUser(const QString &program, const QStringList &arguments)
{
    QProcess process;
    // The server's user may not enter the test's working folder.
    process.setWorkingDirectory(m_dir.path());
    // Both output channels in one, so that m_error gets the program's messages wherever it printed
    // them.
    process.setProcessChannelMode(QProcess::MergedChannels);
    // Root can change to the server's user without a password. The "--" ends runuser's own
    // options, so that arguments such as -D reach the program.
    if (::geteuid() == 0)
        process.start(QStringLiteral("runuser"),
                      QStringList {QStringLiteral("-u"), QStringLiteral("postgres"),
                                   QStringLiteral("--"), program}
                          + arguments);
    else
        process.start(program, arguments);
    // A program that could not start, one still running after two minutes, a crash and a non-zero
    // exit code all count as failure. errorString() covers the first case, where there is no
    // output to read.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        m_error = program + QStringLiteral(": ") + QString::fromLocal8Bit(process.readAll())
            + process.errorString();
        return false;
    }
    return true;
}

bool PostgresServer::start()
{
    const QString bin = ProgramFolder();
    if (bin.isEmpty()) {
        m_error = QStringLiteral("PostgreSQL's server is not installed (scripts/setup.sh)");
        return false;
    }
    if (!m_dir.isValid()) {
        m_error = m_dir.errorString();
        return false;
    }
    // The temporary folder is open to its owner alone, so it is handed to the server's user, who
    // must create the data folder in it. Root can still enter it.
    if (::geteuid() == 0) {
        const passwd *user = ::getpwnam("postgres");
        if (!user
            || ::chown(QFile::encodeName(m_dir.path()).constData(), user->pw_uid, user->pw_gid)
                != 0) {
            m_error = QStringLiteral("no system user \"postgres\" to run the server");
            return false;
        }
    }
    // The role named by -U becomes the cluster's superuser, so it may create databases. The C
    // locale keeps sorting the same on every machine.
    if (!runAsServerUser(bin + QStringLiteral("/initdb"),
                         {QStringLiteral("-D"), m_dir.filePath(QStringLiteral("data")),
                          QStringLiteral("-U"), Role, QStringLiteral("-A"), QStringLiteral("trust"),
                          QStringLiteral("-E"), QStringLiteral("UTF8"),
                          QStringLiteral("--locale=C"), QStringLiteral("--no-sync"),
                          QStringLiteral("--no-instructions")}))
        return false;
    m_made = true;
    return restart();
}

bool PostgresServer::restart()
{
    // The socket in the test's folder, no network address; the test's data need no sync.
    const QString options = QStringLiteral("-k %1 -h '' -p 5432 -c fsync=off -c max_connections=40")
                                .arg(m_dir.path());
    // With -w, pg_ctl returns once the server is ready or the 60 seconds of -t are over, which is
    // within the two minutes runAsServerUser() waits. The options go through a shell, which turns
    // the '' after -h into an empty argument.
    m_running
        = runAsServerUser(ProgramFolder() + QStringLiteral("/pg_ctl"),
                          {QStringLiteral("-D"), m_dir.filePath(QStringLiteral("data")),
                           QStringLiteral("-l"), m_dir.filePath(QStringLiteral("server.log")),
                           QStringLiteral("-o"), options, QStringLiteral("-w"),
                           QStringLiteral("-t"), QStringLiteral("60"), QStringLiteral("start")});
    return m_running;
}

bool PostgresServer::stop()
{
    const bool stopped = runAsServerUser(
        ProgramFolder() + QStringLiteral("/pg_ctl"),
        {QStringLiteral("-D"), m_dir.filePath(QStringLiteral("data")), QStringLiteral("-m"),
         QStringLiteral("fast"), QStringLiteral("-w"), QStringLiteral("stop")});
    // After a failed stop m_running stays true, so the destructor tries again.
    if (stopped)
        m_running = false;
    return stopped;
}

QString PostgresServer::address(const QString &database) const
{
    // libpq takes a host that begins with a slash as the socket's folder. The port is then only
    // part of the socket file's name, so servers in different folders can share 5432.
    return QStringLiteral("host=%1 port=5432 user=%2 dbname=%3").arg(m_dir.path(), Role, database);
}

bool PostgresServer::createDatabase(const QString &name)
{
    // Needs no change of user, even for root: it is an ordinary client that logs in as Role over
    // the socket. The server must be running.
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(ProgramFolder() + QStringLiteral("/createdb"),
                  {QStringLiteral("-h"), m_dir.path(), QStringLiteral("-p"), QStringLiteral("5432"),
                   QStringLiteral("-U"), Role, name});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        m_error = QString::fromLocal8Bit(process.readAll());
        return false;
    }
    return true;
}
