/*
 * Runs ser2net for a test and finds out when it is ready. The constructor calls start() up to
 * three times; each call stops what is left of the one before, picks a port, writes the
 * configuration into m_dir, launches the program and polls the kernel's table until the port
 * listens. A test should check listening() before it uses portName().
 */
#include "Ser2net.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTest>

namespace {

/// Whether something listens on the TCP port of 127.0.0.1, read from the kernel's table, so
/// no connection is made (ser2net would open the terminal for it).
bool Listens(quint16 port)
{
    QFile table(QStringLiteral("/proc/net/tcp"));
    if (!table.open(QIODevice::ReadOnly))
        return false;
    const QByteArray local
        = "0100007F:" + QByteArray::number(port, 16).toUpper().rightJustified(4, '0');
    // Read whole: the kernel's files tell no size, so atEnd() holds from the start.
    for (const QByteArray &line : table.readAll().split('\n')) {
        // The columns are padded with spaces, which simplified() reduces to one each. The size
        // check passes over the empty piece after the last line end.
        const QList<QByteArray> fields = line.simplified().split(' ');
        // sl local_address rem_address st ...; 0A is LISTEN.
        if (fields.size() > 3 && fields[1] == local && fields[3] == "0A")
            return true;
    }
    return false;
}

} // namespace

Ser2net::Ser2net(const QString &device, Mode mode, const QString &lineSettings)
    : m_device(device)
    , m_mode(mode)
    , m_lineSettings(lineSettings.isEmpty() ? QStringLiteral("19200n81") : lineSettings)
{
    // Standard output truncates the log at each start, so it tells of the latest attempt only;
    // standard error appends to the same file and does not empty it again.
    m_process.setStandardOutputFile(m_dir.filePath(QStringLiteral("log")));
    m_process.setStandardErrorFile(m_dir.filePath(QStringLiteral("log")), QIODevice::Append);
    for (int attempt = 0; attempt < 3 && !m_listening; ++attempt)
        m_listening = start();
}

Ser2net::~Ser2net()
{
    stop();
}

QString Ser2net::Program()
{
    return QStandardPaths::findExecutable(
        QStringLiteral("ser2net"),
        {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"), QStringLiteral("/usr/bin")});
}

quint16 Ser2net::FreePort()
{
    // Port 0 lets the system choose. The probe closes on return, which frees the port for ser2net
    // but also leaves a moment in which another program can take it.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

bool Ser2net::start()
{
    stop();
    m_port = FreePort();
    const QString accepter = m_mode == Mode::Raw
        ? QStringLiteral("tcp,127.0.0.1,%1")
        : QStringLiteral("telnet(rfc2217),tcp,127.0.0.1,%1");
    // The three values are filled in by one arg() call, so a percent sign in the device's name is
    // not taken for a placeholder.
    const QString config = QStringLiteral("connection: &instrument\n"
                                          "  accepter: %1\n"
                                          "  connector: serialdev,%2,%3,local\n")
                               .arg(accepter.arg(m_port), m_device, m_lineSettings);
    const QString path = m_dir.filePath(QStringLiteral("ser2net.yaml"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(config.toUtf8()) < 0)
        return false;
    file.close();
    // In the foreground, its pid file in the test's folder.
    m_process.start(Program(),
                    {QStringLiteral("-n"), QStringLiteral("-d"), QStringLiteral("-c"), path,
                     QStringLiteral("-P"), m_dir.filePath(QStringLiteral("pid"))});
    if (!m_process.waitForStarted(10000))
        return false;
    const QDeadlineTimer deadline(5000);
    // A started process need not be listening yet. The wait ends early if the program exits;
    // qWait() runs the event loop, through which state() learns of that.
    while (!deadline.hasExpired() && m_process.state() == QProcess::Running) {
        if (Listens(m_port))
            return true;
        QTest::qWait(20);
    }
    return false;
}

QString Ser2net::portName() const
{
    return (m_mode == Mode::Raw ? QStringLiteral("tcp://127.0.0.1:")
                                : QStringLiteral("rfc2217://127.0.0.1:"))
        + QString::number(m_port);
}

QString Ser2net::log()
{
    QFile file(m_dir.filePath(QStringLiteral("log")));
    return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
}

void Ser2net::stop()
{
    // Makes a second call harmless, as when the destructor follows a test's own stop().
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(10000)) {
        m_process.kill();
        m_process.waitForFinished();
    }
}
