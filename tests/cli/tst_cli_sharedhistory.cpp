// travon77-cli with a team's shared history on a real PostgreSQL server the test starts: the
// entries of its commands reach the server, `history --server` reads them there, and a server
// that cannot be used is said once without holding the work up.
#include "CliFixture.h"
#include "files/SettingsFile.h"
#include "history/HistoryServer.h"
#include "history/HistoryServerTexts.h"
#include "tests/support/HistoryCases.h"
#include "tests/support/PostgresServer.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTest>

#include <csignal>

namespace {

QStringList Ids(const QString &jsonLines)
{
    QStringList ids;
    for (const QString &line : jsonLines.split('\n', Qt::SkipEmptyParts))
        ids << QJsonDocument::fromJson(line.toUtf8()).object()["id"].toString();
    return ids;
}

} // namespace

class tst_CliSharedHistory : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void entriesReachTheServer();
    void textsToEscapeListedWhole();
    void unreachableServerSaidOnceAndSentNextTime();
    void silentServerSaidAtTheEnd();
    void serverComparedWithTheCopiesHere_data();
    void serverComparedWithTheCopiesHere();
    void lockHeldElsewhereBounded();
    void interruptedWhileTheServerWaits_data();
    void interruptedWhileTheServerWaits();
    void unusableAddress_data();
    void unusableAddress();

private:
    QString server(const QString &database);
    /// Another session of the team's role holds the lock the history's tables are made under,
    /// until the returned connection's name is removed.
    QString holdTablesLock(const QString &database);
    /// Whether a session waits for that lock on the database's server.
    bool someoneWaits(const QString &holder);

    PostgresServer m_server;
};

void tst_CliSharedHistory::initTestCase()
{
    QVERIFY2(m_server.start(), qPrintable(m_server.error()));
}

QString tst_CliSharedHistory::server(const QString &database)
{
    if (!m_server.createDatabase(database))
        qWarning("%s", qPrintable(m_server.error()));
    return QStringLiteral("TRAVON77_HISTORY_SERVER=") + m_server.address(database);
}

void tst_CliSharedHistory::entriesReachTheServer()
{
    CliFixture f;
    f.startSim();
    const QString file = f.path("factory.tvf");
    const QStringList shared {server("reach"), "TRAVON77_SITE=Pump station 4"};
    CliRun read = f.run({"--port", "{port}", "read-settings", "-o", file}, shared);
    QCOMPARE(read.code, 0);
    for (const QStringList &command :
         {QStringList {"write-settings", file}, QStringList {"write-counters", "1=1000"},
          QStringList {"clear-errors"}}) {
        const CliRun run = f.run(QStringList {"--port", "{port}"} + command, shared);
        QCOMPARE(run.code, 0);
        QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
    }
    const CliRun local = f.run({"history", "--json"});
    const CliRun there = f.run({"history", "--server", "--json"}, shared);
    QCOMPARE(there.code, 0);
    QCOMPARE(Ids(there.out), Ids(local.out));
    QVERIFY(Ids(local.out).size() >= 4);
    const CliRun filtered = f.run({"history", "--server", "--site", "Elsewhere"}, shared);
    QCOMPARE(filtered.code, 0);
    QVERIFY(!filtered.out.contains("Pump station 4"));
    const CliRun verified = f.run({"history", "--server", "--verify"}, shared);
    QCOMPARE(verified.code, 0);
    QVERIFY2(verified.out.contains(QString::number(Ids(local.out).size()) + " entries"),
             qPrintable(verified.out));
}

void tst_CliSharedHistory::textsToEscapeListedWhole()
{
    // An entry whose texts JSON must escape is written apart from the fast lines; the ones
    // after it are listed all the same.
    CliFixture f;
    f.startSim();
    const QStringList shared {server("escape")};
    for (const char *site : {"Pump \"3\"", "back\\slash", "Pump 4"})
        QCOMPARE(f.run({"--port", "{port}", "--site", site, "read-pulses"}, shared).code, 0);
    const CliRun there = f.run({"history", "--server", "--json"}, shared);
    QCOMPARE(there.code, 0);
    // The test's role owns the table: it is said to take changes, and nothing else is said.
    QCOMPARE(there.err.trimmed(),
             "travon77-cli: " + HistoryServerTextsFor(BuildProfile::PcEn).unprotected);
    QCOMPARE(Ids(there.out), Ids(f.run({"history", "--json"}).out));
    QStringList sites;
    for (const QString &line : there.out.split('\n', Qt::SkipEmptyParts))
        sites << QJsonDocument::fromJson(line.toUtf8()).object()["site"].toString();
    QCOMPARE(sites, (QStringList {"Pump \"3\"", "back\\slash", "Pump 4"}));
}

void tst_CliSharedHistory::unreachableServerSaidOnceAndSentNextTime()
{
    const HistoryServerTexts &t = HistoryServerTextsFor(BuildProfile::PcEn);
    const QString notSent = t.notSent.section("%1", 0, 0);
    CliFixture f;
    f.startSim();
    const QStringList nowhere {"TRAVON77_HISTORY_SERVER=host=" + f.path("nowhere")};
    for (const char *command : {"clear-errors", "read-pulses"}) {
        const CliRun run = f.run({"--port", "{port}", command}, nowhere);
        QCOMPARE(run.code, 0);
        QCOMPARE(run.err.count(notSent), 1);
    }
    // The next command with the server there sends what the earlier ones kept.
    const QStringList shared {server("later")};
    QCOMPARE(f.run({"--port", "{port}", "read-pulses"}, shared).code, 0);
    const CliRun there = f.run({"history", "--server", "--json"}, shared);
    QCOMPARE(there.code, 0);
    QCOMPARE(Ids(there.out), Ids(f.run({"history", "--json"}).out));
    QCOMPARE(Ids(there.out).size(), 3);
}

QString tst_CliSharedHistory::holdTablesLock(const QString &database)
{
    const QString name = QStringLiteral("holder-") + database;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    db.setConnectOptions(m_server.address(database));
    if (!db.open() || !db.transaction()
        || !QSqlQuery(db).exec(QStringLiteral("SELECT pg_advisory_xact_lock(77007700)")))
        qWarning("the lock cannot be taken: %s", qPrintable(db.lastError().text()));
    return name;
}

bool tst_CliSharedHistory::someoneWaits(const QString &holder)
{
    QSqlQuery q(QSqlDatabase::database(holder, false));
    return q.exec(QStringLiteral("SELECT COUNT(*) FROM pg_locks WHERE locktype = 'advisory' "
                                 "AND NOT granted"))
        && q.next() && q.value(0).toInt() > 0;
}

void tst_CliSharedHistory::serverComparedWithTheCopiesHere_data()
{
    // What a holder of the team's role may do to the server's table; the server's chain alone
    // holds after each, computed again.
    QTest::addColumn<QString>("tamper");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("said");
    QTest::newRow("kept") << "" << 0 << "Compared with the copies kept here: 3 entries";
    QTest::newRow("changed, chained again")
        << "UPDATE history_entry SET site = 'Pump 4' WHERE seq = 2" << 8
        << "differs from the copy kept here";
    QTest::newRow("newest removed, chained again")
        << "DELETE FROM history_entry WHERE seq = 3" << 8
        << "1 entries sent from here are missing from the shared history";
}

void tst_CliSharedHistory::serverComparedWithTheCopiesHere()
{
    QFETCH(QString, tamper);
    QFETCH(int, code);
    QFETCH(QString, said);
    const QString database
        = QStringLiteral("compare") + QString::number(QTest::currentDataTag()[0]);
    const QStringList shared {server(database)};
    CliFixture f;
    f.startSim();
    for (int n = 0; n < 3; ++n)
        QCOMPARE(f.run({"--port", "{port}", "read-pulses"}, shared).code, 0);
    if (!tamper.isEmpty()) {
        HistoryStore store(BuildProfile::PcEn);
        QVERIFY(store.openServer(
            HistoryServer::FromAddress(m_server.address(database), BuildProfile::PcEn).options,
            nullptr));
        QVERIFY(QSqlQuery(store.database()).exec(tamper));
        QVERIFY(HistoryCases::Rechain(store));
        QVERIFY(store.verify().ok);
    }
    const CliRun verified = f.run({"history", "--server", "--verify"}, shared);
    QCOMPARE(verified.code, code);
    QVERIFY2((verified.out + verified.err).contains(said), qPrintable(verified.out + verified.err));
}

void tst_CliSharedHistory::silentServerSaidAtTheEnd()
{
    // A server that takes the connection and never answers, named with a long time-out of its
    // own: the command ends at its usual time and says the entry was not sent.
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    const HistoryServerTexts &t = HistoryServerTextsFor(BuildProfile::PcEn);
    CliFixture f;
    f.startSim();
    const CliRun run = f.run(
        {"--port", "{port}", "read-pulses"},
        {QStringLiteral("TRAVON77_HISTORY_SERVER=host=127.0.0.1 port=%1 connect_timeout=100")
             .arg(silent.serverPort())});
    QCOMPARE(run.code, 0);
    QCOMPARE(run.err.count(t.notSent.section("%1", 0, 0)), 1);
    QVERIFY2(run.err.contains(t.noAnswer.arg(5)), qPrintable(run.err));
}

void tst_CliSharedHistory::lockHeldElsewhereBounded()
{
    // A session that keeps the lock the tables are made under stalls nobody for long.
    const HistoryServerTexts &t = HistoryServerTextsFor(BuildProfile::PcEn);
    CliFixture f;
    const QStringList shared {server("locked")};
    const QString holder = holdTablesLock("locked");
    const CliRun verified = f.run({"history", "--server", "--verify"}, shared);
    QSqlDatabase::removeDatabase(holder);
    QCOMPARE(verified.code, 8);
    QVERIFY2(verified.err.contains(t.lockHeld.arg(5)), qPrintable(verified.err));
}

void tst_CliSharedHistory::interruptedWhileTheServerWaits_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("Ctrl+C") << SIGINT;
    QTest::newRow("SIGTERM") << SIGTERM;
}

void tst_CliSharedHistory::interruptedWhileTheServerWaits()
{
    QFETCH(int, signalNumber);
    const QString database = QStringLiteral("waiting") + QString::number(signalNumber);
    qputenv("TRAVON77_HISTORY_SERVER", server(database).section('=', 1).toUtf8());
    CliFixture f;
    const QString holder = holdTablesLock(database);
    const std::unique_ptr<QProcess> listing = f.start({"history", "--server"});
    qunsetenv("TRAVON77_HISTORY_SERVER");
    QTRY_VERIFY_WITH_TIMEOUT(someoneWaits(holder), Patience);
    ::kill(pid_t(listing->processId()), signalNumber);
    const bool ended = listing->waitForFinished(Patience);
    // Lets a program that did not end go on to its end.
    QSqlDatabase::removeDatabase(holder);
    if (!ended)
        listing->waitForFinished(Patience);
    QVERIFY(ended);
    QCOMPARE(listing->exitCode(), 130);
    QCOMPARE(QString::fromUtf8(listing->readAllStandardError()).trimmed(),
             QStringLiteral("travon77-cli: Interrupted."));
}

void tst_CliSharedHistory::unusableAddress_data()
{
    const HistoryServerTexts &t = HistoryServerTextsFor(BuildProfile::PcEn);
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QString>("said");
    QTest::newRow("password") << QStringList {"TRAVON77_HISTORY_SERVER=host=db password=Secret1"}
                              << t.password;
    QTest::newRow("none") << QStringList {} << t.noServer;
}

void tst_CliSharedHistory::unusableAddress()
{
    QFETCH(QStringList, environment);
    QFETCH(QString, said);
    CliFixture f;
    f.startSim();
    const CliRun work = f.run({"--port", "{port}", "clear-errors"}, environment);
    QCOMPARE(work.code, 0);
    // Said once when a server is named; nothing at all when none is.
    QCOMPARE(work.err.count(said), environment.isEmpty() ? 0 : 1);
    QVERIFY(!work.err.contains("Secret1"));
    const CliRun listed = f.run({"history", "--server"}, environment);
    QCOMPARE(listed.code, 3);
    QVERIFY2(listed.err.contains(said), qPrintable(listed.err));
    QVERIFY(!listed.err.contains("Secret1"));
}

QTEST_GUILESS_MAIN(tst_CliSharedHistory)
#include "tst_cli_sharedhistory.moc"
