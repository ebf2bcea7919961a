#include "PtyHost.h"

#include "SimLink.h"
#include "ports/RuntimeFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace {

// One character is ten bits (start, eight data, stop) at 19200 bit/s.
constexpr qint64 CharacterNs = 10 * 1000000000LL / 19200;
// Output nobody reads is dropped beyond this, so a vanished client cannot grow the queue.
constexpr int MaxQueuedChars = 65536;

QString errnoText()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

void makeRaw(int fd)
{
    termios tio {};
    if (::tcgetattr(fd, &tio) != 0)
        return;
    ::cfmakeraw(&tio);
    tio.c_cflag |= CLOCAL | CREAD;
    ::cfsetispeed(&tio, B19200);
    ::cfsetospeed(&tio, B19200);
    ::tcsetattr(fd, TCSANOW, &tio);
}

bool pointsAt(const QString &link, const QString &target)
{
    return QFileInfo(link).isSymLink() && QFile::symLinkTarget(link) == target;
}

// A link whose target is a terminal that exists now.
bool pointsAtLiveTerminal(const QString &link)
{
    struct stat st
    {
    };
    return QFileInfo(link).isSymLink() && ::stat(QFile::encodeName(link).constData(), &st) == 0
        && S_ISCHR(st.st_mode);
}

} // namespace

PtyHost::PtyHost(SimLink &link, QObject *parent)
    : QObject(parent)
    , m_link(link)
{
    m_sendTimer.setTimerType(Qt::PreciseTimer);
    m_sendTimer.setInterval(1);
    connect(&m_sendTimer, &QTimer::timeout, this, &PtyHost::sendDue);
    m_pulseTimer.setInterval(50);
    connect(&m_pulseTimer, &QTimer::timeout, this, &PtyHost::advanceInstrument);
}

PtyHost::~PtyHost()
{
    unpublish();
    for (int fd : {m_watch, m_slave, m_master})
        if (fd >= 0)
            ::close(fd);
}

bool PtyHost::open(QString *errorText)
{
    auto fail = [&](const QString &what) {
        if (errorText)
            *errorText = what + QStringLiteral(": ") + errnoText();
        return false;
    };
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_master < 0)
        return fail(QStringLiteral("posix_openpt"));
    if (::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0)
        return fail(QStringLiteral("grantpt/unlockpt"));
    const char *name = ::ptsname(m_master);
    if (!name)
        return fail(QStringLiteral("ptsname"));
    m_slavePath = QString::fromLocal8Bit(name);

    // Holding the slave open keeps the master from reading EIO between clients, and keeps the
    // raw settings in place for the next client.
    m_slave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_slave < 0)
        return fail(QStringLiteral("open %1").arg(m_slavePath));
    makeRaw(m_slave);
    makeRaw(m_master);
    ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);

    // Clients' opens and closes of the slave, so the terminal can be tidied when the last one
    // leaves (our own open above is not counted: the watch starts after it).
    m_watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_watch >= 0 && ::inotify_add_watch(m_watch, name, IN_OPEN | IN_CLOSE) >= 0) {
        m_tracksClients = true;
        m_watchNotifier = new QSocketNotifier(m_watch, QSocketNotifier::Read, this);
        connect(m_watchNotifier, &QSocketNotifier::activated, this, &PtyHost::readClientEvents);
    }

    m_masterNotifier = new QSocketNotifier(m_master, QSocketNotifier::Read, this);
    connect(m_masterNotifier, &QSocketNotifier::activated, this, &PtyHost::readMaster);

    m_clock.start();
    m_pulseTimer.start();
    return true;
}

bool PtyHost::claimName(const QString &folder, const QString &name)
{
    const QString lockPath = folder + QStringLiteral("/.") + name + QStringLiteral(".lock");
    const QString linkPath = folder + QLatin1Char('/') + name;
    const QByteArray lockName = QFile::encodeName(lockPath);
    const bool lockExisted = ::access(lockName.constData(), F_OK) == 0;
    const int fd = ::open(lockName.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    // The lock is held by the simulator that owns the name for as long as it runs, and the
    // kernel lets go of it when that process dies, however it dies.
    bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    // Without any lock file the name is still taken by a link someone else made to a live
    // terminal.
    if (free && !lockExisted && pointsAtLiveTerminal(linkPath))
        free = false;
    const QFileInfo existing(linkPath);
    if (free && existing.exists() && !existing.isSymLink())
        free = false;
    if (free && (existing.isSymLink() || existing.exists()))
        QFile::remove(linkPath); // a stale link left by a simulator that did not end cleanly
    if (free && QFile::link(m_slavePath, linkPath)) {
        m_lockFd = fd;
        m_lockPath = lockPath;
        m_linkPath = linkPath;
        return true;
    }
    ::close(fd);
    if (!lockExisted)
        QFile::remove(lockPath);
    return false;
}

bool PtyHost::publish(const QString &linkPath, QString *errorText)
{
    if (!linkPath.isEmpty()) {
        const QFileInfo existing(linkPath);
        if (existing.exists() && !existing.isSymLink()) {
            if (errorText)
                *errorText = QStringLiteral("%1 exists and is not a link").arg(linkPath);
            return false;
        }
        if (existing.isSymLink())
            QFile::remove(linkPath);
        if (!QFile::link(m_slavePath, linkPath)) {
            if (errorText)
                *errorText
                    = QStringLiteral("cannot make the link %1: %2").arg(linkPath, errnoText());
            return false;
        }
        m_linkPath = linkPath;
        return true;
    }

    const QString folder = RuntimeFolder::Path();
    // A folder found is used only when the program's port list would trust it, so the link
    // never lands where another user decides; one of the user's own is closed to others.
    const QFileInfo found(folder);
    if (!found.isSymbolicLink() && !found.exists()
        && (!QDir().mkpath(found.absolutePath())
            || !QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))) {
        if (errorText)
            *errorText = QStringLiteral("cannot make the folder %1").arg(folder);
        return false;
    }
    const RuntimeFolder::Trust trust = RuntimeFolder::Check(folder, RuntimeFolder::CurrentUserId());
    if (trust != RuntimeFolder::Trust::Trusted) {
        if (errorText)
            *errorText
                = QStringLiteral("refusing to publish the port: %1. A runtime folder must "
                                 "be a folder of your own that no one else can write; "
                                 "remove it, or give the link's place with --link.")
                      .arg(RuntimeFolder::Describe(trust, folder).section(QLatin1Char(';'), 0, 0));
        return false;
    }
    if (::chmod(QFile::encodeName(folder).constData(), S_IRWXU) != 0) {
        if (errorText)
            *errorText = QStringLiteral("cannot close the folder %1 to others").arg(folder);
        return false;
    }
    for (int n = 1; n <= 99; ++n) {
        const QString name = n == 1 ? QStringLiteral("sim") : QStringLiteral("sim%1").arg(n);
        if (claimName(folder, name))
            return true;
    }
    if (errorText)
        *errorText = QStringLiteral("no free name for the link in %1").arg(folder);
    return false;
}

void PtyHost::unpublish()
{
    if (!m_linkPath.isEmpty() && pointsAt(m_linkPath, m_slavePath))
        QFile::remove(m_linkPath);
    m_linkPath.clear();
    if (m_lockFd >= 0) {
        QFile::remove(m_lockPath);
        ::close(m_lockFd);
        m_lockFd = -1;
    }
}

void PtyHost::advanceInstrument()
{
    m_link.instrument().advanceTo(m_clock.elapsed());
}

void PtyHost::readMaster()
{
    char buffer[4096];
    const ssize_t n = ::read(m_master, buffer, sizeof buffer);
    if (n < 0) {
        if (errno == EAGAIN || errno == EINTR)
            return;
        // EIO while no slave is open cannot happen with our own slave open, but should it
        // happen the notifier would fire without end: pause it instead of spinning.
        m_masterNotifier->setEnabled(false);
        QTimer::singleShot(100, this, [this] { m_masterNotifier->setEnabled(true); });
        return;
    }
    if (n == 0)
        return;
    // Opens and closes that happened before these characters were written count first: an
    // answer to a client that has already gone would only greet the next one.
    readClientEvents();
    advanceInstrument();
    // Paced, the request takes its line time to come in as it would on the line, however fast
    // the pseudo-terminal brought it: the answer starts once its last character is in.
    const qint64 nowNs = m_clock.nsecsElapsed();
    if (!m_instant)
        m_inLineFreeNs = qMax(nowNs, m_inLineFreeNs) + n * CharacterNs;
    const QByteArray answer = m_link.feed(QByteArray(buffer, int(n)));
    if (answer.isEmpty() || !clientPresent())
        return;
    const qint64 readyNs = (m_instant ? nowNs : m_inLineFreeNs) + m_delayNs;
    const qint64 startNs = m_instant ? readyNs : qMax(readyNs, m_lineFreeNs);
    m_lineFreeNs = startNs + answer.size() * CharacterNs;
    m_queue.append({startNs, answer, 0});
    sendDue();
}

void PtyHost::sendDue()
{
    const qint64 now = m_clock.nsecsElapsed();
    while (!m_queue.isEmpty()) {
        Pending &front = m_queue.front();
        if (now < front.startNs)
            break;
        int due = front.chars.size();
        if (!m_instant)
            due = int(qMin<qint64>(due, (now - front.startNs) / CharacterNs + 1));
        if (due > front.sent) {
            const ssize_t n
                = ::write(m_master, front.chars.constData() + front.sent, size_t(due - front.sent));
            if (n > 0)
                front.sent += int(n);
        }
        if (front.sent < front.chars.size())
            break;
        m_queue.removeFirst();
    }
    int queued = 0;
    for (const Pending &p : std::as_const(m_queue))
        queued += p.chars.size() - p.sent;
    if (queued > MaxQueuedChars)
        m_queue.clear();
    if (m_queue.isEmpty())
        m_sendTimer.stop();
    else if (!m_sendTimer.isActive())
        m_sendTimer.start();
}

void PtyHost::readClientEvents()
{
    if (m_watch < 0)
        return;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(m_watch, buffer, sizeof buffer);
        if (n <= 0)
            break;
        for (ssize_t at = 0; at < n;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
            if (event->mask & IN_OPEN)
                ++m_clients;
            if (event->mask & IN_CLOSE) {
                m_clients = qMax(0, m_clients - 1);
                if (m_clients == 0)
                    lastClientGone();
            }
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
}

void PtyHost::lastClientGone()
{
    // A client that died without giving up exclusive use would leave the terminal locked
    // against every later open for as long as we hold it; the client's unread answers and
    // its line settings must not greet the next one either.
    ::ioctl(m_slave, TIOCNXCL);
    ::tcflush(m_slave, TCIFLUSH);
    makeRaw(m_slave);
    m_queue.clear();
    m_sendTimer.stop();
}
