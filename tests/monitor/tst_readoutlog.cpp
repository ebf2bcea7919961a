/*
 * Checks how a readout becomes a CSV row or a JSON object, and how the log file that collects the
 * rows behaves on a real file system. The text tests compare one fixed sample, taken at one fixed
 * time, with its expected text. The file tests open a log in a temporary folder of their own,
 * append that same sample and read the file back, so header, rows and line ends are checked byte
 * by byte. The later ones put obstacles in the way: a path that names another file, a file of the
 * program itself, special files and links, or a size limit that makes a write fail. In those cases
 * both the reported reason and the bytes left on disk count.
 */
#include "base/CsvText.h"
#include "files/OwnFiles.h"
#include "monitor/ReadoutLog.h"
#include "monitor/ReadoutRecord.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// 24 columns: the time, 8 counters, 8 intervals and 7 bytes of flags and errors. The data source
// has no column and shows up only in the JSON form. There is no line end here; the file tests add
// it.
const QString Header = QStringLiteral(
    "time,counter1,counter2,counter3,counter4,counter5,counter6,counter7,counter8,"
    "interval1,interval2,interval3,interval4,interval5,interval6,interval7,interval8,"
    "pulse,open,short,timeout,overflow,errors,latched");

/// A readout with every field distinct: input 2 without an interval, the largest counter on
/// input 8, flags with the first and the last input set.
PulseReadout Sample()
{
    PulseReadout r;
    r.PulseFlags = 0x81;
    r.OpenFlags = 0x02;
    r.ShortFlags = 0x04;
    r.TimeOutFlags = 0x08;
    r.OverflowFlags = 0x10;
    // Values around the byte and thousand borders, and two above the signed 32-bit range, which
    // would turn negative if a conversion went through int.
    r.Counters = {0, 1, 999, 1000, 65536, 16777216, 4000000000u, 4294967295u};
    // NoInterval must stay distinct from the real interval 0 beside it: it becomes an empty cell
    // in CSV and null in JSON, while 0 is written as 0.
    r.Intervals = {5, PulseReadout::NoInterval, 0, 1000, 60000, 1, 2, 4294967294u};
    r.ErrorBits = 0x03;
    r.LatchedErrorBits = 0xFF;
    r.DataSource = 12;
    return r;
}

// The fixed offset of 3600 s, rather than local time, keeps the expected +01:00 the same on every
// machine.
const QDateTime SampleTime(QDate(2026, 12, 16), QTime(6, 29, 6, 123), Qt::OffsetFromUTC, 3600);
const QString SampleRow = QStringLiteral(
    "2026-12-16T06:29:06.123+01:00,0,1,999,1000,65536,16777216,4000000000,4294967295,"
    "5,,0,1000,60000,1,2,4294967294,129,2,4,8,16,3,255");

} // namespace

class TestReadoutLog : public QObject
{
    Q_OBJECT

private slots:
    void header();
    void row();
    void rowIsOnlyNumbers();
    void timeText_data();
    void timeText();
    void json();

    void appendsToFiles_data();
    void appendsToFiles();
    void eachRowReadableAtOnce();
    void pathNamesOpenFile_data();
    void pathNamesOpenFile();
    void unwritablePathReported();
    void ownFilesRefused();
    void fullDiskReported();
    void targets_data();
    void targets();
    void rowCutShortIsTakenBack();
};

void TestReadoutLog::header()
{
    QCOMPARE(ReadoutRecord::CsvHeader(), Header);
}

void TestReadoutLog::row()
{
    QCOMPARE(ReadoutRecord::CsvRow(Sample(), SampleTime), SampleRow);
    // With 23 commas on both sides each cell stands under its own column name. The count holds
    // because no cell contains a comma.
    QCOMPARE(ReadoutRecord::CsvRow(Sample(), SampleTime).count(QLatin1Char(',')),
             Header.count(QLatin1Char(',')));
}

// The log goes through the CSV rule every CSV of the program follows, and it holds nothing
// that the rule changes: the time, unsigned counters and intervals, flag bytes; no cell
// begins with a sign, not even where the time is west of UTC.
void TestReadoutLog::rowIsOnlyNumbers()
{
    PulseReadout largest = Sample();
    // The widest row possible on the counter side, with all eight interval cells empty; that is
    // why the loop below tests isEmpty() before it looks at front().
    largest.Counters.fill(4294967295u);
    largest.Intervals.fill(PulseReadout::NoInterval);
    // An offset of -12:00 puts a minus sign into the time text, but behind the date, so the cell
    // still begins with the digit of the year.
    const QDateTime west(QDate(1999, 12, 31), QTime(23, 59, 59, 999), Qt::OffsetFromUTC,
                         -(12 * 3600));
    for (const QString &row :
         {ReadoutRecord::CsvRow(Sample(), SampleTime), ReadoutRecord::CsvRow(largest, west)}) {
        for (const QString &cell : row.split(QLatin1Char(','))) {
            // Cell() has to hand each cell back unchanged: neither quoted nor prefixed.
            QCOMPARE(CsvText::Cell(cell), cell);
            QVERIFY2(cell.isEmpty() || cell.front().isDigit(), qPrintable(row));
        }
    }
}

void TestReadoutLog::timeText_data()
{
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<QString>("text");
    const QDate d(2026, 1, 2);
    const QTime t(3, 4, 5, 6);
    QTest::newRow("utc") << QDateTime(d, t, Qt::UTC) << "2026-01-02T03:04:05.006+00:00";
    QTest::newRow("east") << QDateTime(d, t, Qt::OffsetFromUTC, 7200)
                          << "2026-01-02T03:04:05.006+02:00";
    // 9 * 3600 + 1800 = 34200 s west. The half hour shows that minutes of the offset are written
    // too, and that the sign applies to the whole offset.
    QTest::newRow("west half hour") << QDateTime(d, t, Qt::OffsetFromUTC, -(9 * 3600 + 1800))
                                    << "2026-01-02T03:04:05.006-09:30";
    // A UTC time is shown in the offset it was given, not moved to another zone.
    QTest::newRow("utc as offset 0")
        << QDateTime(d, t, Qt::OffsetFromUTC, 0) << "2026-01-02T03:04:05.006+00:00";
}

void TestReadoutLog::timeText()
{
    QFETCH(QDateTime, time);
    QFETCH(QString, text);
    QCOMPARE(ReadoutRecord::TimeText(time), text);
    // The text reads back as the same instant.
    QCOMPARE(QDateTime::fromString(text, Qt::ISODateWithMs), time);
}

void TestReadoutLog::json()
{
    const QJsonObject o = ReadoutRecord::Json(Sample(), SampleTime);
    // QJsonObject keeps its keys sorted, which makes the compact text predictable enough to
    // compare whole. In the flag arrays bit 0 comes first: 0x81 gives true for the first and the
    // last element, 0x02 for the second alone.
    const QByteArray expected
        = R"({"counters":[0,1,999,1000,65536,16777216,4000000000,4294967295],"data_source":12,)"
          R"("errors":[true,true,false,false,false,false,false,false],)"
          R"("intervals_ms":[5,null,0,1000,60000,1,2,4294967294],)"
          R"("latched_errors":[true,true,true,true,true,true,true,true],)"
          R"("open":[false,true,false,false,false,false,false,false],)"
          R"("overflow":[false,false,false,false,true,false,false,false],)"
          R"("pulse":[true,false,false,false,false,false,false,true],)"
          R"("short":[false,false,true,false,false,false,false,false],)"
          R"("time":"2026-12-16T06:29:06.123+01:00",)"
          R"("timeout":[false,false,false,true,false,false,false,false]})";
    QCOMPARE(QJsonDocument(o).toJson(QJsonDocument::Compact), expected);
}

void TestReadoutLog::appendsToFiles_data()
{
    // The prefix is what must stand before the first new row: earlier content kept as it was, plus
    // whatever open() has to add.
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("prefix");
    const QByteArray header = Header.toUtf8() + '\n';
    QTest::newRow("new file") << false << QByteArray() << header;
    // Emptiness decides about the header, not whether the file existed.
    QTest::newRow("empty file") << true << QByteArray() << header;
    // Content already there is continued without a second header; the line "a" shows that earlier
    // rows need not look like readouts.
    QTest::newRow("earlier log") << true << QByteArray(header + "a\n")
                                 << QByteArray(header + "a\n");
    // The missing line end is supplied first. Without it the new row would be glued to "x,y" and
    // both would be lost to a reader.
    QTest::newRow("no final line end") << true << QByteArray("x,y") << QByteArray("x,y\n");
}

void TestReadoutLog::appendsToFiles()
{
    QFETCH(bool, exists);
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, prefix);
    QTemporaryDir dir;
    const QString path = dir.filePath("log.csv");
    if (exists)
        QVERIFY(TestFiles::Write(path, before));

    ReadoutLog log;
    QString error;
    SystemError failure;
    QVERIFY(log.open(path, BuildProfile::PcEn, &error));
    QVERIFY(log.append(Sample(), SampleTime, &failure));
    QVERIFY(log.append(Sample(), SampleTime, &failure));
    // The count covers the appended rows, not the header.
    QCOMPARE(log.rowCount(), 2);
    log.close();
    const QByteArray row = SampleRow.toUtf8() + '\n';
    QCOMPARE(TestFiles::Read(path), prefix + row + row);

    // A second run continues the same file without a second header.
    QVERIFY(log.open(path, BuildProfile::PcEn, &error));
    QVERIFY(log.append(Sample(), SampleTime, &failure));
    log.close();
    QCOMPARE(TestFiles::Read(path), prefix + row + row + row);
}

void TestReadoutLog::eachRowReadableAtOnce()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("log.csv");
    ReadoutLog log;
    QString error;
    SystemError failure;
    QVERIFY(log.open(path, BuildProfile::PcEn, &error));
    // The header is on disk as soon as open() returns, before there is any row.
    QCOMPARE(TestFiles::Read(path), Header.toUtf8() + '\n');
    QVERIFY(log.append(Sample(), SampleTime, &failure));
    // Still open: another program reading now sees the whole row.
    QCOMPARE(TestFiles::Read(path), Header.toUtf8() + '\n' + SampleRow.toUtf8() + '\n');
}

void TestReadoutLog::pathNamesOpenFile_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("named");
    QTest::newRow("left alone") << "none" << true;
    QTest::newRow("written to by another program") << "append" << true;
    QTest::newRow("removed") << "remove" << false;
    QTest::newRow("moved away") << "move" << false;
    QTest::newRow("another file moved over it") << "replace" << false;
    // The new file has the same path and the same header, so neither name nor content tells it
    // apart. While the log keeps the removed file open, the system cannot reuse that file's
    // identity for the new one.
    QTest::newRow("removed and made anew") << "recreate" << false;
}

void TestReadoutLog::pathNamesOpenFile()
{
    QFETCH(QString, change);
    QFETCH(bool, named);
    QTemporaryDir dir;
    const QString path = dir.filePath("log.csv");
    ReadoutLog log;
    // Without an open file the answer is false, both before open() and after close().
    QVERIFY(!log.pathNamesOpenFile());
    QString error;
    QVERIFY(log.open(path, BuildProfile::PcEn, &error));
    QVERIFY(log.pathNamesOpenFile());
    if (change == "append") {
        // The QFile closes at the end of this branch, so its line is written out before the log is
        // asked.
        QFile other(path);
        QVERIFY(other.open(QIODevice::Append));
        other.write("x\n");
    } else if (change == "remove") {
        QVERIFY(QFile::remove(path));
    } else if (change == "move") {
        QVERIFY(QFile::rename(path, dir.filePath("old.csv")));
    } else if (change == "replace") {
        QVERIFY(TestFiles::Write(dir.filePath("new.csv"), "time\n"));
        // The system's rename() replaces an existing target in one step, while QFile::rename()
        // refuses when the target exists.
        QVERIFY(::rename(QFile::encodeName(dir.filePath("new.csv")).constData(),
                         QFile::encodeName(path).constData())
                == 0);
    } else if (change == "recreate") {
        QVERIFY(QFile::remove(path));
        QVERIFY(TestFiles::Write(path, Header.toUtf8() + '\n'));
    }
    QCOMPARE(log.pathNamesOpenFile(), named);
    log.close();
    QVERIFY(!log.pathNamesOpenFile());
}

void TestReadoutLog::unwritablePathReported()
{
    QTemporaryDir dir;
    ReadoutLog log;
    QString error;
    // The folder "missing" does not exist, and open() must fail rather than create it.
    QVERIFY(!log.open(dir.filePath("missing/log.csv"), BuildProfile::PcEn, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!log.isOpen());
    SystemError failure;
    // Appending to a log that is not open has to fail and fill in the failure, so a caller that
    // overlooked the refused open() still learns that the row was not written.
    QVERIFY(!log.append(Sample(), SampleTime, &failure));
    QVERIFY(failure.failed());
}

// A log is appended to, so the program's own files would be changed row by row: neither the
// history nor a journal it has not made yet is taken as a log.
void TestReadoutLog::ownFilesRefused()
{
    QTemporaryDir dir;
    const QString history = dir.filePath("history.sqlite");
    QVERIFY(TestFiles::Write(history, "SQLite format 3"));
    // The suffixes extend the mark to names built from the history's path. That is how "-wal" is
    // refused although no such file exists at this point.
    const OwnFiles::Mark own(history, OwnFiles::Kind::History, OwnFiles::HistorySuffixes());
    for (const QString &path : {history, history + "-wal"}) {
        ReadoutLog log;
        QString error;
        QVERIFY(!log.open(path, BuildProfile::PcEn, &error));
        QVERIFY2(error.contains("the program's history"), qPrintable(error));
    }
    // A refusal must not leave an empty "-wal" file behind, and the history keeps its exact bytes:
    // no header, no added line end.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList {"history.sqlite"});
    QCOMPARE(TestFiles::Read(history), QByteArray("SQLite format 3"));
}

void TestReadoutLog::fullDiskReported()
{
    // No room at all: the header is refused, with the system's reason.
    QTemporaryDir dir;
    ReadoutLog log;
    QString error;
    {
        // The limit applies to the whole process, so the inner scope confines it to the one open()
        // call. With 0 bytes allowed, the first byte of the header already fails with EFBIG.
        FileSizeLimit limit(0);
        QVERIFY(limit.active());
        QVERIFY(!log.open(dir.filePath("log.csv"), BuildProfile::PcEn, &error));
    }
    QCOMPARE(error, qt_error_string(EFBIG));
    // A log whose header could not be written does not stay open, otherwise rows would later
    // follow without one.
    QVERIFY(!log.isOpen());
}

void TestReadoutLog::targets_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason"); ///< part of the refusal; empty: the log opens
    QTest::newRow("device") << "device"
                            << "device";
    QTest::newRow("fifo") << "fifo"
                          << "FIFO";
    QTest::newRow("folder") << "folder"
                            << "folder";
    QTest::newRow("own link in own folder") << "own link" << QString();
    // A link in a sticky folder is not refused as such; what matters is whose link it is, as the
    // next row shows.
    QTest::newRow("own link in sticky folder") << "own link, sticky" << QString();
    QTest::newRow("foreign link in sticky folder") << "foreign link, sticky"
                                                   << "symbolic link";
}

void TestReadoutLog::targets()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString victim = dir.filePath("victim.csv");
    QVERIFY(TestFiles::Write(victim, "the victim's own file\n"));
    QString path = dir.filePath("log.csv");
    if (kind.endsWith("sticky")) {
        QVERIFY(QDir(dir.path()).mkdir("shared"));
        // chmod() sets the mode exactly, where the mode given at creation would be cut by the
        // umask. 01777 is a folder everyone may write to, with the sticky bit, like the usual
        // temporary folder.
        QCOMPARE(::chmod(QFile::encodeName(dir.filePath("shared")).constData(), 01777), 0);
        path = dir.filePath("shared/log.csv");
    }
    // Taken after the path may have moved into "shared", so that mkfifo() and lchown() below act
    // on the final name.
    const QByteArray name = QFile::encodeName(path);
    if (kind == "device") {
        // A device that takes every write without a word: nothing would show the rows are lost.
        path = QStringLiteral("/dev/null");
    } else if (kind == "fifo") {
        // Opening a FIFO for writing normally waits for a reader, and none comes here: the log
        // must turn it down without that wait, or the test would hang.
        QCOMPARE(::mkfifo(name.constData(), 0666), 0);
    } else if (kind == "folder") {
        QVERIFY(QDir().mkdir(path));
    } else {
        QVERIFY(QFile::link(victim, path));
        if (kind.startsWith("foreign")) {
            if (::geteuid() != 0)
                QSKIP("a link of another user needs root to make (lchown)");
            // lchown() changes the owner of the link itself; chown() would follow it and change
            // the victim instead.
            QCOMPARE(::lchown(name.constData(), 65534, 65534), 0);
        }
    }

    ReadoutLog log;
    QString error;
    SystemError failure;
    const bool opened = log.open(path, BuildProfile::PcEn, &error);
    if (!reason.isEmpty()) {
        QVERIFY(!opened);
        QVERIFY2(error.contains(reason), qPrintable(error));
        QVERIFY(!log.isOpen());
        // Being refused is not enough: the file behind the link must not have gained a byte.
        QCOMPARE(TestFiles::Read(victim), QByteArray("the victim's own file\n"));
        return;
    }
    // The user's own link leads to the log being continued.
    QVERIFY2(opened, qPrintable(error));
    QVERIFY(log.append(Sample(), SampleTime, &failure));
    // The path names a link, but it is followed to the file that is open, so the two still belong
    // together.
    QVERIFY(log.pathNamesOpenFile());
    QCOMPARE(TestFiles::Read(victim), "the victim's own file\n" + SampleRow.toUtf8() + '\n');
}

void TestReadoutLog::rowCutShortIsTakenBack()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("log.csv");
    ReadoutLog log;
    QString error;
    SystemError failure;
    QVERIFY(log.open(path, BuildProfile::PcEn, &error));
    QVERIFY(log.append(Sample(), SampleTime, &failure));
    // Header and one complete row, the state the failed append must return to.
    const QByteArray whole = TestFiles::Read(path);

    // A file size limit 20 bytes past the end lets the system take only the start of the
    // next row, as a filling disk would.
    bool appended = true;
    {
        // The row is far longer than 20 bytes, so the system could take "2026-12-16T06:29:06." and
        // no more. Such a stump would join up with the next row if it stayed in the file.
        FileSizeLimit limit(rlim_t(whole.size() + 20));
        QVERIFY(limit.active());
        appended = log.append(Sample(), SampleTime, &failure);
    }

    QVERIFY(!appended);
    QCOMPARE(failure.kind, SystemError::Kind::TooBig);
    QCOMPARE(TestFiles::Read(path), whole);
    // The log goes on once the space is back.
    QVERIFY(log.append(Sample(), SampleTime, &failure));
    QCOMPARE(TestFiles::Read(path), whole + SampleRow.toUtf8() + '\n');
}

QTEST_GUILESS_MAIN(TestReadoutLog)
#include "tst_readoutlog.moc"
