/*
 * Checks how DatabaseError::OfSqlite sorts SQLite result codes into the kinds of SystemError. The
 * data function pairs numeric codes with the kind expected, and the test runs once for each pair,
 * also checking that the code and the database's text come through unchanged.
 */
#include "history/DatabaseError.h"

#include <QTest>

using Kind = SystemError::Kind;

class TestDatabaseError : public QObject
{
    Q_OBJECT

private slots:
    void kindOfSqliteCode_data();
    void kindOfSqliteCode();
};

void TestDatabaseError::kindOfSqliteCode_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<Kind>("kind");

    QTest::newRow("SQLITE_PERM") << 3 << Kind::Permission;
    QTest::newRow("SQLITE_BUSY") << 5 << Kind::InUse;
    QTest::newRow("SQLITE_LOCKED") << 6 << Kind::InUse;
    QTest::newRow("SQLITE_READONLY") << 8 << Kind::Permission;
    QTest::newRow("SQLITE_IOERR") << 10 << Kind::InputOutput;
    QTest::newRow("SQLITE_CORRUPT") << 11 << Kind::Damaged;
    QTest::newRow("SQLITE_FULL") << 13 << Kind::NoSpace;
    QTest::newRow("SQLITE_CANTOPEN") << 14 << Kind::Other;
    QTest::newRow("SQLITE_TOOBIG") << 18 << Kind::TooBig;
    QTest::newRow("SQLITE_NOTADB") << 26 << Kind::Damaged;
    // Extended codes carry the primary one in their low byte.
    QTest::newRow("SQLITE_IOERR_WRITE") << (10 | (3 << 8)) << Kind::InputOutput;
    // 5 | (3 << 8) is 773, whose low byte is 5, the busy code, so the kind is InUse while
    // error.code must stay 773.
    QTest::newRow("SQLITE_BUSY_TIMEOUT") << (5 | (3 << 8)) << Kind::InUse;
}

void TestDatabaseError::kindOfSqliteCode()
{
    QFETCH(int, code);
    QFETCH(Kind, kind);
    const SystemError error = DatabaseError::OfSqlite(code, QStringLiteral("database text"));
    QCOMPARE(error.kind, kind);
    QCOMPARE(error.code, code);
    QCOMPARE(error.systemText, QStringLiteral("database text"));
}

QTEST_GUILESS_MAIN(TestDatabaseError)
#include "tst_databaseerror.moc"
