// The one safe file writer: what it replaces, what it refuses, and what a failure leaves.
#include "files/OwnFiles.h"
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

// The three contents differ, so reading a file back tells whether it was left alone, overwritten,
// or reached through a link.
const QByteArray OldBytes = "old contents\n";
const QByteArray VictimBytes = "the victim's own file\n";
const QByteArray NewBytes = "new contents\n";

// Uses lstat, so a link reports itself and not the file it leads to. A missing name gives 0, which
// S_ISREG and S_ISLNK both answer with false.
mode_t lmode(const QString &path)
{
    struct stat st
    {
    };
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode : 0;
}

// The mask decides the bits of a newly created file: under a mask of 022, targets() expects 0666 &
// ~022 = 0644.
mode_t currentUmask()
{
    // umask() can be read only by setting it, so it is set to 0 for a moment and put back at once.
    // The mask belongs to the whole process, so a file made by another thread in between would get
    // unmasked bits.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

/// Names of the folder's entries, hidden ones too: a failed or refused write leaves no
/// temporary file behind.
QStringList entries(const QString &folder)
{
    // QDir::System is needed for FIFOs, sockets, devices and links that lead nowhere, which QDir
    // otherwise leaves out. Sorting by name lets two listings be compared as they are.
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// What stands at the target name before the write. The kinds in a sticky or world-writable folder
// are set up in a subfolder of their own, the others directly in the temporary folder.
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

// QTest::addColumn and QFETCH carry values in QVariant, so each type used as a column must be
// declared here, outside the unnamed namespace and before its first use.
Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(Expect)
Q_DECLARE_METATYPE(OwnFiles::Kind)
Q_DECLARE_METATYPE(BuildProfile)

class tst_SafeFile : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this first and then runs targets() once for each row.
    void targets_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<Expect>("expect");
        QTest::addColumn<QString>("reason"); ///< part of the refusal's text

        QTest::newRow("absent") << Kind::Absent << Expect::Written << QString();
        QTest::newRow("regular") << Kind::Regular << Expect::Written << QString();
        QTest::newRow("link in own folder")
            << Kind::LinkInOwnFolder << Expect::VictimWritten << QString();
        // In a sticky folder even the user's own link is not followed: it is replaced by a regular
        // file and the victim keeps its bytes. In the user's own folder the same link is followed.
        QTest::newRow("own link in sticky folder")
            << Kind::OwnLinkInStickyFolder << Expect::Written << QString();
        QTest::newRow("foreign link in sticky folder")
            << Kind::ForeignLinkInStickyFolder << Expect::Refused << "symbolic link";
        // The same link without the sticky bit on the folder: the refusal must not depend on that
        // bit.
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

        // Each row gets a new folder, which is removed on destruction even when a failed check
        // returns early.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString victim = dir.filePath("victim.txt");
        QVERIFY(TestFiles::Write(victim, VictimBytes));
        // Sets 0600 outright, so the later check that a followed link keeps the victim's bits does
        // not depend on the umask.
        QVERIFY(QFile::setPermissions(victim, QFile::ReadOwner | QFile::WriteOwner));
        QString folder = dir.path();
        if (kind == Kind::OwnLinkInStickyFolder || kind == Kind::ForeignLinkInStickyFolder
            || kind == Kind::ForeignLinkInWorldWritableFolder) {
            // The victim stays outside the shared folder, so the listing of that folder holds
            // nothing but the link.
            folder = dir.filePath("shared");
            QVERIFY(QDir().mkdir(folder));
            // The bits are set with chmod because mkdir's mode is cut by the umask: under 022, a
            // folder asked for with 0777 would end as 0755, no longer writable by others.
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
            // 0640 differs from the 0644 a new file gets under a umask of 022, so there the check
            // can tell kept bits from fresh ones.
            QCOMPARE(::chmod(name.constData(), 0640), 0);
            break;
        case Kind::LinkInOwnFolder:
        case Kind::OwnLinkInStickyFolder:
        case Kind::ForeignLinkInStickyFolder:
        case Kind::ForeignLinkInWorldWritableFolder:
            QVERIFY(QFile::link(victim, target));
            if (kind == Kind::ForeignLinkInStickyFolder
                || kind == Kind::ForeignLinkInWorldWritableFolder) {
                // The link is made first and then given away. lchown changes the owner of the link
                // itself, where chown would follow it and change the victim. QSKIP leaves just
                // this row.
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
            // The braces zero the whole structure, so the copied path is followed by zeros.
            sockaddr_un address {};
            address.sun_family = AF_UNIX;
            // sun_path is a short fixed array. The comparison is strict because qstrcpy also
            // writes a terminating zero, which needs one byte more than the name.
            QVERIFY(size_t(name.size()) < sizeof address.sun_path);
            qstrcpy(address.sun_path, name.constData());
            // bind makes the socket's entry in the folder, and closing the descriptor does not
            // remove it, so the write meets a socket file that nobody serves.
            QCOMPARE(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
            ::close(fd);
            break;
        }
        }
        // Both are taken after the set-up and just before the write, so any later difference comes
        // from the write.
        const mode_t before = lmode(target);
        const QStringList entriesBefore = entries(folder);

        QString error;
        const bool written = SafeFile::Write(target, NewBytes, BuildProfile::PcEn, &error);

        switch (expect) {
        // lmode does not follow links, so S_ISREG proves that a link in a sticky folder was really
        // replaced. The unchanged victim proves that nothing was written through it.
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
            // The link must still be a link: only the file behind it changes, and that file keeps
            // its 0600.
            QVERIFY(S_ISLNK(lmode(target)));
            QCOMPARE(TestFiles::Read(victim), NewBytes);
            QCOMPARE(lmode(victim) & 07777, mode_t(0600));
            break;
        case Expect::Refused:
            QVERIFY(!written);
            QVERIFY2(error.contains(reason), qPrintable(error));
            // The mode holds the file type as well as the permission bits, so this catches both a
            // replaced special file and a changed permission.
            QCOMPARE(lmode(target), before);
            QCOMPARE(TestFiles::Read(victim), VictimBytes);
            break;
        }
        // A new name may appear only where none stood before. A replaced file or link keeps its
        // name, so for the other kinds the listing stays the same, which also rules out a leftover
        // temporary file.
        QStringList expected = entriesBefore;
        if (kind == Kind::Absent)
            expected = QStringList {"out.txt", "victim.txt"};
        QCOMPARE(entries(folder), expected);
    }

    /// The reasons are given in the profile's language.
    void refusalInHungarian()
    {
        // The target is the temporary folder itself. The whole sentence is compared here, while
        // targets() looks for a part of the English one.
        QTemporaryDir dir;
        QString error;
        QVERIFY(!SafeFile::Write(dir.path(), NewBytes, BuildProfile::Pc, &error));
        QCOMPARE(error, QString::fromUtf8("ez egy mappa, nem közönséges fájl"));
    }

    void fullMediumKeepsTheOldFile_data()
    {
        // streaming picks the way the bytes go in: piece by piece through the device, or in one
        // call to SafeFile::Write. room is the limit handed to FileSizeLimit.
        QTest::addColumn<bool>("streaming");
        QTest::addColumn<int>("room");
        QTest::newRow("one call, nothing fits") << false << 0;
        QTest::newRow("one call, cut short") << false << 1000;
        // The 300000 bytes go in as 300 pieces of 1000, so a limit of 100000 is reached after
        // about 100 pieces, with many writes still to come.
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
        // The old file is written before the limit starts. Its 2000 lines take 70 + 720 + 8100 +
        // 10000 = 18890 bytes, so a truncated or partly overwritten file would not compare equal.
        QVERIFY(TestFiles::Write(path, old));
        const QByteArray bytes(300000, 'x');

        // Starts as true, so the check below passes only if a writer really reported failure.
        bool written = true;
        QString error;
        {
            // The inner block ends the limit before the old file is read back and the folder is
            // listed.
            FileSizeLimit limit(room);
            QVERIFY(limit.active());
            if (streaming) {
                SafeFile file(path, BuildProfile::PcEn);
                QVERIFY(file.open());
                // A writer that takes a device does not look at what each write returns.
                for (int at = 0; at < bytes.size(); at += 1000)
                    file.device()->write(bytes.mid(at, 1000));
                // The results of the single writes were dropped, so commit() must report a failure
                // that happened in any of them. The text is fetched while the file object still
                // exists.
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
            // The block ends without commit(), so destroying the object must drop the new bytes
            // and its temporary file.
            SafeFile file(path, BuildProfile::PcEn);
            QVERIFY(file.open());
            file.device()->write(NewBytes);
        }
        QCOMPARE(TestFiles::Read(path), OldBytes);
        QCOMPARE(entries(dir.path()), QStringList {"a.txt"});
    }

    // Each row marks one file as the program's own and writes to a target that may lead to it. An
    // empty reason means that the write must succeed.
    void ownFilesRefused_data()
    {
        QTest::addColumn<QString>("marked"); ///< the program's own file
        QTest::addColumn<OwnFiles::Kind>("kind");
        QTest::addColumn<OwnFiles::Kind>("allowed"); ///< the kind the writer may replace
        QTest::addColumn<QString>("target");
        QTest::addColumn<BuildProfile>("profile");
        QTest::addColumn<QString>("reason"); ///< part of the refusal; empty: written

        const auto history = OwnFiles::Kind::History;
        const auto none = OwnFiles::Kind::None;
        const auto en = BuildProfile::PcEn;
        const QString isHistory = "the program's history";
        QTest::newRow("the history")
            << "history.sqlite" << history << none << "history.sqlite" << en << isHistory;
        QTest::newRow("another path to it")
            << "history.sqlite" << history << none << "sub/../history.sqlite" << en << isHistory;
        QTest::newRow("a link to it")
            << "history.sqlite" << history << none << "link.pdf" << en << isHistory;
        // Nothing in the path leads from one hard link to the other; the two names share only the
        // file itself, so comparing resolved paths would not find this one.
        QTest::newRow("a hard link to it")
            << "history.sqlite" << history << none << "hard.pdf" << en << isHistory;
        // A file that does not exist yet cannot be recognised by its identity on disk, so here the
        // name has to count: the marked path with a suffix added.
        QTest::newRow("its journal, not made yet")
            << "history.sqlite" << history << none << "history.sqlite-wal" << en << isHistory;
        QTest::newRow("its journal through a linked folder")
            << "history.sqlite" << history << none << "alias/history.sqlite-shm" << en << isHistory;
        QTest::newRow("a link to its journal")
            << "history.sqlite" << history << none << "wal-link.pdf" << en << isHistory;
        QTest::newRow("in Hungarian")
            << "history.sqlite" << history << none << "history.sqlite-journal" << BuildProfile::Pc
            << QString::fromUtf8("ez a program előzményfájlja");
        QTest::newRow("another file beside it")
            << "history.sqlite" << history << none << "report.pdf" << en << QString();
        // The name alone is not enough for a refusal: it must also lie in the marked file's
        // folder.
        QTest::newRow("a journal's name in another folder")
            << "history.sqlite" << history << none << "sub/history.sqlite-wal" << en << QString();
        QTest::newRow("the INI file") << "travon77.ini" << OwnFiles::Kind::ProgramIni << none
                                      << "travon77.ini" << en << "the program's INI file";
        // The same file as in the row above, but the caller names this kind as the one it may
        // replace, so the write goes through.
        QTest::newRow("the INI file by its own writer")
            << "travon77.ini" << OwnFiles::Kind::ProgramIni << OwnFiles::Kind::ProgramIni
            << "travon77.ini" << en << QString();
        QTest::newRow("an input of the command") << "in.tvf" << OwnFiles::Kind::Input << none
                                                 << "link.tvf" << en << "an input of this command";
    }

    /// No output replaces one of the program's own files, however it is named; what the
    /// database has not made yet beside its file is not made by the output either.
    void ownFilesRefused()
    {
        QFETCH(QString, marked);
        QFETCH(OwnFiles::Kind, kind);
        QFETCH(OwnFiles::Kind, allowed);
        QFETCH(QString, target);
        QFETCH(BuildProfile, profile);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        // The folder must exist, because the system walks through it when it resolves
        // sub/../history.sqlite.
        QVERIFY(QDir(dir.path()).mkdir("sub"));
        for (const char *name : {"history.sqlite", "travon77.ini", "in.tvf"})
            QVERIFY(TestFiles::Write(dir.filePath(name), OldBytes));
        QVERIFY(QFile::link(dir.filePath("history.sqlite"), dir.filePath("link.pdf")));
        QVERIFY(QFile::link(dir.filePath("in.tvf"), dir.filePath("link.tvf")));
        // This link leads to a name that does not exist, so following it would create the journal.
        QVERIFY(QFile::link(dir.filePath("history.sqlite-wal"), dir.filePath("wal-link.pdf")));
        // Links the folder to itself under a second name, so alias/history.sqlite-shm means
        // history.sqlite-shm beside the marked file.
        QVERIFY(QFile::link(dir.path(), dir.filePath("alias")));
        QCOMPARE(::link(QFile::encodeName(dir.filePath("history.sqlite")).constData(),
                        QFile::encodeName(dir.filePath("hard.pdf")).constData()),
                 0);
        const QStringList before = entries(dir.path());
        // The mark holds while this object lives, so it must be a named variable that outlasts the
        // write. The suffixes are passed for each row, also for the INI file and the input.
        const OwnFiles::Mark own(dir.filePath(marked), kind, OwnFiles::HistorySuffixes());

        QString error;
        const bool written
            = SafeFile::Write(dir.filePath(target), NewBytes, profile, &error, allowed);
        // A permitted write may add a file, so the comparison of listings below is not for this
        // case.
        if (reason.isEmpty()) {
            QVERIFY2(written, qPrintable(error));
            QCOMPARE(TestFiles::Read(dir.filePath(target)), NewBytes);
            return;
        }
        QVERIFY(!written);
        QVERIFY2(error.contains(reason), qPrintable(error));
        // Reads the marked file and not the target, since the target may be a link or a name that
        // was never made. The listing then shows that no journal was created.
        QCOMPARE(TestFiles::Read(dir.filePath(marked)), OldBytes);
        QCOMPARE(entries(dir.path()), before);
    }

    /// A mark lasts as long as its owner.
    void markEnds()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("in.tvf");
        {
            // The file does not exist yet, so the mark works on the path alone. The same write
            // succeeds once the block ends, which shows that the mark caused the refusal.
            const OwnFiles::Mark input(path, OwnFiles::Kind::Input);
            QVERIFY(!SafeFile::Write(path, NewBytes, BuildProfile::PcEn));
        }
        QVERIFY(SafeFile::Write(path, NewBytes, BuildProfile::PcEn));
        QCOMPARE(TestFiles::Read(path), NewBytes);
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc output is included
// below because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(tst_SafeFile)
#include "tst_safefile.moc"
