// Stopping and ending the simulator program by its signals.
#include "WindowFixture.h"

#include <QFile>
#include <QFileInfo>

#include <csignal>

void SimProcess::freeze()
{
    if (process.state() == QProcess::Running && ::kill(pid_t(process.processId()), SIGSTOP) == 0)
        m_frozen = true;
}

void SimProcess::kill()
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.kill();
    if (m_frozen)
        ::kill(pid_t(process.processId()), SIGCONT);
    process.waitForFinished(PtyWindowFixture::Patience);
    // The link goes with the terminal, as a by-id name goes with an adapter pulled out. Left
    // behind, it would name the next terminal the system hands out under that number, which
    // may be the simulator of a test running beside this one.
    if (QFileInfo(m_port).isSymLink())
        QFile::remove(m_port);
}
