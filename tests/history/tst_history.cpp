// The history in a real SQLite file: its chain, what it refuses, what a fault leaves, and the
// changes a settings write records.
#include "history/HistoryModel.h"
#include "history/HistoryNames.h"
#include "history/HistoryRecorder.h"
#include "history/HistoryStore.h"
#include "history/HistoryTexts.h"
#include "history/HistoryView.h"
#include "history/HistoryVisit.h"
#include "operations/SettingsBlock.h"
#include "operations/SettingsCompare.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/HistoryCases.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

/// Another user's id, for files that are not ours.
constexpr uid_t Nobody = 65534;

using HistoryCases::Entry;

/// A settings block as the instrument sends it; input 1 a contact input (1) or NAMUR (0).
QByteArray Block(quint8 firstInputType)
{
    QByteArray block(SettingsBlockSize, '\0');
    // One bit of the first byte sets the type and the rest stays zero, so Block(0) and Block(1)
    // differ in one setting and a comparison of them gives exactly one difference.
    block[0] = char(firstInputType ? 0x04 : 0);
    return block;
}

/// Runs a statement on the file through a connection of its own, as another program would.
void Tamper(const QString &path, const QString &sql)
{
    {
        // The handle and the query live in an inner scope because Qt wants no user of a connection
        // left when removeDatabase() is called on its name.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("x"));
        db.setDatabaseName(path);
        // A failing QVERIFY returns from this helper only: the failure is recorded, but the
        // calling test runs on.
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY2(q.exec(sql), qPrintable(sql));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("x"));
}

/// An entry of a short description "operation/site/technician[/named]": the operation "read"
/// or "report", and for a report the indices of the earlier entries it names, "0,1" (or
/// "bad" for data that is no JSON).
HistoryEntry Described(const QString &description, const QStringList &ids)
{
    // The first three parts must be there, even if empty, since they are indexed directly; the
    // fourth may be missing. "report/Pump 3//1" gives a report with site "Pump 3", no technician,
    // and the id at index 1 of ids.
    const QStringList part = description.split('/');
    HistoryEntry e = Entry(part[1], part[2]);
    if (part[0] == QLatin1String("report")) {
        e.operation = HistoryOperation::Report;
        QJsonArray named;
        // Empty parts are skipped, so a report without a fourth part names nothing and still gets
        // a valid, empty list. An index past the end of ids gives an empty id instead of a crash.
        for (const QString &index : part.value(3).split(',', Qt::SkipEmptyParts))
            named.append(ids.value(index.toInt()));
        // For "bad" the list built above is dropped and a JSON text that breaks off inside its
        // array is stored instead.
        e.dataText = part.value(3) == QLatin1String("bad")
            ? QStringLiteral("{\"visit_entries\":[")
            : QString::fromUtf8(
                QJsonDocument(QJsonObject {{QStringLiteral("visit_entries"), named}})
                    .toJson(QJsonDocument::Compact));
    }
    return e;
}

} // namespace

// Qt Test runs a slot once for each row of its _data partner, and the tests below often use the
// row's name as the file name.
class tst_History : public QObject
{
    Q_OBJECT

private slots:
    void chainNamesFirstEntryThatDoesNotFit_data();
    void chainNamesFirstEntryThatDoesNotFit();
    void textsStoredFaithfully_data();
    void textsStoredFaithfully();
    void sameEntryStoredOnce();
    void severalEntriesInOneTransaction();
    void refusedFiles_data();
    void refusedFiles();
    void filePermissionsAreTheUsersOnly();
    void readingMakesNothing_data();
    void readingMakesNothing();
    void readOnlyHistoryStaysAsItIs_data();
    void readOnlyHistoryStaysAsItIs();
    void fullDiskLosesNothing();
    void lockedFileToldOnceThenRecovers();
    void twoWritersShareOneChain();
    void writeRecordsItsChanges_data();
    void writeRecordsItsChanges();
    void changesAreSaidInTheReadersWords_data();
    void changesAreSaidInTheReadersWords();
    void watchIsTwoEntries();
    void visitRule_data();
    void visitRule();
    void laterNames_data();
    void laterNames();
    void laterNamesOfReportsMadeSince();
    void laterNamesFoundInAnyOrder();
    void modelReadsPagesNewestFirst();
    void modelOfNoHistoryOrAnUnreadableOne();

private:
    // One folder serves the whole class, so file names taken from path() have to differ between
    // tests and rows; a repeated name would open a history that already has entries.
    QTemporaryDir m_dir;
    QString path(const QString &name) const { return m_dir.filePath(name); }
};

void tst_History::chainNamesFirstEntryThatDoesNotFit_data()
{
    QTest::addColumn<QString>("tamper");
    // A positive number is the sequence the check must name, 0 means the chain is whole, and -1
    // means it is broken without an entry to blame.
    QTest::addColumn<qint64>("bad");

    QTest::newRow("intact") << QString() << qint64(0);
    QTest::newRow("site changed") << QStringLiteral(
        "UPDATE history_entry SET site = 'Other' WHERE seq = 3")
                                  << qint64(3);
    QTest::newRow("data changed") << QStringLiteral(
        "UPDATE history_entry SET data = '{\"status\":1}' WHERE seq = 2")
                                  << qint64(2);
    // The cast lets SQLite keep the bytes as text without checking them, so the check has to
    // notice a change that is no valid text at all.
    QTest::newRow("site changed to bytes that are not UTF-8") << QStringLiteral(
        "UPDATE history_entry SET site = CAST(X'53697465203180' AS TEXT) WHERE seq = 2")
                                                              << qint64(2);
    // Entry 1 keeps its contents and its link but not its own hash, so the check must compare the
    // stored hash too, from the very first entry on.
    QTest::newRow("hash recomputed elsewhere")
        << QStringLiteral("UPDATE history_entry SET hash = previous_hash WHERE seq = 1")
        << qint64(1);
    // Entry 3 is named, not the missing 2: it is the first remaining one whose previous hash does
    // not match the entry before it.
    QTest::newRow("entry removed")
        << QStringLiteral("DELETE FROM history_entry WHERE seq = 2") << qint64(3);
    // Entries 1 to 3 still fit one another, so no entry can be named; the check has to learn of
    // the loss from elsewhere and give a reason.
    QTest::newRow("last entry removed")
        << QStringLiteral("DELETE FROM history_entry WHERE seq = 4") << qint64(-1);
}

void tst_History::chainNamesFirstEntryThatDoesNotFit()
{
    QFETCH(QString, tamper);
    QFETCH(qint64, bad);
    const QString file = path(QString::fromLatin1(QTest::currentDataTag()) + ".sqlite");
    QStringList ids;
    {
        // The scope closes this store before the file is changed from outside, so the second store
        // starts from the file alone.
        HistoryStore store(BuildProfile::PcEn);
        QString reason;
        QVERIFY2(store.open(file, &reason), qPrintable(reason));
        for (int i = 0; i < 4; ++i) {
            HistoryEntry e = Entry(QStringLiteral("Site %1").arg(i));
            QVERIFY2(store.append(e, &reason), qPrintable(reason));
            // append() fills in the entry it is given. Sequences start at 1, so the entry made
            // with i = 0 gets 1.
            QCOMPARE(e.sequence, i + 1);
            ids << e.id;
        }
        QVERIFY(store.verify().ok);
    }
    if (!tamper.isEmpty())
        Tamper(file, tamper);
    HistoryStore store(BuildProfile::PcEn);
    QVERIFY(store.open(file, nullptr, false));
    const HistoryVerdict verdict = store.verify();
    QCOMPARE(verdict.ok, bad == 0);
    if (bad > 0) {
        QCOMPARE(verdict.badSequence, bad);
        // Sequences count from 1 and the list from 0: a bad sequence of 3 must come with ids[2].
        QCOMPARE(verdict.badId, ids[bad - 1]);
    } else if (bad < 0) {
        // With no entry to name, the reason is the one thing that tells the reader what is wrong.
        QVERIFY(!verdict.reason.isEmpty());
    }
}

void tst_History::textsStoredFaithfully_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("markup") << QStringLiteral("<b>Site</b> & <script>x()</script> \"'");
    QTest::newRow("control characters")
        << QStringLiteral("a\x1b]0;title\x07\x1b[2Jb\r\n\tc\x7f") + QChar(0x202E) + "d";
    // This character takes two bytes in UTF-8, so the text is 200 000 bytes long once stored, more
    // than one database page holds.
    QTest::newRow("100 000 characters") << QString(100000, QChar(0x151)); // ő
    // A QString can hold half a surrogate pair, but UTF-8 has no form for it, so this text cannot
    // come back as it went in.
    QTest::newRow("lone surrogate") << QStringLiteral("x") + QChar(0xD800) + QStringLiteral("y");
}

void tst_History::textsStoredFaithfully()
{
    QFETCH(QString, text);
    const QString file = path(QString::fromLatin1(QTest::currentDataTag()) + ".sqlite");
    HistoryStore store(BuildProfile::PcEn);
    QVERIFY(store.open(file, nullptr));
    // The same text goes in as site and as technician, so both columns are tested by one entry.
    HistoryEntry e = Entry(text, text);
    QVERIFY(store.append(e, nullptr));
    QList<HistoryEntry> entries;
    QVERIFY(store.read({}, &entries, nullptr));
    QCOMPARE(entries.size(), 1);
    // What UTF-8 can hold comes back unchanged; a lone surrogate as UTF-8 holds it.
    QCOMPARE(entries[0].site, QString::fromUtf8(text.toUtf8()));
    QCOMPARE(entries[0].technician, entries[0].site);
    // The hash must be made from the text as stored. Made from the QString before conversion, it
    // would not match after reading back the lone surrogate.
    QVERIFY(store.verify().ok);
    HistoryFilter bySite;
    // The filter gets the text as it was read back, which for the lone surrogate differs from the
    // text given to append().
    bySite.site = entries[0].site;
    entries.clear();
    QVERIFY(store.read(bySite, &entries, nullptr));
    QCOMPARE(entries.size(), 1);
}

void tst_History::sameEntryStoredOnce()
{
    HistoryStore store(BuildProfile::PcEn);
    QVERIFY(store.open(path("once.sqlite"), nullptr));
    HistoryEntry e = Entry(QStringLiteral("A"));
    // Copied before the first append, so it does not carry the sequence and hashes that append()
    // fills in; it must still be recognised as the same entry.
    HistoryEntry again = e;
    QVERIFY(store.append(e, nullptr));
    // Storing an entry again succeeds and adds nothing, so a caller may repeat an append without
    // making a double.
    QVERIFY(store.append(again, nullptr));
    QList<HistoryEntry> entries;
    QVERIFY(store.read({}, &entries, nullptr));
    QCOMPARE(entries.size(), 1);
    QVERIFY(store.verify().ok);
}

void tst_History::severalEntriesInOneTransaction()
{
    HistoryStore store(BuildProfile::PcEn);
    QVERIFY(store.open(path("several.sqlite"), nullptr));
    HistoryEntry first = Entry(QStringLiteral("A"));
    QVERIFY(store.append(first, nullptr));
    // The entry in the middle is already stored, which must neither fail the batch nor be added a
    // second time.
    QList<HistoryEntry> batch {Entry(QStringLiteral("B")), first, Entry(QStringLiteral("C"))};
    QVERIFY(store.append(batch, nullptr));
    // A took 1, B takes 2 and C takes 3: the repeated entry uses up no sequence number.
    QCOMPARE(batch[0].sequence, 2);
    QCOMPARE(batch[2].sequence, 3);
    // C links straight to B, as if the repeated entry between them had not been in the batch.
    QCOMPARE(batch[2].previousHash, batch[0].hash);
    QList<HistoryEntry> entries;
    QVERIFY(store.read({}, &entries, nullptr));
    QCOMPARE(entries.size(), 3);
    QCOMPARE(entries[2].site, QStringLiteral("C"));
    QVERIFY(store.verify().ok);
}

void tst_History::refusedFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("directory") << QStringLiteral("directory");
    QTest::newRow("link to own file") << QStringLiteral("link");
    QTest::newRow("link to another user's file") << QStringLiteral("foreign link");
    QTest::newRow("another user's file") << QStringLiteral("foreign");
    QTest::newRow("corrupt") << QStringLiteral("corrupt");
}

void tst_History::refusedFiles()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString file = dir.filePath("history.sqlite");
    const QString victim = dir.filePath("victim");
    // These bytes are no SQLite database, and their uniform content shows up a change anywhere in
    // the file.
    const QByteArray victimBytes(4096, 'v');
    {
        QFile f(victim);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(victimBytes);
    }
    if (kind == "directory") {
        QVERIFY(QDir().mkdir(file));
    } else if (kind == "link") {
        QVERIFY(QFile::link(victim, file));
    } else if (kind == "foreign link" || kind == "foreign") {
        // Only root may give a file away, so for other users these two rows are skipped and do not
        // count as failures.
        if (::geteuid() != 0)
            QSKIP("giving a file to another user needs root");
        // The owner is changed while the file still has its first name. It is then either moved to
        // the history's path or linked from there, which gives the two foreign cases.
        QVERIFY(::chown(QFile::encodeName(victim).constData(), Nobody, Nobody) == 0);
        if (kind == "foreign")
            QVERIFY(QFile::rename(victim, file));
        else
            QVERIFY(QFile::link(victim, file));
    } else {
        // Here the roles are turned round: the history's own path holds the bytes, and victim
        // becomes a link to it, so the comparison at the end can read through victim as in the
        // link cases.
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(victimBytes);
        f.close();
        QFile::remove(victim);
        QVERIFY(QFile::link(file, victim)); // the bytes to compare afterwards
    }

    // The constructor gives no result to check; the refusal shows once something is recorded.
    HistoryRecorder recorder(BuildProfile::PcEn, file);
    QStringList told;
    recorder.onUnavailable = [&told](const QString &message) {
        told << message;
    };
    OperationRecord r;
    r.operation = HistoryOperation::ReadPulses;
    r.outcome = HistoryOutcome::Done;
    recorder.record(r);
    // The second record meets the same refusal but must not tell the user again, hence the single
    // message below.
    recorder.record(r);
    QVERIFY(recorder.failed());
    QCOMPARE(told.size(), 1);
    QVERIFY(told[0].startsWith("The history could not be kept: "));
    QVERIFY(!recorder.reason().isEmpty());
    // Nothing that was there is changed or replaced.
    if (kind != "directory")
        QCOMPARE(TestFiles::Read(kind == "foreign" ? file : victim), victimBytes);
    // SQLite puts its rollback journal beside the database under this name, so its absence shows
    // that no write was left half done.
    QVERIFY(!QFile::exists(file + "-journal"));
}

void tst_History::filePermissionsAreTheUsersOnly()
{
    QTemporaryDir dir;
    // Neither level of this folder exists yet, so open() has to make the whole path as well as the
    // file.
    const QString folder = dir.filePath("data/travon77");
    const QString file = folder + "/history.sqlite";
    HistoryStore store(BuildProfile::PcEn);
    QVERIFY(store.open(file, nullptr));
    struct stat st
    {
    };
    QVERIFY(::stat(QFile::encodeName(folder).constData(), &st) == 0);
    // The mask keeps the set-id and sticky bits along with the permissions, so the comparison is
    // exact: full access for the owner and none for group or others.
    QCOMPARE(st.st_mode & 07777, mode_t(0700));
    QVERIFY(::stat(QFile::encodeName(file).constData(), &st) == 0);
    QCOMPARE(st.st_mode & 07777, mode_t(0600));
}

namespace {

/// What the file holds besides the entries: its tables and indexes, and its head rows.
QStringList Shape(const QString &path)
{
    // Gives lines such as "table history_entry" and "head 3". Two lists taken before and after a
    // reading are equal only if no table, index or head row was made or lost between them.
    QStringList shape;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("s"));
        db.setDatabaseName(path);
        db.open();
        QSqlQuery q(db);
        q.exec(QStringLiteral("SELECT type, name FROM sqlite_master ORDER BY name"));
        while (q.next())
            shape << q.value(0).toString() + ' ' + q.value(1).toString();
        // After the head table has been dropped this query fails, which is expected: the shape
        // then simply has no head lines.
        if (q.exec(QStringLiteral("SELECT seq FROM history_head")))
            while (q.next())
                shape << "head " + q.value(0).toString();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("s"));
    return shape;
}

} // namespace

void tst_History::readingMakesNothing_data()
{
    QTest::addColumn<QString>("tamper");
    // An empty text means that the check must find nothing wrong.
    QTest::addColumn<QString>("said"); ///< what the check says, or the open when it refuses
    QTest::addColumn<bool>("opens");
    const HistoryTexts &t = HistoryTextsFor(BuildProfile::PcEn);
    QTest::newRow("head row removed") << "DELETE FROM history_head" << t.missingHead << true;
    QTest::newRow("head table dropped")
        << "DROP TABLE history_head" << t.missingTable.arg("history_head") << true;
    // Without its entries there is nothing to list, so this is the one row where the read-only
    // open itself must refuse.
    QTest::newRow("entry table dropped")
        << "DROP TABLE history_entry" << t.missingTable.arg("history_entry") << false;
    // An index holds nothing that the table does not hold too, so losing one leaves the history
    // whole and the check content.
    QTest::newRow("index dropped") << "DROP INDEX history_entry_operation" << QString() << true;
}

void tst_History::readingMakesNothing()
{
    QFETCH(QString, tamper);
    QFETCH(QString, said);
    QFETCH(bool, opens);
    const QString file = path(QString::fromLatin1(QTest::currentDataTag()) + ".sqlite");
    {
        HistoryStore store(BuildProfile::PcEn);
        QVERIFY(store.open(file, nullptr));
        for (int i = 0; i < 3; ++i) {
            HistoryEntry e = Entry(QStringLiteral("Site %1").arg(i));
            QVERIFY(store.append(e, nullptr));
        }
    }
    Tamper(file, tamper);
    // Taken after the damage, so the later comparison shows that reading did not repair it either.
    const QStringList shape = Shape(file);

    // The check and a listing read the file as it is, and say what is missing.
    {
        HistoryStore store(BuildProfile::PcEn);
        QString reason;
        // For the dropped entry table the open must fail and its reason is compared; in the other
        // rows the three entries stay readable even where the check then fails.
        QCOMPARE(store.openReadOnly(file, &reason), opens);
        if (opens) {
            QList<HistoryEntry> entries;
            QVERIFY2(store.read(HistoryFilter(), &entries, &reason), qPrintable(reason));
            QCOMPARE(entries.size(), 3);
            const HistoryVerdict verdict = store.verify();
            QCOMPARE(verdict.ok, said.isEmpty());
            QCOMPARE(verdict.reason, said);
        } else {
            QCOMPARE(reason, said);
        }
    }
    // The window's model is held to the same rule as the store: it loads what can be read and must
    // leave the damage as it found it.
    HistoryModel model(BuildProfile::PcEn);
    QString reason;
    QCOMPARE(model.load(file, HistoryFilter(), &reason), opens);
    QCOMPARE(Shape(file), shape);

    // The next open that may write puts the chain's end back at its newest entry, and
    // recording goes on from there.
    if (tamper.contains("history_head")) {
        // Reached for both the removed head row and the dropped head table. This open takes no
        // read-only path, so it may mend the file.
        HistoryStore store(BuildProfile::PcEn);
        QVERIFY(store.open(file, nullptr));
        HistoryEntry e = Entry(QStringLiteral("After"));
        QVERIFY2(store.append(e, &reason), qPrintable(reason));
        // The three kept entries are followed by 4. Had the missing head been taken for an empty
        // history, the count would have begun again.
        QCOMPARE(e.sequence, qint64(4));
        const HistoryVerdict verdict = store.verify();
        QVERIFY2(verdict.ok, qPrintable(verdict.reason));
        QCOMPARE(verdict.entries, qint64(4));
    }
}

void tst_History::readOnlyHistoryStaysAsItIs_data()
{
    // The modes are octal and are compared again at the end, so a store that loosens them to get
    // its write through would be caught.
    QTest::addColumn<int>("fileMode");
    QTest::addColumn<int>("folderMode");
    QTest::newRow("file 0400") << 0400 << 0700;
    QTest::newRow("file 0444 in a shared folder") << 0444 << 0755;
    // The file itself may be written here, but SQLite needs to make its journal beside the file,
    // and a folder without write permission does not allow that.
    QTest::newRow("folder 0500") << 0600 << 0500;
    QTest::newRow("both") << 0400 << 0500;
}

void tst_History::readOnlyHistoryStaysAsItIs()
{
    QFETCH(int, fileMode);
    QFETCH(int, folderMode);
    QTemporaryDir dir;
    const QString folder = dir.filePath("frozen");
    const QString file = folder + "/history.sqlite";
    {
        HistoryStore store(BuildProfile::PcEn);
        QVERIFY(store.open(file, nullptr));
        HistoryEntry e = Entry(QStringLiteral("Before"));
        QVERIFY(store.append(e, nullptr));
    }
    // Read before the modes change, as the reference for the last comparison.
    const QByteArray kept = TestFiles::Read(file);
    QVERIFY(::chmod(QFile::encodeName(file).constData(), mode_t(fileMode)) == 0);
    QVERIFY(::chmod(QFile::encodeName(folder).constData(), mode_t(folderMode)) == 0);
    // A failed stat gives -1, which equals none of the modes in the rows, so a vanished file or
    // folder fails the comparison.
    const auto modeOf = [](const QString &name) {
        struct stat st
        {
        };
        return ::stat(QFile::encodeName(name).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
    };

    // It is read, and writing it is refused with the reason; whoever runs the program.
    {
        HistoryStore store(BuildProfile::PcEn);
        QString reason;
        // Opening succeeds although writing is impossible: a frozen history can still be read,
        // checked and listed.
        QVERIFY2(store.open(file, &reason), qPrintable(reason));
        // For root the system would let a write through in spite of the modes, so this holds for
        // root only if the store goes by the modes themselves.
        QVERIFY(store.isReadOnly());
        QCOMPARE(store.verify().entries, qint64(1));
        HistoryEntry e = Entry(QStringLiteral("After"));
        QVERIFY(!store.append(e, &reason));
        // The reason must be the one for a read-only history, in the profile's language, and not a
        // general database error.
        QCOMPARE(reason, HistoryTextsFor(BuildProfile::PcEn).frozen);
    }
    // A new history is not made in a folder made read-only.
    if (folderMode == 0500) {
        HistoryStore store(BuildProfile::PcEn);
        QString reason;
        QVERIFY(!store.open(folder + "/other.sqlite", &reason));
        QCOMPARE(reason, HistoryTextsFor(BuildProfile::PcEn).frozen);
        // The refusal must come before SQLite gets to make the file, since even an empty one would
        // be a change to the folder.
        QVERIFY(!QFile::exists(folder + "/other.sqlite"));
    }
    // A new history gets 0600 in a folder of 0700; one that is already there must keep the modes
    // it has.
    QCOMPARE(modeOf(file), fileMode);
    QCOMPARE(modeOf(folder), folderMode);
    ::chmod(QFile::encodeName(folder).constData(), 0700);
    // The folder is writable again by now, because QTemporaryDir could not remove the file from it
    // otherwise. The bytes must be those from before the refused writes.
    QCOMPARE(TestFiles::Read(file), kept);
}

void tst_History::fullDiskLosesNothing()
{
    const QString file = path("full.sqlite");
    HistoryRecorder recorder(BuildProfile::PcEn, file);
    QStringList told;
    recorder.onUnavailable = [&told](const QString &message) {
        told << message;
    };
    OperationRecord r;
    r.operation = HistoryOperation::ReadPulses;
    r.outcome = HistoryOutcome::Done;
    r.readout = PulseReadout {};
    // This first entry makes the file and goes in without trouble, so there is something to lose
    // when the room runs out.
    recorder.record(r);
    QVERIFY(!recorder.failed());
    const QByteArray before = TestFiles::Read(file);
    {
        // The limit is the file's present size, so it can be rewritten but cannot grow. It ends
        // with this scope, which stands for room becoming free.
        FileSizeLimit limit(before.size());
        QVERIFY(limit.active());
        // Large enough to need pages the file cannot grow by.
        r.settingsBlock = Block(1);
        // Free space in pages the file already has may take the first of these, so up to three are
        // tried, and the loop stops at the first failure.
        for (int i = 0; i < 3 && !recorder.failed(); ++i) {
            OperationRecord big = r;
            big.operation = HistoryOperation::ReadSettings;
            recorder.record(big);
        }
    }
    QVERIFY(recorder.failed());
    // Entries may have gone in before the failure, but the failure itself is told once.
    QCOMPARE(told.size(), 1);
    HistoryStore store(BuildProfile::PcEn);
    QVERIFY(store.open(file, nullptr, false));
    QVERIFY(store.verify().ok);
    QList<HistoryEntry> entries;
    QVERIFY(store.read({}, &entries, nullptr));
    // How many of the large entries fitted is left open. What is certain is that the first entry
    // is still there and that the chain holds.
    QVERIFY(entries.size() >= 1);
    QCOMPARE(entries[0].operation, HistoryOperation::ReadPulses);
    // Room again: the next entry goes in after the kept ones.
    recorder.record(r);
    QVERIFY(!recorder.failed());
    // This store was opened before the last record was made, so it has to check the file as it is
    // now, with the recorder's newest entry in it.
    QVERIFY(store.verify().ok);
}

void tst_History::lockedFileToldOnceThenRecovers()
{
    const QString file = path("locked.sqlite");
    {
        HistoryStore store(BuildProfile::PcEn);
        QVERIFY(store.open(file, nullptr));
        HistoryEntry e = Entry(QStringLiteral("A"));
        QVERIFY(store.append(e, nullptr));
    }
    // A second connection plays another program that keeps the file to itself.
    QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "other");
    other.setDatabaseName(file);
    QVERIFY(other.open());
    QSqlQuery hold(other);
    // An exclusive transaction takes its lock at once, before any write, so the recorder finds the
    // file busy from its first attempt.
    QVERIFY(hold.exec("BEGIN EXCLUSIVE"));

    HistoryRecorder recorder(BuildProfile::Pc, file);
    // Shortens the wait for the lock, so that the attempts that must fail do so quickly.
    recorder.busyTimeout = 50;
    QStringList told;
    recorder.onUnavailable = [&told](const QString &message) {
        told << message;
    };
    OperationRecord r;
    r.operation = HistoryOperation::ClearErrors;
    r.outcome = HistoryOutcome::Done;
    recorder.record(r);
    recorder.record(r);
    QCOMPARE(told.size(), 1);
    // The reason names the busy file in the words of the recorder's own profile, which here is not
    // the one used by the stores.
    QCOMPARE(recorder.reason(), HistoryTextsFor(BuildProfile::Pc).busy);

    QVERIFY(hold.exec("ROLLBACK"));
    hold.finish();
    other.close();
    // The handle is emptied before its name is removed, as Qt expects no QSqlDatabase to refer to
    // a connection being removed.
    other = QSqlDatabase();
    QSqlDatabase::removeDatabase("other");
    // The same recorder is used again, so a failure must not stop it for good: the next record
    // tries the file anew.
    recorder.record(r);
    QVERIFY(!recorder.failed());
    HistoryStore store(BuildProfile::PcEn);
    QVERIFY(store.open(file, nullptr, false));
    const HistoryVerdict verdict = store.verify();
    QVERIFY(verdict.ok);
    // The two are the entry made at the start and the one made after the lock was gone. The two
    // records refused in between are not kept back and stored later.
    QCOMPARE(verdict.entries, qint64(2));
}

void tst_History::twoWritersShareOneChain()
{
    const QString file = path("two.sqlite");
    HistoryStore first(BuildProfile::PcEn);
    HistoryStore second(BuildProfile::PcEn);
    QVERIFY(first.open(file, nullptr));
    // Both stores stay open throughout, so neither can rely on being the only one to write.
    QVERIFY(second.open(file, nullptr));
    for (int i = 0; i < 5; ++i) {
        HistoryEntry a = Entry(QStringLiteral("window"));
        HistoryEntry b = Entry(QStringLiteral("command line"));
        QVERIFY(first.append(a, nullptr));
        QVERIFY(second.append(b, nullptr));
        // Each append has to take the chain's end from the file. A store that remembered its own
        // last hash would link past the other's entry and split the chain.
        QCOMPARE(b.previousHash, a.hash);
    }
    const HistoryVerdict verdict = first.verify();
    QVERIFY(verdict.ok);
    // Five rounds of two entries, none lost and none stored twice.
    QCOMPARE(verdict.entries, qint64(10));
}

void tst_History::writeRecordsItsChanges_data()
{
    QTest::addColumn<int>("profile");
    QTest::addColumn<bool>("readBefore");
    // A new recorder on the same file stands for another run of the program.
    QTest::addColumn<bool>("otherRun");
    // The field's name as it must read; empty where the test only compares it with what
    // CompareSettings gives or where no change can be known.
    QTest::addColumn<QString>("field");

    QTest::newRow("pc-en, read in this run")
        << int(BuildProfile::PcEn) << true << false << QStringLiteral("Input 1: Type");
    QTest::newRow("pc, read in this run") << int(BuildProfile::Pc) << true << false << QString();
    QTest::newRow("pc-en, read by an earlier run")
        << int(BuildProfile::PcEn) << true << true << QStringLiteral("Input 1: Type");
    QTest::newRow("no read before") << int(BuildProfile::PcEn) << false << false << QString();
}

void tst_History::writeRecordsItsChanges()
{
    QFETCH(int, profile);
    QFETCH(bool, readBefore);
    QFETCH(bool, otherRun);
    QFETCH(QString, field);
    const auto p = BuildProfile(profile);
    const QString file = path(QString::fromLatin1(QTest::currentDataTag()) + ".sqlite");
    OperationRecord read;
    read.operation = HistoryOperation::ReadSettings;
    read.outcome = HistoryOutcome::Done;
    read.settingsBlock = Block(0);
    read.dataSource = 1;
    // The write starts as a copy of the read, so the two records differ just in the operation, the
    // block and the data source.
    OperationRecord write = read;
    write.operation = HistoryOperation::WriteSettings;
    write.settingsBlock = Block(1);
    write.dataSource.reset();

    auto recorder = std::make_unique<HistoryRecorder>(p, file);
    recorder->context.port = QStringLiteral("/dev/ttyUSB0");
    if (readBefore)
        recorder->record(read);
    if (otherRun) {
        // The new recorder has no memory of the read, so it must find the settings to compare with
        // in the file. The port is set again because the context belongs to the recorder, not to
        // the file.
        recorder = std::make_unique<HistoryRecorder>(p, file);
        recorder->context.port = QStringLiteral("/dev/ttyUSB0");
    }
    recorder->record(write);
    QVERIFY(!recorder->failed());

    HistoryStore store(p);
    QVERIFY(store.open(file, nullptr, false));
    QList<HistoryEntry> entries;
    QVERIFY(store.read({}, &entries, nullptr));
    const QJsonObject data = entries.last().data();
    QCOMPARE(data["settings"].toObject()["inputs"].toArray()[0].toObject()["type"].toString(),
             QStringLiteral("contact"));
    if (!readBefore) {
        // The key is there with an explicit null: for a missing key the value would be undefined,
        // and isNull() is false for that. Null tells "not known" apart from "nothing changed".
        QVERIFY(data["changes"].isNull());
        return;
    }
    const QJsonObject changes = data["changes"].toObject();
    // The id lets a reader find the settings read that the changes were worked out from.
    QCOMPARE(changes["compared_with"].toString(), entries.first().id);
    const QJsonArray differences = changes["differences"].toArray();
    QCOMPARE(differences.size(), 1);
    const QJsonObject d = differences[0].toObject();
    QCOMPARE(d["key"].toString(), QStringLiteral("input1.type"));
    // The expected texts come from comparing the same two blocks in the same profile, so this test
    // follows the wording without repeating it.
    const QList<SettingsDifference> expected = CompareSettings(
        DecodeSettingsBlock(reinterpret_cast<const quint8 *>(read.settingsBlock.constData())),
        DecodeSettingsBlock(reinterpret_cast<const quint8 *>(write.settingsBlock.constData())), p);
    QCOMPARE(d["field"].toString(), expected[0].field);
    if (!field.isEmpty())
        QCOMPARE(d["field"].toString(), field);
    QCOMPARE(d["before"].toString(), expected[0].first);
    QCOMPARE(d["after"].toString(), expected[0].second);
    // The values in no language: the type's item, NAMUR then contact.
    QCOMPARE(d["before_value"].toInt(-1), 0);
    QCOMPARE(d["after_value"].toInt(-1), 1);
}

void tst_History::changesAreSaidInTheReadersWords_data()
{
    QTest::addColumn<int>("reader");
    QTest::addColumn<QJsonObject>("change");
    QTest::addColumn<QString>("line");
    // Builds one difference as it is stored: a key, three texts in the writer's language and, if
    // given, the two values that belong to no language.
    const auto change
        = [](const char *key, const char *field, const char *before, const char *after,
             const QJsonValue &beforeValue, const QJsonValue &afterValue) {
              QJsonObject d {{"key", key}, {"field", field}, {"before", before}, {"after", after}};
              // An undefined value leaves out both value keys, which gives the form of an entry
              // that was stored with texts only.
              if (!beforeValue.isUndefined()) {
                  d.insert("before_value", beforeValue);
                  d.insert("after_value", afterValue);
              }
              return d;
          };
    const QJsonValue none = QJsonValue::Undefined;
    // The stored texts are English; the key and the values are enough to say the whole line again
    // in Hungarian.
    QTest::newRow("English entry, Hungarian reader")
        << int(BuildProfile::Pc)
        << change("input2.max_time_ms", "Input 2: Max. time between pulses [ms]", "5000", "10000",
                  "5000", "10000")
        << QStringLiteral("IN2 (#2 bemenet): Max. idő 2 impulzus között [ms]: 5000 → 10000");
    // The values 1 and 0 are places in the list of types, so "Contact" and "NAMUR" are looked up
    // in the reader's language and not translated from the stored words.
    QTest::newRow("English entry, Hungarian reader, a choice")
        << int(BuildProfile::Pc) << change("input3.type", "Input 3: Type", "Contact", "NAMUR", 1, 0)
        << QStringLiteral("IN3 (#3 bemenet): Bemenet típus: Kontaktus → NAMUR");
    // For a check box the values are booleans, and false and true become the reader's words for
    // off and on.
    QTest::newRow("Hungarian entry, English reader, a check box")
        << int(BuildProfile::PcEn)
        << change("modbus.termination", "MODBUS RS-485: Lezáró ellenállás", "ki", "be", false, true)
        << QStringLiteral("MODBUS RS-485: Termination resistor: off → on");
    // Without values there is nothing to translate from, so the line stays as stored, even for a
    // reader of the other language.
    QTest::newRow("entry stored with its texts only")
        << int(BuildProfile::Pc)
        << change("input2.max_time_ms", "Input 2: Max. time between pulses [ms]", "5000", "10000",
                  none, none)
        << QStringLiteral("Input 2: Max. time between pulses [ms]: 5000 → 10000");
    // An unknown key must not lose the change: the stored field name and texts are shown as they
    // are.
    QTest::newRow("a key this program does not know")
        << int(BuildProfile::Pc)
        << change("input9.colour", "Input 9: Colour", "red", "blue", "red", "blue")
        << QStringLiteral("Input 9: Colour: red → blue");
    // The old value 0 could be translated but 7 has no item, and then the whole line falls back to
    // the stored texts, so that one line does not mix two sources.
    QTest::newRow("a choice past the items")
        << int(BuildProfile::Pc)
        << change("modbus.parity", "MODBUS RS-485: Parity", "None", "?", 0, 7)
        << QStringLiteral("MODBUS RS-485: Parity: None → ?");
}

void tst_History::changesAreSaidInTheReadersWords()
{
    QFETCH(int, reader);
    QFETCH(QJsonObject, change);
    QFETCH(QString, line);
    // The entry is made straight from its data and is not stored, since the lines depend on the
    // data, the operation and the reader's profile alone.
    HistoryEntry entry = HistoryEntry::Make(QJsonObject {
        {"changes", QJsonObject {{"compared_with", "x"}, {"differences", QJsonArray {change}}}}});
    entry.operation = HistoryOperation::WriteSettings;
    QCOMPARE(HistoryView::ChangeLines(entry, BuildProfile(reader)), QStringList {line});
}

void tst_History::watchIsTwoEntries()
{
    const QString file = path("watch.sqlite");
    HistoryRecorder recorder(BuildProfile::PcEn, file);
    recorder.beginWatch();
    // The first counter runs from 1 to 5, so each reading can be told from the others in what is
    // stored.
    for (quint32 n = 1; n <= 5; ++n) {
        OperationRecord r;
        r.operation = HistoryOperation::ReadPulses;
        r.outcome = HistoryOutcome::Done;
        PulseReadout readout;
        readout.Counters[0] = n;
        r.readout = readout;
        recorder.record(r);
    }
    // The end entry is due only now, as the last reading of a watch is not known before it ends.
    recorder.endWatch();
    HistoryStore store(BuildProfile::PcEn);
    QVERIFY(store.open(file, nullptr, false));
    QList<HistoryEntry> entries;
    QVERIFY(store.read({}, &entries, nullptr));
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries[0].operation, HistoryOperation::WatchStart);
    QCOMPARE(entries[1].operation, HistoryOperation::WatchEnd);
    const auto counter = [](const HistoryEntry &e) {
        return e.data()["readout"].toObject()["counters"].toArray()[0].toInt();
    };
    // The start holds the first reading and the end holds the last; the readings 2 to 4 leave no
    // entry, which keeps a long watch from filling the history.
    QCOMPARE(counter(entries[0]), 1);
    QCOMPARE(counter(entries[1]), 5);
}

void tst_History::visitRule_data()
{
    // The site and the adapter may be empty or short here; the second counts from a fixed start
    // time and puts the entries in order.
    QTest::addColumn<QStringList>("entries"); ///< "operation/adapter/site/second"
    QTest::addColumn<QString>("site"); ///< the site the commands name
    // This picks the rule: with an opening time the visit is bounded by it, without one by the
    // adapter's last report.
    QTest::addColumn<int>("opened"); ///< the second the window opened the port; -1: command line
    QTest::addColumn<QList<int>>("visit"); ///< the entries of the visit
    QTest::addColumn<int>("lastRead"); ///< the settings read a write compares with; -1: none

    // The report at second 1 closes what came before it, so the visit is the write and the read
    // after it, and that read, entry 3, is the one to compare with.
    QTest::newRow("command line: since the adapter's last report")
        << QStringList {"read/A//0", "report/A//1", "write/A//2", "read/A//3"} << "" << -1
        << QList<int> {2, 3} << 3;
    // The read at second 0 belongs to the visit that the report closed, so the write has nothing
    // to compare with although a read of the same adapter exists.
    QTest::newRow("command line: a report ends the read's visit")
        << QStringList {"read/A//0", "report/A//1", "write/A//2"} << "" << -1 << QList<int> {2}
        << -1;
    // The report of adapter B neither ends the visit nor belongs to it, so entries 0 and 2 remain
    // and the read at 0 still counts.
    QTest::newRow("command line: another adapter's report is not of it")
        << QStringList {"read/A//0", "report/B//1", "write/A//2"} << "" << -1 << QList<int> {0, 2}
        << 0;
    // The read was made under "Mill" while the command names "Pump 3", so it is taken for a visit
    // somewhere else.
    QTest::newRow("command line: another site ends the visit")
        << QStringList {"read/A/Mill/0", "write/A/Pump 3/1"} << "Pump 3" << -1 << QList<int> {1}
        << -1;
    // An empty site does not contradict "Pump 3", so entries made before the site was known stay
    // in the visit.
    QTest::newRow("command line: entries without a site belong to it")
        << QStringList {"read/A//0", "write/A//1"} << "Pump 3" << -1 << QList<int> {0, 1} << 0;
    // The window opened the port at second 5, so the read at 0 is left out while 10, 11 and 12 are
    // in, the report among them.
    QTest::newRow("window: from the opening, a report does not end it")
        << QStringList {"read/A//0", "read/A//10", "report/A//11", "write/A//12"} << "" << 5
        << QList<int> {1, 2, 3} << 1;
    // Settings read before the port was opened must not serve as the comparison, as the instrument
    // on the port may have been another one since.
    QTest::newRow("window: a read before the opening is not of it")
        << QStringList {"read/A//0", "write/A//10"} << "" << 5 << QList<int> {1} << -1;
}

void tst_History::visitRule()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, site);
    QFETCH(int, opened);
    QFETCH(QList<int>, visit);
    QFETCH(int, lastRead);
    const QDateTime start(QDate(2026, 12, 18), QTime(8, 0), Qt::UTC);
    const QMap<QString, QString> operations {{"read", HistoryOperation::ReadSettings},
                                             {"write", HistoryOperation::WriteSettings},
                                             {"report", HistoryOperation::Report}};
    HistoryStore store(BuildProfile::PcEn);
    QVERIFY(store.open(path(QString::fromLatin1(QTest::currentDataTag()) + ".sqlite"), nullptr));
    QStringList ids;
    for (const QString &description : entries) {
        const QStringList part = description.split('/');
        HistoryEntry e = Entry(part[2]);
        // The same data goes into each entry, reports included, so the operation, adapter, site
        // and time alone decide what belongs to the visit.
        e.dataText
            = QStringLiteral("{\"block\":\"%1\"}").arg(QString::fromLatin1(Block(0).toHex()));
        e.operation = operations[part[0]];
        e.adapterById = "/dev/serial/by-id/" + part[1];
        e.time = start.addSecs(part[3].toInt());
        QVERIFY(store.append(e, nullptr));
        ids << e.id;
    }
    HistoryVisitKey key;
    key.adapter = "/dev/serial/by-id/A";
    key.site = site;
    // Left unset, the opening time makes the key one of the command line.
    if (opened >= 0)
        key.opened = start.addSecs(opened);

    QList<HistoryEntry> read;
    QString reason;
    QVERIFY2(HistoryVisit::Read(store, key, &read, &reason), qPrintable(reason));
    QStringList expected;
    for (int index : visit)
        expected << ids[index];
    QStringList got;
    for (const HistoryEntry &e : read)
        got << e.id;
    // The order counts too: the visit must come oldest first, as the entries were stored.
    QCOMPARE(got, expected);
    const std::optional<HistoryEntry> last = HistoryVisit::LastRead(store, key);
    // No read at all is compared as an empty id, so a read found where none is expected fails just
    // as a wrong one does.
    QCOMPARE(last ? last->id : QString(), lastRead < 0 ? QString() : ids[lastRead]);
}

void tst_History::laterNames_data()
{
    QTest::addColumn<QStringList>("entries"); ///< as Described() reads them
    QTest::addColumn<QString>("site"); ///< the filter
    // Rows that name a site here expect more than a match on the stored column: entries that a
    // later report put under that site are taken as well.
    QTest::addColumn<QList<int>>("listed"); ///< the entries the filter takes, oldest first
    QTest::addColumn<QStringList>("shown"); ///< their sites and technicians as the table shows

    // The profile's wording for a name that was given later, with a place for the name. It sets
    // such a name apart from one stored in the entry itself.
    const QString later = HistoryTextsFor(BuildProfile::PcEn).namedLater;
    QTest::newRow("a report names the visit's entries that had no names")
        << QStringList {"read//", "read//", "report/Pump 3/Kiss Ádám/0,1"} << "Pump 3"
        << QList<int> {0, 1, 2}
        << QStringList {later.arg("Pump 3") + "|" + later.arg("Kiss Ádám"),
                        later.arg("Pump 3") + "|" + later.arg("Kiss Ádám"), "Pump 3|Kiss Ádám"};
    // The entry has names of its own, so those are still shown, yet a search for the report's site
    // must find it too.
    QTest::newRow("entries made with the last report's names: under the new site too")
        << QStringList {"read/Mill 1/Somebody", "report/Pump 3/Kiss Ádám/0"} << "Pump 3"
        << QList<int> {0, 1} << QStringList {"Mill 1|Somebody", "Pump 3|Kiss Ádám"};
    // The later naming adds a way to find the entry and does not take the old one away. The report
    // has another site, so it is not listed here.
    QTest::newRow("entries made with the last report's names: under their own site still")
        << QStringList {"read/Mill 1/Somebody", "report/Pump 3/Kiss Ádám/0"} << "Mill 1"
        << QList<int> {0} << QStringList {"Mill 1|Somebody"};
    // The report names index 1 only, so entry 0 stays without a site and is not found, although it
    // is just as nameless.
    QTest::newRow("an entry not named is not taken")
        << QStringList {"read//", "read//", "report/Pump 3//1"} << "Pump 3" << QList<int> {1, 2}
        << QStringList {later.arg("Pump 3") + "|", "Pump 3|"};
    // Both reports name entry 0. The second one holds, so under "Mill 1" only the first report
    // itself is left.
    QTest::newRow("the newest naming holds")
        << QStringList {"read//", "report/Mill 1//0", "report/Pump 3//0"} << "Mill 1"
        << QList<int> {1} << QStringList {"Mill 1|"};
    QTest::newRow("the newest naming holds: its site")
        << QStringList {"read//", "report/Mill 1//0", "report/Pump 3//0"} << "Pump 3"
        << QList<int> {0, 2} << QStringList {later.arg("Pump 3") + "|", "Pump 3|"};
    // The unreadable list costs the report its namings but not its own place: it is still found by
    // the site it carries.
    QTest::newRow("data that is no JSON names nothing")
        << QStringList {"read//", "report/Pump 3//bad"} << "Pump 3" << QList<int> {1}
        << QStringList {"Pump 3|"};
    // A report with an empty site and technician has nothing to give, so the entry it lists stays
    // blank and gets no "named later" wording.
    QTest::newRow("a report without names names nothing")
        << QStringList {"read//", "report///0"} << "" << QList<int> {0, 1}
        << QStringList {"|", "|"};
    QTest::newRow("no filter: every entry, with its later names")
        << QStringList {"read/Mill 1/", "read//", "report/Pump 3/Kiss Ádám/1"} << ""
        << QList<int> {0, 1, 2}
        << QStringList {"Mill 1|", later.arg("Pump 3") + "|" + later.arg("Kiss Ádám"),
                        "Pump 3|Kiss Ádám"};
}

void tst_History::laterNames()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, site);
    QFETCH(QList<int>, listed);
    QFETCH(QStringList, shown);
    const QString file = path(QString::fromLatin1(QTest::currentDataTag()) + ".sqlite");
    QStringList ids;
    {
        HistoryStore store(BuildProfile::PcEn);
        QVERIFY(store.open(file, nullptr));
        for (const QString &description : entries) {
            // The ids grow as the entries are stored, so a description can name only entries that
            // come before it, as a real report does.
            HistoryEntry e = Described(description, ids);
            QVERIFY(store.append(e, nullptr));
            ids << e.id;
        }
    }
    QStringList expected;
    for (int index : listed)
        expected << ids[index];
    HistoryFilter filter;
    filter.site = site;

    HistoryStore store(BuildProfile::PcEn);
    QVERIFY(store.open(file, nullptr, false));
    QList<HistoryEntry> read;
    QString reason;
    QVERIFY2(store.read(filter, &read, &reason), qPrintable(reason));
    QStringList got, gotShown;
    for (const HistoryEntry &e : read) {
        got << e.id;
        gotShown << HistoryView::SiteText(e, BuildProfile::PcEn) + "|"
                + HistoryView::TechnicianText(e, BuildProfile::PcEn);
    }
    QCOMPARE(got, expected);
    QCOMPARE(gotShown, shown);

    // The listing's rows and the window's pages take the same entries with the same names.
    QStringList rows;
    // The rows carry UTF-8 bytes where the entries carry QStrings. The number of rows taken so far
    // is the index of the entry to compare with, so it must be used before the new row is added.
    QVERIFY(store.readRows(
        filter,
        [&](const HistoryRow &row) {
            const HistoryEntry &e = read[rows.size()];
            rows << QString::fromUtf8(row.id);
            return row.namedBy == e.namedBy.toUtf8() && row.namedSite == e.namedSite.toUtf8()
                && row.namedTechnician == e.namedTechnician.toUtf8();
        },
        nullptr));
    QCOMPARE(rows, expected);
    HistoryModel model(BuildProfile::PcEn);
    QVERIFY(model.load(file, filter, nullptr));
    QCOMPARE(model.rowCount(), listed.size());
    // The model lists the newest first while shown is oldest first, so with three entries row 0 is
    // compared with shown[2]. Columns 1 and 2 hold the site and the technician.
    for (int row = 0; row < model.rowCount(); ++row)
        QCOMPARE(model.index(row, 1).data().toString() + "|"
                     + model.index(row, 2).data().toString(),
                 shown[listed.size() - 1 - row]);

    // What is read beside the entries changes nothing of them.
    QVERIFY(store.verify().ok);
}

void tst_History::laterNamesOfReportsMadeSince()
{
    const QString file = path(QStringLiteral("since.sqlite"));
    HistoryStore store(BuildProfile::PcEn);
    QVERIFY(store.open(file, nullptr));
    HistoryEntry first = Entry(QString());
    HistoryEntry second = Entry(QString());
    QVERIFY(store.append(first, nullptr));
    QVERIFY(store.append(second, nullptr));
    HistoryFilter pump;
    pump.site = QStringLiteral("Pump 3");
    QList<HistoryEntry> read;
    // This look comes before any report exists, so whatever the store learns about names here is
    // out of date as soon as the other store writes.
    QVERIFY(store.read(pump, &read, nullptr));
    QVERIFY(read.isEmpty());

    // A report stored since, by another program, is found by the next look of the same store.
    {
        // A second store on the same file plays the other program; the first one gets no word of
        // what it does.
        HistoryStore other(BuildProfile::PcEn);
        QVERIFY(other.open(file, nullptr, false));
        HistoryEntry report
            = Described(QStringLiteral("report/Pump 3/Kiss Ádám/0,1"), {first.id, second.id});
        QVERIFY(other.append(report, nullptr));
    }
    QVERIFY(store.read(pump, &read, nullptr));
    // The two nameless entries are now found through the report, and the report through its own
    // site.
    QCOMPARE(read.size(), 3);
    QCOMPARE(read[0].namedSite, QStringLiteral("Pump 3"));
    const std::optional<HistoryEntry> one = store.entry(1);
    QVERIFY(one);
    // The entry fetched alone by its sequence must carry the same later names as in a listing,
    // with the id of the report that gave them.
    QCOMPARE(one->namedBy, read[2].id);
    QCOMPARE(one->namedTechnician, QStringLiteral("Kiss Ádám"));
    // The outer brackets keep the commas inside the braces from being read as further arguments of
    // the macro.
    QCOMPARE(one->toJson()["named_later"].toObject(),
             (QJsonObject {{"by", read[2].id}, {"site", "Pump 3"}, {"technician", "Kiss Ádám"}}));
    // The report was not named by a later one, so the key is left out and not written empty.
    QVERIFY(!read[2].toJson().contains("named_later"));
}

void tst_History::laterNamesFoundInAnyOrder()
{
    // Ids of the program's form and others (upper case, not a UUID): each found as named,
    // whatever the order of the look-ups, and a newer naming holds over an older one.
    const QByteArray a = "0c272f3d-07c4-4c09-b85c-dc82f52e340d";
    const QByteArray b = "0C272F3D-07C4-4C09-B85C-DC82F52E340D";
    const QByteArray c = "not-a-uuid";
    const QByteArray d = "9a0b3f1e-5c6d-4e7f-8a9b-0c1d2e3f4a5b";
    const auto list = [](const QList<QByteArray> &ids) {
        QJsonArray array;
        for (const QByteArray &id : ids)
            array.append(QString::fromLatin1(id));
        return QJsonDocument(QJsonObject {{"visit_entries", array}}).toJson(QJsonDocument::Compact);
    };
    HistoryNames names;
    // The first report names all four ids and the second names c and d again. The newer one is
    // given last, and that order decides which naming holds.
    names.take("r1", "Mill 1", "", list({a, b, c, d}));
    names.take("r2", "Pump 3", "Kiss", list({c, d}));
    const QMap<QByteArray, QByteArray> expected {{a, "r1"}, {b, "r1"}, {c, "r2"}, {d, "r2"}};
    // The orders run forwards, backwards, with an id nobody named in between, and with repeats, so
    // no look-up may depend on the one before it.
    for (const QList<QByteArray> &order :
         {QList<QByteArray> {a, b, c, d}, {d, c, b, a}, {b, "r1", d, a, c}, {c, c, a, a}}) {
        for (const QByteArray &id : order) {
            const HistoryLaterName *named = names.find(id);
            // "r1" is a report's id and was not named itself: find() must give null, which matches
            // the empty value the map returns for a missing key.
            QCOMPARE(named ? named->by : QByteArray(), expected.value(id));
        }
    }
    QCOMPARE(names.find(a)->site, QByteArray("Mill 1"));
    QCOMPARE(names.find(d)->technician, QByteArray("Kiss"));
    // Of the ids named by both reports, only the newer site counts, so "Pump 3" has c and d.
    QCOMPARE(QJsonDocument::fromJson(names.idsForSite("Pump 3")).array(),
             (QJsonArray {QString::fromLatin1(c), QString::fromLatin1(d)}));
    // A site nobody gave yields no bytes at all, not an empty JSON list.
    QCOMPARE(names.idsForSite("North"), QByteArray());
}

void tst_History::modelReadsPagesNewestFirst()
{
    const QString file = path(QStringLiteral("pages.sqlite"));
    // Two full pages and ten entries more, so the last fetch brings a page that is not full.
    const int count = 2 * HistoryModel::PageSize + 10;
    {
        HistoryStore store(BuildProfile::PcEn);
        QVERIFY(store.open(file, nullptr));
        QList<HistoryEntry> entries;
        // i equals the sequence the entry will get, so odd sequences have the site "Odd", which
        // the filtered part below relies on.
        for (int i = 1; i <= count; ++i)
            entries << Entry(i % 2 ? QStringLiteral("Odd") : QStringLiteral("Even"));
        QVERIFY(store.append(entries, nullptr));
    }
    HistoryModel model(BuildProfile::Pc);
    QVERIFY(model.load(file, {}, nullptr));
    // One page at first; each fetch adds the next older page, and no entry is shown twice.
    QCOMPARE(model.rowCount(), HistoryModel::PageSize);
    QVERIFY(model.canFetchMore({}));
    model.fetchMore({});
    QCOMPARE(model.rowCount(), 2 * HistoryModel::PageSize);
    model.fetchMore({});
    QCOMPARE(model.rowCount(), count);
    QVERIFY(!model.canFetchMore({}));
    // Row 0 is the newest, with the sequence count, and the last row is 1; a gap or a double at a
    // page's edge would shift the numbers from there on.
    for (int row = 0; row < count; ++row)
        QCOMPARE(model.entry(row).sequence, qint64(count - row));
    // The cells in the profile's words.
    QCOMPARE(model.index(0, 4).data().toString(),
             HistoryTextsFor(BuildProfile::Pc).operationName(QStringLiteral("read-pulses")));
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(),
             HistoryTextsFor(BuildProfile::Pc).siteColumn);

    HistoryFilter odd;
    odd.site = QStringLiteral("Odd");
    // The same model is loaded again, so the rows of the first, unfiltered load must be gone.
    QVERIFY(model.load(file, odd, nullptr));
    // Half of the entries are still five more than a page holds, so one page would not show them
    // all.
    model.fetchAll();
    QCOMPARE(model.rowCount(), count / 2);
    // The total is even, so the newest entry with an odd sequence is count - 1 and the oldest is
    // 1.
    QCOMPARE(model.entry(0).sequence, qint64(count - 1));
    QCOMPARE(model.entry(count / 2 - 1).sequence, qint64(1));
}

void tst_History::modelOfNoHistoryOrAnUnreadableOne()
{
    HistoryModel model(BuildProfile::PcEn);
    // No history yet is an empty one, and looking at it makes no file.
    const QString missing = path(QStringLiteral("none/history.sqlite"));
    // The folder is missing as well as the file, which is how it looks before anything has been
    // recorded, so load() must succeed.
    QVERIFY(model.load(missing, {}, nullptr));
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(!QFileInfo::exists(missing));
    QVERIFY(!QFileInfo::exists(QFileInfo(missing).path()));

    const QString garbage = path(QStringLiteral("garbage.sqlite"));
    {
        QFile f(garbage);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    QString reason;
    // Unlike a missing file, one that is there and is no database must be reported, so that it is
    // not taken for an empty history.
    QVERIFY(!model.load(garbage, {}, &reason));
    QVERIFY(!reason.isEmpty());
    QCOMPARE(model.rowCount(), 0);
    // After a failed load there must be no further page to ask for, or a view would go on fetching
    // from a file that cannot be read.
    QVERIFY(!model.canFetchMore({}));
}

// This main makes no GUI application, so the tests run without a display.
QTEST_GUILESS_MAIN(tst_History)
#include "tst_history.moc"
