#pragma once

#include <QFile>
#include <QTemporaryDir>

/// The system's folders as a test shows them to the programs it runs: the real processes (so
/// a port's holder is still named) and nothing else, no devices, no stable names, no lock
/// folder. The ports a test uses are then the ones it made itself, whatever the machine has
/// attached (a second instrument, another program's simulator on a /dev/tty* link).
class SystemStandIn
{
public:
    SystemStandIn() { m_linked = QFile::link(QStringLiteral("/proc"), m_folder.filePath("proc")); }

    /// Whether the stand-in could be made.
    bool isValid() const { return m_folder.isValid() && m_linked; }
    /// The root to hand to the port system, or as TRAVON77_SYSTEM_ROOT to a program.
    QString root() const { return m_folder.path(); }

private:
    QTemporaryDir m_folder;
    bool m_linked = false;
};
