#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

/// What the survey makes of the contents of system files, apart from reading them: any user
/// can plant a lock file, and a process names itself, so every byte sequence must give an
/// answer (or none) without harm.
namespace PortFacts {

/// Longest lock file read: a pid, a program name and a host name fit many times over.
constexpr qsizetype LockFileLimit = 128;
/// Longest /proc/<pid>/comm or sysfs attribute read.
constexpr qsizetype AttributeLimit = 256;

/// The process id in a lock file: ten ASCII digits and a newline (the usual form, with the
/// program's name on the next line where Qt wrote it), or four binary bytes (the old form).
/// 0 when the content is neither; program gets the name where one is written.
qint64 LockFilePid(const QByteArray &content, QString *program);

/// A sysfs attribute or a process's name as text: UTF-8, blanks and the newline trimmed.
QString AttributeText(const QByteArray &content);

/// A USB vendor or product id written in hexadecimal ("0403"); 0 when it is not one.
quint16 UsbId(const QByteArray &content);

/// Whether a tty's sysfs "type" says the serial driver reserved it but found no UART (0).
bool UartNotFitted(const QByteArray &content);

/// The tty-index line of a pseudo-terminal master's fdinfo: the number of its terminal; -1
/// when there is none.
qint64 TtyIndex(const QByteArray &fdInfo);

/// The devices of the system's consoles (/proc/consoles: the device's name first on each line)
/// as paths: /dev/ttyS0.
QStringList ConsoleDevices(const QByteArray &content);

/// A path read through the seam's root folder, as the system names it (root taken off).
QString Logical(const QString &root, const QString &path);

} // namespace PortFacts
