#include "base/BuildProfile.h"
#include "files/FileStamp.h"
#include "files/SafeFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

/// A reader that keeps what it parsed trusts the stamp to change with every write: a write of
/// the same length right after the last read, within one tick of the file system's clock, is the
/// case a time-and-size check alone would miss.
class TestFileStamp : public QObject
{
    Q_OBJECT

private slots:
    void changesWithEveryWrite_data()
    {
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("second");
        QTest::addColumn<bool>("changed");
        QTest::newRow("untouched") << QByteArray() << QByteArray() << false;
        QTest::newRow("same length")
            << QByteArray("Site=A\r\n") << QByteArray("Site=B\r\n") << true;
        QTest::newRow("same bytes again")
            << QByteArray("Site=A\r\n") << QByteArray("Site=A\r\n") << true;
        QTest::newRow("longer") << QByteArray("Site=A\r\n") << QByteArray("Site=AB\r\n") << true;
    }
    void changesWithEveryWrite()
    {
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, second);
        QFETCH(bool, changed);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("program.ini"));
        QVERIFY(SafeFile::Write(path, "Site=A\r\n", BuildProfile::PcEn));
        const FileStamp before = FileStamp::Of(path);
        QVERIFY(before.exists);
        if (!first.isNull()) {
            QVERIFY(SafeFile::Write(path, first, BuildProfile::PcEn));
            QVERIFY(SafeFile::Write(path, second, BuildProfile::PcEn));
        }
        QCOMPARE(FileStamp::Of(path) != before, changed);
    }

    void absentAndRemoved()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("program.ini"));
        QVERIFY(!FileStamp::Of(path).exists);
        QCOMPARE(FileStamp::Of(path), FileStamp());
        QVERIFY(SafeFile::Write(path, "x", BuildProfile::PcEn));
        const FileStamp written = FileStamp::Of(path);
        QVERIFY(QFile::remove(path));
        QVERIFY(FileStamp::Of(path) != written);
    }
};

QTEST_GUILESS_MAIN(TestFileStamp)
#include "tst_filestamp.moc"
