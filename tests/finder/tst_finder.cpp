// The finder on the virtual clock: every usable port asked at once, each port's verdict, the
// ports it must leave alone, and cancelling.
#include "finder/FinderTexts.h"
#include "finder/InstrumentFinder.h"
#include "sim/SimLink.h"
#include "tests/support/MemoryPort.h"
#include "tests/support/VirtualClock.h"

#include <QtTest>

namespace {

// canOpen and reason are set together, and a test that wants a port left alone overrides both of
// them after this call.
PortInfo Usable(const QString &path)
{
    PortInfo port;
    port.path = path;
    port.canOpen = true;
    port.reason = PortReason::None;
    return port;
}

/// A memory port that tells, when it goes, whether it was left open and how often it was
/// written.
class TellingPort : public MemoryPort
{
public:
    // The list is kept by reference, so it has to outlive the port, whose last act is to write to
    // it.
    TellingPort(VirtualClock &clock, QStringList &gone, QString path)
        : MemoryPort(clock)
        , m_gone(gone)
        , m_path(std::move(path))
    { }
    // The base part still exists while this body runs, so isOpen() and written can still be asked.
    // A port closed after one request leaves "/dev/ttyS0 closed 1".
    ~TellingPort() override
    {
        m_gone << QStringLiteral("%1 %2 %3")
                      .arg(m_path, isOpen() ? "open" : "closed")
                      .arg(written.size());
    }

private:
    QStringList &m_gone;
    QString m_path;
};

/// A finder over memory ports whose answers the test sets by path.
struct Bench
{
    // Members go in reverse order of declaration, so the finder, declared last, goes first. Ports
    // it still holds then find the clock and the gone list in place.
    VirtualClock clock;
    QHash<QString, QByteArray> answers; ///< the line characters each port sends back
    QSet<QString> refusing; ///< ports whose open fails
    QHash<QString, MemoryPort *> ports; ///< as made, while the finder holds them
    QStringList made;
    QStringList gone; ///< "<path> open|closed <writes>" as the ports went
    // Runs when the finder makes a port, and reads answers and refusing at that moment. A test
    // therefore fills both before start().
    InstrumentFinder finder {clock, [this](const QString &path) {
                                 auto port = std::make_unique<TellingPort>(clock, gone, path);
                                 if (refusing.contains(path))
                                     port->failingNames.insert(path);
                                 if (answers.contains(path)) {
                                     const QByteArray line = answers.value(path);
                                     // The answer is captured by value and the request is ignored.
                                     // A port without an answer gets no responder here, which is
                                     // how a silent port is played.
                                     port->responder = [line](const QByteArray &) {
                                         return line;
                                     };
                                 }
                                 ports.insert(path, port.get());
                                 made << path;
                                 return port;
                             }};
};

// Wraps plain data in the simulator's frame and line encoding, so a test states the data alone.
// The noise case bypasses this on purpose.
QByteArray Reply(const QByteArray &data)
{
    return SimLink::Encode(SimLink::ReplyFrame(data));
}

} // namespace

class tst_Finder : public QObject
{
    Q_OBJECT

private slots:
    void verdictsOfAllPortsInOneTimeOut();
    void heldPortsLeftAlone();
    void cancelClosesEveryPort();
};

void tst_Finder::verdictsOfAllPortsInOneTimeOut()
{
    Bench b;
    PortSurvey survey;
    const QStringList paths {"/dev/ttyS0",   "/dev/ttyUSB0", "/dev/ttyUSB1",
                             "/dev/ttyUSB2", "/dev/ttyUSB3", "/dev/ttyV0"};
    for (const QString &path : paths)
        survey.ports << Usable(path);
    // Data of a zero byte and 72 more is expected to mean an instrument, while the single byte 129
    // on the next port is a well-framed reply that is expected to mean another device.
    b.answers.insert("/dev/ttyUSB0", Reply(QByteArray(1, '\0') + QByteArray(72, '\x01')));
    b.answers.insert("/dev/ttyUSB1", Reply(QByteArray(1, char(129))));
    b.answers.insert("/dev/ttyUSB2", QByteArray(40, '\x5a')); // line noise
    b.answers.insert("/dev/ttyV0", Reply(QByteArray(1, '\0') + QByteArray(72, '\x02')));
    b.refusing.insert("/dev/ttyUSB3");

    bool finished = false;
    b.finder.onFinished = [&] {
        finished = true;
    };
    b.finder.start(survey, Language::English);
    QVERIFY(b.finder.running());
    // One request each, on the window's line settings, all sent before any reply is due.
    b.clock.advance(1);
    for (const char *path : {"/dev/ttyS0", "/dev/ttyUSB0", "/dev/ttyV0"}) {
        MemoryPort *port = b.ports.value(path);
        QCOMPARE(port->written.size(), 1);
        QCOMPARE(port->lineLog, QStringList({"DTR 1", "RTS 0"}));
    }
    // The readout's time-out is 170 ms; the engine looks every 50 ms after it.
    QVERIFY(b.clock.advanceUntil([&] { return finished; }, 2 * 170));
    QVERIFY(!b.finder.running());

    QStringList got;
    // The results are compared unsorted, so they must come in the order of the survey, not in the
    // order in which the ports finish.
    for (const FindResult &r : b.finder.results())
        got << r.path + " " + FinderTexts::Key(r.verdict);
    QCOMPARE(got,
             QStringList({"/dev/ttyS0 silent", "/dev/ttyUSB0 instrument",
                          "/dev/ttyUSB1 other-device", "/dev/ttyUSB2 invalid-reply",
                          "/dev/ttyUSB3 cannot-open", "/dev/ttyV0 instrument"}));
    QCOMPARE(b.finder.instruments(), QStringList({"/dev/ttyUSB0", "/dev/ttyV0"}));
    // Index 4 is /dev/ttyUSB3, the port whose open fails, and such a verdict must carry a reason.
    QVERIFY(!b.finder.results()[4].reason.isEmpty());
    // Each port closed before it went, and asked once only.
    b.gone.sort();
    // The failed open shows as 0 writes: nothing was sent to /dev/ttyUSB3, yet its port object was
    // made and let go like the others.
    QCOMPARE(
        b.gone,
        QStringList({"/dev/ttyS0 closed 1", "/dev/ttyUSB0 closed 1", "/dev/ttyUSB1 closed 1",
                     "/dev/ttyUSB2 closed 1", "/dev/ttyUSB3 closed 0", "/dev/ttyV0 closed 1"}));
    // The language is that of this call: the search was started in English and the verdict is
    // still given in Hungarian.
    QCOMPARE(FinderTexts::Verdict(b.finder.results()[1], Language::Hungarian),
             QStringLiteral("a készülék válaszolt"));
}

void tst_Finder::heldPortsLeftAlone()
{
    Bench b;
    PortSurvey survey;
    PortInfo held = Usable("/dev/ttyUSB0");
    held.canOpen = false;
    held.reason = PortReason::InUse;
    held.holders << PortHolder {QStringLiteral("minicom"), 4242};
    PortInfo denied = Usable("/dev/ttyUSB1");
    denied.canOpen = false;
    denied.reason = PortReason::Permission;
    survey.ports << held << denied;

    bool finished = false;
    b.finder.onFinished = [&] {
        finished = true;
    };
    b.finder.start(survey, Language::Hungarian);
    // Ten milliseconds are far below the 170 ms time-out, so finishing within them shows that no
    // reply was waited for.
    QVERIFY(b.clock.advanceUntil([&] { return finished; }, 10));
    QCOMPARE(b.made, QStringList());
    // Two languages meet here: the verdict's words follow this call, while the reason was put into
    // words in the language given to start().
    QCOMPARE(FinderTexts::Verdict(b.finder.results()[0], Language::English),
             QStringLiteral("cannot be opened: foglalt, használja: minicom (PID 4242)"));
    QCOMPARE(FinderTexts::Verdict(b.finder.results()[1], Language::Hungarian),
             QStringLiteral("nem nyitható meg: nincs jogosultság"));
    QCOMPARE(b.finder.instruments(), QStringList());
}

void tst_Finder::cancelClosesEveryPort()
{
    Bench b;
    PortSurvey survey;
    survey.ports << Usable("/dev/ttyS0") << Usable("/dev/ttyS1");
    bool finished = false;
    b.finder.onFinished = [&] {
        finished = true;
    };
    b.finder.start(survey, Language::English);
    // At 60 ms the requests are out and the 170 ms time-out is still ahead, so both ports are open
    // and waiting when the search is cancelled.
    b.clock.advance(60);
    // The pointers are good only until cancel(), which lets the ports go, so they are looked at
    // before it.
    for (MemoryPort *port : std::as_const(b.ports))
        QVERIFY(port->isOpen());
    b.finder.cancel();
    QVERIFY(b.finder.cancelled());
    QVERIFY(!b.finder.running());
    // The clock has not moved since cancel(), so the ports must be closed and gone by the time it
    // returns.
    b.gone.sort();
    QCOMPARE(b.gone, QStringList({"/dev/ttyS0 closed 1", "/dev/ttyS1 closed 1"}));
    // Runs well past the time-out to show that nothing left on the clock reports a finish after a
    // cancel.
    b.clock.advance(1000);
    QVERIFY(!finished);
    // A cancelled search keeps one result for each port, and the first one, still unanswered,
    // reads as silent.
    QCOMPARE(b.finder.results().size(), 2);
    QCOMPARE(b.finder.results()[0].verdict, ProbeVerdict::Silent);
}

QTEST_GUILESS_MAIN(tst_Finder)
#include "tst_finder.moc"
