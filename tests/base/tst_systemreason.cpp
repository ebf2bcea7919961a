/*
 * Checks the words a user reads when a system call has failed, in English and in Hungarian.
 * Words() is tested on the bare kind, Said() on a whole SystemError, where the system's own text
 * may take part in the sentence. A walk over the kinds catches one that was left without words,
 * and the last test follows a real failed open from the system's error to the finished sentence.
 */
#include "base/SystemReason.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>

using Kind = SystemError::Kind;
// QTest::addColumn() needs a declared metatype, so this has to stand before said_data() uses
// SystemError as a column.
Q_DECLARE_METATYPE(SystemError)

class TestSystemReason : public QObject
{
    Q_OBJECT

private slots:
    void wordsByKind_data();
    void wordsByKind();
    void everyKindHasWordsOfItsOwn();
    void said_data();
    void said();
    void aFailedOpenOfAMissingFile();
};

// Gives the exact words of a kind in both languages. Quota, TooManyFiles, TooBig, NotSerialPort,
// Unreachable and Broken have no row here, so a change in their wording does not fail this table.
void TestSystemReason::wordsByKind_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("hungarian");

    QTest::newRow("permission") << Kind::Permission << "permission denied"
                                << "nincs jogosultság";
    QTest::newRow("in use") << Kind::InUse << "in use by another program"
                            << "foglalt, egy másik program használja";
    QTest::newRow("not found") << Kind::NotFound << "no such file or folder"
                               << "nincs ilyen fájl vagy mappa";
    QTest::newRow("no space") << Kind::NoSpace << "no space left"
                              << "nincs elég szabad hely";
    QTest::newRow("read-only") << Kind::ReadOnly << "read-only file system"
                               << "írásvédett fájlrendszer";
    QTest::newRow("i/o") << Kind::InputOutput << "input/output error"
                         << "írási/olvasási hiba";
    QTest::newRow("lost") << Kind::Lost << "the port has gone from the system"
                          << "a port eltűnt a rendszerből";
    // Neighbouring literals are joined as they stand, so the blank before a closing quote belongs
    // to the sentence.
    QTest::newRow("refused")
        << Kind::Refused
        << "the connection was refused: nothing listens on that port, or the device server's "
           "port is in use by another client"
        << "a kapcsolatot elutasították: azon a porton semmi sem figyel, vagy az eszközszerver "
           "portját egy másik kliens használja";
    QTest::newRow("time-out")
        << Kind::TimedOut
        << "the device server did not answer in time: the host is unreachable or slow"
        << "az eszközszerver nem válaszolt időben: a gép nem érhető el, vagy lassú";
    QTest::newRow("host not found")
        << Kind::HostNotFound << "the host name does not resolve to an address"
        << "a gép neve nem oldható fel hálózati címre";
    QTest::newRow("closed") << Kind::Closed << "the device server closed the connection"
                            << "az eszközszerver bontotta a kapcsolatot";
    QTest::newRow("other") << Kind::Other << "system error"
                           << "rendszerhiba";
    // Even None has words, so that a sentence ending in the reason never ends in nothing.
    QTest::newRow("none") << Kind::None << "reason unknown"
                          << "ismeretlen ok";
}

void TestSystemReason::wordsByKind()
{
    QFETCH(Kind, kind);
    QFETCH(QString, english);
    QFETCH(QString, hungarian);
    QCOMPARE(SystemReason::Words(kind, Language::English), english);
    QCOMPARE(SystemReason::Words(kind, Language::Hungarian), hungarian);
}

void TestSystemReason::everyKindHasWordsOfItsOwn()
{
    // A kind added without its words would be said as a general system error.
    const QString other = SystemReason::Words(Kind::Other, Language::Hungarian);
    QSet<QString> seen;
    // Visits the numbers from None up to, but not including, Other. The kinds therefore have to be
    // numbered without gaps and with Other last: one placed after it would not be checked.
    for (int k = int(Kind::None); k < int(Kind::Other); ++k) {
        const QString hungarian = SystemReason::Words(Kind(k), Language::Hungarian);
        const QString english = SystemReason::Words(Kind(k), Language::English);
        // The kind's number is the message, as its words would only be the general ones.
        QVERIFY2(hungarian != other, qPrintable(QString::number(k)));
        // The same words in both languages would mean that the Hungarian is missing.
        QVERIFY2(hungarian != english, qPrintable(english));
        // Two kinds with one sentence could not be told apart by the user; the second of them
        // fails here.
        QVERIFY2(!seen.contains(hungarian), qPrintable(hungarian));
        seen.insert(hungarian);
    }
}

// In the plain case English passes on the system's text alone, while Hungarian leads with the
// words of the kind and adds that text in brackets: EACCES gives "Permission denied" and "nincs
// jogosultság (Permission denied)". The later rows are the exceptions, where the kind, the text or
// both are lacking, or the reason comes from the network.
void TestSystemReason::said_data()
{
    QTest::addColumn<SystemError>("error");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("hungarian");

    QTest::newRow("permission") << SystemError::Of(Kind::Permission, EACCES, "Permission denied")
                                << "Permission denied"
                                << "nincs jogosultság (Permission denied)";
    QTest::newRow("no space") << SystemError::Of(Kind::NoSpace, ENOSPC, "No space left on device")
                              << "No space left on device"
                              << "nincs elég szabad hely (No space left on device)";
    QTest::newRow("busy") << SystemError::Of(Kind::InUse, EBUSY, "Device or resource busy")
                          << "Device or resource busy"
                          << "foglalt, egy másik program használja (Device or resource busy)";
    QTest::newRow("i/o") << SystemError::Of(Kind::InputOutput, EIO, "Input/output error")
                         << "Input/output error"
                         << "írási/olvasási hiba (Input/output error)";
    // Any other reason keeps a Hungarian lead, so no bare English stands in a Hungarian text.
    QTest::newRow("other") << SystemError::Of(Kind::Other, EAGAIN,
                                              "Resource temporarily unavailable")
                           << "Resource temporarily unavailable"
                           << "rendszerhiba (Resource temporarily unavailable)";
    // The kind chooses the words, whatever the system's text says.
    QTest::newRow("serial port's own")
        << SystemError::Of(Kind::Lost, 9, "Device disappeared from the system")
        << "Device disappeared from the system"
        << "a port eltűnt a rendszerből (Device disappeared from the system)";
    // Same kind and number as the "no space" row with another text: the Hungarian lead stays, and
    // only the bracket follows the system.
    QTest::newRow("reworded text")
        << SystemError::Of(Kind::NoSpace, ENOSPC, "Disk full") << "Disk full"
        << "nincs elég szabad hely (Disk full)";
    // A text shows that something did fail, so the lead is the one of Other, "rendszerhiba", and
    // not the "ismeretlen ok" of None.
    QTest::newRow("text without a kind")
        << SystemError::Of(Kind::None, 0, "Something else") << "Something else"
        << "rendszerhiba (Something else)";
    // Without a system text the brackets go as well, and English falls back on the words of the
    // kind.
    QTest::newRow("kind without a text") << SystemError::Of(Kind::Permission) << "permission denied"
                                         << "nincs jogosultság";
    // A network port's reasons are sentences of the program's own, the toolkit's text aside.
    QTest::newRow("network") << SystemError::Of(Kind::Closed, 1,
                                                "The remote host closed the connection")
                             << "the device server closed the connection"
                             << "az eszközszerver bontotta a kapcsolatot";
    // A default SystemError has neither kind nor text, so both languages end at the words for
    // None.
    QTest::newRow("none") << SystemError() << "reason unknown"
                          << "ismeretlen ok";
}

void TestSystemReason::said()
{
    QFETCH(SystemError, error);
    QFETCH(QString, english);
    QFETCH(QString, hungarian);
    // PcEn is the one profile here that speaks English; the three in the loop must agree on the
    // same Hungarian.
    QCOMPARE(SystemReason::Said(error, BuildProfile::PcEn), english);
    for (BuildProfile profile : {BuildProfile::Pc, BuildProfile::Plain, BuildProfile::PlainRpm})
        QCOMPARE(SystemReason::Said(error, profile), hungarian);
}

void TestSystemReason::aFailedOpenOfAMissingFile()
{
    // What a file really leaves behind, not a code typed into the test.
    QTemporaryDir dir;
    // Opening for writing creates a file but not its folder, and "missing" is never made in the
    // fresh temporary folder, so the open has to fail.
    QFile file(dir.filePath(QStringLiteral("missing/x.csv")));
    QVERIFY(!file.open(QIODevice::WriteOnly));
    // Stays close behind the failed open, because Last() relies on the error the system still
    // holds, which a further call could replace.
    const SystemError error = SystemError::Last(file.errorString());
    QCOMPARE(error.kind, Kind::NotFound);
    // The bracket is filled from the file itself, since the system's wording is not the same
    // everywhere.
    QCOMPARE(SystemReason::Said(error, BuildProfile::Plain),
             QStringLiteral("nincs ilyen fájl vagy mappa (%1)").arg(file.errorString()));
}

QTEST_GUILESS_MAIN(TestSystemReason)
#include "tst_systemreason.moc"
