#include "history/Sha256.h"

#include <QCryptographicHash>
#include <QTest>

/// The chain is sealed with one hash and checked with another: both must give the same digest,
/// or every entry would fail its check.
class TestSha256 : public QObject
{
    Q_OBJECT

private slots:
    void bothGiveTheSameDigest_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("digest");
        QTest::newRow("empty") << QByteArray()
                               << QByteArray("e3b0c44298fc1c149afbf4c8996fb924"
                                             "27ae41e4649b934ca495991b7852b855");
        QTest::newRow("abc") << QByteArray("abc")
                             << QByteArray("ba7816bf8f01cfea414140de5dae2223"
                                           "b00361a396177a9cb410ff61f20015ad");
        // Longer than one block, with a zero byte and bytes that are no UTF-8.
        QTest::newRow("two blocks")
            << (QByteArray(100, 'a') + QByteArray("\0\xff\xfe", 3))
            << QCryptographicHash::hash(QByteArray(100, 'a') + QByteArray("\0\xff\xfe", 3),
                                        QCryptographicHash::Sha256)
                   .toHex();
    }
    void bothGiveTheSameDigest()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, digest);
        QCOMPARE(Sha256Hex(bytes), digest);
        QCOMPARE(Sha256HexOfMany(bytes), digest);
    }
};

QTEST_GUILESS_MAIN(TestSha256)
#include "tst_sha256.moc"
