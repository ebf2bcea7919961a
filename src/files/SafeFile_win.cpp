// Windows: the temporary file is made beside the target with CREATE_NEW, every WriteFile and
// the FlushFileBuffers checked, and moved over the target with MoveFileEx, replacing it and
// returning only when the move has reached the medium.
#include "SafeFile.h"

#include "FileTarget.h"
#include "FileTexts.h"

#include <QDir>
#include <QIODevice>
#include <QRandomGenerator>

#include <windows.h>

namespace {

/// Data is handed to the system in pieces of this size, not per small write of the PDF writer.
constexpr qsizetype BufferSize = 64 * 1024;

std::wstring Native(const QByteArray &utf8)
{
    return QDir::toNativeSeparators(QString::fromUtf8(utf8)).toStdWString();
}

/// A name for the temporary file that stays within the system's limit on a name's length.
QByteArray TemporaryName(const QByteArray &target)
{
    const QString path = QDir::fromNativeSeparators(QString::fromUtf8(target));
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash < 0 ? QString() : path.left(slash + 1);
    const QString base = path.mid(slash + 1).left(200);
    const quint64 random = QRandomGenerator::system()->generate64();
    return (folder + QLatin1Char('.') + base + QLatin1Char('.') + QString::number(random, 36)
            + QStringLiteral(".tmp"))
        .toUtf8();
}

bool WriteWhole(HANDLE file, const char *data, qsizetype size)
{
    while (size > 0) {
        const DWORD piece = DWORD(qMin<qsizetype>(size, 1 << 30));
        DWORD written = 0;
        if (!::WriteFile(file, data, piece, &written, nullptr))
            return false;
        if (written == 0) {
            ::SetLastError(ERROR_DISK_FULL);
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

} // namespace

/// The temporary file as a device: writes are gathered and handed to the system with every
/// result checked. After the first failure every write fails, and the failure's code is kept
/// for the reason.
class SafeFile::Device : public QIODevice
{
public:
    Device(HANDLE file, BuildProfile profile)
        : m_file(file)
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
        if (!WriteWhole(m_file, m_buffer.constData(), m_buffer.size())) {
            m_error = ::GetLastError();
            setErrorString(FileTexts::System(int(m_error), m_profile));
            return false;
        }
        m_buffer.clear();
        return true;
    }
    HANDLE handle() const { return m_file; }
    /// Closes the file; false when the system reports a failure at the close.
    bool closeHandle()
    {
        if (m_file == INVALID_HANDLE_VALUE)
            return true;
        const bool closed = ::CloseHandle(m_file);
        m_file = INVALID_HANDLE_VALUE;
        return closed;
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
    HANDLE m_file;
    BuildProfile m_profile;
    QByteArray m_buffer;
    DWORD m_error = 0;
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

// Windows gives the temporary the folder's own rights; the target's mode has no part here.
bool SafeFile::openTemporary(const FileTarget &)
{
    HANDLE file = INVALID_HANDLE_VALUE;
    for (int tries = 0; file == INVALID_HANDLE_VALUE && tries < 100; ++tries) {
        m_temporary = TemporaryName(m_target);
        file = ::CreateFileW(Native(m_temporary).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
        const DWORD error = ::GetLastError();
        if (file == INVALID_HANDLE_VALUE && error != ERROR_FILE_EXISTS
            && error != ERROR_ALREADY_EXISTS) {
            m_temporary.clear();
            return fail(FileTexts::System(int(error), m_profile));
        }
    }
    if (file == INVALID_HANDLE_VALUE) {
        m_temporary.clear();
        return fail(FileTexts::System(ERROR_FILE_EXISTS, m_profile));
    }
    m_device = std::make_unique<Device>(file, m_profile);
    return true;
}

QIODevice *SafeFile::device() const
{
    return m_device.get();
}

bool SafeFile::commit()
{
    if (!m_device)
        return fail(m_error.isEmpty() ? FileTexts::System(ERROR_INVALID_HANDLE, m_profile)
                                      : m_error);
    if (!m_device->drain())
        return fail(m_device->errorString());
    // Some media find the lack of room only when the data goes to them.
    if (!::FlushFileBuffers(m_device->handle()))
        return fail(FileTexts::System(int(::GetLastError()), m_profile));
    if (!m_device->closeHandle())
        return fail(FileTexts::System(int(::GetLastError()), m_profile));
    if (!::MoveFileExW(Native(m_temporary).c_str(), Native(m_target).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return fail(FileTexts::System(int(::GetLastError()), m_profile));
    m_temporary.clear();
    m_device.reset();
    return true;
}

void SafeFile::cancel()
{
    m_device.reset();
    if (!m_temporary.isEmpty()) {
        ::DeleteFileW(Native(m_temporary).c_str());
        m_temporary.clear();
    }
}
