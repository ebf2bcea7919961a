#include "PortLock.h"

#include "PortFacts.h"
#include "PortTexts.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QSysInfo>

#include <limits>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

/// Tries to make a new lock file at path; 0 when made, else the system's error number.
int create(const QString &path, const QByteArray &content)
{
#ifdef Q_OS_UNIX
    // Never over anything that is there already, never through a link planted meanwhile.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0)
        return errno;
    qsizetype written = 0;
    int error = 0;
    while (written < content.size()) {
        const ssize_t put
            = ::write(fd, content.constData() + written, size_t(content.size() - written));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0) {
            error = put < 0 ? errno : EIO;
            break;
        }
        written += put;
    }
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0)
        ::unlink(QFile::encodeName(path).constData());
    return error;
#else
    // A lock is made only where nothing stands, never put in place of another's, so it is
    // not a file for the safe writer (which replaces): an exclusive create is the whole rule.
    QFile file(path);
    if (QFileInfo::exists(path))
        return EEXIST;
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)
        || file.write(content) != content.size())
        return EACCES;
    return 0;
#endif
}

} // namespace

namespace PortLock {

QStringList Folders()
{
    const QString own
        = QProcessEnvironment::systemEnvironment().value(QStringLiteral("TRAVON77_LOCK_DIR"));
    if (!own.isEmpty())
        return {own};
    // Both are searched: on many systems one is a link to the other, on some not.
    return {QStringLiteral("/var/lock"), QStringLiteral("/run/lock")};
}

QString FileName(const QString &portPath)
{
    // A device of /dev goes by its name there; any other path whole, so that two simulated
    // instruments named "sim" in two users' runtime folders do not lock each other out. The
    // spelling is the one Qt's serial port uses, so its programs and ours see each other's.
    QString name = portPath;
    if (name.startsWith(QLatin1String("/dev/")))
        name.remove(0, 5);
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    return QStringLiteral("LCK..") + name;
}

State Judge(const QString &file, const std::function<bool(qint64)> &alive)
{
    State state;
    state.file = file;
    SmallFile::Found found = SmallFile::Look(file, PortFacts::LockFileLimit);
    if (found.kind == SmallFile::Kind::Missing)
        return state;
    state.found = found.kind;
    state.kind = State::Refused;
    if (found.kind != SmallFile::Kind::Regular) {
        state.error = found.error;
        return state;
    }
    if (found.truncated) {
        state.tooBig = true;
        return state;
    }
    const qint64 pid = PortFacts::LockFilePid(found.content, &state.program);
    if (pid <= 0) {
        state.content = found.content;
        return state;
    }
    state.pid = pid;
    state.kind = alive(pid) ? State::Held : State::Stale;
    return state;
}

bool ProcessRuns(qint64 pid)
{
#ifdef Q_OS_UNIX
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max())
        return false;
    // Another user's process cannot be signalled, but it runs.
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
#else
    Q_UNUSED(pid);
    return true;
#endif
}

QByteArray OwnContent(qint64 pid, const QString &program, const QString &host)
{
    return QByteArray::number(pid) + '\n' + program.toUtf8() + '\n' + host.toUtf8() + '\n';
}

} // namespace PortLock

bool PortLockFile::take(const QStringList &folders, const QString &portPath, QString *error)
{
    release();
    const QString name = PortLock::FileName(portPath);
    const qint64 ownPid = QCoreApplication::applicationPid();
    const QByteArray content = PortLock::OwnContent(ownPid, QCoreApplication::applicationName(),
                                                    QSysInfo::machineHostName());
    auto refuse = [&](const PortLock::State &state) {
        m_state = state;
        if (error)
            *error = PortTexts::LockText(state, Language::English);
        return false;
    };
    // A lock swapped in between the look and the make sends us round again, a few times.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Every folder is looked at first: another program's lock in the second folder counts
        // as much as one in the first.
        for (const QString &folder : folders) {
            const PortLock::State state
                = PortLock::Judge(folder + QLatin1Char('/') + name, &PortLock::ProcessRuns);
            if (state.kind == PortLock::State::Held || state.kind == PortLock::State::Refused)
                return refuse(state);
            if (state.kind == PortLock::State::Stale && !QFile::remove(state.file)
                && QFileInfo::exists(state.file)) {
                PortLock::State stays = state;
                stays.error = SystemError::FromCode(EPERM);
                return refuse(stays);
            }
        }
        bool raced = false;
        for (const QString &folder : folders) {
            const QString path = folder + QLatin1Char('/') + name;
            const int made = create(path, content);
            if (made == 0) {
                m_path = path;
                m_state = PortLock::State();
                return true;
            }
            if (made == EEXIST) {
                raced = true;
                break;
            }
            // A folder we may not write to (read-only, not ours) is passed over.
        }
        if (!raced) {
            m_state = PortLock::State();
            return true;
        }
    }
    PortLock::State busy;
    busy.kind = PortLock::State::Refused;
    busy.file = folders.value(0) + QLatin1Char('/') + name;
    busy.found = SmallFile::Kind::Unreadable;
    busy.error = SystemError::FromCode(EEXIST);
    return refuse(busy);
}

void PortLockFile::release()
{
    if (m_path.isEmpty())
        return;
    // Only our own lock is removed: one another program swapped in is left alone.
    QString program;
    const std::optional<QByteArray> content = SmallFile::Read(m_path, PortFacts::LockFileLimit);
    if (content && PortFacts::LockFilePid(*content, &program) == QCoreApplication::applicationPid())
        QFile::remove(m_path);
    m_path.clear();
}
