/*
 * Tests saving a settings page to an INI-like file and opening it again. The saving tests compare
 * the file byte for byte with hand-written lines, then check that a refused or interrupted save
 * leaves the old file as it was. The opening tests write raw bytes and check the outcome, the
 * values taken from them, and that a failed open leaves the caller's page and units alone.
 * samplePage() and SampleSettingsLines describe the same page in two forms and must be changed
 * together. All tests share one temporary folder, in which a running number keeps their paths
 * apart.
 */
#include "files/SettingsFile.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A page whose values differ from the defaults in most fields, so a field that is lost or mixed up
// shows in a comparison.
SettingsPage samplePage()
{
    SettingsPage page;
    // Neighbouring inputs differ so that a shifted index is noticed. For i = 2, n is 3: BemTip is
    // 1, PergMentesites true, BemEl 0 and BemTimeOut "3000", written under the keys ending in 3.
    for (int i = 0; i < 8; ++i) {
        const int n = i + 1;
        page.Inputs[i].BemTip = n % 2;
        page.Inputs[i].PergMentesites = n <= 4;
        page.Inputs[i].BemEl = n >= 5 ? 1 : 0;
        page.Inputs[i].BemTimeOut = QString::number(n * 1000);
    }
    page.MbParitas = 2;
    page.MbSebesseg = 7;
    // The two switches are set differently, so exchanging their keys would fail the comparison.
    page.MbRFelLe = true;
    page.MbRLezaro = false;
    page.MbKeszulekcim = QStringLiteral("17");
    page.MbIdokorlat = QStringLiteral("50");
    page.MbValaszKeslIdo = QStringLiteral("3");
    return page;
}

/// The Beallitas lines of samplePage(), in file order.
const char *const SampleSettingsLines = "RadioGroup_7700BemTip1=1\r\n"
                                        "RadioGroup_7700BemTip2=0\r\n"
                                        "RadioGroup_7700BemTip3=1\r\n"
                                        "RadioGroup_7700BemTip4=0\r\n"
                                        "RadioGroup_7700BemTip5=1\r\n"
                                        "RadioGroup_7700BemTip6=0\r\n"
                                        "RadioGroup_7700BemTip7=1\r\n"
                                        "RadioGroup_7700BemTip8=0\r\n"
                                        "CheckBox_7700PergMentesites1=1\r\n"
                                        "CheckBox_7700PergMentesites2=1\r\n"
                                        "CheckBox_7700PergMentesites3=1\r\n"
                                        "CheckBox_7700PergMentesites4=1\r\n"
                                        "CheckBox_7700PergMentesites5=0\r\n"
                                        "CheckBox_7700PergMentesites6=0\r\n"
                                        "CheckBox_7700PergMentesites7=0\r\n"
                                        "CheckBox_7700PergMentesites8=0\r\n"
                                        "RadioGroup_7700BemEl1=0\r\n"
                                        "RadioGroup_7700BemEl2=0\r\n"
                                        "RadioGroup_7700BemEl3=0\r\n"
                                        "RadioGroup_7700BemEl4=0\r\n"
                                        "RadioGroup_7700BemEl5=1\r\n"
                                        "RadioGroup_7700BemEl6=1\r\n"
                                        "RadioGroup_7700BemEl7=1\r\n"
                                        "RadioGroup_7700BemEl8=1\r\n"
                                        "LabeledEdit_7700BemTimeOut1=1000\r\n"
                                        "LabeledEdit_7700BemTimeOut2=2000\r\n"
                                        "LabeledEdit_7700BemTimeOut3=3000\r\n"
                                        "LabeledEdit_7700BemTimeOut4=4000\r\n"
                                        "LabeledEdit_7700BemTimeOut5=5000\r\n"
                                        "LabeledEdit_7700BemTimeOut6=6000\r\n"
                                        "LabeledEdit_7700BemTimeOut7=7000\r\n"
                                        "LabeledEdit_7700BemTimeOut8=8000\r\n"
                                        "RadioGroup_7700MbParitas=2\r\n"
                                        "ListBox_7700MbSebesseg=7\r\n"
                                        "CheckBox_7700MbRFelLe=1\r\n"
                                        "CheckBox_7700MbRLezaro=0\r\n"
                                        "LabeledEdit_7700MbKeszulekcim=17\r\n"
                                        "LabeledEdit_7700MbIdokorlat=50\r\n"
                                        "LabeledEdit_7700MbValaszKeslIdo=3\r\n";

// The date is handed to the save as ready text, so the expected bytes do not depend on the day the
// test runs.
const QString DateText = QStringLiteral("2024. 01. 15.");

/// Makes a file or folder write-protected and undoes it on destruction. Permissions do not
/// stop the superuser, so where they are not enough the immutable attribute is tried.
class WriteProtection
{
public:
    // Removes the write bits, then tries whether that helped. Only if writing still works and
    // chattr can be found is the immutable attribute set. The caller must still ask protects(),
    // since both ways can fail.
    explicit WriteProtection(const QString &path)
        : m_path(path)
    {
        // Read before anything is changed, because the destructor restores exactly these bits.
        m_oldPermissions = QFile::permissions(path);
        QFile::setPermissions(
            path,
            m_oldPermissions
                & ~(QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther));
        if (!protects() && !QStandardPaths::findExecutable(QStringLiteral("chattr")).isEmpty()) {
            // chattr's exit code of 0 is the only proof that the attribute was set; the destructor
            // takes it off only in that case.
            m_immutable
                = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path}) == 0;
        }
    }
    ~WriteProtection()
    {
        // The attribute has to go first: while it is set, the system refuses to change the
        // permissions, and the temporary folder could not be removed later.
        if (m_immutable)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), m_path});
        QFile::setPermissions(m_path, m_oldPermissions);
    }

    /// Whether writing is really refused now.
    bool protects() const
    {
        // A folder is tried by making a file in it. The probe is removed again so that it does not
        // turn up in a later listing.
        if (QFileInfo(m_path).isDir()) {
            QFile probe(m_path + QStringLiteral("/probe"));
            if (!probe.open(QIODevice::WriteOnly))
                return true;
            probe.remove();
            return false;
        }
        QFile probe(m_path);
        // Append is needed here: opening with WriteOnly alone would empty the very file whose
        // bytes the test wants to keep.
        return !probe.open(QIODevice::WriteOnly | QIODevice::Append);
    }

private:
    QString m_path;
    QFile::Permissions m_oldPermissions;
    bool m_immutable = false;
};

} // namespace

// Needed for the test columns of these types, as QVariant has to know them. The declarations must
// come before the first addColumn or QFETCH that uses them.
Q_DECLARE_METATYPE(OpenOutcome)
Q_DECLARE_METATYPE(SettingsPage)
Q_DECLARE_METATYPE(UnitChoice)

class TestSettingsFile : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots as tests and pairs each one with the slot of the same name
    // ending in _data, so the two names must be changed together.
    void newFile_data();
    void newFile();
    void savingOverAnExistingFile();
    void protectedFileKeptByteForByte_data();
    void protectedFileKeptByteForByte();
    void unwritablePath_data();
    void unwritablePath();
    void fullMediumKeepsOldFile();
    void plantedLinkNotFollowed();

    void header_data();
    void header();
    void unreadableFile();
    void notASettingsFile_data();
    void notASettingsFile();
    void headerWithoutSettingsGivesDefaults();
    void integersAsTheControlsTakeThem_data();
    void integersAsTheControlsTakeThem();
    void booleans_data();
    void booleans();
    void editTextsAsTheyStand();
    void foreignLineEndsAndCodePage_data();
    void foreignLineEndsAndCodePage();
    void roundTrip_data();
    void roundTrip();

private:
    // Lives as long as the test object, so files made in a _data slot are still there when the
    // rows run.
    QTemporaryDir m_dir;
    // Raised before each use and never reset, so a path made with it is not met again in the same
    // run. Some tests also number their folders with it.
    int m_serial = 0;
    // Gives only a name, such as s1.tvb for the first call; the file itself is not created.
    QString freshPath() { return m_dir.filePath(QStringLiteral("s%1.tvb").arg(++m_serial)); }
};

// The 39 keys are 4 for each of the 8 inputs, which makes 32, and 7 for the Mb fields. The two
// unit keys bring them to 41.
void TestSettingsFile::newFile_data()
{
    QTest::addColumn<bool>("withUnits");
    QTest::addColumn<QByteArray>("unitLines");
    QTest::newRow("pc: 39 keys") << false << QByteArray();
    QTest::newRow("plain-rpm: 41 keys")
        << true << QByteArray("RadioButton_ms=0\r\nRadioButton_RPM=1\r\n");
}

void TestSettingsFile::newFile()
{
    QFETCH(bool, withUnits);
    QFETCH(QByteArray, unitLines);
    const QString path = freshPath();
    // Without a value the save writes no unit keys at all, which is not the same as writing both
    // as 0.
    const auto units
        = withUnits ? std::optional<UnitChoice>(UnitChoice {false, true}) : std::nullopt;

    QVERIFY(SaveSettingsFile(path, samplePage(), units, DateText));

    // Fixes the whole layout of a new file: the header section first, then the settings with the
    // unit keys at their end, then the date, with CR LF after each line.
    const QByteArray expected = QByteArray("[Fejlec]\r\nKX=TRAVON77\r\n[Beallitas]\r\n")
        + SampleSettingsLines + unitLines + "[Date]\r\nDate=2024. 01. 15.\r\n";
    QCOMPARE(TestFiles::Read(path), expected);
}

void TestSettingsFile::savingOverAnExistingFile()
{
    const QString path = freshPath();
    // Our keys in another letter case and with blanks, foreign keys and sections, a comment
    // and text in the East European code page around them.
    const QByteArray head = "; k\xE9sz\xFCl\xE9k\r\n"
                            "[Egyeb]\r\n"
                            "Nev=\xC1rv\xEDzt\xFBr\xF5\r\n"
                            "\r\n";
    TestFiles::Write(path,
                     head
                         + "[Beallitas]\r\n"
                           "Extra=keep\r\n"
                           " radiogroup_7700bemtip1 = 0\r\n"
                           "LabeledEdit_7700MbValaszKeslIdo=99\r\n"
                           "\r\n"
                           "[Fejlec]\r\n"
                           "KX=old\r\n"
                           "Verzio=3\r\n"
                           "[Tail]\r\n"
                           "X=1\r\n");

    // No units are passed, so the file gains no unit keys either.
    QVERIFY(SaveSettingsFile(path, samplePage(), std::nullopt, DateText));

    // Replaced keys stay on their lines, the other keys join the end of the section before
    // its blank line, and the date section, being new, goes last.
    QByteArray rest = SampleSettingsLines;
    // These two keys already stand in the old file and are replaced on their own lines, so they
    // are taken out of the list. The other 37 follow as a block.
    rest.replace("RadioGroup_7700BemTip1=1\r\n", "");
    rest.replace("LabeledEdit_7700MbValaszKeslIdo=3\r\n", "");
    // A replaced line is written anew as a whole: " radiogroup_7700bemtip1 = 0" becomes
    // "RadioGroup_7700BemTip1=1", with the usual spelling and no blanks. Extra, Verzio and the
    // Tail section stay, and the code page bytes of the head pass through unchanged.
    const QByteArray expected = head
        + "[Beallitas]\r\n"
          "Extra=keep\r\n"
          "RadioGroup_7700BemTip1=1\r\n"
          "LabeledEdit_7700MbValaszKeslIdo=3\r\n"
        + rest
        + "\r\n"
          "[Fejlec]\r\n"
          "KX=TRAVON77\r\n"
          "Verzio=3\r\n"
          "[Tail]\r\n"
          "X=1\r\n"
          "[Date]\r\n"
          "Date=2024. 01. 15.\r\n";
    // Compared as bytes and not as text, so a changed line end or a converted letter would be
    // noticed.
    QCOMPARE(TestFiles::Read(path), expected);
}

void TestSettingsFile::protectedFileKeptByteForByte_data()
{
    QTest::addColumn<bool>("protectFolder");
    // In this row the file itself may stay writable, but no temporary file can be made beside it.
    QTest::newRow("write-protected folder") << true;
    // Here the folder stays writable, so by permissions alone a new file could be renamed over the
    // old one. The save must respect the file's own protection.
    QTest::newRow("write-protected file") << false;
}

void TestSettingsFile::protectedFileKeptByteForByte()
{
    QFETCH(bool, protectFolder);
    // A folder of its own for each row, so the listing at the end can expect just one name.
    const QString folder = m_dir.filePath(QStringLiteral("protected%1").arg(++m_serial));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/old.tvb");
    // Mixes CR LF with bare LF and holds a code page letter, so that even a save that only tidied
    // up the file would change its bytes.
    const QByteArray old = "[Fejlec]\r\nKX=TRAVON77\r\n[Beallitas]\r\nRadioGroup_7700BemTip1=0\r\n"
                           "[Date]\nDate=2023. m\xE1rc. 1.\n";
    QVERIFY(TestFiles::Write(path, old));

    {
        // The block ends the protection before the file is read back. The destructor also runs
        // when QSKIP or a failed check returns early.
        WriteProtection protection(protectFolder ? folder : path);
        if (!protection.protects())
            QSKIP("neither permissions nor the immutable attribute stop writes here");
        QVERIFY(!SaveSettingsFile(path, samplePage(), UnitChoice {}, DateText));
    }

    QCOMPARE(TestFiles::Read(path), old);
    // No half-written temporary file is left beside it either.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList {QStringLiteral("old.tvb")});
}

void TestSettingsFile::unwritablePath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("hungarian"); // the reason a Hungarian program gives
    // These files are made here because the rows need their paths. They lie in the shared folder,
    // which outlives all rows.
    const QString file = m_dir.filePath(QStringLiteral("plain-file"));
    TestFiles::Write(file, "not a folder\r\n");
    // The path runs through a regular file as if it were a folder. The text in brackets is the
    // system's own message, joined to the Hungarian one.
    QTest::newRow("folder is a file")
        << file + QStringLiteral("/new.tvb") << "nincs ilyen fájl vagy mappa (Not a directory)";
    const QString folder = m_dir.filePath(QStringLiteral("a-folder.tvb"));
    QDir().mkpath(folder);
    QTest::newRow("name of a folder") << folder << "ez egy mappa, nem közönséges fájl";
    const QString large = m_dir.filePath(QStringLiteral("large.tvb"));
    // 1024 * 1024 + 1 = 1048577 bytes, one more than the limit. A file of exactly 1 MB is still
    // opened in notASettingsFile().
    TestFiles::Write(large, QByteArray(1024 * 1024 + 1, '\n'));
    QTest::newRow("larger than any settings file")
        << large << "nagyobb 1 MB-nál, egy beállításfájl ennél jóval kisebb";
}

void TestSettingsFile::unwritablePath()
{
    QFETCH(QString, path);
    QFETCH(QString, hungarian);
    const QFileInfo before(path);
    QString reason;
    // The last argument selects the language of the reason. The calls that leave it out get
    // English, as in plantedLinkNotFollowed().
    QVERIFY(
        !SaveSettingsFile(path, samplePage(), std::nullopt, DateText, &reason, BuildProfile::Pc));
    QCOMPARE(reason, hungarian);
    QCOMPARE(QFileInfo(path).exists(), before.exists());
    QCOMPARE(QFileInfo(path).isDir(), before.isDir());
    QCOMPARE(QFileInfo(path).size(), before.size());
}

void TestSettingsFile::fullMediumKeepsOldFile()
{
    const QString folder = m_dir.filePath(QStringLiteral("full%1").arg(++m_serial));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/plant.tvf");
    // The first save runs without a limit and supplies a complete old file to compare with.
    QVERIFY(SaveSettingsFile(path, samplePage(), std::nullopt, DateText));
    const QByteArray old = TestFiles::Read(path);
    SettingsPage other = samplePage();
    // One changed value is enough to make the new page's bytes differ from the old file, so a save
    // that slipped through would be seen.
    other.MbKeszulekcim = QStringLiteral("200");

    QString reason;
    {
        // Room for the header line and no more: the write of the page fails part of the way.
        FileSizeLimit limit(40);
        // The limit must really hold, or the failure below would prove nothing. The header section
        // and the line [Beallitas] take 10 + 13 + 13 = 36 bytes, so 40 bytes end four characters
        // into the first key.
        QVERIFY(limit.active());
        QVERIFY(!SaveSettingsFile(path, other, std::nullopt, DateText, &reason));
    }
    // The text is not fixed here; it only has to be there, so that the user can be told something.
    QVERIFY(!reason.isEmpty());
    QCOMPARE(TestFiles::Read(path), old);
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList {QStringLiteral("plant.tvf")});
}

void TestSettingsFile::plantedLinkNotFollowed()
{
    // Root is needed to give the link away. Root may also write the victim, so the refusal below
    // cannot come from missing permissions.
    if (::geteuid() != 0)
        QSKIP("a link of another user needs root to make (lchown)");
    // The number is raised here and used again for the shared folder, so both names carry the same
    // one.
    const QString victim = m_dir.filePath(QStringLiteral("victim%1.tvf").arg(++m_serial));
    QVERIFY(SaveSettingsFile(victim, samplePage(), std::nullopt, DateText));
    const QByteArray old = TestFiles::Read(victim);
    // A shared folder such as the system's temporary folder, where anyone can plant a name.
    const QString shared = m_dir.filePath(QStringLiteral("shared%1").arg(m_serial));
    QVERIFY(QDir().mkpath(shared));
    // mkpath sets no sticky bit and its mode is cut by the umask, so the bits of a shared folder
    // are set explicitly.
    QCOMPARE(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
    const QString planted = shared + QStringLiteral("/plant.tvf");
    QVERIFY(QFile::link(victim, planted));
    // Changes the owner of the link and not of the victim; with chown the victim would be given
    // away and the link would still be the user's own.
    QCOMPARE(::lchown(QFile::encodeName(planted).constData(), 65534, 65534), 0);

    SettingsPage other = samplePage();
    other.MbKeszulekcim = QStringLiteral("200");
    QString reason;
    QVERIFY(!SaveSettingsFile(planted, other, std::nullopt, DateText, &reason));
    QVERIFY2(reason.contains(QStringLiteral("symbolic link")), qPrintable(reason));
    QCOMPARE(TestFiles::Read(victim), old);
    // The link must neither be followed nor replaced by a regular file.
    QVERIFY(QFileInfo(planted).isSymLink());
}

// Section and key names match in any letter case and with blanks around them. The value is also
// freed of its blanks, but its letter case counts.
void TestSettingsFile::header_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<OpenOutcome>("outcome");
    QTest::newRow("exact") << QByteArray("[Fejlec]\r\nKX=TRAVON77\r\n") << OpenOutcome::Ok;
    QTest::newRow("names in other case, blanks around")
        << QByteArray(" [ fejlec ]\r\n kx = TRAVON77 \r\n") << OpenOutcome::Ok;
    QTest::newRow("value in other case")
        << QByteArray("[Fejlec]\r\nKX=Travon77\r\n") << OpenOutcome::WrongHeader;
    QTest::newRow("empty value") << QByteArray("[Fejlec]\r\nKX=\r\n") << OpenOutcome::WrongHeader;
    QTest::newRow("no key") << QByteArray("[Fejlec]\r\nKY=TRAVON77\r\n")
                            << OpenOutcome::WrongHeader;
    QTest::newRow("key in another section")
        << QByteArray("[Beallitas]\r\nKX=TRAVON77\r\n") << OpenOutcome::WrongHeader;
    // The length is given because the bytes hold zeros: without it the array would stop at the
    // first one, after 8 of the 10 bytes.
    QTest::newRow("another kind of file")
        << QByteArray("\x89PNG\r\n\x1a\n\0\0", 10) << OpenOutcome::WrongHeader;
    // Empty bytes tell the test not to make the file. A missing file counts as a wrong header, not
    // as a read failure.
    QTest::newRow("no file") << QByteArray() << OpenOutcome::WrongHeader;
}

void TestSettingsFile::header()
{
    QFETCH(QByteArray, bytes);
    QFETCH(OpenOutcome, outcome);
    const QString path = freshPath();
    if (!bytes.isEmpty())
        QVERIFY(TestFiles::Write(path, bytes));

    // Both are filled before the call with values an open would not leave by default, so a page or
    // unit choice that was reset on failure would be noticed.
    SettingsPage page = samplePage();
    UnitChoice units {false, true};
    QCOMPARE(OpenSettingsFile(path, page, units), outcome);
    if (outcome != OpenOutcome::Ok) {
        // A failed open leaves the caller's data alone, so a page being edited survives the
        // attempt.
        QCOMPARE(page, samplePage());
        QCOMPARE(units, (UnitChoice {false, true}));
    }
}

void TestSettingsFile::unreadableFile()
{
    const QString path = m_dir.filePath(QStringLiteral("unreadable.tvb"));
    // A folder stands at the file's path: the name exists but cannot be read as a file. Only this
    // gives ReadFailure, while a missing file gives WrongHeader.
    QVERIFY(QDir().mkpath(path));
    SettingsPage page = samplePage();
    UnitChoice units {false, true};
    QCOMPARE(OpenSettingsFile(path, page, units), OpenOutcome::ReadFailure);
    QCOMPARE(page, samplePage());
    QCOMPARE(units, (UnitChoice {false, true}));
}

void TestSettingsFile::notASettingsFile_data()
{
    // "fifo" makes a FIFO, a text starting with a slash is used as the path itself, and the other
    // two choose the size of a real file.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<OpenOutcome>("outcome");
    QTest::newRow("FIFO") << "fifo" << OpenOutcome::WrongHeader;
    // This device delivers zeros without end, so an open that read up to the end of the file would
    // never return.
    QTest::newRow("device without end") << "/dev/zero" << OpenOutcome::WrongHeader;
    QTest::newRow("settings file past 1 MB") << "large" << OpenOutcome::WrongHeader;
    // The limit includes the size itself: 1048576 bytes are accepted and 1048577 are not, although
    // both files begin with a valid header.
    QTest::newRow("settings file of 1 MB") << "1 MB" << OpenOutcome::Ok;
}

// Opening neither waits for a writer nor reads without end; saving never puts a regular file
// in a special file's place.
void TestSettingsFile::notASettingsFile()
{
    QFETCH(QString, kind);
    QFETCH(OpenOutcome, outcome);
    QString path = freshPath();
    if (kind == "fifo") {
        // Nobody writes to this FIFO, so an ordinary blocking open for reading would wait for ever
        // and hang the test.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind.startsWith('/')) {
        path = kind;
    } else {
        // A whole settings file, padded with a comment up to the size.
        QByteArray bytes = "[Fejlec]\r\nKX=TRAVON77\r\n;";
        const int size = 1024 * 1024 + (kind == "large" ? 1 : 0);
        // The filler makes up what is missing. The start takes 24 bytes and the last line end 2,
        // so for 1048576 bytes it is 1048550 letters long. They belong to a comment line and do
        // not affect the settings.
        bytes += QByteArray(size - bytes.size() - 2, 'x') + "\r\n";
        QCOMPARE(bytes.size(), size);
        QVERIFY(TestFiles::Write(path, bytes));
    }
    SettingsPage page = samplePage();
    UnitChoice units {false, true};
    QCOMPARE(OpenSettingsFile(path, page, units), outcome);
    if (outcome != OpenOutcome::Ok) {
        QCOMPARE(page, samplePage());
        QCOMPARE(units, (UnitChoice {false, true}));
        // Saving is tried on the FIFO, which the test made itself, and not on the system's device.
        if (kind == "fifo") {
            QString reason;
            QVERIFY(!SaveSettingsFile(path, samplePage(), std::nullopt, DateText, &reason));
            // Said as the safe writer says a special file in its place.
            QCOMPARE(reason, QStringLiteral("it is a FIFO (named pipe), not a regular file"));
            QVERIFY(!QFileInfo(path).isFile());
        }
    }
}

void TestSettingsFile::headerWithoutSettingsGivesDefaults()
{
    const QString path = freshPath();
    QVERIFY(TestFiles::Write(path, "[Fejlec]\r\nKX=TRAVON77\r\n[Date]\r\nDate=x\r\n"));
    // Starts from a filled page, so the checks below show that missing keys overwrite old values
    // with the defaults and do not leave them standing.
    SettingsPage page = samplePage();
    UnitChoice units {false, true};
    QCOMPARE(OpenSettingsFile(path, page, units), OpenOutcome::Ok);

    for (const InputSettings &in : page.Inputs) {
        // -1 stands for no item chosen; it differs from 0, which is the first item.
        QCOMPARE(in.BemTip, -1);
        QCOMPARE(in.PergMentesites, false);
        QCOMPARE(in.BemEl, -1);
        QCOMPARE(in.BemTimeOut, QString());
    }
    QCOMPARE(page.MbParitas, -1);
    QCOMPARE(page.MbSebesseg, -1);
    QCOMPARE(page.MbRFelLe, false);
    QCOMPARE(page.MbRLezaro, false);
    QCOMPARE(page.MbKeszulekcim, QString());
    QCOMPARE(page.MbIdokorlat, QString());
    QCOMPARE(page.MbValaszKeslIdo, QString());
    // Without unit keys the choice falls back to ms, even though the caller passed in rpm.
    QCOMPARE(units, (UnitChoice {true, false}));
}

// Radio groups and the list treat a number beyond their items differently. A radio group takes its
// last item, the list takes none. Text that is not a number gives -1 in both.
void TestSettingsFile::integersAsTheControlsTakeThem_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("tip"); ///< a radio group of two items
    QTest::addColumn<int>("parity"); ///< a radio group of three items
    QTest::addColumn<int>("baud"); ///< the list of nine baud rates
    QTest::newRow("in every range") << QByteArray("1") << 1 << 1 << 1;
    QTest::newRow("last baud rate") << QByteArray("8") << 1 << 2 << 8;
    // 5 lies past the two items, 0 and 1, and past the three, 0 to 2, so the groups give 1 and 2.
    // The list runs from 0 to 8 and keeps 5.
    QTest::newRow("above the last item") << QByteArray("5") << 1 << 2 << 5;
    // The first number past the list: it becomes -1 and not 8, while the radio groups still stop
    // at their last items.
    QTest::newRow("past the baud-rate list") << QByteArray("9") << 1 << 2 << -1;
    QTest::newRow("below none") << QByteArray("-7") << -1 << -1 << -1;
    QTest::newRow("largest integer") << QByteArray("2147483647") << 1 << 2 << -1;
    // Hexadecimal digits are taken as the 32-bit pattern, so this is the smallest negative number
    // and ends as -1 everywhere.
    QTest::newRow("smallest integer, in hexadecimal") << QByteArray("0x80000000") << -1 << -1 << -1;
    // The same amount in decimal does not fit into 32 bits. It counts as unreadable and gives -1,
    // where 2147483647 still gives the last radio item.
    QTest::newRow("past 32 bits") << QByteArray("2147483648") << -1 << -1 << -1;
    QTest::newRow("blanks around") << QByteArray("  2 ") << 1 << 2 << 2;
    // Read as 16 and not as 0 or 10: past the last item of both groups, and past the end of the
    // list.
    QTest::newRow("hexadecimal") << QByteArray("0x10") << 1 << 2 << -1;
    QTest::newRow("hexadecimal, capital X") << QByteArray("0X1") << 1 << 1 << 1;
    QTest::newRow("not a number") << QByteArray("egy") << -1 << -1 << -1;
    QTest::newRow("fraction") << QByteArray("1.5") << -1 << -1 << -1;
    QTest::newRow("empty") << QByteArray("") << -1 << -1 << -1;
}

void TestSettingsFile::integersAsTheControlsTakeThem()
{
    QFETCH(QByteArray, value);
    QFETCH(int, tip);
    QFETCH(int, parity);
    QFETCH(int, baud);
    const QString path = freshPath();
    // The same value goes to four keys, so one file checks both sizes of radio group and the list.
    // Keys count from 1 and the array from 0: BemTip1 is Inputs[0] and BemEl8 is Inputs[7].
    QVERIFY(TestFiles::Write(path,
                             "[Fejlec]\r\nKX=TRAVON77\r\n[Beallitas]\r\nRadioGroup_7700BemTip1="
                                 + value + "\r\nRadioGroup_7700BemEl8=" + value
                                 + "\r\nRadioGroup_7700MbParitas=" + value
                                 + "\r\nListBox_7700MbSebesseg=" + value + "\r\n"));
    SettingsPage page;
    UnitChoice units;
    QCOMPARE(OpenSettingsFile(path, page, units), OpenOutcome::Ok);
    QCOMPARE(page.Inputs[0].BemTip, tip);
    QCOMPARE(page.Inputs[7].BemEl, tip);
    QCOMPARE(page.MbParitas, parity);
    QCOMPARE(page.MbSebesseg, baud);
    // The second input has no key in the file, so it must stay at -1 and not pick up its
    // neighbour's value.
    QCOMPARE(page.Inputs[1].BemTip, -1);
}

void TestSettingsFile::booleans_data()
{
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<bool>("felLe");
    QTest::addColumn<UnitChoice>("units");
    QTest::newRow("unit keys missing")
        << QByteArray("CheckBox_7700MbRFelLe=1\r\n") << true << UnitChoice {true, false};
    // Both units off is an odd choice but a readable one, so it is returned as it stands and not
    // replaced by the default.
    QTest::newRow("both units off") << QByteArray("RadioButton_ms=0\r\nRadioButton_RPM=0\r\n")
                                    << false << UnitChoice {false, false};
    // True is anything other than 0, so -3 and 0x2 both switch on. Testing for 1 or for a positive
    // number would fail here.
    QTest::newRow("rpm, any non-zero is true")
        << QByteArray("RadioButton_ms=0\r\nRadioButton_RPM=-3\r\nCheckBox_7700MbRFelLe=0x2\r\n")
        << true << UnitChoice {false, true};
    // Words are not numbers, so each key falls back to its own default: ms to true, rpm and
    // MbRFelLe to false.
    QTest::newRow("unreadable values take defaults")
        << QByteArray("RadioButton_ms=nem\r\nRadioButton_RPM=igen\r\nCheckBox_7700MbRFelLe=x\r\n")
        << false << UnitChoice {true, false};
}

void TestSettingsFile::booleans()
{
    QFETCH(QByteArray, lines);
    QFETCH(bool, felLe);
    QFETCH(UnitChoice, units);
    const QString path = freshPath();
    QVERIFY(TestFiles::Write(path, "[Fejlec]\r\nKX=TRAVON77\r\n[Beallitas]\r\n" + lines));
    SettingsPage page;
    // The reverse of the default choice, so the rows that expect ms pass only if the open really
    // sets both members.
    UnitChoice read {false, true};
    QCOMPARE(OpenSettingsFile(path, page, read), OpenOutcome::Ok);
    QCOMPARE(page.MbRFelLe, felLe);
    QCOMPARE(read, units);
}

void TestSettingsFile::editTextsAsTheyStand()
{
    const QString path = freshPath();
    // Edit fields hold free text. The blanks around 1500 go when the line is read, but "12,5 abc"
    // and "0x10" are neither checked nor converted.
    QVERIFY(TestFiles::Write(path,
                             "[Fejlec]\r\nKX=TRAVON77\r\n[Beallitas]\r\n"
                             "LabeledEdit_7700BemTimeOut3=  1500  \r\n"
                             "LabeledEdit_7700MbKeszulekcim=12,5 abc\r\n"
                             "LabeledEdit_7700MbIdokorlat=0x10\r\n"));
    SettingsPage page;
    UnitChoice units;
    QCOMPARE(OpenSettingsFile(path, page, units), OpenOutcome::Ok);
    QCOMPARE(page.Inputs[2].BemTimeOut, QStringLiteral("1500"));
    QCOMPARE(page.MbKeszulekcim, QStringLiteral("12,5 abc"));
    QCOMPARE(page.MbIdokorlat, QStringLiteral("0x10"));
    // A missing edit key gives an empty text.
    QCOMPARE(page.MbValaszKeslIdo, QString());
}

void TestSettingsFile::foreignLineEndsAndCodePage_data()
{
    QTest::addColumn<QByteArray>("lineEnd");
    QTest::newRow("CR LF") << QByteArray("\r\n");
    QTest::newRow("LF") << QByteArray("\n");
}

void TestSettingsFile::foreignLineEndsAndCodePage()
{
    QFETCH(QByteArray, lineEnd);
    // A file as the original program wrote it: ANSI text in the East European code page.
    QByteArray bytes = QByteArray("[Fejlec]\r\nKX=TRAVON77\r\n[Beallitas]\r\n")
        + SampleSettingsLines + "[Date]\r\nDate=2024. janu\xE1r 15.\r\n";
    // Applied to the finished bytes, so the sample lines change their line ends too. In the CR LF
    // row this replaces each line end with itself.
    bytes.replace("\r\n", lineEnd);
    const QString path = freshPath();
    QVERIFY(TestFiles::Write(path, bytes));

    SettingsPage page;
    UnitChoice units {false, true};
    QCOMPARE(OpenSettingsFile(path, page, units), OpenOutcome::Ok);
    // The code page letter in the date section is no valid UTF-8, yet it must not disturb the
    // reading of the settings before it.
    QCOMPARE(page, samplePage());
    QCOMPARE(units, (UnitChoice {true, false}));
}

void TestSettingsFile::roundTrip_data()
{
    QTest::addColumn<SettingsPage>("page");
    QTest::addColumn<UnitChoice>("units");
    QTest::newRow("sample, rpm") << samplePage() << UnitChoice {false, true};
    // The empty page holds defaults, so this row checks that they also survive being saved and
    // read.
    QTest::newRow("empty page, ms") << SettingsPage {} << UnitChoice {true, false};
    QTest::newRow("neither unit") << samplePage() << UnitChoice {false, false};
}

void TestSettingsFile::roundTrip()
{
    QFETCH(SettingsPage, page);
    QFETCH(UnitChoice, units);
    const QString path = freshPath();
    QVERIFY(SaveSettingsFile(path, page, units, DateText));
    // Starts from another page, so a field the open leaves out keeps a wrong value. In the rows
    // that save samplePage() itself, the text "stale" is the field that differs.
    SettingsPage read = samplePage();
    read.MbKeszulekcim = QStringLiteral("stale");
    // Each unit starts as the opposite of what is expected, such as ms on and rpm off for a saved
    // rpm, so both must be read to pass.
    UnitChoice readUnits {!units.ms, !units.rpm};
    QCOMPARE(OpenSettingsFile(path, read, readUnits), OpenOutcome::Ok);
    QCOMPARE(read, page);
    QCOMPARE(readUnits, units);
}

// The tests need no window, so a QCoreApplication is enough and they run without a display.
QTEST_GUILESS_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
