// Network port names: the two schemes, IPv4, IPv6 in brackets and host names, and the names
// that must not be taken for a network port or must be refused as one; and the name built from
// the fields the technician fills in to add one to the window's list.
#include "ports/NetworkPortForm.h"
#include "ports/NetworkPortName.h"

#include <QtTest>

// Two data-driven tests check port names from both sides: one takes a name apart into kind, host
// and TCP port, the other builds a name from text as typed. Qt Test pairs each test with the
// method of the same name plus _data and runs it once for each row. Both tests branch on whether
// the row expects success, so a refused row is never compared on the parts it cannot have. Rows
// share no state, since the objects under test are local to the call.
class tst_NetworkPortName : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void form_data();
    void form();
};

void tst_NetworkPortName::parse_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("network"); // meant as a network port
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("rfc2217");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");

    // The values must be streamed in the order of the columns above, because Qt Test checks each
    // against its column's type. The text is converted first, as the columns hold QString.
    auto row = [](const char *tag, const char *name, bool network, bool valid, bool rfc2217,
                  const char *host, int port) {
        QTest::newRow(tag) << QString::fromUtf8(name) << network << valid << rfc2217
                           << QString::fromUtf8(host) << port;
    };
    row("raw ipv4", "tcp://192.168.1.20:4001", true, true, false, "192.168.1.20", 4001);
    row("rfc2217 ipv4", "rfc2217://10.0.0.7:2217", true, true, true, "10.0.0.7", 2217);
    row("host name", "tcp://moxa-3.plant.example:950", true, true, false, "moxa-3.plant.example",
        950);
    // The scheme matches in any letter case.
    row("scheme in capitals", "RFC2217://localhost:7000", true, true, true, "localhost", 7000);
    // The brackets belong to the written name only; the parsed host comes without them.
    row("ipv6", "rfc2217://[fe80::1:2]:4001", true, true, true, "fe80::1:2", 4001);
    row("ipv6 loopback", "tcp://[::1]:65535", true, true, false, "::1", 65535);
    // Without brackets the last colon is ambiguous: 4001 could be the port or the last group of
    // the address.
    row("ipv6 without brackets", "tcp://fe80::1:4001", true, false, false, "", 0);
    row("ipv4 in brackets", "tcp://[10.0.0.1]:4001", true, false, false, "", 0);
    row("no port", "tcp://10.0.0.1", true, false, false, "", 0);
    row("empty port", "tcp://10.0.0.1:", true, false, false, "", 0);
    row("port 0", "tcp://10.0.0.1:0", true, false, false, "", 0);
    // One above the largest TCP port, 65535; cut to 16 bits it would turn into 0.
    row("port too big", "tcp://10.0.0.1:65536", true, false, false, "", 0);
    // An ordinary number conversion would read +80 as 80, so the sign has to be refused
    // separately.
    row("signed port", "tcp://10.0.0.1:+80", true, false, false, "", 0);
    row("path after port", "tcp://10.0.0.1:80/x", true, false, false, "", 0);
    row("empty host", "tcp://:4001", true, false, false, "", 0);
    row("blank in host", "tcp://my host:4001", true, false, false, "", 0);
    row("hyphen at label end", "tcp://bad-.example:4001", true, false, false, "", 0);
    row("unclosed bracket", "tcp://[::1:4001", true, false, false, "", 0);
    row("local port", "/dev/ttyUSB0", false, false, false, "", 0);
    row("windows port", "COM3", false, false, false, "", 0);
    // A scheme alone does not make a network port: it has to be one of the two known ones.
    row("other scheme", "telnet://10.0.0.1:23", false, false, false, "", 0);
}

void tst_NetworkPortName::parse()
{
    QFETCH(QString, name);
    QFETCH(bool, network);
    QFETCH(bool, valid);
    QFETCH(bool, rfc2217);
    QFETCH(QString, host);
    QFETCH(int, port);

    // Checked for refused rows too, so it has to come before the early return below.
    QCOMPARE(NetworkPortName::IsNetworkName(name), network);
    NetworkPortName parsed;
    QCOMPARE(NetworkPortName::Parse(name, &parsed), valid);
    if (!valid)
        return;
    QCOMPARE(parsed.kind == NetworkPortName::Kind::Rfc2217, rfc2217);
    QCOMPARE(parsed.host, host);
    QCOMPARE(int(parsed.port), port);
    // Written back, the name parses to the same parts.
    NetworkPortName again;
    // For fe80::1:2 this needs text() to put the brackets back, or the second parse would refuse
    // the name. The parts are compared and not the text, because a scheme typed in capitals need
    // not come back that way.
    QVERIFY(NetworkPortName::Parse(parsed.text(), &again));
    QCOMPARE(again.host, parsed.host);
    QCOMPARE(again.port, parsed.port);
    QCOMPARE(again.kind, parsed.kind);
}

// Host, port and margin are text, as they would be typed, so the rows also cover blanks around a
// value and text that is no number.
void tst_NetworkPortName::form_data()
{
    QTest::addColumn<bool>("rfc2217");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("margin");
    QTest::addColumn<QString>("name"); ///< empty: refused
    // -1 stands for a margin left empty; in refused rows it is a filler.
    QTest::addColumn<int>("builtMargin");
    QTest::addColumn<QString>("fault"); ///< the start of the English fault

    // The blanks around the host are dropped, and the empty margin gives -1, which is distinct
    // from a margin of 0.
    QTest::newRow("raw, margin measured") << false << " 192.168.1.20 "
                                          << "4001"
                                          << ""
                                          << "tcp://192.168.1.20:4001" << -1 << "";
    QTest::newRow("rfc2217 with a margin set") << true << "moxa-3.plant.example"
                                               << " 950 "
                                               << " 150 "
                                               << "rfc2217://moxa-3.plant.example:950" << 150 << "";
    // Brackets the user typed are not doubled in the built name.
    QTest::newRow("ipv6 with or without brackets") << true << "[fe80::1:2]"
                                                   << "2217"
                                                   << "0"
                                                   << "rfc2217://[fe80::1:2]:2217" << 0 << "";
    // A bare IPv6 address is accepted here, unlike in a whole name, because the port has a field
    // of its own. The margin of 60000 is the largest accepted.
    QTest::newRow("ipv6 bare") << false << "::1"
                               << "65535"
                               << "60000"
                               << "tcp://[::1]:65535" << 60000 << "";
    QTest::newRow("no host") << false << "  "
                             << "4001"
                             << ""
                             << "" << -1 << "Give the";
    QTest::newRow("host with a blank") << false << "my host"
                                       << "4001"
                                       << ""
                                       << "" << -1 << "The host is no name";
    QTest::newRow("host with a port in it") << false << "10.0.0.1:80"
                                            << "4001"
                                            << ""
                                            << "" << -1 << "The host is no name";
    QTest::newRow("port 0") << false << "h"
                            << "0"
                            << ""
                            << "" << -1 << "The TCP port";
    QTest::newRow("port too big") << false << "h"
                                  << "65536"
                                  << ""
                                  << "" << -1 << "The TCP port";
    QTest::newRow("port not a number") << false << "h"
                                       << "40a"
                                       << ""
                                       << "" << -1 << "The TCP port";
    QTest::newRow("margin negative") << false << "h"
                                     << "1"
                                     << "-5"
                                     << "" << -1 << "The extra";
    // One above the largest accepted margin, 60000.
    QTest::newRow("margin above a minute") << false << "h"
                                           << "1"
                                           << "60001"
                                           << "" << -1 << "The extra";
}

void tst_NetworkPortName::form()
{
    QFETCH(bool, rfc2217);
    QFETCH(QString, host);
    QFETCH(QString, port);
    QFETCH(QString, margin);
    QFETCH(QString, name);
    QFETCH(int, builtMargin);
    QFETCH(QString, fault);

    NetworkPortForm fields;
    fields.kind = rfc2217 ? NetworkPortName::Kind::Rfc2217 : NetworkPortName::Kind::RawTcp;
    fields.host = host;
    fields.port = port;
    fields.margin = margin;
    NetworkPortForm::Built built;
    QString english;
    // An empty expected name marks a refusal, so this one comparison covers both outcomes.
    QCOMPARE(fields.build(Language::English, &built, &english), !name.isEmpty());
    if (!name.isEmpty()) {
        QCOMPARE(built.name, name);
        QCOMPARE(built.margin, builtMargin);
        return;
    }
    // Only the start is compared, which tells which field was blamed; the full text is printed on
    // failure.
    QVERIFY2(english.startsWith(fault), qPrintable(english));
    // The same fault in Hungarian, in words of its own.
    QString hungarian;
    QVERIFY(!fields.build(Language::Hungarian, &built, &hungarian));
    // An empty text would also differ from the English one, so the comparison below proves nothing
    // without this check.
    QVERIFY(!hungarian.isEmpty());
    QVERIFY(hungarian != english);
}

// Runs with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(tst_NetworkPortName)
#include "tst_networkportname.moc"
