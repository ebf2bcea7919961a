#pragma once

#include <QProcess>
#include <QString>

/// Another program holding a port open, as a terminal program or a second tool would: `sleep`
/// with the port as its standard input, for as long as this object lives.
class PortHolderProcess
{
public:
    explicit PortHolderProcess(const QString &port)
    {
        m_process.setStandardInputFile(port);
        m_process.start(QStringLiteral("sleep"), {QStringLiteral("600")});
        m_started = m_process.waitForStarted();
    }
    ~PortHolderProcess()
    {
        m_process.kill();
        m_process.waitForFinished();
    }
    PortHolderProcess(const PortHolderProcess &) = delete;
    PortHolderProcess &operator=(const PortHolderProcess &) = delete;

    /// Whether it runs with the port open.
    bool started() const { return m_started; }

private:
    QProcess m_process;
    bool m_started = false;
};
