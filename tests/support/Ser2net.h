#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

/// ser2net on 127.0.0.1 in front of a terminal, with a configuration of the test's own: one
/// connection, raw TCP or telnet with RFC 2217, the line opened with the given settings
/// ("19200n81"). The port is one the system had free a moment before; should another
/// program take it first, ser2net is started again on another.
class Ser2net
{
public:
    enum class Mode { Raw, Rfc2217 };

    Ser2net(const QString &device, Mode mode, const QString &lineSettings = {});
    ~Ser2net();

    /// Whether ser2net runs and listens.
    bool listening() const { return m_listening; }
    quint16 port() const { return m_port; }
    /// "tcp://127.0.0.1:PORT" or "rfc2217://127.0.0.1:PORT".
    QString portName() const;
    /// What ser2net said on standard error, for a failure's message.
    QString log();
    /// Stops ser2net (SIGTERM) and waits for its end.
    void stop();

    /// The program's path, empty when it is not installed.
    static QString Program();
    /// A TCP port on 127.0.0.1 that nothing listens on just now.
    static quint16 FreePort();

private:
    bool start();

    QTemporaryDir m_dir;
    QString m_device;
    Mode m_mode;
    QString m_lineSettings;
    QProcess m_process;
    quint16 m_port = 0;
    bool m_listening = false;
};
