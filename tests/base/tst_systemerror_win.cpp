/*
 * Checks that Win32 and Winsock error codes are sorted into the right kinds of failure. The table
 * feeds FromCode() one code per row; a separate test sets the thread's last error and has Last()
 * pick it up. Of the includes, winsock2.h must come before windows.h, which may otherwise bring in
 * the older winsock.h with clashing declarations.
 */
#include "base/SystemError.h"

#include <QTest>

#include <winsock2.h>

#include <windows.h>

using Kind = SystemError::Kind;

class TestSystemError : public QObject
{
    Q_OBJECT

private slots:
    void kindOfWindowsCode_data();
    void kindOfWindowsCode();
    void lastIsTheCallersLastError();
};

void TestSystemError::kindOfWindowsCode_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<Kind>("kind");

    // The system's constants are long literals, while a row's data must have exactly the type of
    // its column, hence the casts to int.
    QTest::newRow("ERROR_ACCESS_DENIED") << int(ERROR_ACCESS_DENIED) << Kind::Permission;
    QTest::newRow("ERROR_SHARING_VIOLATION") << int(ERROR_SHARING_VIOLATION) << Kind::InUse;
    QTest::newRow("ERROR_FILE_NOT_FOUND") << int(ERROR_FILE_NOT_FOUND) << Kind::NotFound;
    QTest::newRow("ERROR_PATH_NOT_FOUND") << int(ERROR_PATH_NOT_FOUND) << Kind::NotFound;
    QTest::newRow("ERROR_DISK_FULL") << int(ERROR_DISK_FULL) << Kind::NoSpace;
    QTest::newRow("ERROR_WRITE_PROTECT") << int(ERROR_WRITE_PROTECT) << Kind::ReadOnly;
    QTest::newRow("ERROR_DEVICE_NOT_CONNECTED") << int(ERROR_DEVICE_NOT_CONNECTED) << Kind::Lost;
    QTest::newRow("ERROR_SEM_TIMEOUT") << int(ERROR_SEM_TIMEOUT) << Kind::TimedOut;
    QTest::newRow("WSAECONNREFUSED") << int(WSAECONNREFUSED) << Kind::Refused;
    QTest::newRow("WSAETIMEDOUT") << int(WSAETIMEDOUT) << Kind::TimedOut;
    QTest::newRow("WSAHOST_NOT_FOUND") << int(WSAHOST_NOT_FOUND) << Kind::HostNotFound;
    QTest::newRow("WSAECONNRESET") << int(WSAECONNRESET) << Kind::Broken;
    // A code without a kind of its own must come out as Other, not as None.
    QTest::newRow("ERROR_INVALID_HANDLE") << int(ERROR_INVALID_HANDLE) << Kind::Other;
    QTest::newRow("none") << 0 << Kind::None;
}

void TestSystemError::kindOfWindowsCode()
{
    QFETCH(int, code);
    QFETCH(Kind, kind);
    const SystemError error = SystemError::FromCode(code);
    QCOMPARE(error.kind, kind);
    QCOMPARE(error.code, code);
    // Only the presence of a text is checked, since Windows words its messages in the language of
    // the system.
    QCOMPARE(error.systemText.isEmpty(), code == 0);
}

void TestSystemError::lastIsTheCallersLastError()
{
    ::SetLastError(ERROR_DISK_FULL);
    // Must directly follow SetLastError(), as other Win32 calls may overwrite the value.
    const SystemError error = SystemError::Last(QStringLiteral("the file's own words"));
    QCOMPARE(error.kind, Kind::NoSpace);
    QCOMPARE(error.code, int(ERROR_DISK_FULL));
}

QTEST_GUILESS_MAIN(TestSystemError)
#include "tst_systemerror_win.moc"
