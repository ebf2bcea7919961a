// The technician's tools on the production timers and serial port against the simulator
// program on a real pseudo-terminal: the readout log as --log starts it holds the readouts the
// simulator sent, and the link monitor names the echo of an echoing adapter on every try.
#include "WindowFixture.h"

#include "LinkMonitor.h"
#include "ReadoutRecord.h"
#include "tools/TechnicianTools.h"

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
        for (const QString &line : FileLines(replies)) {
            const QByteArray data
                = QByteArray::fromHex(line.section(QLatin1Char(' '), 0, 0).toLatin1());
            if (data.size() != PulseReadout::Length || line.endsWith(QLatin1String(" lost")))
                continue;
            std::array<quint8, 251> replyData {};
            for (int k = 0; k < data.size(); ++k)
                replyData[size_t(k + 1)] = quint8(data[k]);
            expected << WithoutTime(
                ReadoutRecord::CsvRow(PulseReadout::FromReplyData(replyData), QDateTime()));
        }
        QStringList rows = FileLines(log);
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
};

QTEST_MAIN(tst_PtyTools)
#include "tst_pty_tools.moc"
