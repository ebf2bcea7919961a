#include "base/SystemReason.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>

class TestSystemReason : public QObject
{
    Q_OBJECT

private slots:
    void byErrorNumber_data();
    void byErrorNumber();
    void byToolkitText_data();
    void byToolkitText();
    void aFailedOpenOfAMissingFile();
};

void TestSystemReason::byErrorNumber_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("hungarian");

    QTest::newRow("permission") << EACCES << "Permission denied"
                                << "nincs jogosultság (Permission denied)";
    QTest::newRow("not permitted") << EPERM << "Operation not permitted"
                                   << "nincs jogosultság (Operation not permitted)";
    QTest::newRow("no space") << ENOSPC << "No space left on device"
                              << "nincs elég szabad hely (No space left on device)";
    QTest::newRow("no such file") << ENOENT << "No such file or directory"
                                  << "nincs ilyen fájl vagy mappa (No such file or directory)";
    QTest::newRow("read-only") << EROFS << "Read-only file system"
                               << "írásvédett fájlrendszer (Read-only file system)";
    QTest::newRow("busy") << EBUSY << "Device or resource busy"
                          << "foglalt, egy másik program használja (Device or resource busy)";
    QTest::newRow("too many files") << EMFILE << "Too many open files"
                                    << "túl sok a megnyitott fájl (Too many open files)";
    QTest::newRow("i/o") << EIO << "Input/output error"
                         << "írási/olvasási hiba (Input/output error)";
    // Any other reason keeps a Hungarian lead, so no bare English stands in a Hungarian text.
    QTest::newRow("other") << EAGAIN << "Resource temporarily unavailable"
                           << "rendszerhiba (Resource temporarily unavailable)";
    QTest::newRow("none") << 0 << "reason unknown"
                          << "ismeretlen ok";
}

void TestSystemReason::byErrorNumber()
{
    QFETCH(int, error);
    QFETCH(QString, english);
    QFETCH(QString, hungarian);
    QCOMPARE(SystemReason::Said(error, BuildProfile::PcEn), english);
    for (BuildProfile profile : {BuildProfile::Pc, BuildProfile::Plain, BuildProfile::PlainRpm})
        QCOMPARE(SystemReason::Said(error, profile), hungarian);
}

void TestSystemReason::byToolkitText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("hungarian");

    QTest::newRow("file's strerror") << "No space left on device"
                                     << "nincs elég szabad hely (No space left on device)";
    QTest::newRow("lost port") << "Input/output error"
                               << "írási/olvasási hiba (Input/output error)";
    QTest::newRow("serial port's own")
        << "Device disappeared from the system"
        << "a port eltűnt a rendszerből (Device disappeared from the "
           "system)";
    QTest::newRow("lock held") << "Permission error while locking the device"
                               << "foglalt, egy másik program használja (Permission error while "
                                  "locking the device)";
    QTest::newRow("unknown") << "Something else entirely"
                             << "rendszerhiba (Something else entirely)";
    QTest::newRow("empty") << ""
                           << "ismeretlen ok";
}

void TestSystemReason::byToolkitText()
{
    QFETCH(QString, text);
    QFETCH(QString, hungarian);
    QCOMPARE(SystemReason::Said(text, BuildProfile::Pc), hungarian);
    const QString english = text.isEmpty() ? QStringLiteral("reason unknown") : text;
    QCOMPARE(SystemReason::Said(text, BuildProfile::PcEn), english);
}

void TestSystemReason::aFailedOpenOfAMissingFile()
{
    // What a file really says, not a text typed into the test.
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("missing/x.csv")));
    QVERIFY(!file.open(QIODevice::WriteOnly));
    QCOMPARE(SystemReason::Said(file.errorString(), BuildProfile::Plain),
             QStringLiteral("nincs ilyen fájl vagy mappa (No such file or directory)"));
}

QTEST_GUILESS_MAIN(TestSystemReason)
#include "tst_systemreason.moc"
