#pragma once

#include <QString>

/// Why a port, a file or a network connection failed: the kind of failure, by which the
/// program chooses its words where it shows them, with the system's own code and text kept
/// beside it. The code is the one of the layer that failed: errno or the Win32/Winsock code
/// for the system's calls, the socket's, the serial port's or the database's own for theirs.
struct SystemError
{
    enum class Kind {
        None, ///< no failure, or one nobody told the reason of
        Permission,
        InUse, ///< another program has it
        NotFound,
        NoSpace,
        Quota,
        ReadOnly,
        TooManyFiles,
        TooBig,
        InputOutput,
        Lost, ///< the device has gone from the system
        NotSerialPort,
        Locked, ///< another program's lock file holds the port, or a lock file that is none
        LockDenied, ///< the port's lock file may not be made
        LockFailed, ///< the port's lock file cannot be made
        PartialWrite, ///< not every character reached the medium
        Damaged, ///< the file is not what it should hold
        // A network connection's.
        BadName,
        HostNotFound,
        TimedOut,
        Unreachable,
        Refused,
        ClosedByServer, ///< closed before it was made; another client may have the port
        Closed, ///< closed by the far end once made
        OptionRefused, ///< the device server does not take up COM port control
        SpeedRefused, ///< the device server sets its line to another speed than asked
        Cancelled,
        Broken,
        Other,
    };

    Kind kind = Kind::None;
    int code = 0;
    QString systemText;

    bool failed() const { return kind != Kind::None || !systemText.isEmpty(); }
    bool operator==(const SystemError &other) const = default;

    /// One the program knows the kind of, with the system's code and words if it has them.
    static SystemError Of(Kind kind, int code = 0, const QString &systemText = QString());
    /// The system's error code: errno here, a Win32 or Winsock code on Windows. The text is
    /// the system's own for it.
    static SystemError FromCode(int code);
    /// The same, with the text a layer above the call gave (a file's errorString()).
    static SystemError FromCode(int code, const QString &systemText);
    /// The system's last error of the calling thread (errno; GetLastError() on Windows).
    static SystemError Last();
    static SystemError Last(const QString &systemText);

    /// The kind of a system error code, as the platform numbers them.
    static Kind KindOfCode(int code);
    /// The system's own text for a code.
    static QString TextOfCode(int code);
    /// The platform's error code for the calling thread's last failed call.
    static int LastCode();
};
