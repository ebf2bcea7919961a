// The runtime folder: used only when it is a real folder of the user's own that no one else
// can write, both for the port list and for the simulator that publishes there.
#include "ports/PortList.h"
#include "ports/RuntimeFolder.h"

#include <QtTest>

#include <pty.h>
#include <sys/stat.h>
#include <unistd.h>

using RuntimeFolder::Trust;

namespace {

/// Makes the folder to be checked inside base: answers its path, or an empty string when this
/// case cannot be made here.
QString MakeFolder(const QString &base, const QString &kind)
{
    const QString path = base + QStringLiteral("/travon77");
    const QString good = base + QStringLiteral("/good");
    const auto mode = [](const QString &p, mode_t m) {
        return ::chmod(QFile::encodeName(p).constData(), m) == 0;
    };
    if (kind == QLatin1String("missing"))
        return path;
    if (kind == QLatin1String("file")) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) ? path : QString();
    }
    if (kind == QLatin1String("link")) {
        return QDir().mkdir(good) && mode(good, 0700) && QFile::link(good, path) ? path : QString();
    }
    bool ok = QDir().mkdir(path);
    if (kind == QLatin1String("0700"))
        ok = ok && mode(path, 0700);
    else if (kind == QLatin1String("0755"))
        ok = ok && mode(path, 0755);
    else if (kind == QLatin1String("0770"))
        ok = ok && mode(path, 0770);
    else if (kind == QLatin1String("0777"))
        ok = ok && mode(path, 0777);
    else if (kind == QLatin1String("other owner")) {
        // Only root can give a folder away; elsewhere the seam's owner id stands in.
        ok = ok && mode(path, 0700) && ::geteuid() == 0
            && ::chown(QFile::encodeName(path).constData(), 65534, 65534) == 0;
    }
    return ok ? path : QString();
}

/// A link to a pseudo-terminal in the folder, as the simulator publishes it.
struct PublishedPty
{
    explicit PublishedPty(const QString &folder)
    {
        if (::openpty(&master, &slave, nullptr, nullptr, nullptr) == 0)
            ok = QFile::link(QString::fromLocal8Bit(::ttyname(slave)),
                             folder + QStringLiteral("/sim"));
    }
    ~PublishedPty()
    {
        ::close(slave);
        ::close(master);
    }
    int master = -1, slave = -1;
    bool ok = false;
};

} // namespace

class tst_RuntimeFolder : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { qunsetenv("XDG_RUNTIME_DIR"); }

    void ownershipRule_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<qint64>("ownerOffset"); ///< the checking user's id, from ours
        QTest::addColumn<Trust>("expected");

        QTest::newRow("own folder 0700") << "0700" << 0LL << Trust::Trusted;
        QTest::newRow("own folder 0755") << "0755" << 0LL << Trust::Trusted;
        QTest::newRow("own folder 0770: group may write")
            << "0770" << 0LL << Trust::WritableByOthers;
        QTest::newRow("own folder 0777") << "0777" << 0LL << Trust::WritableByOthers;
        QTest::newRow("link to a good folder") << "link" << 0LL << Trust::Link;
        QTest::newRow("a file") << "file" << 0LL << Trust::NotADirectory;
        QTest::newRow("missing") << "missing" << 0LL << Trust::Missing;
        QTest::newRow("folder of another owner") << "other owner" << 0LL << Trust::OtherOwner;
        QTest::newRow("our folder seen by another user") << "0700" << 1LL << Trust::OtherOwner;
    }

    void ownershipRule()
    {
        QFETCH(QString, kind);
        QFETCH(qint64, ownerOffset);
        QFETCH(Trust, expected);

        QTemporaryDir base;
        const QString path = MakeFolder(base.path(), kind);
        if (path.isEmpty())
            QSKIP("only root can make a folder of another owner; the next row stands in");
        QCOMPARE(RuntimeFolder::Check(path, RuntimeFolder::CurrentUserId() + ownerOffset),
                 expected);
    }

    // Both places follow the rule: the folder under $XDG_RUNTIME_DIR and the one in /tmp.
    void portListTakesPortsOnlyFromTrustedFolder_data()
    {
        QTest::addColumn<bool>("xdg");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("listed");

        for (bool xdg : {true, false}) {
            const char *where = xdg ? "XDG_RUNTIME_DIR: " : "/tmp: ";
            QTest::addRow("%sown 0700", where) << xdg << "0700" << true;
            QTest::addRow("%s0777", where) << xdg << "0777" << false;
            QTest::addRow("%slink", where) << xdg << "link" << false;
        }
    }

    void portListTakesPortsOnlyFromTrustedFolder()
    {
        QFETCH(bool, xdg);
        QFETCH(QString, kind);
        QFETCH(bool, listed);

        QTemporaryDir base;
        QString path;
        if (xdg) {
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(base.path()));
            path = MakeFolder(base.path(), kind);
        } else {
            // The fixed name in /tmp is ours alone to use here when nothing else has it.
            qunsetenv("XDG_RUNTIME_DIR");
            path = RuntimeFolder::Path();
            if (QFileInfo::exists(path) || QFileInfo(path).isSymbolicLink())
                QSKIP("the user's /tmp runtime folder is in use");
            QCOMPARE(path, QStringLiteral("/tmp/travon77-%1").arg(::getuid()));
            if (MakeFolder(base.path(), kind).isEmpty()
                || !QFile::rename(base.path() + QStringLiteral("/travon77"), path))
                QFAIL("cannot make the folder");
        }
        QCOMPARE(RuntimeFolder::Path(), path);
        const QString real = QFileInfo(path).isSymbolicLink() ? QFile::symLinkTarget(path) : path;
        PublishedPty pty(real);
        QVERIFY(pty.ok);

        if (!listed) {
            // Said once on standard error, not again at the next refresh.
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(QStringLiteral("^%1 .*no simulated port")
                                                        .arg(QRegularExpression::escape(path))));
            QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        }
        const QString port = path + QStringLiteral("/sim");
        QCOMPARE(PortList::EnumeratePorts().contains(port), listed);
        QCOMPARE(PortList::EnumeratePorts().contains(port), listed);

        if (!xdg) {
            QFile::remove(real + QStringLiteral("/sim"));
            if (QFileInfo(path).isSymbolicLink())
                QFile::remove(path);
            else
                QDir(path).removeRecursively();
        }
    }
};

QTEST_GUILESS_MAIN(tst_RuntimeFolder)
#include "tst_runtimefolder.moc"
