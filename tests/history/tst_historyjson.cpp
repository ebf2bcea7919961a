// The history's JSON lines written from the stored bytes: byte for byte what Qt's JSON writes
// for the same entry read back as text, or left to Qt's JSON where they might not be.
#include "history/HistoryJson.h"
#include "history/HistoryStore.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The common entry behind three of the tests. It carries no hash of its own here, so a caller
// either appends it to a store or calls seal() before using the hash.
HistoryEntry Entry(const QString &site)
{
    // Covers each JSON kind: nested and empty objects, an array with booleans, a null (the default
    // QJsonValue) and a negative number, and non-ASCII text. 4294967295 needs the LL since it does
    // not fit a signed 32-bit int. QJsonObject sorts its keys, so "counters_written" is written
    // first and "status" last, whatever the order here.
    HistoryEntry e = HistoryEntry::Make(QJsonObject {
        {QStringLiteral("status"), 0},
        {QStringLiteral("counters_written"),
         QJsonObject {
             {QStringLiteral("mask"), 255},
             {QStringLiteral("values"), QJsonObject {{QStringLiteral("1"), 4294967295LL}}}}},
        {QStringLiteral("flags"), QJsonArray {true, false, QJsonValue(), -12}},
        {QStringLiteral("field"), QStringLiteral("Bemenet típusa → NAMUR")},
        {QStringLiteral("empty"), QJsonObject()},
    });
    // Seconds east of UTC, here one hour; the rows that change only time_utc rely on it.
    e.utcOffset = 3600;
    e.program = QStringLiteral("travon77-pc");
    e.profile = QStringLiteral("pc");
    e.version = QStringLiteral("1.0");
    e.site = site;
    e.technician = QStringLiteral("Kovács Ödön");
    e.port = QStringLiteral("/dev/ttyUSB0");
    e.adapterById = QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R_A1B2C3-if00-port0");
    e.adapterSerial = QStringLiteral("A1B2C3");
    e.operation = QStringLiteral("write-counters");
    e.outcome = QStringLiteral("done");
    return e;
}

// The expected line, computed from the entry rather than kept as a literal, so it follows whatever
// id and time the entry has.
QByteArray QtLine(const HistoryEntry &entry)
{
    return QJsonDocument(entry.toJson()).toJson(QJsonDocument::Compact);
}

} // namespace

// The stored-entry test goes through a real SQLite file; the others seal entries in memory and
// turn them into rows with HistoryRow::Of. Qt Test pairs a slot with its table by the _data
// suffix, so both must be renamed together.
class tst_HistoryJson : public QObject
{
    Q_OBJECT

private slots:
    void storedEntryListedAsQtWritesIt_data();
    void storedEntryListedAsQtWritesIt();
    void everyCharacterAsQtWritesIt();
    void laterNamesAsQtWritesThem_data();
    void laterNamesAsQtWritesThem();
    void hashOfAnEntryIsTheChainsOwn();

private:
    // Holds one database file per data row and is deleted with its contents when the test object
    // goes.
    QTemporaryDir m_dir;
};

void tst_HistoryJson::storedEntryListedAsQtWritesIt_data()
{
    QTest::addColumn<QString>("site");
    // Run on the stored entry as another program would; empty for none.
    QTest::addColumn<QString>("tamper");
    // Whether the line is written from the bytes (else Qt's JSON writes it).
    QTest::addColumn<bool>("direct");

    // Markup, an ampersand and single quotes need no escape in JSON, so this site still goes the
    // direct way, four-byte emoji included.
    const QString site = QStringLiteral("Pécs, <b>Pump</b> 4 & 'x' 😀");
    QTest::newRow("as recorded") << site << QString() << true;
    QTest::newRow("offset zero") << site << QStringLiteral("utc_offset = 0") << true;
    // -12600 seconds is -03:30, so both the sign and the minutes of the offset matter.
    QTest::newRow("offset west, half hours")
        << site << QStringLiteral("utc_offset = -12600") << true;
    QTest::newRow("offset fourteen hours") << site << QStringLiteral("utc_offset = 50400") << true;
    // One hour and one second: an offset in hours and minutes cannot express the odd second.
    QTest::newRow("offset with seconds") << site << QStringLiteral("utc_offset = 3601") << false;
    QTest::newRow("offset beyond a zone's")
        << site << QStringLiteral("utc_offset = 90000") << false;
    // With the one-hour offset the local time is 2027-01-01T00:30, so the carry runs through day,
    // month and year.
    QTest::newRow("local time in the next year")
        << site << QStringLiteral("time_utc = '2026-12-31T23:30:00.000Z'") << true;
    // One hour on is the year 10000, which no longer fits four digits.
    QTest::newRow("local time past year 9999")
        << site << QStringLiteral("time_utc = '9999-12-31T23:30:00.000Z'") << false;
    // The local time falls on 1 March 2028 at 00:59:59.999, right only if February is given 29
    // days.
    QTest::newRow("leap day") << site << QStringLiteral("time_utc = '2028-02-29T23:59:59.999Z'")
                              << true;
    QTest::newRow("no such day") << site << QStringLiteral("time_utc = '2026-02-30T10:00:00.000Z'")
                                 << false;
    QTest::newRow("time without milliseconds")
        << site << QStringLiteral("time_utc = '2026-12-18T00:35:37Z'") << false;
    QTest::newRow("time not a time") << site << QStringLiteral("time_utc = 'yesterday'") << false;
    QTest::newRow("markup and quotes")
        << QStringLiteral("<b>\"Pump\"</b> \\ 4") << QString() << false;
    // The escape, line break and tab characters force Qt's JSON here; U+202E alone would not, as
    // the every-character test expects its block to be written directly.
    QTest::newRow("control characters")
        << QStringLiteral("a\x1b[2Jb\r\n\tc\x7f") + QChar(0x202E) << QString() << false;
    // Kept as UTF-8 can hold it: written from the bytes.
    QTest::newRow("lone surrogate")
        << QStringLiteral("x") + QChar(0xD800) + QStringLiteral("y") << QString() << true;
    // Each of these characters takes two bytes in UTF-8, so the site alone is 200 000 bytes.
    QTest::newRow("100 000 characters") << QString(100000, QChar(0x151)) << QString() << true;
    QTest::newRow("site not UTF-8")
        << site << QStringLiteral("site = CAST(X'5069C3A9637380FF' AS TEXT)") << false;
    QTest::newRow("data with blanks")
        << site << QStringLiteral("data = '{\"status\": 0}'") << false;
    // Valid JSON, but Qt would write "block" before "status", so the stored text cannot be copied
    // as it stands.
    QTest::newRow("data keys out of order")
        << site << QStringLiteral("data = '{\"status\":0,\"block\":\"00\"}'") << false;
    QTest::newRow("data key twice")
        << site << QStringLiteral("data = '{\"status\":0,\"status\":1}'") << false;
    // Qt would write 1.5, dropping the trailing zero.
    QTest::newRow("data with a fraction")
        << site << QStringLiteral("data = '{\"rate\":1.50}'") << false;
    QTest::newRow("data with an exponent")
        << site << QStringLiteral("data = '{\"rate\":1e3}'") << false;
    // This is 2^53 + 1, the first whole number a double cannot hold exactly.
    QTest::newRow("data beyond a double's integers")
        << site << QStringLiteral("data = '{\"n\":9007199254740993}'") << false;
    QTest::newRow("data minus zero") << site << QStringLiteral("data = '{\"n\":-0}'") << false;
    QTest::newRow("data with an escape")
        << site << QStringLiteral("data = '{\"t\":\"a\\u0041\"}'") << false;
    QTest::newRow("data an array") << site << QStringLiteral("data = '[1,2]'") << false;
    QTest::newRow("data not JSON") << site << QStringLiteral("data = '{\"status\":'") << false;
    QTest::newRow("data empty") << site << QStringLiteral("data = ''") << false;
}

void tst_HistoryJson::storedEntryListedAsQtWritesIt()
{
    QFETCH(QString, site);
    QFETCH(QString, tamper);
    QFETCH(bool, direct);
    // The row's tag becomes the file name, so tags must be unique and free of slashes.
    const QString file = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()) + ".sqlite");
    {
        // Scoped so that this store is gone before the file is changed through another connection.
        HistoryStore store(BuildProfile::Pc);
        QVERIFY(store.open(file, nullptr));
        HistoryEntry e = Entry(site);
        QVERIFY(store.append(e, nullptr));
    }
    if (!tamper.isEmpty()) {
        {
            // The inner block destroys the query and the handle before removeDatabase(), which Qt
            // requires to be called with no use of the connection left.
            QSqlDatabase db
                = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("x"));
            db.setDatabaseName(file);
            QVERIFY(db.open());
            QSqlQuery q(db);
            // No WHERE is needed, as the file holds a single entry.
            QVERIFY2(q.exec(QStringLiteral("UPDATE history_entry SET ") + tamper),
                     qPrintable(tamper));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("x"));
    }
    HistoryStore store(BuildProfile::Pc);
    QVERIFY(store.open(file, nullptr, false));
    QList<HistoryEntry> entries;
    QVERIFY(store.read({}, &entries, nullptr));
    QCOMPARE(entries.size(), 1);
    QList<HistoryRow> rows;
    QVERIFY(store.readRows(
        {},
        [&rows](const HistoryRow &row) {
            rows << row;
            return true;
        },
        nullptr));
    QCOMPARE(rows.size(), 1);
    // Called on a copy kept after readRows() has returned, so a copied row must stay usable beyond
    // the callback.
    const QByteArray line = HistoryJson::Line(rows[0]);
    // An empty line is how Line() says that it leaves the entry to Qt's JSON.
    QCOMPARE(!line.isEmpty(), direct);
    if (direct)
        QCOMPARE(line, QtLine(entries[0]));
    // Checked for changed entries too: looking one up by sequence must give the same stored hash
    // as reading the list.
    QCOMPARE(store.entry(rows[0].sequence)->hash, entries[0].hash);
}

void tst_HistoryJson::everyCharacterAsQtWritesIt()
{
    // Every character but the surrogates, a few hundred to an entry: any written from the
    // bytes comes out as Qt writes it.
    int direct = 0;
    int blocks = 0;
    for (char32_t first = 1; first <= 0x10FFFF; first += 256, ++blocks) {
        QString site;
        for (char32_t c = first; c < first + 256 && c <= 0x10FFFF; ++c) {
            // Seven blocks lie wholly among the surrogates and give an empty site; they still
            // count as written directly.
            if (c < 0xD800 || c > 0xDFFF)
                site += QString::fromUcs4(&c, 1);
        }
        HistoryEntry e = Entry(site);
        // Gives the entry its hash as the first of a chain, without a store.
        e.seal(HistoryEntry::FirstPrevious);
        const QByteArray line = HistoryJson::Line(HistoryRow::Of(e));
        if (!line.isEmpty()) {
            ++direct;
            QCOMPARE(line, QtLine(e));
        }
    }
    // Only the first block, with the control characters, the quote and the backslash, is left
    // to Qt's JSON.
    QCOMPARE(direct, blocks - 1);
}

void tst_HistoryJson::laterNamesAsQtWritesThem_data()
{
    QTest::addColumn<QString>("site"); ///< what a later entry names for this one
    QTest::addColumn<QString>("technician");
    QTest::addColumn<bool>("direct"); ///< written from the bytes (else by Qt's JSON)

    QTest::newRow("site and technician") << "Pump 3"
                                         << "Kiss Ádám" << true;
    QTest::newRow("site alone") << "Pécs 😀"
                                << "" << true;
    QTest::newRow("quotes to escape") << "<b>\"Pump\"</b>"
                                      << "Kiss" << false;
    QTest::newRow("control characters") << "Pump"
                                        << "a\x1b[2Jb" << false;
}

void tst_HistoryJson::laterNamesAsQtWritesThem()
{
    QFETCH(QString, site);
    QFETCH(QString, technician);
    QFETCH(bool, direct);
    HistoryEntry e = Entry(QString());
    e.seal(HistoryEntry::FirstPrevious);
    // Set after sealing on purpose: the later names must not enter the hash, which the last check
    // of this test confirms.
    e.namedBy = QStringLiteral("9a0b3f1e-5c6d-4e7f-8a9b-0c1d2e3f4a5b");
    e.namedSite = site;
    e.namedTechnician = technician;
    const QByteArray line = HistoryJson::Line(HistoryRow::Of(e));
    QCOMPARE(!line.isEmpty(), direct);
    if (direct)
        QCOMPARE(line, QtLine(e));
    // Beside the stored fields, which stay as they are.
    const QJsonObject listed = QJsonDocument::fromJson(QtLine(e)).object();
    // These checks run on Qt's line for every row, direct or not. A missing key also reads as an
    // empty string, so they do not tell an absent name from an empty one.
    QCOMPARE(listed["site"].toString(), QString());
    QCOMPARE(listed["named_later"].toObject()["site"].toString(), site);
    QCOMPARE(listed["named_later"].toObject()["technician"].toString(), technician);
    QCOMPARE(HistoryRow::Of(e).computeHash(), e.hash.toUtf8());
}

void tst_HistoryJson::hashOfAnEntryIsTheChainsOwn()
{
    // An entry as histories already hold it, with the hash it was stored with.
    HistoryEntry e;
    // Every field is set by hand instead of through Make(), so that the hash comes out the same on
    // each run.
    e.id = QStringLiteral("0c272f3d-07c4-4c09-b85c-dc82f52e340d");
    e.sequence = 7;
    e.storedTime = QStringLiteral("2026-12-18T00:35:37.919Z");
    e.utcOffset = 3600;
    e.program = QStringLiteral("travon77-cli");
    e.profile = QStringLiteral("pc-en");
    e.version = QStringLiteral("1.0");
    e.technician = QStringLiteral("Kovács Ödön");
    e.site = QStringLiteral("<b>Pump</b> 4");
    e.port = QStringLiteral("/dev/ttyUSB0");
    e.adapterById = QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R_A1B2C3-if00-port0");
    e.adapterSerial = QStringLiteral("A1B2C3");
    e.operation = QStringLiteral("write-counters");
    e.outcome = QStringLiteral("done");
    // Given as the stored text itself, not as an object to be written out.
    e.dataText = QStringLiteral("{\"status\":0}");
    e.seal(HistoryEntry::FirstPrevious);
    // A fixed value, unlike the other tests' expectations: a change to what is hashed, or in what
    // form, fails here, since it would no longer match hashes already stored.
    QCOMPARE(e.hash,
             QStringLiteral("cefa5db7062e210db963b95e57e402d6a6cea767cfbdbdd3ea62d7b8cdd0a760"));
    // The row computes the hash by its own path and must agree with the entry's.
    QCOMPARE(QString::fromLatin1(HistoryRow::Of(e).computeHash()), e.hash);
}

// Runs without a GUI application, so no display is needed.
QTEST_GUILESS_MAIN(tst_HistoryJson)
#include "tst_historyjson.moc"
