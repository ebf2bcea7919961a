// The settings operations of the window on the production timers, serial port and port list,
// against the simulator program on a real pseudo-terminal.
#include "tests/window/WindowFixture.h"

#include <QtTest>

namespace {

constexpr int Patience = PtyWindowFixture::Patience;

QString simProgram()
{
    return QStringLiteral(TRAVON77_SIM_PROGRAM);
}

} // namespace

// Every case starts its own simulator with its own options, opens its port and clicks the read
// button. The outcome is then judged from three sides: the fields the window fills, the message
// boxes recorded and the payloads sent.
class tst_PtyOperations : public QObject
{
    Q_OBJECT

private slots:
    void readSettingsThenWriteThemBack();
    void silentInstrument();
    void wrongDevice();
};

void tst_PtyOperations::readSettingsThenWriteThemBack()
{
    // Declared before the fixture so that it is destroyed after it: the folder must still exist
    // while the simulator may be writing its reply log.
    QTemporaryDir logFolder;
    const QString log = logFolder.filePath(QStringLiteral("replies.txt"));
    PtyWindowFixture f(BuildProfile::Pc, simProgram(),
                       {QStringLiteral("--instant"), QStringLiteral("--log-replies"), log});
    QVERIFY(!f.sim->port().isEmpty());
    QVERIFY(f.listsSimPort());
    QVERIFY(f.openSimPort());
    QVERIFY(f->Button_KX7700AktBeallKiolvasas->isEnabled());

    f->Button_KX7700AktBeallKiolvasas->click();
    // The step alone is not enough: it is also 0 while nothing runs, so the filled address field
    // shows that the read really finished.
    QTRY_VERIFY_WITH_TIMEOUT(
        f->Operations->OpStep == 0 && f->LabeledEdit_7700MbKeszulekcim->text() == "1", Patience);
    // The wait for the write below ends at the first box, so a box left over from the read would
    // end it too early.
    QVERIFY(f.messages.boxes.isEmpty());
    QCOMPARE(f->LabeledEdit_7700BemTimeOut[0]->text(), QStringLiteral("10000"));
    QCOMPARE(f->RadioGroup_7700BemTip[0]->itemIndex(), 0);
    QCOMPARE(f->RadioGroup_7700MbParitas->itemIndex(), 0);
    QCOMPARE(f->ListBox_7700MbSebesseg->currentRow(), 7);
    QCOMPARE(f->Label_7700ParameterAdatforras->text(),
             QStringLiteral("Indításkori adatforrás: RAM1"));

    f->Button_KX7700Letoltes->click();
    QTRY_VERIFY_WITH_TIMEOUT(!f.messages.boxes.isEmpty(), Patience);
    QCOMPARE(f.messages.boxes.size(), 1);
    QCOMPARE(f.messages.boxes[0].kind, RecordingMessages::Box::Information);
    QCOMPARE(f.messages.boxes[0].text, QStringLiteral("A letöltés sikeresen befejeződött."));

    // The block written is the block the simulator sent: its first reply, without the status
    // before it and the data source after it.
    QFile replies(log);
    QVERIFY(replies.open(QIODevice::ReadOnly));
    const QByteArray settingsReply = QByteArray::fromHex(replies.readLine().trimmed());
    QCOMPARE(settingsReply.size(), 49);
    const QList<QByteArray> sent = f.sentPayloads();
    // Only the first and last payloads are pinned down; what is sent between them is left open.
    QCOMPARE(sent.first(), Bytes({4, 1}));
    // Of the 49 reply bytes, numbered 0 to 48, mid(1, 47) keeps 1 to 47. With the two leading
    // bytes 4 and 3 the expected payload is again 49 bytes long.
    QCOMPARE(sent.last(), Bytes({4, 3}) + settingsReply.mid(1, 47));
}

void tst_PtyOperations::silentInstrument()
{
    PtyWindowFixture f(BuildProfile::Pc, simProgram(), {QStringLiteral("--silent")});
    QVERIFY(f.openSimPort());

    f->Button_KX7700AktBeallKiolvasas->click();
    QTRY_VERIFY_WITH_TIMEOUT(!f.messages.boxes.isEmpty(), Patience);
    QTest::qWait(1000); // room for a second box or another transmission, if there were one
    QCOMPARE(f.messages.texts(), QStringList {QStringLiteral("A TRAVON77 nem válaszolt.")});
    QCOMPARE(f.messages.boxes[0].kind, RecordingMessages::Box::Error);
    // The same request goes out ten times before the box. Comparing the whole list after the extra
    // second also shows that no eleventh followed.
    QCOMPARE(f.sentPayloads(), QList<QByteArray>(10, Bytes({4, 1})));
    QCOMPARE(f->LabeledEdit_7700BemTimeOut[0]->text(), QString());
}

void tst_PtyOperations::wrongDevice()
{
    PtyWindowFixture f(BuildProfile::Pc, simProgram(), {QStringLiteral("--wrong-device")});
    QVERIFY(f.openSimPort());

    f->Button_KX7700AktBeallKiolvasas->click();
    QTRY_VERIFY_WITH_TIMEOUT(!f.messages.boxes.isEmpty(), Patience);
    // Time for a repeated request or a second box to turn up before the exact comparisons below.
    QTest::qWait(500);
    QCOMPARE(f.messages.texts(),
             QStringList {QStringLiteral("A #15 című periféria nem TRAVON77.")});
    QCOMPARE(f.messages.boxes[0].kind, RecordingMessages::Box::Error);
    // An answer from the wrong device ends the operation at the first try, whereas silence is
    // retried.
    QCOMPARE(f.sentPayloads(), QList<QByteArray> {Bytes({4, 1})});
    // The refused reply must leave the settings fields as empty as they were.
    QCOMPARE(f->LabeledEdit_7700BemTimeOut[0]->text(), QString());
}

QTEST_MAIN(tst_PtyOperations)
#include "tst_pty_operations.moc"
