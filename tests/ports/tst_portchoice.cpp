// The port choice's rules, without a window: what the list shows and selects after the looks
// at the system and the technician's picks, and what the program INI file remembers.
#include "ports/PortChoice.h"

#include <QtTest>

namespace {

/// "ttyUSB2@F": a port whose adapter has the stable name F; "ttyUSB2#A5": one with only a
/// serial number; a bare name: no adapter known.
PortInfo Port(const QString &word)
{
    // Every port made here can be opened, so the rows never depend on a port being refused for
    // that reason.
    PortInfo port;
    port.canOpen = true;
    port.reason = PortReason::None;
    const qsizetype byId = word.indexOf(QLatin1Char('@'));
    const qsizetype serial = word.indexOf(QLatin1Char('#'));
    // With neither mark both positions are -1, and left(-1) gives the whole word. "ttyUSB2#A5" has
    // its mark at 7, which leaves "ttyUSB2" as the path and "A5" as the serial number.
    port.path = word.left(byId >= 0 ? byId : serial);
    if (byId >= 0)
        port.byIdPath = word.mid(byId + 1);
    if (serial >= 0)
        port.serialNumber = word.mid(serial + 1);
    return port;
}

/// A look at the system that finds these ports, all of which can be opened, in ascending order.
struct Look
{
    // The survey carries the adapter details, listed only the paths, in the same order.
    PortSurvey survey;
    QStringList listed;
};

// The words are not sorted here, so each row has to give its ports in ascending order itself.
Look LookAt(const QStringList &words)
{
    Look look;
    for (const QString &word : words) {
        look.survey.ports << Port(word);
        look.listed << look.survey.ports.last().path;
    }
    return look;
}

/// Runs the steps: "refresh PORTS" (the refresh button), "plug PORTS" (a device folder
/// changed, the system now shows PORTS), "pick PORT" ("pick" alone: the selection cleared),
/// "open PORT", "close" (with the look that waited for it), "found PORT" (the finder), "net
/// PORTS" (the network ports the technician added, "net" alone: none).
void Run(PortChoice &choice, const QStringList &steps)
{
    // The look from the latest "plug", kept across steps so that a later "close" can hand it over.
    // Before the first "plug" it is empty.
    Look waiting;
    for (const QString &step : steps) {
        QStringList words = step.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // A step needs at least its verb, as takeFirst() must not be called on an empty list.
        const QString verb = words.takeFirst();
        if (verb == QLatin1String("refresh")) {
            // The button's look goes straight to the choice and leaves the waiting one untouched.
            const Look look = LookAt(words);
            choice.refresh(look.survey, look.listed);
        } else if (verb == QLatin1String("plug")) {
            waiting = LookAt(words);
            // folderChanged() decides whether the look is taken now. While a port is open it is
            // not, and the look stays in waiting.
            if (choice.folderChanged())
                choice.follow(waiting.survey, waiting.listed);
        } else if (verb == QLatin1String("pick")) {
            // value(0) gives an empty string when no port follows the verb, which is how "pick"
            // alone clears the selection.
            choice.picked(words.value(0));
        } else if (verb == QLatin1String("open")) {
            choice.opened(words.value(0));
        } else if (verb == QLatin1String("close")) {
            // closed() tells whether a look was put off while the port was open; only then is the
            // latest one followed.
            if (choice.closed())
                choice.follow(waiting.survey, waiting.listed);
        } else if (verb == QLatin1String("net")) {
            choice.setNetworkPorts(words);
        } else if (verb == QLatin1String("found")) {
            const bool selected = choice.found(words.value(0));
            // A second word "refused" turns the expectation round: "found ttyS7 refused" passes
            // only if found() returns false.
            QVERIFY2(selected == !words.contains(QLatin1String("refused")), qPrintable(step));
        } else {
            // A misspelt verb fails the row instead of being skipped.
            QFAIL(qPrintable(step));
        }
    }
}

/// The list as it shows the entries, from the top; an absent one with a trailing "~".
QString Shown(const PortChoice &choice)
{
    // entries() runs in ascending order, so it is walked backwards to read from the top. The
    // network ports are appended in their own order and carry no mark for absence.
    QStringList shown;
    const QStringList entries = choice.entries();
    for (auto it = entries.crbegin(); it != entries.crend(); ++it)
        shown << *it + (choice.absent(*it) ? QStringLiteral("~") : QString());
    shown << choice.networkPorts();
    return shown.join(QLatin1Char(' '));
}

} // namespace

// Each row is a short story: the INI values are remembered, the steps are run on a new PortChoice,
// and its whole visible state is compared at the end. Only the final state counts, so a row that
// tests an intermediate state stops there, as the rows for an open port before and after its close
// do.
class tst_PortChoice : public QObject
{
    Q_OBJECT

private slots:
    void rules_data();
    void rules();
};

// Three ports are easily confused. The selected one is what the list shows, and the remembered one
// follows what the list's own rule or the finder settled on. The chosen one comes from the INI
// file, a pick, an opening or the finder, and the rule's fallback leaves it alone. With ttyS7 in
// the file and ttyUSB12 on top, ttyUSB12 is selected and remembered while ttyS7 stays chosen.
void tst_PortChoice::rules_data()
{
    QTest::addColumn<QString>("iniPort");
    QTest::addColumn<QString>("iniAdapter");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("shown"); ///< from the top; absent entries end in "~"
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("remembered");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("writtenPort"); ///< null: none written
    QTest::addColumn<QString>("writtenAdapter"); ///< null: the file's adapter kept

    const QStringList three {"refresh ttyS1 ttyS3 ttyUSB12"};
    // A null string, which rules() reads as "no value written"; an empty literal is not null and
    // means that an empty value is written.
    const QString none;

    // The refresh button's rule: the remembered port, whole and in any letter case, else the
    // first entry from the top; an empty list keeps the remembered port.
    QTest::newRow("remembered port selected") << "ttyS3"
                                              << "" << three << "ttyUSB12 ttyS3 ttyS1"
                                              << "ttyS3"
                                              << "ttyS3"
                                              << "ttyS3"
                                              << "ttyS3" << none;
    // The selection takes the list's spelling, ttyS3, and so does the value written; the chosen
    // port keeps the file's TTYs3.
    QTest::newRow("remembered port in other letter case") << "TTYs3"
                                                          << "" << three << "ttyUSB12 ttyS3 ttyS1"
                                                          << "ttyS3"
                                                          << "ttyS3"
                                                          << "TTYs3"
                                                          << "ttyS3" << none;
    QTest::newRow("remembered port not listed: the first entry")
        << "ttyS7"
        << "" << three << "ttyUSB12 ttyS3 ttyS1"
        << "ttyUSB12"
        << "ttyUSB12"
        << "ttyS7"
        << "ttyUSB12" << none;
    QTest::newRow("part of an entry is no match") << "ttyUSB1"
                                                  << "" << three << "ttyUSB12 ttyS3 ttyS1"
                                                  << "ttyUSB12"
                                                  << "ttyUSB12"
                                                  << "ttyUSB1"
                                                  << "ttyUSB12" << none;
    // With nothing selected no port is written either, so the file's entry survives a start
    // without ports.
    QTest::newRow("empty list keeps the remembered port") << "ttyS3"
                                                          << "" << QStringList {"refresh"} << ""
                                                          << ""
                                                          << "ttyS3"
                                                          << "ttyS3" << none << none;
    QTest::newRow("port turning up later still found")
        << "ttyS3"
        << "" << QStringList {"refresh", "refresh ttyS1 ttyS3"} << "ttyS3 ttyS1"
        << "ttyS3"
        << "ttyS3"
        << "ttyS3"
        << "ttyS3" << none;

    // The remembered adapter under another name.
    QTest::newRow("adapter by its stable name")
        << "ttyUSB0"
        << "F" << QStringList {"refresh ttyS0 ttyUSB1 ttyUSB2@F"} << "ttyUSB2 ttyUSB1 ttyS0"
        << "ttyUSB2"
        << "ttyUSB2"
        << "ttyUSB0"
        << "ttyUSB2"
        << "F";
    // The file has one adapter value for both kinds of identity: A5 is a serial number here, where
    // F above is a stable name.
    QTest::newRow("adapter by its serial number")
        << "ttyUSB0"
        << "A5" << QStringList {"refresh ttyS0 ttyUSB1 ttyUSB2#A5"} << "ttyUSB2 ttyUSB1 ttyS0"
        << "ttyUSB2"
        << "ttyUSB2"
        << "ttyUSB0"
        << "ttyUSB2"
        << "A5";
    // ttyUSB1 wins although ttyUSB2 carries the remembered adapter F and stands at the top of the
    // list.
    QTest::newRow("port name before the adapter")
        << "ttyUSB1"
        << "F" << QStringList {"refresh ttyS0 ttyUSB1 ttyUSB2@F"} << "ttyUSB2 ttyUSB1 ttyS0"
        << "ttyUSB1"
        << "ttyUSB1"
        << "ttyUSB1"
        << "ttyUSB1" << none;
    // The fallback to ttyUSB1 is not the technician's choice, so F is not overwritten and the
    // adapter can be recognised when it returns.
    QTest::newRow("adapter unplugged: the first entry, the adapter kept in the file")
        << "ttyUSB0"
        << "F" << QStringList {"refresh ttyS0 ttyUSB1"} << "ttyUSB1 ttyS0"
        << "ttyUSB1"
        << "ttyUSB1"
        << "ttyUSB0"
        << "ttyUSB1" << none;
    // The same ports as above, but a pick is deliberate: ttyS0 has no adapter, and the F in the
    // file is replaced by an empty value. The remembered port is still ttyUSB1, from the refresh,
    // as a pick alone does not change it.
    QTest::newRow("another entry picked: its empty adapter written")
        << "ttyUSB0"
        << "F" << QStringList {"refresh ttyS0 ttyUSB1", "pick ttyS0"} << "ttyUSB1 ttyS0"
        << "ttyS0"
        << "ttyUSB1"
        << "ttyS0"
        << "ttyS0"
        << "";
    QTest::newRow("picked entry with an adapter: the adapter written")
        << ""
        << "" << QStringList {"refresh ttyUSB0 ttyUSB1@F", "pick ttyUSB0", "pick ttyUSB1"}
        << "ttyUSB1 ttyUSB0"
        << "ttyUSB1"
        << "ttyUSB1"
        << "ttyUSB1"
        << "ttyUSB1"
        << "F";
    // The empty pick clears the selection only; ttyUSB0 from the pick before it remains chosen.
    QTest::newRow("selection cleared: nothing written, the choice stays")
        << ""
        << "" << QStringList {"refresh ttyUSB0 ttyUSB1", "pick ttyUSB0", "pick"}
        << "ttyUSB1 ttyUSB0"
        << ""
        << "ttyUSB1"
        << "ttyUSB0" << none << none;

    // Following the system.
    QTest::newRow("plugged in: the picked entry stays selected")
        << ""
        << ""
        << QStringList {"refresh ttyUSB0@F ttyUSB1@C", "pick ttyUSB0",
                        "plug ttyACM0 ttyUSB0@F ttyUSB1@C"}
        << "ttyUSB1 ttyUSB0 ttyACM0"
        << "ttyUSB0"
        << "ttyUSB0"
        << "ttyUSB0"
        << "ttyUSB0"
        << "F";
    // Running the rule afresh would move the selection to ttyUSB5, the new top entry. A look keeps
    // a selection that is still present, even one the rule made.
    QTest::newRow("entry the rule selected kept when a port takes the first row")
        << "COM1"
        << "" << QStringList {"refresh ttyUSB0@F", "plug ttyUSB0@F ttyUSB5@C"} << "ttyUSB5 ttyUSB0"
        << "ttyUSB0"
        << "ttyUSB0"
        << "COM1"
        << "ttyUSB0"
        << "F";
    // COM1 is the chosen port, so ttyUSB1 was only a fallback: it leaves no absent entry behind,
    // and ttyUSB0 takes its place.
    QTest::newRow("entry the rule selected vanishes: the rule again, nothing kept")
        << "COM1"
        << "" << QStringList {"refresh ttyUSB0 ttyUSB1", "plug ttyUSB0"} << "ttyUSB0"
        << "ttyUSB0"
        << "ttyUSB0"
        << "COM1"
        << "ttyUSB0" << none;
    // A port named by the file counts as chosen without any pick. Its adapter F is still written
    // although the port is gone, so the entry keeps what it knew.
    QTest::newRow("chosen port vanishes: kept selected, absent, in its place")
        << "ttyUSB3"
        << "" << QStringList {"refresh ttyS0 ttyUSB3@F", "plug ttyS0"} << "ttyUSB3~ ttyS0"
        << "ttyUSB3"
        << "ttyUSB3"
        << "ttyUSB3"
        << "ttyUSB3"
        << "F";
    // The button starts from the real list, unlike a folder change. ttyUSB3 stays the chosen port
    // although its entry is gone.
    QTest::newRow("absent entry dropped by the refresh button")
        << "ttyUSB3"
        << "" << QStringList {"refresh ttyS0 ttyUSB3@F", "plug ttyS0", "refresh ttyS0"} << "ttyS0"
        << "ttyS0"
        << "ttyS0"
        << "ttyUSB3"
        << "ttyS0" << none;
    // The absent mark goes and no second entry appears.
    QTest::newRow("chosen port back under its name")
        << "ttyUSB3"
        << "" << QStringList {"refresh ttyS0 ttyUSB3@F", "plug ttyS0", "plug ttyS0 ttyUSB3@F"}
        << "ttyUSB3 ttyS0"
        << "ttyUSB3"
        << "ttyUSB3"
        << "ttyUSB3"
        << "ttyUSB3"
        << "F";
    // F ties ttyUSB4 to the absent ttyUSB0, whose entry is replaced and not kept beside the new
    // one. The chosen port still reads ttyUSB0, while ttyUSB4 is remembered and written.
    QTest::newRow("chosen adapter back under another name")
        << ""
        << ""
        << QStringList {"refresh ttyACM0 ttyUSB0@F", "pick ttyUSB0", "plug ttyACM0",
                        "plug ttyACM0 ttyUSB4@F"}
        << "ttyUSB4 ttyACM0"
        << "ttyUSB4"
        << "ttyUSB4"
        << "ttyUSB0"
        << "ttyUSB4"
        << "F";
    // The ports are those of the vanishing fallback above; opening ttyUSB1 is what makes it chosen
    // and keeps it in the list as absent.
    QTest::newRow("opened entry is chosen: kept when it vanishes")
        << "COM1"
        << "" << QStringList {"refresh ttyUSB0 ttyUSB1", "open ttyUSB1", "close", "plug ttyUSB0"}
        << "ttyUSB1~ ttyUSB0"
        << "ttyUSB1"
        << "ttyUSB1"
        << "ttyUSB1"
        << "ttyUSB1" << none;
    // ttyUSB1 is missing from the expected list because the steps end before the close; the next
    // row adds the close and gets it.
    QTest::newRow("while the port is open the look waits for the close")
        << ""
        << "" << QStringList {"refresh ttyUSB0@F", "open ttyUSB0", "plug ttyUSB0@F ttyUSB1@C"}
        << "ttyUSB0"
        << "ttyUSB0"
        << "ttyUSB0"
        << "ttyUSB0"
        << "ttyUSB0"
        << "F";
    QTest::newRow("the waiting look taken at the close")
        << ""
        << ""
        << QStringList {"refresh ttyUSB0@F", "open ttyUSB0", "plug ttyUSB0@F ttyUSB1@C", "close"}
        << "ttyUSB1 ttyUSB0"
        << "ttyUSB0"
        << "ttyUSB0"
        << "ttyUSB0"
        << "ttyUSB0"
        << "F";

    // The finder's port.
    QTest::newRow("finder's port selected, chosen and remembered")
        << ""
        << "" << QStringList {"refresh ttyS0 ttyS1", "found ttyS0"} << "ttyS1 ttyS0"
        << "ttyS0"
        << "ttyS0"
        << "ttyS0"
        << "ttyS0" << none;
    // A refusal changes nothing: the fallback ttyS1 stays selected and no port becomes chosen.
    QTest::newRow("finder's port not listed: refused")
        << ""
        << "" << QStringList {"refresh ttyS0 ttyS1", "found ttyS7 refused"} << "ttyS1 ttyS0"
        << "ttyS1"
        << "ttyS1"
        << ""
        << "ttyS1" << none;
    // ttyS0 is in the list, so it is the open port alone that causes the refusal.
    QTest::newRow("finder's port while the port is open: refused")
        << ""
        << "" << QStringList {"refresh ttyS0 ttyS1", "open ttyS1", "found ttyS0 refused"}
        << "ttyS1 ttyS0"
        << "ttyS1"
        << "ttyS1"
        << "ttyS1"
        << "ttyS1" << none;

    // The network ports the technician added follow the system's ports, and are selected only
    // when remembered or picked.
    const QString net = "tcp://10.0.0.5:4001";
    // The added name is selected in its own spelling, while the chosen port keeps the capitals of
    // the file. The network port is added first, so that the refresh can find it.
    QTest::newRow("remembered network port selected")
        << "TCP://10.0.0.5:4001"
        << "" << QStringList {"net " + net, "refresh ttyS0 ttyS1"} << "ttyS1 ttyS0 " + net << net
        << net << "TCP://10.0.0.5:4001" << net << none;
    // It is the only entry, yet the selection stays empty and ttyS7 stays remembered.
    QTest::newRow("network port never the list's own pick")
        << "ttyS7"
        << "" << QStringList {"net " + net, "refresh"} << net << ""
        << "ttyS7"
        << "ttyS7" << none << none;
    QTest::newRow("picked network port kept through a device folder change")
        << ""
        << "" << QStringList {"refresh ttyS0", "net " + net, "pick " + net, "plug ttyS0 ttyUSB0"}
        << "ttyUSB0 ttyS0 " + net << net << net << net << net << none;
    // ttyS0 disappears with the look taken at the close, without an absent mark because it was not
    // the chosen port.
    QTest::newRow("open network port kept while a look waits for its close")
        << ""
        << "" << QStringList {"refresh ttyS0", "net " + net,   "pick " + net,
                              "open " + net,   "plug ttyUSB0", "close"}
        << "ttyUSB0 " + net << net << net << net << net << none;
    // Unlike a system port that vanishes, a removed network port leaves no absent entry. It is
    // still the chosen port, but ttyS1 is selected and written.
    QTest::newRow("removed network port: the list's own pick again")
        << ""
        << "" << QStringList {"refresh ttyS0 ttyS1", "net " + net, "pick " + net, "net"}
        << "ttyS1 ttyS0"
        << "ttyS1"
        << "ttyS1" << net << "ttyS1" << none;
}

void tst_PortChoice::rules()
{
    QFETCH(QString, iniPort);
    QFETCH(QString, iniAdapter);
    QFETCH(QStringList, steps);
    QFETCH(QString, shown);
    QFETCH(QString, selected);
    QFETCH(QString, remembered);
    QFETCH(QString, chosen);
    QFETCH(QString, writtenPort);
    QFETCH(QString, writtenAdapter);

    PortChoice choice;
    choice.remember(iniPort, iniAdapter);
    Run(choice, steps);

    QCOMPARE(Shown(choice), shown);
    QCOMPARE(choice.selected(), selected);
    QCOMPARE(choice.rememberedPort(), remembered);
    QCOMPARE(choice.chosenPort(), chosen);
    const PortChoice::IniValues written = choice.iniValues();
    // Presence is compared apart from the value, because QString treats null and empty as equal.
    // Without this, an adapter written as empty would pass for one not written.
    QCOMPARE(written.port.has_value(), !writtenPort.isNull());
    QCOMPARE(written.port.value_or(QString()), writtenPort);
    QCOMPARE(written.adapter.has_value(), !writtenAdapter.isNull());
    QCOMPARE(written.adapter.value_or(QString()), writtenAdapter);
}

// Runs without any application object, which the port choice's rules do not need.
QTEST_APPLESS_MAIN(tst_PortChoice)
#include "tst_portchoice.moc"
