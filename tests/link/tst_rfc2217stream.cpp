// The RFC 2217 stream without a socket: what the program says to set the line, how the
// line's characters are escaped, and that only they come out of what a server sends, however
// it is cut into chunks.
#include "link/Rfc2217Stream.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {

/// "ff fd 2c|61": chunks of hexadecimal bytes, cut at each bar.
QList<QByteArray> Chunks(const QString &text)
{
    QList<QByteArray> chunks;
    for (const QString &chunk : text.split(QLatin1Char('|')))
        chunks << QByteArray::fromHex(chunk.toLatin1());
    return chunks;
}

QByteArray Hex(const char *text)
{
    return QByteArray::fromHex(text);
}

} // namespace

class tst_Rfc2217Stream : public QObject
{
    Q_OBJECT

private slots:
    void startAndLineSettings();
    void escapesTheLine();
    void decode_data();
    void decode();
    void anyCutGivesTheSameData();
};

void tst_Rfc2217Stream::startAndLineSettings()
{
    Rfc2217Stream stream;
    // WILL COM-PORT-OPTION, WILL BINARY, DO BINARY.
    QCOMPARE(stream.start(), Hex("fffb2c fffb00 fffd00"));
    // 19200 baud, 8 data bits, no parity, one stop bit, no flow control.
    QCOMPARE(stream.lineSettings(),
             Hex("fffa2c01 00004b00 fff0"
                 "fffa2c02 08 fff0"
                 "fffa2c03 01 fff0"
                 "fffa2c04 01 fff0"
                 "fffa2c05 01 fff0"));
    QCOMPARE(Rfc2217Stream::control(Rfc2217Stream::DtrOn), Hex("fffa2c05 08 fff0"));
    QCOMPARE(Rfc2217Stream::control(Rfc2217Stream::RtsOff), Hex("fffa2c05 0c fff0"));
}

void tst_Rfc2217Stream::escapesTheLine()
{
    QCOMPARE(Rfc2217Stream::encode(Hex("41ff42ffff")), Hex("41ffff42ffffffff"));
    QCOMPARE(Rfc2217Stream::encode(QByteArray()), QByteArray());
}

void tst_Rfc2217Stream::decode_data()
{
    QTest::addColumn<QString>("chunks"); // from the server, after the program's start()
    QTest::addColumn<QByteArray>("data"); // what reaches the receiver
    QTest::addColumn<QByteArray>("answer"); // what the program sends back
    QTest::addColumn<int>("comPort"); // Rfc2217Stream::ComPort

    const int asked = int(Rfc2217Stream::ComPort::Asked);
    const int accepted = int(Rfc2217Stream::ComPort::Accepted);
    const int refused = int(Rfc2217Stream::ComPort::Refused);

    QTest::newRow("plain data") << "8f3102" << Hex("8f3102") << QByteArray() << asked;
    QTest::newRow("escaped 0xff") << "41ffff42" << Hex("41ff42") << QByteArray() << asked;
    QTest::newRow("escape cut between chunks")
        << "41ff|ff42" << Hex("41ff42") << QByteArray() << asked;
    QTest::newRow("option accepted") << "fffd2c" << QByteArray() << QByteArray() << accepted;
    QTest::newRow("accepted twice, answered never")
        << "fffd2c|fffd2c" << QByteArray() << QByteArray() << accepted;
    QTest::newRow("option refused") << "fffe2c" << QByteArray() << QByteArray() << refused;
    QTest::newRow("refused in pieces") << "ff|fe|2c" << QByteArray() << QByteArray() << refused;
    QTest::newRow("server echo declined") << "fffb01" << QByteArray() << Hex("fffe01") << asked;
    QTest::newRow("go-ahead suppression taken")
        << "fffb03" << QByteArray() << Hex("fffd03") << asked;
    QTest::newRow("binary as asked") << "fffb00fffd00" << QByteArray() << QByteArray() << asked;
    QTest::newRow("unknown option declined") << "fffd18" << QByteArray() << Hex("fffc18") << asked;
    // A server that asks again and again without end is told no once per option: the answers
    // stay bounded however long it goes on.
    QTest::newRow("option asked for again, declined once")
        << QStringLiteral("fffd18fffb18").repeated(1000) << QByteArray() << Hex("fffc18fffe18")
        << asked;
    QTest::newRow("ser2net's greeting") << "fffb03fffb01fffe01fffd03fffd2c" << QByteArray()
                                        << Hex("fffd03fffe01fffb03") << accepted;
    QTest::newRow("notification mid-reply")
        << "8f31|fffa2c6b30fff0|02" << Hex("8f3102") << QByteArray() << asked;
    QTest::newRow("baud answer with escaped byte")
        << "fffa2c65 0000ffff fff0 41" << Hex("41") << QByteArray() << asked;
    QTest::newRow("stray commands")
        << "41fff1fff6fff942fff0" << Hex("4142") << QByteArray() << asked;
    QTest::newRow("cr nul outside binary") << "0d0041" << Hex("0d41") << QByteArray() << asked;
    QTest::newRow("cr nul in binary") << "fffb00|0d0041" << Hex("0d0041") << QByteArray() << asked;
    QTest::newRow("subnegotiation without its end")
        << "fffa2c6b30ff f1 41" << Hex("41") << QByteArray() << asked;
    QTest::newRow("over-long subnegotiation skipped") << QStringLiteral("fffa2c6b")
            + QStringLiteral("30").repeated(200) + QStringLiteral("fff043")
                                                      << Hex("43") << QByteArray() << asked;
}

void tst_Rfc2217Stream::decode()
{
    QFETCH(QString, chunks);
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, answer);
    QFETCH(int, comPort);

    Rfc2217Stream stream;
    stream.start();
    QByteArray gotData;
    QByteArray gotAnswer;
    for (const QByteArray &chunk : Chunks(chunks)) {
        const Rfc2217Stream::Decoded decoded = stream.decode(chunk);
        gotData += decoded.data;
        gotAnswer += decoded.answer;
    }
    QCOMPARE(gotData.toHex(' '), data.toHex(' '));
    QCOMPARE(gotAnswer.toHex(' '), answer.toHex(' '));
    QCOMPARE(int(stream.comPort()), comPort);
}

void tst_Rfc2217Stream::anyCutGivesTheSameData()
{
    // A server's stream in binary mode: the line's characters escaped, with its option
    // answers and notifications among them, cut at every place.
    QRandomGenerator random(7700);
    QByteArray line(300, '\0');
    for (char &c : line)
        c = char(random.bounded(256));
    const QByteArray stream = Hex("fffb00fffd2c fffa2c65 00004b00 fff0")
        + Rfc2217Stream::encode(line.left(150)) + Hex("fffa2c6b 30 fff0 fff1")
        + Rfc2217Stream::encode(line.mid(150));
    for (int cut = 0; cut <= stream.size(); ++cut) {
        Rfc2217Stream decoder;
        decoder.start();
        QByteArray got = decoder.decode(stream.left(cut)).data;
        got += decoder.decode(stream.mid(cut)).data;
        QCOMPARE(got, line);
        QCOMPARE(decoder.reportedBaudRate(), quint32(19200));
        QCOMPARE(decoder.comPort(), Rfc2217Stream::ComPort::Accepted);
    }
}

QTEST_GUILESS_MAIN(tst_Rfc2217Stream)
#include "tst_rfc2217stream.moc"
