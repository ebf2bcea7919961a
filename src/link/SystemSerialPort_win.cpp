// The Windows port on the documented Win32 calls: the device opened for overlapped I/O and
// exclusively (the system's own rule for COM ports: a second open is refused with access
// denied), one read and one write under way at a time, each completed through an event that
// the loop watches. A read asks for as many characters as the owner awaits, so a reply wakes
// the program once; a pause on the line ends it with what came, and a bound ends it when
// nothing comes, so a silent line never holds a read for ever and a vanished device is noticed
// at the next read.
#include "SystemSerialPort.h"

#include "base/SystemError.h"

#include <QWinEventNotifier>

#include <windows.h>

namespace {

/// A read with nothing to take returns after this long and is made again.
constexpr DWORD ReadBound = 500;
/// A pause between characters that ends a read with what came: some twenty characters' time.
constexpr DWORD ReadPause = 10;
/// A write may take its characters' time at the line's speed plus this.
constexpr DWORD WriteMargin = 2000;

/// A failed open's reason. Windows opens a COM port for one program at a time and refuses a
/// second with access denied: at a port that is being in use, whatever the code's usual kind.
SystemError OpenError(DWORD error)
{
    if (error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION)
        return SystemError::Of(SystemError::Kind::InUse, int(error),
                               SystemError::TextOfCode(int(error)));
    return SystemError::FromCode(int(error));
}

/// A failed read's or write's: the device has gone (an adapter pulled, a driver stopped), in
/// the system's words.
SystemError LossError(DWORD error)
{
    return SystemError::Of(SystemError::Kind::Lost, int(error),
                           SystemError::TextOfCode(int(error)));
}

/// The name the system opens: \\.\COM10 for COM10 (the short form reaches COM1 to COM9 only).
std::wstring DeviceName(const QString &portName)
{
    QString name = portName;
    if (!name.startsWith(QLatin1String("\\\\.\\")))
        name.prepend(QLatin1String("\\\\.\\"));
    return name.toStdWString();
}

/// 19200 baud, 8 data bits, no parity, one stop bit, no flow control of either kind, every
/// character value passed as it is, DTR on and RTS off; a line error does not stop the port.
bool Configure(HANDLE h)
{
    DCB dcb {};
    dcb.DCBlength = sizeof dcb;
    if (!::GetCommState(h, &dcb))
        return false;
    dcb.BaudRate = CBR_19200;
    dcb.ByteSize = 8;
    dcb.Parity = NOPARITY;
    dcb.StopBits = ONESTOPBIT;
    dcb.fBinary = TRUE;
    dcb.fParity = FALSE;
    dcb.fOutxCtsFlow = FALSE;
    dcb.fOutxDsrFlow = FALSE;
    dcb.fDtrControl = DTR_CONTROL_ENABLE;
    dcb.fRtsControl = RTS_CONTROL_DISABLE;
    dcb.fDsrSensitivity = FALSE;
    dcb.fOutX = FALSE;
    dcb.fInX = FALSE;
    dcb.fErrorChar = FALSE;
    dcb.fNull = FALSE;
    dcb.fAbortOnError = FALSE;
    if (!::SetCommState(h, &dcb))
        return false;
    COMMTIMEOUTS timeouts {};
    timeouts.ReadIntervalTimeout = ReadPause;
    timeouts.ReadTotalTimeoutMultiplier = 0;
    timeouts.ReadTotalTimeoutConstant = ReadBound;
    // About half a millisecond per character at 19200 baud.
    timeouts.WriteTotalTimeoutMultiplier = 1;
    timeouts.WriteTotalTimeoutConstant = WriteMargin;
    if (!::SetCommTimeouts(h, &timeouts))
        return false;
    ::PurgeComm(h, PURGE_RXCLEAR | PURGE_TXCLEAR);
    return true;
}

} // namespace

struct SystemSerialPort::Private
{
    HANDLE handle = INVALID_HANDLE_VALUE;
    bool lost = false;
    OVERLAPPED readOverlapped {};
    OVERLAPPED writeOverlapped {};
    char readBuffer[4096];
    bool reading = false;
    int awaited = 1; ///< characters the next read asks for
    QByteArray writing; ///< handed to the system, not yet completed
    QByteArray pending; ///< written by the caller, not yet handed to the system
    std::unique_ptr<QWinEventNotifier> reader;
    std::unique_ptr<QWinEventNotifier> writer;
};

SystemSerialPort::SystemSerialPort(QObject *parent)
    : QObject(parent)
    , d(std::make_unique<Private>())
{
    d->readOverlapped.hEvent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    d->writeOverlapped.hEvent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
}

SystemSerialPort::~SystemSerialPort()
{
    close();
    ::CloseHandle(d->readOverlapped.hEvent);
    ::CloseHandle(d->writeOverlapped.hEvent);
}

// Windows keeps no lock files: the exclusive open is the rule every program meets.
void SystemSerialPort::setLockFolders(const QStringList &) { }

bool SystemSerialPort::open(const QString &portName, SystemError *error)
{
    if (d->handle != INVALID_HANDLE_VALUE)
        return true;
    auto fail = [&](const SystemError &failure) {
        if (error)
            *error = failure;
        return false;
    };
    const SystemError notSerial
        = SystemError::Of(SystemError::Kind::NotSerialPort, ERROR_INVALID_FUNCTION);
    if (!d->readOverlapped.hEvent || !d->writeOverlapped.hEvent)
        return fail(SystemError::FromCode(ERROR_NOT_ENOUGH_MEMORY));
    const HANDLE h = ::CreateFileW(DeviceName(portName).c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                   nullptr, OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return fail(OpenError(::GetLastError()));
    if (::GetFileType(h) != FILE_TYPE_CHAR) {
        ::CloseHandle(h);
        return fail(notSerial);
    }
    if (!Configure(h)) {
        const DWORD code = ::GetLastError();
        ::CloseHandle(h);
        return fail(code == ERROR_INVALID_FUNCTION || code == ERROR_NOT_SUPPORTED
                        ? notSerial
                        : SystemError::FromCode(int(code)));
    }
    d->handle = h;
    d->lost = false;
    d->pending.clear();
    d->writing.clear();
    ::ResetEvent(d->readOverlapped.hEvent);
    ::ResetEvent(d->writeOverlapped.hEvent);
    d->reader = std::make_unique<QWinEventNotifier>(d->readOverlapped.hEvent);
    connect(d->reader.get(), &QWinEventNotifier::activated, this, [this] { readAvailable(); });
    d->writer = std::make_unique<QWinEventNotifier>(d->writeOverlapped.hEvent);
    connect(d->writer.get(), &QWinEventNotifier::activated, this, [this] { writePending(); });
    readAvailable();
    return true;
}

void SystemSerialPort::close()
{
    if (d->handle == INVALID_HANDLE_VALUE)
        return;
    // The owner often closes from within onLost or onReceive, that is within a notifier's
    // signal: the notifiers go once it has returned.
    for (std::unique_ptr<QWinEventNotifier> *notifier : {&d->reader, &d->writer}) {
        (*notifier)->setEnabled(false);
        notifier->release()->deleteLater();
    }
    // What is under way is ended and waited for: the system writes into our buffers until then.
    ::CancelIoEx(d->handle, nullptr);
    DWORD n = 0;
    if (d->reading)
        ::GetOverlappedResult(d->handle, &d->readOverlapped, &n, TRUE);
    if (!d->writing.isEmpty())
        ::GetOverlappedResult(d->handle, &d->writeOverlapped, &n, TRUE);
    ::CloseHandle(d->handle);
    d->handle = INVALID_HANDLE_VALUE;
    d->reading = false;
    d->writing.clear();
    d->pending.clear();
    d->lost = false;
}

bool SystemSerialPort::isOpen() const
{
    return d->handle != INVALID_HANDLE_VALUE;
}

bool SystemSerialPort::write(const QByteArray &data)
{
    if (d->handle == INVALID_HANDLE_VALUE || d->lost)
        return false;
    d->pending += data;
    if (d->writing.isEmpty())
        writePending();
    return true;
}

// A line the adapter does not have (a pseudo-terminal's) is no error here.
void SystemSerialPort::setDtr(bool on)
{
    if (d->handle != INVALID_HANDLE_VALUE)
        ::EscapeCommFunction(d->handle, on ? SETDTR : CLRDTR);
}

void SystemSerialPort::setRts(bool on)
{
    if (d->handle != INVALID_HANDLE_VALUE)
        ::EscapeCommFunction(d->handle, on ? SETRTS : CLRRTS);
}

// Taken by the next read; the one under way ends at the next pause anyway.
void SystemSerialPort::awaitCharacters(int count)
{
    d->awaited = qBound(1, count, int(sizeof d->readBuffer));
}

void SystemSerialPort::receivePending() { }

// Completes the read under way, if its event says it has ended, delivers what it brought and
// makes the next one; called once at the open to make the first.
void SystemSerialPort::readAvailable(bool reportLoss)
{
    for (;;) {
        if (d->handle == INVALID_HANDLE_VALUE || d->lost)
            return;
        if (d->reading) {
            DWORD got = 0;
            if (!::GetOverlappedResult(d->handle, &d->readOverlapped, &got, FALSE)) {
                const DWORD error = ::GetLastError();
                if (error == ERROR_IO_INCOMPLETE)
                    return;
                d->reading = false;
                // A read that met its bound brings what came, if anything, and is made again.
                if (error != ERROR_TIMEOUT) {
                    if (error != ERROR_OPERATION_ABORTED && reportLoss)
                        reportLost(LossError(error));
                    return;
                }
            }
            d->reading = false;
            if (got > 0 && onReceive)
                onReceive(QByteArray(d->readBuffer, qsizetype(got)));
            continue;
        }
        ::ResetEvent(d->readOverlapped.hEvent);
        d->reading = true;
        const DWORD wanted = DWORD(d->awaited);
        if (!::ReadFile(d->handle, d->readBuffer, wanted, nullptr, &d->readOverlapped)) {
            const DWORD error = ::GetLastError();
            if (error == ERROR_IO_PENDING)
                return;
            d->reading = false;
            reportLost(LossError(error));
            return;
        }
        // Done at once: the result is taken on the next round, as for one that waited.
    }
}

void SystemSerialPort::writePending()
{
    if (d->handle == INVALID_HANDLE_VALUE || d->lost)
        return;
    if (!d->writing.isEmpty()) {
        DWORD put = 0;
        if (!::GetOverlappedResult(d->handle, &d->writeOverlapped, &put, FALSE)) {
            const DWORD error = ::GetLastError();
            if (error == ERROR_IO_INCOMPLETE)
                return;
            d->writing.clear();
            if (error != ERROR_OPERATION_ABORTED)
                reportLost(LossError(error));
            return;
        }
        // What the time-out left unsent goes first in the next write.
        d->pending.prepend(d->writing.mid(qsizetype(put)));
        d->writing.clear();
    }
    if (d->pending.isEmpty())
        return;
    d->writing = d->pending;
    d->pending.clear();
    ::ResetEvent(d->writeOverlapped.hEvent);
    if (!::WriteFile(d->handle, d->writing.constData(), DWORD(d->writing.size()), nullptr,
                     &d->writeOverlapped)) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_IO_PENDING)
            return;
        d->writing.clear();
        reportLost(LossError(error));
    }
    // Done at once: the event is set, and the notifier takes the result.
}

void SystemSerialPort::reportLost(const SystemError &reason)
{
    if (d->lost)
        return;
    // Once: the events would otherwise fire again and again on a vanished device until the
    // owner closes the port.
    d->lost = true;
    d->pending.clear();
    if (d->reader)
        d->reader->setEnabled(false);
    if (d->writer)
        d->writer->setEnabled(false);
    if (onLost)
        onLost(reason);
}
