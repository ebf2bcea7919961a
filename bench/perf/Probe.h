#pragma once

#include <QByteArray>
#include <QEvent>
#include <QFile>
#include <QObject>
#include <QTimer>

#include <ctime>
#include <functional>

/// Small measuring helpers shared by the harness and the minimal Qt program, so both are
/// measured by the same code.
namespace Probe {

/// CLOCK_MONOTONIC in nanoseconds: one clock for all processes, so a launcher and the program
/// it starts can be compared.
inline qint64 MonotonicNs()
{
    timespec ts {};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

/// A field of /proc/self/status in KiB (VmHWM, VmRSS), 0 if unknown.
inline qint64 StatusKiB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

/// Calls done once, when the first frame of the watched top-level widget has been painted:
/// the first paint event reaches the top-level before its children, so the report waits for
/// the event loop's next turn, after the whole backing store has been drawn and flushed.
class FirstFrame : public QObject
{
public:
    FirstFrame(QObject *window, std::function<void()> done)
        : m_done(std::move(done))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] { m_done(); });
        }
        return false;
    }

private:
    std::function<void()> m_done;
    bool m_seen = false;
};

} // namespace Probe
