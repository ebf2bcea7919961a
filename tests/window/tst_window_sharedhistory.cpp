// The window with a team's shared history on a real PostgreSQL server the test starts: its
// entries reach the server in the background, the history window shows the shared history
// when asked, and a server that cannot be reached is said once.
#include "WindowFixture.h"
#include "history/HistoryServer.h"
#include "history/HistoryStore.h"
#include "tests/support/HistoryCases.h"
#include "tests/support/PostgresServer.h"
#include "ui/tools/HistoryWindow.h"

#include <QSqlQuery>
#include <QTest>

namespace {

// Sorted, so that two lists with the same entries compare equal whatever their order: the window
// shows the newest first and the store gives the oldest first.
QStringList Ids(const QList<HistoryEntry> &entries)
{
    QStringList ids;
    for (const HistoryEntry &e : entries)
        ids << e.id;
    std::sort(ids.begin(), ids.end());
    return ids;
}

/// The entries the history window shows, newest first.
QList<HistoryEntry> Shown(HistoryWindow *window)
{
    QList<HistoryEntry> entries;
    for (int row = 0; row < window->model().rowCount(); ++row)
        entries << window->model().entry(row);
    return entries;
}

using HistoryCases::Stored;

// Counts the entries over a connection of its own, apart from the window's. Any failure gives -1,
// which no expected count equals, so a repeated check simply tries again.
qint64 OnServer(const QString &address)
{
    HistoryStore store(BuildProfile::PcEn);
    if (!store.openServer(HistoryServer::FromAddress(address, BuildProfile::PcEn).options, nullptr))
        return -1;
    QSqlQuery q(store.database());
    return q.exec(QStringLiteral("SELECT COUNT(*) FROM history_entry")) && q.next()
        ? q.value(0).toLongLong()
        : -1;
}

/// Reads the settings and the pulses: two entries.
void Work(WindowFixture &f)
{
    // A QVERIFY that fails in a helper leaves only the helper. The test is marked as failed, but
    // its caller goes on with the next line.
    QVERIFY(f.openPort());
    f.connectInstrument();
    f->Button_KX7700AktBeallKiolvasas->click();
    QVERIFY(f.runUntilIdle());
    f->Button_7700ImpulzusKiolvasas->click();
    QVERIFY(f.runUntilIdle());
}

HistoryWindow *OpenHistory(WindowFixture &f)
{
    f->findChild<QAction *>(QStringLiteral("Action_History"))->trigger();
    return f->findChild<HistoryWindow *>();
}

} // namespace

class tst_WindowSharedHistory : public QObject
{
    Q_OBJECT

private slots:
    // One server serves the whole class. If it does not start, the failure here keeps the tests
    // from running.
    void initTestCase() { QVERIFY2(m_server.start(), qPrintable(m_server.error())); }
    // The variable belongs to the process and outlives a test, so it is removed after each one.
    // Otherwise the test without a server would find the address of the test before it.
    void cleanup() { qunsetenv("TRAVON77_HISTORY_SERVER"); }
    void entriesReachTheServerAndAreShown();
    void unreachableServerSaidOnce();
    void noServerNoSharedView();

private:
    PostgresServer m_server;
};

void tst_WindowSharedHistory::entriesReachTheServerAndAreShown()
{
    QVERIFY(m_server.createDatabase(QStringLiteral("window")));
    const QString address = m_server.address(QStringLiteral("window"));
    // Set before the fixture is made, so that the window finds the address from its start.
    qputenv("TRAVON77_HISTORY_SERVER", address.toUtf8());
    WindowFixture f(BuildProfile::PcEn);
    Work(f);
    // The entries are sent in the background, so this waits in real time, up to thirty seconds,
    // and not on the virtual clock.
    QTRY_COMPARE_WITH_TIMEOUT(OnServer(address), 2, 30000);
    QVERIFY(f.messages.texts().isEmpty());

    HistoryWindow *window = OpenHistory(f);
    QVERIFY(window);
    QVERIFY(window->CheckBox_Shared->isVisibleTo(window));
    window->CheckBox_Shared->setChecked(true);
    QTRY_COMPARE_WITH_TIMEOUT(window->model().rowCount(), 2, 30000);
    QCOMPARE(Ids(Shown(window)), Ids(Stored(f.platform.historyPath)));
    QTRY_VERIFY(window->Label_Problem->isHidden());
    // A site that no entry has empties the list, which shows that the filter also applies to the
    // shared view.
    window->Edit_Site->setText(QStringLiteral("Elsewhere"));
    QTRY_COMPARE_WITH_TIMEOUT(window->model().rowCount(), 0, 30000);
}

void tst_WindowSharedHistory::unreachableServerSaidOnce()
{
    // PostgreSQL takes a host that begins with a slash as the folder of a local socket. This
    // folder does not exist, so connecting fails without any network.
    qputenv("TRAVON77_HISTORY_SERVER", "host=/nonexistent/travon77");
    WindowFixture f(BuildProfile::Pc);
    Work(f);
    const QString said = QStringLiteral("Az előzmények nem küldhetők el a közös kiszolgálóra");
    QTRY_COMPARE_WITH_TIMEOUT(f.messages.texts().filter(said).size(), 1, 30000);
    // The work went on, and every entry is kept here.
    QCOMPARE(Stored(f.platform.historyPath).size(), 2);
    HistoryWindow *window = OpenHistory(f);
    window->CheckBox_Shared->setChecked(true);
    QTRY_VERIFY_WITH_TIMEOUT(window->Label_Problem->text().startsWith(
                                 QStringLiteral("A közös előzmények nem olvashatók")),
                             30000);
    // Counted again after the shared view has failed as well: that problem goes to the window's
    // label and adds no second box.
    QCOMPARE(f.messages.texts().filter(said).size(), 1);
}

void tst_WindowSharedHistory::noServerNoSharedView()
{
    WindowFixture f(BuildProfile::PcEn);
    Work(f);
    HistoryWindow *window = OpenHistory(f);
    QVERIFY(!window->CheckBox_Shared->isVisibleTo(window));
    QCOMPARE(window->model().rowCount(), 2);
}

QTEST_MAIN(tst_WindowSharedHistory)
#include "tst_window_sharedhistory.moc"
