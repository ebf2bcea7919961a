// Dates and times from the command line: the forms the help shows are taken whole, anything
// else is refused rather than read in part.
#include "base/IsoTime.h"

#include <QTest>

// Two tables drive the tests: texts that must give one exact moment, and texts that must give an
// invalid QDateTime.
class tst_IsoTime : public QObject
{
    Q_OBJECT

private slots:
    void taken_data();
    void taken();
    void refused_data();
    void refused();
};

// Moments expected from a text without an offset are built in local time, so the rows hold in
// whatever zone the test runs.
void tst_IsoTime::taken_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("moment");
    const QDate day(2026, 12, 18);
    // startOfDay() and not 00:00, since in some zones midnight is skipped on the day the clocks go
    // forward.
    QTest::newRow("a date: the start of its day") << "2026-12-18" << day.startOfDay();
    QTest::newRow("a time, local") << "2026-12-18T23:59" << QDateTime(day, QTime(23, 59));
    QTest::newRow("with seconds") << "2026-12-18T05:08:09" << QDateTime(day, QTime(5, 8, 9));
    QTest::newRow("with milliseconds")
        << "2026-12-18T05:08:09.250" << QDateTime(day, QTime(5, 8, 9, 250));
    // The digits are a decimal fraction: .5 is 500 ms, not 5 ms.
    QTest::newRow("a tenth") << "2026-12-18T05:08:09.5" << QDateTime(day, QTime(5, 8, 9, 500));
    QTest::newRow("UTC") << "2026-12-18T05:08Z" << QDateTime(day, QTime(5, 8), Qt::UTC);
    // A positive offset is subtracted to reach UTC: 05:00 less 1:00 is 04:00.
    QTest::newRow("an offset") << "2026-12-18T05:00:00+01:00"
                               << QDateTime(day, QTime(4, 0), Qt::UTC);
    // A negative offset is added: 05:00 and 3:30 make 08:30 UTC.
    QTest::newRow("a negative offset")
        << "2026-12-18T05:00-03:30" << QDateTime(day, QTime(8, 30), Qt::UTC);
    // Pins the upper limit together with the refused +14:01, one minute further.
    QTest::newRow("the largest offset")
        << "2026-12-18T14:00+14:00" << QDateTime(day, QTime(0, 0), Qt::UTC);
    QTest::newRow("a leap day") << "2028-02-29" << QDate(2028, 2, 29).startOfDay();
}

void tst_IsoTime::taken()
{
    QFETCH(QString, text);
    QFETCH(QDateTime, moment);
    const QDateTime taken = IsoTime::Moment(text);
    QVERIFY(taken.isValid());
    // Both sides are turned to UTC, so the instant is compared, and a failure prints the two in
    // the same zone.
    QCOMPARE(taken.toUTC(), moment.toUTC());
}

void tst_IsoTime::refused_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("an hour that does not exist") << "2026-12-18T25:00";
    // ISO 8601 knows 24:00 as the end of a day; here the hours stop at 23.
    QTest::newRow("midnight as 24:00") << "2026-12-18T24:00";
    QTest::newRow("a minute that does not exist") << "2026-12-18T23:60";
    QTest::newRow("a leap second") << "2026-12-18T23:59:60";
    QTest::newRow("an offset that does not exist") << "2026-12-18T05:00:00+99:00";
    QTest::newRow("an offset beyond 14 hours") << "2026-12-18T05:00+14:01";
    QTest::newRow("offset minutes that do not exist") << "2026-12-18T05:00+01:75";
    QTest::newRow("a day that does not exist") << "2026-02-30";
    QTest::newRow("not a leap year") << "2026-02-29";
    QTest::newRow("month 13") << "2026-13-01";
    QTest::newRow("an hour alone") << "2026-12-18T08";
    QTest::newRow("a T and nothing") << "2026-12-18T";
    QTest::newRow("a date with an offset") << "2026-12-18+01:00";
    QTest::newRow("a blank before the time") << "2026-12-18 08:00";
    // Blanks are not trimmed away at either end, so a single one refuses the text.
    QTest::newRow("a blank after") << "2026-12-18T08:00 ";
    QTest::newRow("a blank before") << " 2026-12-18";
    QTest::newRow("a fraction without seconds") << "2026-12-18T08:00.5";
    // A fourth digit is refused, not rounded or dropped, as the moment could not hold it.
    QTest::newRow("more than milliseconds") << "2026-12-18T08:00:00.1234";
    QTest::newRow("a date without its dashes") << "20261218";
    QTest::newRow("a short year") << "26-12-18";
    // U+0668 is the Arabic-Indic digit eight: a check that takes any Unicode digit would read this
    // as 2026-12-18.
    QTest::newRow("other digits") << QString("2026-12-1") + QChar(0x0668);
    QTest::newRow("a week date") << "2026-W51-5";
    QTest::newRow("a word") << "yesterday";
    QTest::newRow("nothing") << "";
}

void tst_IsoTime::refused()
{
    QFETCH(QString, text);
    // Should a text be taken after all, the message shows the moment it was read as.
    QVERIFY2(!IsoTime::Moment(text).isValid(), qPrintable(IsoTime::Moment(text).toString()));
}

QTEST_GUILESS_MAIN(tst_IsoTime)
#include "tst_isotime.moc"
