#pragma once

#include "SmallFile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

/// The lock file a serial program leaves for a port it holds: LCK..<name> in a lock folder,
/// holding its process id (Qt's form: the pid, the program and the host each on a line; the
/// older forms: the pid padded to ten digits, or four binary bytes). Every opener honours it,
/// and so do we. The lock folders are writable by every user, so whatever lies under a lock's
/// name is read without blocking and without following a link, and anything that is no lock
/// file with a pid is refused by name rather than taken as one.
namespace PortLock {

/// The folders where lock files of ports are looked for and ours is made, in that order:
/// the system's, or only the folder in TRAVON77_LOCK_DIR where that is set (a test's own).
QStringList Folders();

/// The lock file's name for a port, as serial programs spell it: LCK..ttyUSB0 for /dev/ttyUSB0,
/// LCK..pts_3 for /dev/pts/3, LCK.._run_user_1000_travon77_sim for a port outside /dev.
QString FileName(const QString &portPath);

/// What lies under a lock file's name.
struct State
{
    enum Kind {
        Free, ///< nothing there
        Held, ///< a lock of a process that runs
        Stale, ///< a lock of a process that has ended
        Refused, ///< anything else: no regular file, too big, no process id, unreadable
    };
    Kind kind = Free;
    QString file; ///< the path looked at
    qint64 pid = 0; ///< Held, Stale
    QString program; ///< Held, Stale: the program the lock file names; may be empty
    SmallFile::Kind found = SmallFile::Kind::Missing; ///< Refused: what is there
    QByteArray content; ///< Refused: what it holds (a regular file)
    bool tooBig = false; ///< Refused: a regular file longer than any lock file
    SystemError error; ///< Refused, unreadable: why
};

/// Judges the lock file at file; alive tells whether a process with that id runs.
State Judge(const QString &file, const std::function<bool(qint64)> &alive);

/// Whether a process runs on this system (one of another user's counts).
bool ProcessRuns(qint64 pid);

/// What our own lock file holds: our pid, program and host each on a line.
QByteArray OwnContent(qint64 pid, const QString &program, const QString &host);

} // namespace PortLock

/// Our lock on a port while it is open: taken after every lock folder was looked at, made
/// where a lock folder allows it (none is no fault: the open's exclusive mode still keeps
/// other programs out), removed on release.
class PortLockFile
{
public:
    PortLockFile() = default;
    ~PortLockFile() { release(); }
    PortLockFile(const PortLockFile &) = delete;
    PortLockFile &operator=(const PortLockFile &) = delete;

    /// Takes the lock of the port. Fails when a running process holds it, when something
    /// that is no lock file lies under its name, or when a stale one cannot be removed; then
    /// state says which (error the words for it in English) and nothing was made.
    bool take(const QStringList &folders, const QString &portPath, QString *error);
    /// Removes our lock file; nothing when none was made.
    void release();

    /// What refused the last take.
    const PortLock::State &state() const { return m_state; }
    /// Our lock file; empty when none was made.
    QString path() const { return m_path; }

private:
    QString m_path;
    PortLock::State m_state;
};
