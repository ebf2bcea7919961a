// Private-profile INI rules and the program INI file.
#include "files/IniFile.h"
#include "files/NetworkPortsIni.h"
#include "files/ProgramIni.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestFiles.h"

#include <QtTest>

namespace { } // namespace

// Checks reading and writing of INI text at three levels: the INI parser and writer alone on bytes
// in memory, the list of network ports kept in a section of its own, and the program's INI file
// with its date, remembered port and carried values. Functions ending in _data supply rows that
// the test of the same name fetches by column name. Tests that touch the disk work in their own
// temporary directory, so they share no state and can run in any order. Written files are mostly
// compared byte for byte, so a change in line ends, entry order or spelling shows up as a failure.
class tst_Ini : public QObject
{
    Q_OBJECT

private slots:
    void reading_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value"); // "<none>" when absent
        QTest::newRow("exact") << QByteArray("[Com]\r\nPort=COM3\r\n") << "Com"
                               << "Port"
                               << "COM3";
        // Blanks are dropped around the section name, the key and the value in the file, and also
        // around the key asked for; case is ignored in both names.
        QTest::newRow("case and blanks") << QByteArray(" [ com ] \nPORT  =  COM3  \n") << "Com"
                                         << " port "
                                         << "COM3";
        QTest::newRow("LF only") << QByteArray("[A]\nk=1\n[B]\nk=2\n") << "B"
                                 << "k"
                                 << "2";
        QTest::newRow("other section") << QByteArray("[A]\nk=1\n") << "B"
                                       << "k"
                                       << "<none>";
        QTest::newRow("comment") << QByteArray("[A]\n;k=1\n") << "A"
                                 << "k"
                                 << "<none>";
        // With a key given twice in one section, the first line wins.
        QTest::newRow("first of twins") << QByteArray("[A]\nk=1\nk=2\n") << "A"
                                        << "k"
                                        << "1";
        // A value is cut at 2047 characters, so 3000 come back as the first 2047.
        QTest::newRow("long value cut")
            << QByteArray("[A]\nk=" + QByteArray(3000, 'x') + "\n") << "A"
            << "k" << QString(2047, 'x');
    }
    void reading()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        IniFile ini;
        ini.loadBytes(file);
        // An absent key gives an empty optional, which the marker makes visible; a key that is
        // present with no value would give an empty string instead.
        QCOMPARE(ini.value(section, key).value_or("<none>"), value);
    }

    void integers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("decimal") << "65535" << 65535;
        QTest::newRow("negative") << "-7" << -7;
        QTest::newRow("hex") << "0x10" << 16;
        QTest::newRow("HEX") << "0X1f" << 31;
        QTest::newRow("blanks") << " 12 " << 12;
        // From here on the rows expect 99, the fallback the test puts in for text that is no whole
        // number. A row whose text really meant 99 could not tell the two apart.
        QTest::newRow("word") << "abc" << 99;
        QTest::newRow("fraction") << "1.5" << 99;
        QTest::newRow("empty") << "" << 99;
        QTest::newRow("bare 0x") << "0x" << 99;
    }
    void integers()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        QCOMPARE(IniFile::parseInteger(text).value_or(99), value);
    }

    void writingKeepsEverythingElse()
    {
        IniFile ini;
        ini.loadBytes("; top comment\n[Com]\nListBox_ComPortlista=COM1\nOther=x\n\n[Keep]\na=b\n");
        // An existing entry is found whatever its case and stays in its place, but its line takes
        // the key spelling of the caller.
        ini.writeString("com", "LISTBOX_COMPORTLISTA", "COM4");
        // A new key goes after the last entry of its section, ahead of the blank line that parts
        // it from the next; a new section goes to the end of the file. The LF line ends read come
        // out as CRLF.
        ini.writeString("Com", "New", "1");
        ini.writeString("Fresh", "k", "v");
        QCOMPARE(
            ini.toBytes(),
            QByteArray(
                "; top comment\r\n[Com]\r\nLISTBOX_COMPORTLISTA=COM4\r\nOther=x\r\nNew=1\r\n\r\n"
                "[Keep]\r\na=b\r\n[Fresh]\r\nk=v\r\n"));
    }

    void networkPortsInOwnSection()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("p.ini");
        QVERIFY(TestFiles::Write(
            path,
            "[Com]\r\nListBox_ComPortlista=tcp://h:1\r\n[TRAVON77 Network Ports]\r\n"
            "Port1=tcp://h:1\r\nPort2=\r\nPort3=TCP://H:1\r\nPort4=rfc2217://g:2\r\n"
            "Margin4=60001\r\nPort5=tcp://k:3\r\nMargin5=0x20\r\nPort7=tcp://gap:7\r\n"
            "[P2]\r\nx=1\r\n"));
        // The empty name and the name met before are left out, the margin out of range unset;
        // the list ends at its first gap.
        const QList<NetworkPortsIni::Entry> read = NetworkPortsIni::Read(path);
        // Port1 is kept without a margin, shown as -1. Port2 is empty and Port3 repeats Port1 in
        // other case, yet neither ends the list. Port4 loses its margin because 60001 is out of
        // range, and Port5 has 0x20, which is 32. Port6 does not exist, so Port7 is never reached.
        QCOMPARE(read,
                 (QList<NetworkPortsIni::Entry> {
                     {"tcp://h:1", -1}, {"rfc2217://g:2", -1}, {"tcp://k:3", 32}}));

        // A shorter list leaves no old entry behind, and the other sections as they were.
        QVERIFY(NetworkPortsIni::Write(path, {{"rfc2217://g:2", 150}}));
        // The run Port1 to Port5 is replaced together with its margins. Port7, beyond the gap,
        // stays and the new entries follow it, while reading still stops at the missing Port2.
        QCOMPARE(TestFiles::Read(path),
                 QByteArray("[Com]\r\nListBox_ComPortlista=tcp://h:1\r\n"
                            "[TRAVON77 Network Ports]\r\nPort7=tcp://gap:7\r\n"
                            "Port1=rfc2217://g:2\r\nMargin1=150\r\n[P2]\r\nx=1\r\n"));
        QCOMPARE(NetworkPortsIni::Read(path),
                 (QList<NetworkPortsIni::Entry> {{"rfc2217://g:2", 150}}));
        QVERIFY(NetworkPortsIni::Write(path, {}));
        QVERIFY(NetworkPortsIni::Read(path).isEmpty());
    }

    void firstRunWritesAllEntries()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("travon77-pc.ini");
        // No file exists yet, so the values are the defaults: COM1 and the pairs 0 and 65535.
        const ProgramIniValues read = ProgramIni::ReadIniFile(path);
        QCOMPARE(read.RememberedPort, QString("COM1"));
        QCOMPARE(read.Carried, (std::array<qint32, 4> {0, 65535, 0, 65535}));
        ProgramIni::WriteIniFile(path, "2026. 12. 15.", QString("/dev/ttyV0"), read.Carried);
        QCOMPARE(TestFiles::Read(path),
                 QByteArray(
                     "[Date]\r\nDate=2026. 12. 15.\r\n[Com]\r\nListBox_ComPortlista=/dev/ttyV0\r\n"
                     "[P2]\r\niP2_PWMCopyed4mA1=0\r\niP2_PWMCopyed20mA1=65535\r\n"
                     "iP2_PWMCopyed4mA2=0\r\niP2_PWMCopyed20mA2=65535\r\n"));
        QCOMPARE(ProgramIni::ReadIniFile(path).RememberedPort, QString("/dev/ttyV0"));
    }

    void carriedValuesRoundTrip()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("p.ini");
        QVERIFY(TestFiles::Write(
            path,
            "[P2]\r\niP2_PWMCopyed4mA1=0x10\r\niP2_PWMCopyed20mA1=junk\r\niP2_PWMCopyed4mA2=-"
            "3\r\n"));
        const ProgramIniValues read = ProgramIni::ReadIniFile(path);
        // Hex 0x10 is read as 16, junk and the absent fourth key fall back to 65535, and -3 is
        // taken as it is, without a lower bound at 0.
        QCOMPARE(read.Carried, (std::array<qint32, 4> {16, 65535, -3, 65535}));
        ProgramIni::WriteIniFile(path, "d", QString("COM2"), read.Carried);
        QCOMPARE(ProgramIni::ReadIniFile(path).Carried, read.Carried);
        // A value read as hex is written back in decimal.
        QVERIFY(TestFiles::Read(path).contains("iP2_PWMCopyed4mA1=16\r\n"));
    }

    void emptyPortListWritesOnlyTheDate()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("p.ini");
        QVERIFY(TestFiles::Write(
            path,
            "[Date]\r\nDate=old\r\n[Com]\r\nListBox_ComPortlista=COM3\r\n[P2]\r\niP2_"
            "PWMCopyed4mA1=5\r\n"));
        // Without a port the carried values are not written either: the file keeps its 5 although
        // 1 is passed.
        ProgramIni::WriteIniFile(path, "new", std::nullopt, {1, 2, 3, 4});
        QCOMPARE(TestFiles::Read(path),
                 QByteArray("[Date]\r\nDate=new\r\n[Com]\r\nListBox_ComPortlista=COM3\r\n"
                            "[P2]\r\niP2_PWMCopyed4mA1=5\r\n"));
    }

    void failedSaveLeavesOldFile()
    {
        QTemporaryDir dir;
        // A path below a plain file can never be created, whoever runs the test.
        QVERIFY(TestFiles::Write(dir.filePath("blocker"), "x"));
        const QString path = dir.filePath("blocker/p.ini");
        // This call gives no sign of failure, so the test looks at the disk; the plain save below
        // returns false.
        ProgramIni::WriteIniFile(path, "d", QString("COM1"), {0, 0, 0, 0});
        QVERIFY(!QFile::exists(path));
        IniFile ini;
        QVERIFY(!ini.save(path));
        QCOMPARE(TestFiles::Read(dir.filePath("blocker")), QByteArray("x"));
    }

    void fullMediumLeavesOldFile_data()
    {
        QTest::addColumn<int>("room"); ///< bytes a file may grow to
        QTest::newRow("no room at all") << 0;
        QTest::newRow("room for a few bytes") << 10;
        // The new text is 254 bytes, 50 of them before the long last line, so 150 bytes run out
        // inside that line.
        QTest::newRow("room for all but the last line") << 150;
    }
    void fullMediumLeavesOldFile()
    {
        QFETCH(int, room);
        QTemporaryDir dir;
        const QString path = dir.filePath("p.ini");
        const QByteArray old
            = "[Com]\r\nListBox_ComPortlista=COM3\r\n[Keep]\r\n" + QByteArray(200, 'k') + "=1\r\n";
        QVERIFY(TestFiles::Write(path, old));
        IniFile ini;
        QVERIFY(ini.load(path));
        ini.writeString("Com", "ListBox_ComPortlista", "/dev/ttyUSB0");
        QString reason;
        {
            // The limit lasts until the end of this block; the final save needs it lifted.
            FileSizeLimit limit(room);
            QVERIFY(limit.active());
            QVERIFY(!ini.save(path, &reason));
            // The program INI file at close: silent, and no cut file either.
            ProgramIni::WriteIniFile(path, "d", QString("/dev/ttyUSB1"), {1, 2, 3, 4});
        }
        QVERIFY(!reason.isEmpty());
        QCOMPARE(TestFiles::Read(path), old);
        // Hidden files are listed too, so a leftover temporary file with a leading dot would also
        // fail the test.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList {"p.ini"});
        // With room again, the same save goes through.
        QVERIFY(ini.save(path));
        // The failed save left the change in memory, so it needs no second writeString.
        QVERIFY(TestFiles::Read(path).contains("/dev/ttyUSB0"));
    }

    void iniPathNextToExecutable()
    {
        QTemporaryDir dir;
        // The extension is added to the executable's full path, so the file lies in the same
        // directory.
        QCOMPARE(ProgramIni::path(dir.filePath("travon77-pc")), dir.filePath("travon77-pc.ini"));
    }
};

QTEST_GUILESS_MAIN(tst_Ini)
#include "tst_ini.moc"
