/*
 * Checks how Qt's socket and serial port errors become the program's SystemError. Qt Test runs
 * each data function first and then calls the test slot of the same name once per row, so the
 * column names and types there must match the QFETCH lines. Both slots check the kind and the
 * numeric code, and the socket one also checks that the text passes through unchanged.
 */
#include "link/PortError.h"

#include <QTest>

using Kind = SystemError::Kind;

class TestPortError : public QObject
{
    Q_OBJECT

private slots:
    void socket_data();
    void socket();
    void serialPort_data();
    void serialPort();
};

void TestPortError::socket_data()
{
    QTest::addColumn<QAbstractSocket::SocketError>("error");
    QTest::addColumn<Kind>("kind");

    QTest::newRow("host not found") << QAbstractSocket::HostNotFoundError << Kind::HostNotFound;
    QTest::newRow("refused") << QAbstractSocket::ConnectionRefusedError << Kind::Refused;
    QTest::newRow("time-out") << QAbstractSocket::SocketTimeoutError << Kind::TimedOut;
    QTest::newRow("network") << QAbstractSocket::NetworkError << Kind::Unreachable;
    QTest::newRow("closed") << QAbstractSocket::RemoteHostClosedError << Kind::ClosedByServer;
    QTest::newRow("access") << QAbstractSocket::SocketAccessError << Kind::Permission;
    QTest::newRow("address in use") << QAbstractSocket::AddressInUseError << Kind::InUse;
    // Shares its kind with a direct refusal, so only the code still tells the two apart.
    QTest::newRow("proxy refused") << QAbstractSocket::ProxyConnectionRefusedError << Kind::Refused;
    QTest::newRow("unknown") << QAbstractSocket::UnknownSocketError << Kind::Other;
}

void TestPortError::socket()
{
    QFETCH(QAbstractSocket::SocketError, error);
    QFETCH(Kind, kind);
    const SystemError failure = PortError::OfSocket(error, QStringLiteral("the toolkit's text"));
    QCOMPARE(failure.kind, kind);
    // The code is Qt's own number and no sign of success or failure: ConnectionRefusedError is 0
    // and UnknownSocketError is -1. The kind is what tells whether something went wrong.
    QCOMPARE(failure.code, int(error));
    QCOMPARE(failure.systemText, QStringLiteral("the toolkit's text"));
}

void TestPortError::serialPort_data()
{
    QTest::addColumn<QSerialPort::SerialPortError>("error");
    QTest::addColumn<Kind>("kind");

    QTest::newRow("none") << QSerialPort::NoError << Kind::None;
    QTest::newRow("not found") << QSerialPort::DeviceNotFoundError << Kind::NotFound;
    QTest::newRow("permission") << QSerialPort::PermissionError << Kind::Permission;
    // Qt gives this error when a device goes away while in use, such as an adapter being
    // unplugged, hence a loss and not an input or output error.
    QTest::newRow("resource") << QSerialPort::ResourceError << Kind::Lost;
    // Reading and writing fail with the same kind; the code keeps the direction.
    QTest::newRow("write") << QSerialPort::WriteError << Kind::InputOutput;
    QTest::newRow("read") << QSerialPort::ReadError << Kind::InputOutput;
    QTest::newRow("time-out") << QSerialPort::TimeoutError << Kind::TimedOut;
    // Opened twice by the same object: the program's own slip, no other program's.
    QTest::newRow("open") << QSerialPort::OpenError << Kind::Other;
    QTest::newRow("unknown") << QSerialPort::UnknownError << Kind::Other;
}

void TestPortError::serialPort()
{
    QFETCH(QSerialPort::SerialPortError, error);
    QFETCH(Kind, kind);
    const SystemError failure = PortError::OfSerialPort(error, QStringLiteral("text"));
    QCOMPARE(failure.kind, kind);
    QCOMPARE(failure.code, int(error));
}

QTEST_GUILESS_MAIN(TestPortError)
#include "tst_porterror.moc"
