#include "ReadoutLog.h"

#include "ReadoutRecord.h"
#include "base/SystemReason.h"
#include "files/FileTarget.h"
#include "files/FileTexts.h"
#include "files/OwnFiles.h"

#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void setError(QString *errorText, const QString &text)
{
    if (errorText)
        *errorText = text;
}

} // namespace

bool ReadoutLog::open(const QString &path, BuildProfile profile, QString *errorText)
{
    close();
    m_rows = 0;
    m_path = path;
    // The target is checked as every file the program writes: no device, FIFO or folder, and
    // no link of another user in a shared folder. A log is continued, so the user's own link
    // there leads to the log rather than being replaced.
    FileTarget target;
    QString reason;
    if (!OwnFiles::Check(path, profile, &reason)) {
        setError(errorText, reason);
        return false;
    }
    if (!FileTarget::Resolve(path, FileTarget::OwnLink::Follow, profile, &target, &reason)) {
        setError(errorText, reason);
        return false;
    }
    // No link is followed at the open (one planted since the check is refused), and no FIFO
    // made since is waited for.
    const int fd = ::open(target.path.constData(),
                          O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        setError(errorText, FileTexts::System(errno, profile));
        return false;
    }
    struct stat st
    {
    };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        setError(errorText,
                 S_ISREG(st.st_mode) ? FileTexts::System(errno, profile)
                                     : FileTexts::NotRegular(st.st_mode, profile));
        ::close(fd);
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // Unbuffered: each row goes to the system in one write, not split by a buffer boundary.
    if (!m_file.open(fd, QIODevice::ReadWrite | QIODevice::Append | QIODevice::Unbuffered,
                     QFileDevice::AutoCloseHandle)) {
        setError(errorText, m_file.errorString());
        ::close(fd);
        return false;
    }
    const qint64 size = m_file.size();
    bool ok = true;
    SystemError failure;
    if (size == 0) {
        ok = writeLine(ReadoutRecord::CsvHeader(), &failure);
    } else {
        // A file that another program left without a final line end would glue our first row
        // to its last line.
        char last = '\n';
        if (m_file.seek(size - 1) && m_file.read(&last, 1) == 1 && last != '\n')
            ok = writeLine(QString(), &failure);
    }
    if (!ok) {
        setError(errorText, SystemReason::Said(failure, profile));
        m_file.close();
        return false;
    }
    return true;
}

bool ReadoutLog::append(const PulseReadout &readout, const QDateTime &time, SystemError *error)
{
    if (!m_file.isOpen()) {
        if (error)
            *error = SystemError::FromCode(EBADF);
        return false;
    }
    if (!writeLine(ReadoutRecord::CsvRow(readout, time), error))
        return false;
    ++m_rows;
    return true;
}

bool ReadoutLog::writeLine(const QString &line, SystemError *error)
{
    const QByteArray bytes = line.toUtf8() + '\n';
    const qint64 before = m_file.size();
    const qint64 written = m_file.write(bytes);
    if (written == bytes.size() && m_file.flush())
        return true;
    // A short write leaves no error of its own; the system's reason is in errno.
    const int systemError = errno;
    if (error)
        *error = m_file.error() != QFileDevice::NoError
            ? SystemError::FromCode(systemError, m_file.errorString())
            : SystemError::FromCode(systemError);
    m_file.unsetError();
    // Half a row would be read as a wrong value by whatever reads the log next.
    if (m_file.size() != before)
        m_file.resize(before);
    return false;
}

void ReadoutLog::close()
{
    if (m_file.isOpen())
        m_file.close();
}

bool ReadoutLog::isOpen() const
{
    return m_file.isOpen();
}

QString ReadoutLog::fileName() const
{
    return m_path;
}

bool ReadoutLog::pathNamesOpenFile() const
{
    if (!m_file.isOpen())
        return false;
#ifdef Q_OS_UNIX
    struct stat open
    {
    };
    struct stat named
    {
    };
    if (::fstat(m_file.handle(), &open) != 0)
        return false;
    if (::stat(QFile::encodeName(m_path).constData(), &named) != 0)
        return false;
    return open.st_dev == named.st_dev && open.st_ino == named.st_ino;
#else
    // Elsewhere an open file cannot be removed or replaced under its name.
    return QFileInfo::exists(m_path);
#endif
}
