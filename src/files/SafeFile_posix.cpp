#include "SafeFile.h"

#include "FileTarget.h"
#include "FileTexts.h"

#include <QFile>
#include <QIODevice>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

/// Data is handed to the system in pieces of this size, not per small write of the PDF writer.
constexpr qsizetype BufferSize = 64 * 1024;

/// A name for the temporary file that stays within the system's limit on a name's length.
QByteArray TemporaryName(const QByteArray &target)
{
    const int slash = target.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray() : target.left(slash + 1);
    const QByteArray base = target.mid(slash + 1).left(200);
    const quint64 random = QRandomGenerator::system()->generate64();
    return folder + '.' + base + '.' + QByteArray::number(random, 36) + ".tmp";
}

bool WriteWhole(int fd, const char *data, qsizetype size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

} // namespace

/// The temporary file as a device: writes are gathered and handed to the system with every
/// result checked. After the first failure every write fails, and the failure's errno is kept
/// for the reason.
class SafeFile::Device : public QIODevice
{
public:
    Device(int fd, BuildProfile profile)
        : m_fd(fd)
        , m_profile(profile)
    {
        QIODevice::open(QIODevice::WriteOnly);
    }
    ~Device() override { closeHandle(); }

    bool isSequential() const override { return true; }
    /// Hands the gathered data to the system; false once anything failed.
    bool drain()
    {
        if (m_error != 0)
            return false;
        if (!WriteWhole(m_fd, m_buffer.constData(), m_buffer.size())) {
            m_error = errno;
            setErrorString(FileTexts::System(m_error, m_profile));
            return false;
        }
        m_buffer.clear();
        return true;
    }
    int handle() const { return m_fd; }
    /// Closes the file; false when the system reports a late failure at the close.
    bool closeHandle()
    {
        if (m_fd < 0)
            return true;
        const int result = ::close(m_fd);
        m_fd = -1;
        return result == 0 || errno == EINTR;
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        if (m_error != 0)
            return -1;
        m_buffer.append(data, qsizetype(size));
        if (m_buffer.size() >= BufferSize && !drain())
            return -1;
        return size;
    }

private:
    int m_fd;
    BuildProfile m_profile;
    QByteArray m_buffer;
    int m_error = 0;
};

SafeFile::SafeFile(const QString &path, BuildProfile profile, OwnFiles::Kind allowed)
    : m_path(path)
    , m_profile(profile)
    , m_allowed(allowed)
{ }

SafeFile::~SafeFile()
{
    cancel();
}

bool SafeFile::openTemporary(const FileTarget &target)
{
    int fd = -1;
    for (int tries = 0; fd < 0 && tries < 100; ++tries) {
        m_temporary = TemporaryName(m_target);
        // 0666 as an ordinary create, less the user's umask.
        fd = ::open(m_temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    0666);
        if (fd < 0 && errno != EEXIST) {
            const int error = errno;
            m_temporary.clear();
            return fail(FileTexts::System(error, m_profile));
        }
    }
    if (fd < 0) {
        m_temporary.clear();
        return fail(FileTexts::System(EEXIST, m_profile));
    }
    m_device = std::make_unique<Device>(fd, m_profile);
    if (target.exists && ::fchmod(fd, target.mode) != 0)
        return fail(FileTexts::System(errno, m_profile));
    return true;
}

QIODevice *SafeFile::device() const
{
    return m_device.get();
}

bool SafeFile::commit()
{
    if (!m_device)
        return fail(m_error.isEmpty() ? FileTexts::System(EBADF, m_profile) : m_error);
    if (!m_device->drain())
        return fail(m_device->errorString());
    // Some file systems find the lack of room only when the data goes to the medium; one that
    // cannot sync at all says EINVAL and is taken as it is.
    if (::fsync(m_device->handle()) != 0 && errno != EINVAL)
        return fail(FileTexts::System(errno, m_profile));
    if (!m_device->closeHandle())
        return fail(FileTexts::System(errno, m_profile));
    if (::rename(m_temporary.constData(), m_target.constData()) != 0)
        return fail(FileTexts::System(errno, m_profile));
    m_temporary.clear();
    m_device.reset();
    // The new name reaches the medium with its folder; a failure here leaves a whole file
    // under one of the two names, so it is not reported.
    const int slash = m_target.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArrayLiteral(".") : m_target.left(qMax(slash, 1));
    const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

void SafeFile::cancel()
{
    m_device.reset();
    if (!m_temporary.isEmpty()) {
        ::unlink(m_temporary.constData());
        m_temporary.clear();
    }
}
