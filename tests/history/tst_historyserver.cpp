// The team's shared history on a real PostgreSQL server in a folder of the test's own: what
// arrives, what a server that goes away or refuses leaves, and two programs sending at once.
#include "history/HistoryRecord.h"
#include "history/HistorySender.h"
#include "history/HistoryServer.h"
#include "history/HistoryServerTexts.h"
#include "history/HistoryStore.h"
#include "tests/support/HistoryCases.h"
#include "tests/support/PostgresServer.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace {

using HistoryCases::Entry;

/// A local history of count entries at path, sites "site-1", …
void Fill(const QString &path, int count, const QString &prefix = QStringLiteral("site-"))
{
    HistoryStore store(BuildProfile::PcEn);
    QVERIFY(store.open(path, nullptr));
    QList<HistoryEntry> entries;
    for (int n = 1; n <= count; ++n)
        entries << Entry(prefix + QString::number(n));
    QVERIFY(store.append(entries, nullptr));
}

QList<HistoryEntry> Read(const QString &path, const QString &notSentTo = {})
{
    HistoryStore store(BuildProfile::PcEn);
    QList<HistoryEntry> entries;
    HistoryFilter filter;
    filter.notSentTo = notSentTo;
    if (!store.open(path, nullptr, false) || !store.read(filter, &entries, nullptr))
        qWarning("the local history cannot be read");
    return entries;
}

/// Counts the distinct and all entries on the server; -1 when it cannot be read.
std::pair<qint64, qint64> ServerCounts(const HistoryServer &server)
{
    HistoryStore store(BuildProfile::PcEn);
    QString reason;
    if (!store.openServer(server.options, &reason))
        return {-1, -1};
    QSqlQuery q(store.database());
    if (!q.exec(QStringLiteral("SELECT COUNT(DISTINCT id), COUNT(*) FROM history_entry"))
        || !q.next())
        return {-1, -1};
    return {q.value(0).toLongLong(), q.value(1).toLongLong()};
}

/// The lines that reached the message handler installed before the program's filter.
QStringList Heard;
QtMessageHandler QtHandler = nullptr;

void Hear(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    Heard << message;
    QtHandler(type, context, message);
}

} // namespace

class tst_HistoryServer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void addresses_data();
    void addresses();
    void environmentBeforeIniFile();
    void entriesArriveOnce();
    void laterNamesOnTheServer();
    void serverStoppedMidwayLosesNothing();
    void twoProgramsSendAtOnce();
    void refusingServerSaidOnce_data();
    void refusingServerSaidOnce();
    void silentServerDoesNotHold();
    void hostileTextsArriveAsStored_data();
    void hostileTextsArriveAsStored();
    void entryServerCannotHoldStaysHere();
    void brokenLocalHistoryLeftToItsRecorder();
    void cutSessionSaidCleanly();
    void backlogSentOldestFirstInBatches();
    void endingSenderSaysWhatWaits();
    void tablesOfOtherColumnsRefused_data();
    void tablesOfOtherColumnsRefused();
    void tableProtection_data();
    void tableProtection();

private:
    /// A database of its own on the test's server, for one test.
    HistoryServer database(const QString &name);
    QString path(const QString &name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    PostgresServer m_server;
};

void tst_HistoryServer::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY2(m_server.start(), qPrintable(m_server.error()));
}

HistoryServer tst_HistoryServer::database(const QString &name)
{
    if (!m_server.createDatabase(name))
        qWarning("%s", qPrintable(m_server.error()));
    return HistoryServer::FromAddress(m_server.address(name), BuildProfile::PcEn);
}

void tst_HistoryServer::addresses_data()
{
    const HistoryServerTexts &t = HistoryServerTextsFor(BuildProfile::PcEn);
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("options"); // what the driver is given, in libpq's order

    QTest::newRow("none") << QStringLiteral("  ") << QString() << QString();
    QTest::newRow("key and value")
        << QStringLiteral(" host=/run/pg dbname=team ") << QString()
        << QStringLiteral("dbname='team' host='/run/pg' connect_timeout=3");
    QTest::newRow("address")
        << QStringLiteral("postgresql://alice@db.example:5433/team?sslmode=require") << QString()
        << QStringLiteral("user='alice' dbname='team' host='db.example' port='5433' "
                          "sslmode='require' connect_timeout=3");
    QTest::newRow("quotes kept") << QStringLiteral("dbname='it\\'s a \\\\ test'") << QString()
                                 << QStringLiteral("dbname='it\\'s a \\\\ test' connect_timeout=3");
    QTest::newRow("own time-out") << QStringLiteral("service=team connect_timeout=10") << QString()
                                  << QStringLiteral("service='team' connect_timeout='10'");
    QTest::newRow("own time-out too long")
        << QStringLiteral("service=team connect_timeout=100") << QString()
        << QStringLiteral("service='team' connect_timeout=10");
    QTest::newRow("no time-out") << QStringLiteral("service=team connect_timeout=0") << QString()
                                 << QStringLiteral("service='team' connect_timeout=10");
    QTest::newRow("password") << QStringLiteral("host=db password=Secret1") << t.password
                              << QString();
    QTest::newRow("empty password")
        << QStringLiteral("host=db password=''") << t.password << QString();
    QTest::newRow("password in address")
        << QStringLiteral("postgresql://alice:Secret1@db/team") << t.password << QString();
    QTest::newRow("semicolon") << QStringLiteral("host=db options='-c search_path=a;b'")
                               << t.semicolon << QString();
    QTest::newRow("unknown key") << QStringLiteral("host=db pasword=Secret1") << t.badAddress
                                 << QString();
    QTest::newRow("open quote") << QStringLiteral("host='db Secret1") << t.badAddress << QString();
}

void tst_HistoryServer::addresses()
{
    QFETCH(QString, address);
    QFETCH(QString, refusal);
    QFETCH(QString, options);
    const HistoryServer server = HistoryServer::FromAddress(address, BuildProfile::PcEn);
    QCOMPARE(server.named(), !address.trimmed().isEmpty());
    QCOMPARE(server.refusal, refusal);
    QCOMPARE(server.options, options);
    // A refused address's secret is never repeated in what is said.
    QVERIFY(!server.refusal.contains(QStringLiteral("Secret1")));
}

void tst_HistoryServer::environmentBeforeIniFile()
{
    const QString ini = path(QStringLiteral("program.ini"));
    QFile f(ini);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("[Com]\r\nListBox_ComPortlista=COM1\r\n[history]\r\n server = host=from-ini \r\n");
    f.close();
    qunsetenv("TRAVON77_HISTORY_SERVER");
    QCOMPARE(HistoryServer::Configured(ini, BuildProfile::PcEn).address,
             QStringLiteral("host=from-ini"));
    qputenv("TRAVON77_HISTORY_SERVER", "host=from-environment");
    QCOMPARE(HistoryServer::Configured(ini, BuildProfile::PcEn).address,
             QStringLiteral("host=from-environment"));
    qunsetenv("TRAVON77_HISTORY_SERVER");
    QVERIFY(
        !HistoryServer::Configured(path(QStringLiteral("none.ini")), BuildProfile::PcEn).named());
}

void tst_HistoryServer::entriesArriveOnce()
{
    const HistoryServer server = database(QStringLiteral("arrive"));
    const QString local = path(QStringLiteral("arrive.sqlite"));
    Fill(local, 3);
    HistorySendResult result = HistorySender::SendPending(BuildProfile::PcEn, local, server, 2);
    QVERIFY2(result.ok, qPrintable(result.reason));
    QCOMPARE(result.sent, 3);
    QVERIFY(Read(local, server.address).isEmpty());

    HistoryStore shared(BuildProfile::PcEn);
    QVERIFY(shared.openServer(server.options, nullptr));
    QList<HistoryEntry> arrived;
    QVERIFY(shared.read({}, &arrived, nullptr));
    const QList<HistoryEntry> kept = Read(local);
    QCOMPARE(arrived.size(), 3);
    for (int n = 0; n < 3; ++n) {
        QCOMPARE(arrived[n].id, kept[n].id);
        QCOMPARE(arrived[n].site, kept[n].site);
        QCOMPARE(arrived[n].storedTime, kept[n].storedTime);
        QCOMPARE(arrived[n].dataText, kept[n].dataText);
    }
    QVERIFY(shared.verify().ok);

    // Nothing pending: the server is not asked at all.
    result = HistorySender::SendPending(
        BuildProfile::PcEn, local,
        HistoryServer::FromAddress(QStringLiteral("host=/nonexistent"), BuildProfile::PcEn), 2);
    QVERIFY(!result.ok); // another server: all pending for it
    const QString other
        = HistoryServer::FromAddress(QStringLiteral("host=/nonexistent"), BuildProfile::PcEn)
              .address;
    QCOMPARE(Read(local, other).size(), 3);
    result = HistorySender::SendPending(BuildProfile::PcEn, local, server, 2);
    QVERIFY(result.ok);
    QCOMPARE(result.sent, 0);

    // The marks lost (a crash after the server took them): sent again, stored once.
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("x"));
        db.setDatabaseName(local);
        QVERIFY(db.open());
        QVERIFY(QSqlQuery(db).exec(QStringLiteral("DELETE FROM history_sent")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("x"));
    result = HistorySender::SendPending(BuildProfile::PcEn, local, server, 2);
    QVERIFY(result.ok);
    QCOMPARE(ServerCounts(server), std::make_pair(qint64(3), qint64(3)));
    QVERIFY(shared.verify().ok);
}

void tst_HistoryServer::laterNamesOnTheServer()
{
    // A visit's entries sent before its report named them, the report after.
    const HistoryServer server = database(QStringLiteral("named"));
    const QString local = path(QStringLiteral("named.sqlite"));
    HistoryStore store(BuildProfile::PcEn);
    QVERIFY(store.open(local, nullptr));
    QList<HistoryEntry> visit {Entry(QString(), QString()), Entry(QString(), QString())};
    QVERIFY(store.append(visit, nullptr));
    QVERIFY(HistorySender::SendPending(BuildProfile::PcEn, local, server, 2).ok);
    HistoryEntry report = Entry(QStringLiteral("Pump 3"), QStringLiteral("Kiss Ádám"));
    report.operation = HistoryOperation::Report;
    report.dataText
        = QStringLiteral("{\"visit_entries\":[\"%1\",\"%2\"]}").arg(visit[0].id, visit[1].id);
    QVERIFY(store.append(report, nullptr));
    HistoryEntry elsewhere = Entry(QStringLiteral("North"));
    QVERIFY(store.append(elsewhere, nullptr));
    QVERIFY(HistorySender::SendPending(BuildProfile::PcEn, local, server, 2).ok);

    HistoryFilter pump;
    pump.site = QStringLiteral("Pump 3");
    QList<HistoryEntry> arrived;
    QString reason;
    QVERIFY2(server.read(pump, &arrived, &reason, BuildProfile::PcEn), qPrintable(reason));
    QCOMPARE(arrived.size(), 3);
    for (int n = 0; n < 2; ++n) {
        QCOMPARE(arrived[n].id, visit[n].id);
        QCOMPARE(arrived[n].site, QString());
        QCOMPARE(arrived[n].namedSite, QStringLiteral("Pump 3"));
        QCOMPARE(arrived[n].namedTechnician, QStringLiteral("Kiss Ádám"));
        QCOMPARE(arrived[n].namedBy, arrived[2].id);
    }
    pump.site = QStringLiteral("North");
    arrived.clear();
    QVERIFY(server.read(pump, &arrived, &reason, BuildProfile::PcEn));
    QCOMPARE(arrived.size(), 1);
}

void tst_HistoryServer::serverStoppedMidwayLosesNothing()
{
    const HistoryServer server = database(QStringLiteral("midway"));
    const QString local = path(QStringLiteral("midway.sqlite"));
    const int count = 4000;
    Fill(local, count);
    QStringList said;
    {
        HistorySender sender(BuildProfile::PcEn, local, server);
        sender.batch = 20;
        sender.onUnavailable = [&said](const QString &message) {
            said << message;
        };
        sender.send();
        // The server goes away once some of the entries are there.
        QTRY_VERIFY_WITH_TIMEOUT(ServerCounts(server).first > 0, 60000);
        QVERIFY2(m_server.stop(), qPrintable(m_server.error()));
        QVERIFY(sender.wait(60000));
        QCOMPARE(said.size(), 1);
        // Said once, however often it is tried.
        sender.send();
        QVERIFY(sender.wait(60000));
        QCOMPARE(said.size(), 1);
        QVERIFY(!Read(local, server.address).isEmpty());

        QVERIFY2(m_server.restart(), qPrintable(m_server.error()));
        int sent = -1;
        sender.onSent = [&sent](int n) {
            sent = n;
        };
        sender.send();
        QVERIFY(sender.wait(120000));
        QVERIFY(sent > 0);
    }
    QCOMPARE(ServerCounts(server), std::make_pair(qint64(count), qint64(count)));
    QVERIFY(Read(local, server.address).isEmpty());
    HistoryStore shared(BuildProfile::PcEn);
    QVERIFY(shared.openServer(server.options, nullptr));
    const HistoryVerdict verdict = shared.verify();
    QVERIFY2(verdict.ok, qPrintable(verdict.reason));
    QCOMPARE(verdict.entries, count);
}

void tst_HistoryServer::twoProgramsSendAtOnce()
{
    // A new server: both programs make its tables at the same moment.
    const HistoryServer server = database(QStringLiteral("together"));
    const QString first = path(QStringLiteral("first.sqlite"));
    const QString second = path(QStringLiteral("second.sqlite"));
    Fill(first, 300, QStringLiteral("first-"));
    Fill(second, 300, QStringLiteral("second-"));
    {
        HistorySender a(BuildProfile::PcEn, first, server);
        HistorySender b(BuildProfile::PcEn, second, server);
        // The window and the command line of one technician send the same file.
        HistorySender c(BuildProfile::PcEn, first, server);
        QStringList said;
        for (HistorySender *s : {&a, &b, &c}) {
            s->batch = 10;
            s->onUnavailable = [&said](const QString &message) {
                said << message;
            };
        }
        a.send();
        b.send();
        c.send();
        QVERIFY(a.wait(120000) && b.wait(120000) && c.wait(120000));
        QVERIFY2(said.isEmpty(), qPrintable(said.join('\n')));
    }
    QCOMPARE(ServerCounts(server), std::make_pair(qint64(600), qint64(600)));
    HistoryStore shared(BuildProfile::PcEn);
    QVERIFY(shared.openServer(server.options, nullptr));
    QVERIFY(shared.verify().ok);
}

void tst_HistoryServer::refusingServerSaidOnce_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("serverSays");
    QTest::newRow("no such database")
        << m_server.address(QStringLiteral("nosuch")) << QStringLiteral("does not exist");
    QTest::newRow("no such role") << m_server.address().replace(QStringLiteral("user=travon77"),
                                                                QStringLiteral("user=stranger"))
                                  << QStringLiteral("stranger");
    QTest::newRow("no server there")
        << QStringLiteral("host=%1 port=5432").arg(path(QStringLiteral("nowhere")))
        << QStringLiteral("nowhere");
}

void tst_HistoryServer::refusingServerSaidOnce()
{
    QFETCH(QString, address);
    QFETCH(QString, serverSays);
    const QString local = path(QString::fromLatin1(QTest::currentDataTag()) + ".sqlite");
    Fill(local, 2);
    QStringList said;
    HistorySender sender(BuildProfile::PcEn, local,
                         HistoryServer::FromAddress(address, BuildProfile::PcEn));
    sender.onUnavailable = [&said](const QString &message) {
        said << message;
    };
    for (int n = 0; n < 3; ++n) {
        sender.send();
        QVERIFY(sender.wait(60000));
    }
    QCOMPARE(said.size(), 1);
    QVERIFY2(said[0].contains(serverSays), qPrintable(said[0]));
    QCOMPARE(Read(local, address).size(), 2);
}

void tst_HistoryServer::silentServerDoesNotHold()
{
    // A server that takes the connection and never answers.
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    const QString local = path(QStringLiteral("silent.sqlite"));
    Fill(local, 1);
    const HistoryServer server = HistoryServer::FromAddress(
        QStringLiteral("host=127.0.0.1 port=%1 user=travon77").arg(silent.serverPort()),
        BuildProfile::PcEn);
    QStringList said;
    HistorySender sender(BuildProfile::PcEn, local, server);
    sender.onUnavailable = [&said](const QString &message) {
        said << message;
    };
    sender.send();
    // The connection's time-out ends the send; the bound here only keeps a failure short.
    QVERIFY(sender.wait(30000));
    QCOMPARE(said.size(), 1);
    QCOMPARE(Read(local, server.address).size(), 1);
}

void tst_HistoryServer::hostileTextsArriveAsStored_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("markup") << QStringLiteral("<b>Site</b> & <script>x()</script> \"'; DROP "
                                              "TABLE history_entry; --");
    QTest::newRow("control characters")
        << QStringLiteral("a\x1b]0;title\x07\x1b[2Jb\r\n\tc\x7f") + QChar(0x202E) + "d\\'";
    QTest::newRow("100 000 characters") << QString(100000, QChar(0x151)); // ő
    QTest::newRow("lone surrogate") << QStringLiteral("x") + QChar(0xD800) + QStringLiteral("y");
}

void tst_HistoryServer::hostileTextsArriveAsStored()
{
    QFETCH(QString, text);
    const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_');
    const HistoryServer server = database(QStringLiteral("hostile_") + tag.left(12));
    const QString local = path(tag + QStringLiteral(".sqlite"));
    {
        HistoryStore store(BuildProfile::PcEn);
        QVERIFY(store.open(local, nullptr));
        HistoryEntry e = Entry(text, text);
        QVERIFY(store.append(e, nullptr));
    }
    const HistorySendResult result
        = HistorySender::SendPending(BuildProfile::PcEn, local, server, 200);
    QVERIFY2(result.ok, qPrintable(result.reason));
    HistoryStore shared(BuildProfile::PcEn);
    QVERIFY(shared.openServer(server.options, nullptr));
    QList<HistoryEntry> arrived;
    QVERIFY(shared.read({}, &arrived, nullptr));
    QCOMPARE(arrived.size(), 1);
    QCOMPARE(arrived[0].site, Read(local)[0].site);
    QCOMPARE(arrived[0].technician, arrived[0].site);
    QVERIFY(shared.verify().ok);
}

void tst_HistoryServer::entryServerCannotHoldStaysHere()
{
    // PostgreSQL's texts cannot hold a NUL character, which a local file can.
    const HistoryServer server = database(QStringLiteral("nul"));
    const QString local = path(QStringLiteral("nul.sqlite"));
    Fill(local, 1);
    {
        HistoryStore store(BuildProfile::PcEn);
        QVERIFY(store.open(local, nullptr));
        HistoryEntry e = Entry(QStringLiteral("a") + QChar(0) + QStringLiteral("b"));
        QVERIFY(store.append(e, nullptr));
    }
    Fill(local, 1);
    QStringList said;
    HistorySender sender(BuildProfile::PcEn, local, server);
    sender.onUnavailable = [&said](const QString &message) {
        said << message;
    };
    for (int n = 0; n < 2; ++n) {
        sender.send();
        QVERIFY(sender.wait(60000));
    }
    QCOMPARE(said, QStringList {HistoryServerTextsFor(BuildProfile::PcEn).heldBack.arg(1)});
    QCOMPARE(ServerCounts(server), std::make_pair(qint64(2), qint64(2)));
    QCOMPARE(Read(local, server.address).size(), 1);
}

void tst_HistoryServer::brokenLocalHistoryLeftToItsRecorder()
{
    // A folder where the file belongs: the recorder says so once; the sender adds nothing.
    const QString local = path(QStringLiteral("folder.sqlite"));
    QVERIFY(QDir().mkpath(local));
    QStringList said;
    HistorySender sender(BuildProfile::PcEn, local, database(QStringLiteral("broken")));
    sender.onUnavailable = [&said](const QString &message) {
        said << message;
    };
    sender.send();
    QVERIFY(sender.wait(60000));
    QVERIFY2(said.isEmpty(), qPrintable(said.join('\n')));
    const HistorySendResult result = HistorySender::SendPending(
        BuildProfile::PcEn, local, database(QStringLiteral("broken2")), 10);
    QVERIFY(!result.ok && result.localFault);
}

void tst_HistoryServer::cutSessionSaidCleanly()
{
    // A session the server ended under a store with statements prepared: the driver's own
    // lines stay off the terminal, and the reason reads as the server's sentence.
    const HistoryServer server = database(QStringLiteral("cut"));
    QtHandler = qInstallMessageHandler(&Hear);
    HistoryServer::KeepDriverWarningsOff();
    QString reason;
    {
        HistoryStore shared(BuildProfile::PcEn);
        QVERIFY(shared.openServer(server.options, nullptr));
        QList<HistoryEntry> first {Entry(QStringLiteral("first"))};
        QVERIFY(shared.append(first, nullptr));
        // A statement of the store's kind, prepared on the server when the session ends.
        QSqlQuery prepared(shared.database());
        QVERIFY(prepared.prepare(QStringLiteral("SELECT site FROM history_entry WHERE id = ?")));
        prepared.addBindValue(first[0].id);
        QVERIFY(prepared.exec());
        QVERIFY2(m_server.stop(), qPrintable(m_server.error()));
        QList<HistoryEntry> second {Entry(QStringLiteral("second"))};
        QVERIFY(!shared.append(second, &reason));
    } // its statements are freed on a connection that is gone
    QVERIFY2(m_server.restart(), qPrintable(m_server.error()));
    qWarning("a warning of the program's own");
    qInstallMessageHandler(QtHandler);
    QCOMPARE(Heard, QStringList {"a warning of the program's own"});
    const QString said = HistoryServerTextsFor(BuildProfile::PcEn).serverSaid.arg(QString());
    QVERIFY2(reason.startsWith(said) && reason.size() > said.size(), qPrintable(reason));
    QVERIFY2(!reason.contains(QStringLiteral("()")) && !reason.endsWith(QLatin1Char('.')),
             qPrintable(reason));
}

void tst_HistoryServer::backlogSentOldestFirstInBatches()
{
    const HistoryServer server = database(QStringLiteral("backlog"));
    const QString local = path(QStringLiteral("backlog.sqlite"));
    Fill(local, 1000);
    // Stopped before its fourth batch, as a command that ends.
    int asked = 0;
    HistorySendResult result = HistorySender::SendPending(BuildProfile::PcEn, local, server, 100,
                                                          [&asked] { return ++asked > 3; });
    QVERIFY2(result.ok, qPrintable(result.reason));
    QVERIFY(result.stopped);
    QCOMPARE(result.sent, 300);
    QCOMPARE(result.waiting, 700);
    const QList<HistoryEntry> kept = Read(local);
    HistoryStore shared(BuildProfile::PcEn);
    QVERIFY(shared.openServer(server.options, nullptr));
    QList<HistoryEntry> arrived;
    QVERIFY(shared.read({}, &arrived, nullptr));
    QCOMPARE(arrived.size(), 300);
    for (int n = 0; n < 300; ++n)
        QCOMPARE(arrived[n].id, kept[n].id);
    // The next send goes on from there.
    result = HistorySender::SendPending(BuildProfile::PcEn, local, server, 100);
    QVERIFY(result.ok && !result.stopped);
    QCOMPARE(result.sent, 700);
    QCOMPARE(result.waiting, 0);
    QCOMPARE(ServerCounts(server), std::make_pair(qint64(1000), qint64(1000)));
}

void tst_HistoryServer::endingSenderSaysWhatWaits()
{
    const HistoryServer server = database(QStringLiteral("ending"));
    const QString local = path(QStringLiteral("ending.sqlite"));
    Fill(local, 2000);
    QStringList said;
    HistorySender sender(BuildProfile::PcEn, local, server);
    sender.batch = 10;
    sender.onUnavailable = [&said](const QString &message) {
        said << message;
    };
    sender.send();
    // Told to stop at once: a batch under way ends, the rest waits and is said.
    sender.finish(0, 60000);
    QCOMPARE(said.size(), 1);
    const qint64 sent = std::max<qint64>(0, ServerCounts(server).first);
    QVERIFY(sent < 2000);
    QCOMPARE(said[0], HistoryServerTextsFor(BuildProfile::PcEn).waiting.arg(2000 - sent));
}

void tst_HistoryServer::tablesOfOtherColumnsRefused_data()
{
    const HistoryServerTexts &t = HistoryServerTextsFor(BuildProfile::PcEn);
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("reason");
    QTest::newRow("seq numeric") << "ALTER TABLE history_entry ALTER COLUMN seq TYPE numeric"
                                 << t.columnType.arg("history_entry", "seq", "numeric", "bigint");
    QTest::newRow("utc_offset text")
        << "ALTER TABLE history_entry ALTER COLUMN utc_offset TYPE text"
        << t.columnType.arg("history_entry", "utc_offset", "text", "integer");
    QTest::newRow("hash a number")
        << "ALTER TABLE history_head ALTER COLUMN hash TYPE bigint USING 0"
        << t.columnType.arg("history_head", "hash", "bigint", "text");
    QTest::newRow("no data") << "ALTER TABLE history_entry DROP COLUMN data"
                             << t.columnMissing.arg("history_entry", "data");
}

void tst_HistoryServer::tablesOfOtherColumnsRefused()
{
    QFETCH(QString, change);
    QFETCH(QString, reason);
    const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_');
    const HistoryServer server = database(QStringLiteral("columns_") + tag);
    {
        // The tables as the program makes them, then changed as a team might have made them.
        HistoryStore made(BuildProfile::PcEn);
        QVERIFY(made.openServer(server.options, nullptr));
        QVERIFY(QSqlQuery(made.database()).exec(change));
    }
    const QString why = HistoryServerTextsFor(BuildProfile::PcEn).tableRefused.arg(reason);
    HistoryStore shared(BuildProfile::PcEn);
    QString said;
    QVERIFY(!shared.openServer(server.options, &said));
    QCOMPARE(said, why);
    const QString local = path(QStringLiteral("columns_") + tag + ".sqlite");
    Fill(local, 1);
    const HistorySendResult result
        = HistorySender::SendPending(BuildProfile::PcEn, local, server, 10);
    QVERIFY(!result.ok);
    QCOMPARE(result.reason, why);
    QCOMPARE(Read(local, server.address).size(), 1);
}

void tst_HistoryServer::tableProtection_data()
{
    // The technicians' role may add entries; the owner's role made the tables.
    const QString appendOnly = QStringLiteral(
        "CREATE FUNCTION history_refuse_change() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
        "RAISE EXCEPTION 'the shared history keeps every entry as it was sent'; END $$; "
        "CREATE TRIGGER history_entry_append_only BEFORE UPDATE OR DELETE OR TRUNCATE ON "
        "history_entry FOR EACH STATEMENT EXECUTE FUNCTION history_refuse_change();");
    QTest::addColumn<QString>("setup");
    QTest::addColumn<bool>("entries");
    QTest::addColumn<int>("protection");
    QTest::newRow("all rights") << "GRANT ALL ON history_entry, history_head TO technician" << true
                                << int(HistoryStore::Protection::Taken);
    QTest::newRow("the trigger") << "GRANT ALL ON history_entry, history_head TO technician; "
            + appendOnly << true << int(HistoryStore::Protection::Refused);
    QTest::newRow("rights to add only") << "GRANT SELECT, INSERT ON history_entry TO technician; "
                                           "GRANT SELECT, UPDATE ON history_head TO technician"
                                        << true << int(HistoryStore::Protection::Refused);
    QTest::newRow("nothing to try on") << "GRANT ALL ON history_entry, history_head TO technician"
                                       << false << int(HistoryStore::Protection::Unknown);
}

void tst_HistoryServer::tableProtection()
{
    QFETCH(QString, setup);
    QFETCH(bool, entries);
    QFETCH(int, protection);
    const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_');
    const HistoryServer owner = database(QStringLiteral("protect_") + tag);
    {
        HistoryStore made(BuildProfile::PcEn);
        QVERIFY(made.openServer(owner.options, nullptr));
        QSqlQuery q(made.database());
        q.exec(QStringLiteral("CREATE ROLE technician LOGIN"));
        QVERIFY2(q.exec(setup), qPrintable(q.lastError().text()));
    }
    const HistoryServer technician = HistoryServer::FromAddress(
        m_server.address(QStringLiteral("protect_") + tag)
            .replace(QStringLiteral("user=travon77"), QStringLiteral("user=technician")),
        BuildProfile::PcEn);
    // The technicians send as ever, whatever keeps their entries.
    const QString local = path(QStringLiteral("protect_") + tag + ".sqlite");
    if (entries) {
        Fill(local, 3);
        const HistorySendResult result
            = HistorySender::SendPending(BuildProfile::PcEn, local, technician, 10);
        QVERIFY2(result.ok, qPrintable(result.reason));
    }
    HistoryStore shared(BuildProfile::PcEn);
    QString reason;
    QVERIFY2(shared.openServer(technician.options, &reason), qPrintable(reason));
    QCOMPARE(int(shared.serverProtection()), protection);
    // Each try was undone.
    QCOMPARE(ServerCounts(owner).second, entries ? 3 : 0);
    QVERIFY(shared.verify().ok);
}

QTEST_GUILESS_MAIN(tst_HistoryServer)
#include "tst_historyserver.moc"
