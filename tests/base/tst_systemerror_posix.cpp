/*
 * Checks how POSIX error numbers are sorted into kinds of failure, and that kind, number and text
 * stay together in one SystemError. The table feeds FromCode() one number per row; a separate test
 * sets errno itself and has Last() pick it up along with a text from the caller.
 */
#include "base/SystemError.h"

#include <QTest>
#include <cerrno>

using Kind = SystemError::Kind;

class TestSystemError : public QObject
{
    Q_OBJECT

private slots:
    void kindOfErrorNumber_data();
    void kindOfErrorNumber();
    void lastIsTheCallersErrno();
};

void TestSystemError::kindOfErrorNumber_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<Kind>("kind");

    QTest::newRow("EACCES") << EACCES << Kind::Permission;
    QTest::newRow("EPERM") << EPERM << Kind::Permission;
    QTest::newRow("EBUSY") << EBUSY << Kind::InUse;
    QTest::newRow("ENOENT") << ENOENT << Kind::NotFound;
    // ENOTDIR means that a part of the path is no folder, so for the user the file is as absent as
    // with ENOENT.
    QTest::newRow("ENOTDIR") << ENOTDIR << Kind::NotFound;
    QTest::newRow("ENOSPC") << ENOSPC << Kind::NoSpace;
    QTest::newRow("EDQUOT") << EDQUOT << Kind::Quota;
    QTest::newRow("EROFS") << EROFS << Kind::ReadOnly;
    QTest::newRow("EMFILE") << EMFILE << Kind::TooManyFiles;
    QTest::newRow("EFBIG") << EFBIG << Kind::TooBig;
    QTest::newRow("EIO") << EIO << Kind::InputOutput;
    QTest::newRow("ENOTTY") << ENOTTY << Kind::NotSerialPort;
    QTest::newRow("ECONNREFUSED") << ECONNREFUSED << Kind::Refused;
    QTest::newRow("ETIMEDOUT") << ETIMEDOUT << Kind::TimedOut;
    QTest::newRow("EHOSTUNREACH") << EHOSTUNREACH << Kind::Unreachable;
    QTest::newRow("ECONNRESET") << ECONNRESET << Kind::Broken;
    // A number without a kind of its own must come out as Other and not as None, which goes with
    // code 0.
    QTest::newRow("EAGAIN") << EAGAIN << Kind::Other;
    QTest::newRow("none") << 0 << Kind::None;
}

void TestSystemError::kindOfErrorNumber()
{
    QFETCH(int, code);
    QFETCH(Kind, kind);
    const SystemError error = SystemError::FromCode(code);
    QCOMPARE(error.kind, kind);
    QCOMPARE(error.code, code);
    // The text is the one the toolkit's files give for the same number.
    QCOMPARE(error.systemText, code ? qt_error_string(code) : QString());
    // EAGAIN, though sorted as Other, still counts as failed.
    QCOMPARE(error.failed(), code != 0);
}

void TestSystemError::lastIsTheCallersErrno()
{
    // Has to stay directly before Last(), since a library call in between may change errno.
    errno = EROFS;
    const SystemError error = SystemError::Last(QStringLiteral("the file's own words"));
    QCOMPARE(error.kind, Kind::ReadOnly);
    QCOMPARE(error.code, EROFS);
    QCOMPARE(error.systemText, QStringLiteral("the file's own words"));
}

QTEST_GUILESS_MAIN(TestSystemError)
#include "tst_systemerror_posix.moc"
