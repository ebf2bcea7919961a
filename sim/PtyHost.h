#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

class QSocketNotifier;
class SimLink;

/// Puts a SimLink on a pseudo-terminal: the program opens the terminal's slave side (through
/// a published symlink) as its serial port, the host reads the master side, feeds the link and
/// writes the answers back, paced like a 19200-baud line unless told otherwise. It also moves
/// the instrument's time on with the wall clock.
class PtyHost : public QObject
{
    Q_OBJECT
public:
    explicit PtyHost(SimLink &link, QObject *parent = nullptr);
    ~PtyHost() override;

    /// Opens the pseudo-terminal and starts serving it.
    bool open(QString *errorText);
    /// The slave side's device path (/dev/pts/N).
    QString slavePath() const { return m_slavePath; }

    /// Publishes the slave as a symlink: at linkPath when given, else under the first free
    /// name sim, sim2, … in the runtime folder where the program's port list looks.
    bool publish(const QString &linkPath, QString *errorText);
    QString linkPath() const { return m_linkPath; }
    /// Removes the published link (if it still points at this terminal).
    void unpublish();

    /// Milliseconds between a complete request and the first character of its answer.
    void setDelay(int milliseconds) { m_delayNs = qint64(qMax(0, milliseconds)) * 1000000; }
    /// Sends answers at once instead of at the line's speed.
    void setInstant(bool on) { m_instant = on; }

private:
    void readMaster();
    void sendDue();
    void readClientEvents();
    void lastClientGone();
    void advanceInstrument();
    bool claimName(const QString &folder, const QString &name);
    bool clientPresent() const { return !m_tracksClients || m_clients > 0; }

    struct Pending
    {
        qint64 startNs; ///< when its first character goes out
        QByteArray chars;
        int sent = 0;
    };

    SimLink &m_link;
    int m_master = -1;
    int m_slave = -1;
    int m_watch = -1;
    QString m_slavePath;
    QString m_linkPath;
    int m_lockFd = -1;
    QString m_lockPath;
    QSocketNotifier *m_masterNotifier = nullptr;
    QSocketNotifier *m_watchNotifier = nullptr;
    bool m_tracksClients = false;
    int m_clients = 0; ///< opens of the slave by others, while m_tracksClients

    QElapsedTimer m_clock;
    QTimer m_pulseTimer;
    QTimer m_sendTimer;
    QList<Pending> m_queue;
    qint64 m_lineFreeNs = 0;
    qint64 m_inLineFreeNs = 0; ///< when the characters read so far would have come in at 19200
    qint64 m_delayNs = 3000000;
    bool m_instant = false;
};
