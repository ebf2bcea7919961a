// A bounded fault soak: a few hundred transactions with the production engine, port and
// timers against the simulator program on a pseudo-terminal that spoils its replies.
#include "bench/soak/Soak.h"

#include <QtTest>

class tst_Soak : public QObject
{
    Q_OBJECT

private slots:
    void acceptsOnlyRepliesTheSimulatorSent();
    void pacedWithEchoAsTheToolDrivesIt();
    void replyNeverLoggedIsCaught();
};

void tst_Soak::acceptsOnlyRepliesTheSimulatorSent()
{
    SoakOptions options;
    options.count = 300;
    options.simProgram = QStringLiteral(TRAVON77_SIM_PROGRAM);
    const SoakReport report = RunSoak(options);
    qInfo().noquote() << report.text(options);

    QVERIFY2(report.setupError.isEmpty(), qPrintable(report.setupError));
    QCOMPARE(report.done + report.failed, options.count);
    QVERIFY2(report.unmatched.isEmpty(), report.unmatched.value(0).toHex().constData());
    QCOMPARE(report.matched + report.matchedAfterLoss, report.done);
    QVERIFY2(report.transmissions > options.count, "the faults caused no retry");
    QVERIFY(report.failed <= options.maxFailedShare * options.count);
    QVERIFY2(report.simulatorEndedNormally, qPrintable(report.simulatorEnd));
    if (report.rssChecked)
        QVERIFY(report.rssAtEndKiB - report.rssAtTenthKiB <= options.rssBoundKiB);
    QVERIFY(report.passed(options));
}

// Replies at the line's speed behind the echo of every request and frequent noise, the
// engine's step also run on every chunk that completes a reply, as the command-line tool runs
// it: the echo makes the received stretch long enough while the reply is still arriving, which
// must not end the try.
void tst_Soak::pacedWithEchoAsTheToolDrivesIt()
{
    SoakOptions options;
    options.count = 150;
    options.simProgram = QStringLiteral(TRAVON77_SIM_PROGRAM);
    options.paced = true;
    options.stepOnReply = true;
    options.echo = true;
    options.noise = 0.3;
    const SoakReport report = RunSoak(options);
    qInfo().noquote() << report.text(options);

    QVERIFY2(report.setupError.isEmpty(), qPrintable(report.setupError));
    QCOMPARE(report.done + report.failed, options.count);
    QVERIFY2(report.unmatched.isEmpty(), report.unmatched.value(0).toHex().constData());
    QVERIFY(report.failed <= options.maxFailedShare * options.count);
    QVERIFY(report.passed(options));
}

// The proof is only worth something if it can fail: when the log the soak reads stays empty
// (the simulator writes it elsewhere), every accepted reply is one it never sent.
void tst_Soak::replyNeverLoggedIsCaught()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString wrapper = folder.filePath(QStringLiteral("sim-without-log"));
    QFile script(wrapper);
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write(
        "#!/bin/sh\n"
        "for a do\n"
        "    shift\n"
        "    if [ \"$previous\" = --log-replies ]; then : >\"$a\"; a=\"$a.elsewhere\"; fi\n"
        "    previous=$a\n"
        "    set -- \"$@\" \"$a\"\n"
        "done\n"
        "exec '" TRAVON77_SIM_PROGRAM "' \"$@\"\n");
    script.close();
    QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    SoakOptions options;
    options.count = 20;
    options.simProgram = wrapper;
    const SoakReport report = RunSoak(options);

    QVERIFY2(report.setupError.isEmpty(), qPrintable(report.setupError));
    QVERIFY(report.done > 0);
    QCOMPARE(report.unmatched.size(), report.done);
    QCOMPARE(report.matched + report.matchedAfterLoss, 0);
    QVERIFY(!report.passed(options));
}

QTEST_GUILESS_MAIN(tst_Soak)
#include "tst_soak.moc"
