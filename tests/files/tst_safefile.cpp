// The one safe file writer: what it replaces, what it refuses, and what a failure leaves.
#include "files/FileTarget.h"
#include "files/SafeFile.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

/// Another user's id, for links planted by someone else.
constexpr uid_t Nobody = 65534;

const QByteArray OldBytes = "old contents\n";
const QByteArray VictimBytes = "the victim's own file\n";
const QByteArray NewBytes = "new contents\n";

mode_t lmode(const QString &path)
{
    struct stat st
    {
    };
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode : 0;
}

mode_t currentUmask()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

/// Names of the folder's entries, hidden ones too: a failed or refused write leaves no
/// temporary file behind.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

enum class Kind {
    Absent,
    Regular,
    LinkInOwnFolder,
    OwnLinkInStickyFolder,
    ForeignLinkInStickyFolder,
    ForeignLinkInWorldWritableFolder,
    Fifo,
    Device,
    Folder,
    Socket,
};

enum class Expect {
    Written, ///< the target name holds a regular file with the new bytes
    VictimWritten, ///< the link was followed: the file it leads to has the new bytes
    Refused, ///< nothing changed
};

} // namespace

Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(Expect)

class tst_SafeFile : public QObject
{
    Q_OBJECT

private slots:
    void targets_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<Expect>("expect");
        QTest::addColumn<QString>("reason"); ///< part of the refusal's text

        QTest::newRow("absent") << Kind::Absent << Expect::Written << QString();
        QTest::newRow("regular") << Kind::Regular << Expect::Written << QString();
        QTest::newRow("link in own folder")
            << Kind::LinkInOwnFolder << Expect::VictimWritten << QString();
        QTest::newRow("own link in sticky folder")
            << Kind::OwnLinkInStickyFolder << Expect::Written << QString();
        QTest::newRow("foreign link in sticky folder")
            << Kind::ForeignLinkInStickyFolder << Expect::Refused << "symbolic link";
        QTest::newRow("foreign link in world-writable folder")
            << Kind::ForeignLinkInWorldWritableFolder << Expect::Refused << "symbolic link";
        QTest::newRow("fifo") << Kind::Fifo << Expect::Refused << "FIFO";
        QTest::newRow("device") << Kind::Device << Expect::Refused << "device";
        QTest::newRow("folder") << Kind::Folder << Expect::Refused << "folder";
        QTest::newRow("socket") << Kind::Socket << Expect::Refused << "socket";
    }

    void targets()
    {
        QFETCH(Kind, kind);
        QFETCH(Expect, expect);
        QFETCH(QString, reason);

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString victim = dir.filePath("victim.txt");
        QVERIFY(TestFiles::Write(victim, VictimBytes));
        QVERIFY(QFile::setPermissions(victim, QFile::ReadOwner | QFile::WriteOwner));
        QString folder = dir.path();
        if (kind == Kind::OwnLinkInStickyFolder || kind == Kind::ForeignLinkInStickyFolder
            || kind == Kind::ForeignLinkInWorldWritableFolder) {
            folder = dir.filePath("shared");
            QVERIFY(QDir().mkdir(folder));
            const mode_t mode = kind == Kind::ForeignLinkInWorldWritableFolder ? 0777 : 01777;
            QCOMPARE(::chmod(QFile::encodeName(folder).constData(), mode), 0);
        }
        const QString target = folder + "/out.txt";
        const QByteArray name = QFile::encodeName(target);

        switch (kind) {
        case Kind::Absent:
            break;
        case Kind::Regular:
            QVERIFY(TestFiles::Write(target, OldBytes));
            QCOMPARE(::chmod(name.constData(), 0640), 0);
            break;
        case Kind::LinkInOwnFolder:
        case Kind::OwnLinkInStickyFolder:
        case Kind::ForeignLinkInStickyFolder:
        case Kind::ForeignLinkInWorldWritableFolder:
            QVERIFY(QFile::link(victim, target));
            if (kind == Kind::ForeignLinkInStickyFolder
                || kind == Kind::ForeignLinkInWorldWritableFolder) {
                if (::geteuid() != 0)
                    QSKIP("a link of another user needs root to make (lchown)");
                QCOMPARE(::lchown(name.constData(), Nobody, Nobody), 0);
            }
            break;
        case Kind::Fifo:
            QCOMPARE(::mkfifo(name.constData(), 0666), 0);
            break;
        case Kind::Device:
            if (::mknod(name.constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
                QSKIP("a device node needs root to make (mknod)");
            break;
        case Kind::Folder:
            QVERIFY(QDir().mkdir(target));
            break;
        case Kind::Socket: {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address {};
            address.sun_family = AF_UNIX;
            QVERIFY(size_t(name.size()) < sizeof address.sun_path);
            qstrcpy(address.sun_path, name.constData());
            QCOMPARE(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
            ::close(fd);
            break;
        }
        }
        const mode_t before = lmode(target);
        const QStringList entriesBefore = entries(folder);

        QString error;
        const bool written = SafeFile::Write(target, NewBytes, BuildProfile::PcEn, &error);

        switch (expect) {
        case Expect::Written:
            QVERIFY2(written, qPrintable(error));
            QVERIFY(S_ISREG(lmode(target)));
            QCOMPARE(TestFiles::Read(target), NewBytes);
            QCOMPARE(TestFiles::Read(victim), VictimBytes);
            // The old file's bits are kept; a new file, and a link replaced, gets those of an
            // ordinary create.
            QCOMPARE(lmode(target) & 07777,
                     kind == Kind::Regular ? mode_t(0640) : mode_t(0666 & ~currentUmask()));
            break;
        case Expect::VictimWritten:
            QVERIFY2(written, qPrintable(error));
            QVERIFY(S_ISLNK(lmode(target)));
            QCOMPARE(TestFiles::Read(victim), NewBytes);
            QCOMPARE(lmode(victim) & 07777, mode_t(0600));
            break;
        case Expect::Refused:
            QVERIFY(!written);
            QVERIFY2(error.contains(reason), qPrintable(error));
            QCOMPARE(lmode(target), before);
            QCOMPARE(TestFiles::Read(victim), VictimBytes);
            break;
        }
        QStringList expected = entriesBefore;
        if (kind == Kind::Absent)
            expected = QStringList {"out.txt", "victim.txt"};
        QCOMPARE(entries(folder), expected);
    }

    /// The reasons are given in the profile's language.
    void refusalInHungarian()
    {
        QTemporaryDir dir;
        QString error;
        QVERIFY(!SafeFile::Write(dir.path(), NewBytes, BuildProfile::Pc, &error));
        QCOMPARE(error, QString::fromUtf8("ez egy mappa, nem közönséges fájl"));
    }

    void fullMediumKeepsTheOldFile_data()
    {
        QTest::addColumn<bool>("streaming");
        QTest::addColumn<int>("room");
        QTest::newRow("one call, nothing fits") << false << 0;
        QTest::newRow("one call, cut short") << false << 1000;
        QTest::newRow("device, cut mid-way") << true << 100000;
    }

    void fullMediumKeepsTheOldFile()
    {
        QFETCH(bool, streaming);
        QFETCH(int, room);
        QTemporaryDir dir;
        const QString path = dir.filePath("report.pdf");
        QByteArray old;
        for (int i = 0; i < 2000; ++i)
            old += "line " + QByteArray::number(i) + '\n';
        QVERIFY(TestFiles::Write(path, old));
        const QByteArray bytes(300000, 'x');

        bool written = true;
        QString error;
        {
            FileSizeLimit limit(room);
            QVERIFY(limit.active());
            if (streaming) {
                SafeFile file(path, BuildProfile::PcEn);
                QVERIFY(file.open());
                // A writer that takes a device does not look at what each write returns.
                for (int at = 0; at < bytes.size(); at += 1000)
                    file.device()->write(bytes.mid(at, 1000));
                written = file.commit();
                error = file.errorString();
            } else {
                written = SafeFile::Write(path, bytes, BuildProfile::PcEn, &error);
            }
        }
        QVERIFY(!written);
        // The system's own reason.
        QCOMPARE(error, qt_error_string(EFBIG));
        QCOMPARE(TestFiles::Read(path), old);
        QCOMPARE(entries(dir.path()), QStringList {"report.pdf"});
    }

    void uncommittedLeavesNothing()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("a.txt");
        QVERIFY(TestFiles::Write(path, OldBytes));
        {
            SafeFile file(path, BuildProfile::PcEn);
            QVERIFY(file.open());
            file.device()->write(NewBytes);
        }
        QCOMPARE(TestFiles::Read(path), OldBytes);
        QCOMPARE(entries(dir.path()), QStringList {"a.txt"});
    }

    void sameFile_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("same");
        QTest::newRow("one name") << "in.tvf"
                                  << "in.tvf" << true;
        QTest::newRow("another path") << "in.tvf"
                                      << "sub/../in.tvf" << true;
        QTest::newRow("a link to it") << "in.tvf"
                                      << "link.tvf" << true;
        QTest::newRow("a hard link") << "in.tvf"
                                     << "hard.tvf" << true;
        QTest::newRow("another file") << "in.tvf"
                                      << "other.tvf" << false;
        QTest::newRow("missing, one name") << "new.pdf"
                                           << "./new.pdf" << true;
        QTest::newRow("missing and another") << "in.tvf"
                                             << "new.pdf" << false;
    }

    void sameFile()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, same);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("sub"));
        QVERIFY(TestFiles::Write(dir.filePath("in.tvf"), OldBytes));
        QVERIFY(TestFiles::Write(dir.filePath("other.tvf"), OldBytes));
        QVERIFY(QFile::link("in.tvf", dir.filePath("link.tvf")));
        QCOMPARE(::link(QFile::encodeName(dir.filePath("in.tvf")).constData(),
                        QFile::encodeName(dir.filePath("hard.tvf")).constData()),
                 0);
        QCOMPARE(FileTarget::SameFile(dir.filePath(a), dir.filePath(b)), same);
    }
};

QTEST_GUILESS_MAIN(tst_SafeFile)
#include "tst_safefile.moc"
