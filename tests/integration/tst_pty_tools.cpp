// The technician's tools on the production timers and serial port against the simulator
// program on a real pseudo-terminal: the readout log as --log starts it holds the readouts the
// simulator sent, and the link monitor names the echo of an echoing adapter on every try.
#include "tests/window/WindowFixture.h"

#include "link/LinkMonitor.h"
#include "monitor/ReadoutRecord.h"
#include "tests/support/PortHolderProcess.h"
#include "ui/tools/FinderWindow.h"
#include "ui/tools/TechnicianTools.h"

#include <QtTest>

namespace {

constexpr int Patience = PtyWindowFixture::Patience;

QString simProgram()
{
    return QStringLiteral(TRAVON77_SIM_PROGRAM);
}

/// Refreshes continuously for the given time, then releases the button and waits until the
/// last readout is in.
bool refreshFor(PtyWindowFixture &f, int milliseconds)
{
    if (!f.openSimPort())
        return false;
    f->PageControl_KX7700->setCurrentWidget(f->TabSheet_Impulzusok);
    f->SpeedButton_7700FolymatosKiolvasas->click();
    QTest::qWait(milliseconds);
    f->SpeedButton_7700FolymatosKiolvasas->click();
    QElapsedTimer waited;
    waited.start();
    while (f->Operations->OpStep != 0 && waited.elapsed() < Patience)
        QTest::qWait(20);
    return f->Operations->OpStep == 0;
}

} // namespace

class tst_PtyTools : public QObject
{
    Q_OBJECT

private slots:
    void logHoldsTheSimulatorsReadouts()
    {
        QTemporaryDir folder;
        const QString replies = folder.filePath(QStringLiteral("replies.txt"));
        const QString log = folder.filePath(QStringLiteral("out.csv"));
        PtyWindowFixture f(BuildProfile::PcEn, simProgram(),
                           {QStringLiteral("--log-replies"), replies});
        QVERIFY(f.listsSimPort());
        // As --log does at start: before the port is open, from the first readout on.
        QVERIFY(f->Tools->StartLog(log));
        QVERIFY(refreshFor(f, 2000));

        QStringList expected;
        for (const QString &line : TestFiles::Lines(replies)) {
            const QByteArray data
                = QByteArray::fromHex(line.section(QLatin1Char(' '), 0, 0).toLatin1());
            if (data.size() != PulseReadout::Length || line.endsWith(QLatin1String(" lost")))
                continue;
            expected << WithoutTime(ReadoutRecord::CsvRow(
                PulseReadout::FromBytes(reinterpret_cast<const quint8 *>(data.constData())),
                QDateTime()));
        }
        QStringList rows = TestFiles::Lines(log);
        QCOMPARE(rows.value(0), ReadoutRecord::CsvHeader());
        rows.removeFirst();
        for (QString &row : rows)
            row = WithoutTime(row);
        QVERIFY(rows.size() >= 5);
        QCOMPARE(rows, expected);
        QVERIFY(f.messages.boxes.isEmpty());
    }

    void echoOnEveryTry()
    {
        PtyWindowFixture f(BuildProfile::Pc, simProgram(), {QStringLiteral("--echo")});
        QVERIFY(f.listsSimPort());
        QVERIFY(refreshFor(f, 1500));
        const LinkMonitor &monitor = f->Tools->Monitor;
        QVERIFY(monitor.lines().size() >= 3);
        for (const LinkLine &line : monitor.lines())
            QVERIFY2(line.echo, qPrintable(QString::number(int(line.verdict))));
        QCOMPARE(monitor.counters().echoes, monitor.counters().tries);
    }

    void findsTheInstrumentAmongRealPorts()
    {
        QTemporaryDir logs;
        const QString asked = logs.filePath(QStringLiteral("instrument.txt"));
        const QString heldAsked = logs.filePath(QStringLiteral("held.txt"));
        PtyWindowFixture f(BuildProfile::PcEn, simProgram(),
                           {QStringLiteral("--log-replies"), asked});
        QVERIFY(f.listsSimPort());
        SimProcess other(simProgram(), f.runtime.path(), {QStringLiteral("--wrong-device")});
        // An instrument whose port another program holds open.
        SimProcess held(simProgram(), f.runtime.path(),
                        {QStringLiteral("--log-replies"), heldAsked});
        QVERIFY(!other.port().isEmpty() && !held.port().isEmpty());
        const PortHolderProcess holder(held.port());
        QVERIFY(holder.started());
        const auto listed = [&](const QString &port) {
            return !f->ListBox_ComPortLista->findItems(port, Qt::MatchExactly).isEmpty();
        };
        f->Button_PortokLekerdezese->click();
        QVERIFY(listed(other.port()));

        TechnicianTools &t = *f->Tools;
        t.Action_Finder->trigger();
        QVERIFY(t.Finder && t.Window_Finder);
        QTRY_VERIFY_WITH_TIMEOUT(!t.Finder->running(), Patience);
        QHash<QString, QString> verdicts;
        for (int i = 0; i < t.Window_Finder->List_Results->count(); ++i) {
            const QString line = t.Window_Finder->List_Results->item(i)->text();
            verdicts.insert(line.section(QStringLiteral(": "), 0, 0),
                            line.section(QStringLiteral(": "), 1));
        }
        QCOMPARE(verdicts.value(f.sim->port()), QStringLiteral("the instrument answered"));
        QCOMPARE(verdicts.value(other.port()),
                 QStringLiteral("another device answered (status 129)"));
        QVERIFY2(verdicts.value(held.port())
                     .startsWith(QStringLiteral("cannot be opened: in use by sleep")),
                 qPrintable(verdicts.value(held.port())));
        // One request to the instrument, none to the held port, nothing through the window's own.
        QCOMPARE(TestFiles::Lines(asked).size(), 1);
        QVERIFY(TestFiles::Lines(heldAsked).isEmpty());
        QVERIFY(f.sentPayloads().isEmpty());
        // The instrument's port is selected, not opened; the technician opens it and it works.
        QCOMPARE(f->ListBox_ComPortLista->currentItem()->text(), f.sim->port());
        QVERIFY(!f->PortOpen);
        QVERIFY(f.openSimPort());
        f->Button_7700ImpulzusKiolvasas->click();
        QTRY_VERIFY_WITH_TIMEOUT(f->Operations->OpStep == 0 && !f.sentPayloads().isEmpty(),
                                 Patience);
        QVERIFY2(f.messages.boxes.isEmpty(), qPrintable(f.messages.texts().join('\n')));
    }
};

QTEST_MAIN(tst_PtyTools)
#include "tst_pty_tools.moc"
