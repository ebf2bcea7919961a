// Settings files through the window: the save and open buttons with their dialogs, what lands
// in the file and on the settings page, in each build profile where they differ.
#include "WindowFixture.h"
#include "files/SettingsFile.h"
#include "operations/SettingsBlock.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/SettingsFileCases.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <optional>

#include <sys/stat.h>

// QTest hands the cells of a data table over as QVariant. These declarations let a _data slot put
// both types in a column and QFETCH take them out again.
Q_DECLARE_METATYPE(BuildProfile)
Q_DECLARE_METATYPE(SettingsPage)

namespace {

using Entries = QList<QPair<QString, QString>>;

// One bracketed block of the file. The entries stay a list instead of a map, so their order and
// any repeated key survive for the comparisons.
struct Section
{
    QString name;
    Entries entries;
};

/// The sections of an INI text with their key=value lines, in file order.
QList<Section> ParseIni(const QByteArray &bytes)
{
    QList<Section> sections;
    // Trimming also takes off the '\r' that splitting at '\n' leaves behind, so files with either
    // line ending parse alike.
    for (QByteArray line : bytes.split('\n')) {
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        if (line.startsWith('[') && line.endsWith(']')) {
            // Drops the two brackets: "[Date]" has six bytes, and the four from index 1 are the
            // name.
            sections.append({QString::fromUtf8(line.mid(1, line.size() - 2)), {}});
        } else if (!sections.isEmpty()) {
            // Lines ahead of the first section are dropped, as there is nothing to hold them. The
            // split is at the first '=', so a value may contain more of them. A line without one
            // gives eq = -1, which makes an empty key with the whole line as its value and so
            // shows up as a difference.
            const qsizetype eq = line.indexOf('=');
            sections.last().entries.append(
                {QString::fromUtf8(line.left(eq)), QString::fromUtf8(line.mid(eq + 1))});
        }
    }
    return sections;
}

/// Entries as "key=value" lines, so a difference shows where it is.
QStringList Lines(const Entries &entries)
{
    QStringList lines;
    for (const auto &[key, value] : entries)
        lines << key + '=' + value;
    return lines;
}

// Check boxes and radio buttons stand in the file as 1 and 0, not as true and false.
QString Bool(bool b)
{
    return b ? QStringLiteral("1") : QStringLiteral("0");
}

/// The keys of the settings section in file order with the values a page gives them; the
/// unit keys last, where the profile has them.
Entries Keys(const SettingsPage &p, std::optional<std::pair<bool, bool>> units = std::nullopt)
{
    // The file groups its keys by family, not by input, hence four loops of eight instead of one.
    // They give 32 entries, the shared controls add 7 to make 39, and the two unit keys make 41.
    // saveNewFile checks these counts and compares line by line, so the order of the appends
    // matters.
    Entries e;
    // Inputs count from 0 in the page but from 1 in the keys: n("RadioGroup_7700BemTip", 0) gives
    // "RadioGroup_7700BemTip1".
    const auto n = [](const char *family, int i) {
        return family + QString::number(i + 1);
    };
    for (int i = 0; i < 8; ++i)
        e.append({n("RadioGroup_7700BemTip", i), QString::number(p.Inputs[i].BemTip)});
    for (int i = 0; i < 8; ++i)
        e.append({n("CheckBox_7700PergMentesites", i), Bool(p.Inputs[i].PergMentesites)});
    for (int i = 0; i < 8; ++i)
        e.append({n("RadioGroup_7700BemEl", i), QString::number(p.Inputs[i].BemEl)});
    // Edits go in as the text they hold, with no conversion, so even a value like "abc" can be
    // described and compared.
    for (int i = 0; i < 8; ++i)
        e.append({n("LabeledEdit_7700BemTimeOut", i), p.Inputs[i].BemTimeOut});
    e.append({"RadioGroup_7700MbParitas", QString::number(p.MbParitas)});
    e.append({"ListBox_7700MbSebesseg", QString::number(p.MbSebesseg)});
    e.append({"CheckBox_7700MbRFelLe", Bool(p.MbRFelLe)});
    e.append({"CheckBox_7700MbRLezaro", Bool(p.MbRLezaro)});
    e.append({"LabeledEdit_7700MbKeszulekcim", p.MbKeszulekcim});
    e.append({"LabeledEdit_7700MbIdokorlat", p.MbIdokorlat});
    e.append({"LabeledEdit_7700MbValaszKeslIdo", p.MbValaszKeslIdo});
    // The pair is ms first, RPM second. The two are independent flags, so a file with both at 0
    // can be built as well.
    if (units) {
        e.append({"RadioButton_ms", Bool(units->first)});
        e.append({"RadioButton_RPM", Bool(units->second)});
    }
    return e;
}

// Changes a copy, so the caller's list stays as it was and calls can be nested to alter several
// keys. A key that is not in the list changes nothing and gives no sign of it, so a mistyped one
// leaves the row testing an unaltered file.
Entries With(Entries e, const QString &key, const QString &value)
{
    for (auto &entry : e)
        if (entry.first == key)
            entry.second = value;
    return e;
}

/// A settings file: the header value (null: no header section), the settings entries (null:
/// no settings section) and a date line.
QByteArray FileText(const QString &kx, const std::optional<Entries> &entries,
                    const QByteArray &eol = "\n", const QByteArray &date = "2014.12.08.")
{
    QByteArray text;
    // Null and empty differ here: QString() leaves the whole section out, while "" writes a header
    // section with the bare line "KX=".
    if (!kx.isNull())
        text += "[Fejlec]" + eol + "KX=" + kx.toUtf8() + eol;
    // In the same way, no value leaves the section out, while an empty list would write its
    // heading without any keys.
    if (entries) {
        text += "[Beallitas]" + eol;
        for (const auto &[key, value] : *entries)
            text += key.toUtf8() + '=' + value.toUtf8() + eol;
    }
    text += "[Date]" + eol + "Date=" + date + eol;
    return text;
}

/// A valid page that differs from ValidSettingsPage() in every control, as the page stands before a
/// file is opened.
SettingsPage PageQ()
{
    // Where both pages held the same value, an open that skipped the control would go unnoticed.
    // The inputs are therefore derived from the valid page, but the values after the loop are
    // fixed, so a change to ValidSettingsPage() has to be checked against them.
    const SettingsPage p = ValidSettingsPage();
    SettingsPage q;
    for (int i = 0; i < 8; ++i) {
        // Swaps 0 and 1, which yields a valid index only as long as the valid page uses these two.
        q.Inputs[i].BemTip = 1 - p.Inputs[i].BemTip;
        q.Inputs[i].PergMentesites = !p.Inputs[i].PergMentesites;
        q.Inputs[i].BemEl = 1 - p.Inputs[i].BemEl;
        // Gives "50" to "57", a different text per input, so edits that changed places would show.
        q.Inputs[i].BemTimeOut = QString::number(50 + i);
    }
    q.MbParitas = 2;
    q.MbSebesseg = 3;
    q.MbKeszulekcim = "200";
    q.MbRFelLe = false;
    q.MbRLezaro = true;
    q.MbIdokorlat = "65535";
    q.MbValaszKeslIdo = "0";
    return q;
}

/// The page as readable text, so a difference shows which control it is in.
QStringList Describe(const SettingsPage &page)
{
    // The unit keys are left out, so a comparison of descriptions says nothing about the chosen
    // unit. Tests that care check the radio buttons and UnitTexts() separately.
    return Lines(Keys(page));
}

// Reads the controls back through ReadSettingsPage(), so the comparison is with what the window
// holds now, not with what was last written to it.
QStringList Describe(const TForm_Main &window)
{
    return Describe(window.ReadSettingsPage());
}

QStringList FilesIn(const QTemporaryDir &folder)
{
    // Hidden files are listed too, so a temporary file left behind under a dotted name would be
    // found. Folders are not listed.
    return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

// One line per input, its unit label and its time-out caption joined, since both change with the
// chosen unit.
QStringList UnitTexts(const TForm_Main &window)
{
    QStringList texts;
    for (int i = 0; i < 8; ++i)
        texts << window.Label_Unit[i]->text() + " | " + window.Label_7700TimeOut[i]->text();
    return texts;
}

// The texts expected for a unit, in the form the window overload returns. "ms" has its own caption
// and any other unit gets the second one, so UnitTexts("f/p") is eight times "f/p | < min.
// fordulat".
QStringList UnitTexts(const QString &unit)
{
    const QString caption
        = unit == "ms" ? QStringLiteral("> max. idő") : QStringLiteral("< min. fordulat");
    // Parentheses choose the constructor that takes a count and a value, giving one equal line per
    // input.
    return QStringList(8, unit + " | " + caption);
}

/// Saves the window's page under the given name through the save button.
void Save(WindowFixture &fx, const QString &name)
{
    // The answer has to be queued before the click, because the dialog is asked for while the
    // click is being handled. With an invalid page no dialog comes up, and the name goes unused.
    fx.messages.dialogAnswers << name;
    fx->Button_FileMentes->click();
}

/// Opens the named file through the open button.
void Open(WindowFixture &fx, const QString &name)
{
    // Queued ahead of the click as in Save(). An empty name stands for a cancelled dialog.
    fx.messages.dialogAnswers << name;
    fx->Button_FileMegnyitas->click();
}

} // namespace

// Each test slot builds a fresh window for its data row, puts a known page into it and then works
// through the buttons, with file names supplied by the fixture's queued dialog answers. Results
// are read from four places: the recorded boxes and dialogs, the fixture's folder, the settings
// page and the caption of the file group. Tests of opening first fill the page with PageQ(), so a
// control that was not touched can be told from one that was set.
class tst_WindowFiles : public QObject
{
    Q_OBJECT

private slots:
    void saveNewFile_data();
    void saveNewFile();
    void invalidPageSavesNothing_data();
    void invalidPageSavesNothing();
    void failedSaveKeepsCaptionAndFile_data();
    void failedSaveKeepsCaptionAndFile();
    void openRefused_data();
    void openRefused();
    void openApplies_data();
    void openApplies();
    void numbersOutsideTheControls_data();
    void numbersOutsideTheControls();
    void roundTrip_data();
    void roundTrip();
};

void tst_WindowFiles::saveNewFile_data()
{
    // A name typed without an extension gets the profile's default one, so "beallitas" becomes
    // "beallitas.tvb" and, in PcEn, "settings" becomes "settings.tvf". A name that already has
    // one, such as "beallitas.txt", keeps it.
    QTest::addColumn<BuildProfile>("profile");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("rpm"); ///< revolutions per minute chosen before saving

    QTest::newRow("pc, typed without extension") << BuildProfile::Pc << "beallitas"
                                                 << "beallitas.tvb" << false;
    QTest::newRow("pc, typed with another extension") << BuildProfile::Pc << "beallitas.txt"
                                                      << "beallitas.txt" << false;
    QTest::newRow("pc-en") << BuildProfile::PcEn << "settings"
                           << "settings.tvf" << false;
    QTest::newRow("plain") << BuildProfile::Plain << "b"
                           << "b.tvb" << false;
    QTest::newRow("plain-rpm, rpm chosen") << BuildProfile::PlainRpm << "b"
                                           << "b.tvb" << true;
}

void tst_WindowFiles::saveNewFile()
{
    QFETCH(BuildProfile, profile);
    QFETCH(QString, typed);
    QFETCH(QString, fileName);
    QFETCH(bool, rpm);

    // PcEn is the one profile here that expects English texts and the tvf extension; the other
    // rows expect Hungarian texts and tvb.
    const bool en = profile == BuildProfile::PcEn;
    const bool units = profile == BuildProfile::PlainRpm;
    WindowFixture fx(profile);
    fx->WriteSettingsPage(ValidSettingsPage());
    // Only the PlainRpm row asks for this. Other tests here check the unit buttons for null, as
    // not every profile offers the choice.
    if (rpm)
        fx->RadioButton_RPM->setChecked(true);

    Save(fx, fx.folder.filePath(typed));

    // Checked first, so that a refused save reports the text of its box instead of failing later
    // on a missing file.
    QVERIFY2(fx.messages.boxes.isEmpty(), qPrintable(fx.messages.texts().join('|')));
    QCOMPARE(fx.messages.dialogsShown.size(), 1);
    // A reference into the recorded list, so it must be taken after the dialog was shown and not
    // used once another one has been recorded.
    const FileDialogSetup &dialog = fx.messages.dialogsShown.first();
    QCOMPARE(dialog.title, en ? "Save settings to file" : "Beállítás mentése fájlba");
    QCOMPARE(dialog.defaultExtension, en ? "tvf" : "tvb");
    QCOMPARE(dialog.filter,
             en ? "TRAVON77 Settings File (*.tvf)|*.tvf" : "TRAVON77 beállítás fájl (*.tvb)|*.tvb");
    QCOMPARE(dialog.filterIndex, 1);
    QVERIFY(dialog.overwritePrompt);

    // Written under the dialog's name and no other.
    QCOMPARE(FilesIn(fx.folder), QStringList {fileName});
    // The sections are addressed by index, so their order in the file is tested along with their
    // content.
    const QList<Section> sections = ParseIni(TestFiles::Read(fx.folder.filePath(fileName)));
    QCOMPARE(sections.size(), 3);
    QCOMPARE(sections[0].name, "Fejlec");
    QCOMPARE(Lines(sections[0].entries), QStringList {"KX=TRAVON77"});
    QCOMPARE(sections[1].name, "Beallitas");
    QCOMPARE(sections[1].entries.size(), units ? 41 : 39);
    // With rpm chosen the pair is (false, true), which makes the last two lines "RadioButton_ms=0"
    // and "RadioButton_RPM=1".
    const std::optional<std::pair<bool, bool>> unitValues
        = units ? std::optional(std::pair(!rpm, rpm)) : std::nullopt;
    // Compares lists, so a key in the wrong place fails just as a wrong value does.
    QCOMPARE(Lines(sections[1].entries), Lines(Keys(ValidSettingsPage(), unitValues)));
    QCOMPARE(sections[2].name, "Date");
    // The expected date comes from the fixture's fixed day and locale, so the result depends
    // neither on the clock nor on the machine's regional settings.
    QCOMPARE(
        Lines(sections[2].entries),
        QStringList {"Date="
                     + fx.platform.locale.toString(WindowFixture::Today, QLocale::ShortFormat)});

    // The caption shows the bare file name, without the folder it was saved to.
    QCOMPARE(fx->GroupBox_FajlMuveletek->title(),
             (en ? "Settings   Last used file: " : "Beállítások   Utoljára használt fájl: ")
                 + fileName);
}

void tst_WindowFiles::invalidPageSavesNothing_data()
{
    QTest::addColumn<SettingsPage>("page");

    // Adding a page to a row copies it, so the variable can be reset and reused. Starting again
    // from the valid page leaves one fault in each row, and that fault alone must stop the save.
    SettingsPage page = ValidSettingsPage();
    page.Inputs[3].BemTip = -1;
    QTest::newRow("radio group without a selection") << page;
    page = ValidSettingsPage();
    page.MbSebesseg = -1;
    QTest::newRow("baud rate without a selection") << page;
    page = ValidSettingsPage();
    page.Inputs[0].BemTimeOut.clear();
    QTest::newRow("empty edit") << page;
    page = ValidSettingsPage();
    page.MbKeszulekcim = "248";
    QTest::newRow("number above its limit") << page;
}

void tst_WindowFiles::invalidPageSavesNothing()
{
    QFETCH(SettingsPage, page);

    WindowFixture fx(BuildProfile::Pc);
    fx->WriteSettingsPage(page);
    // A name is queued, yet the page is validated before the dialog is shown, so this answer must
    // not be reached and no dialog may be recorded.
    Save(fx, fx.folder.filePath("x"));

    QVERIFY(fx.messages.dialogsShown.isEmpty());
    QCOMPARE(fx.messages.boxes.size(), 1);
    QCOMPARE(fx.messages.boxes[0].kind, RecordingMessages::Box::Error);
    QVERIFY(FilesIn(fx.folder).isEmpty());
    // A new window has an empty caption, and a save that was stopped must leave it so.
    QVERIFY(fx->GroupBox_FajlMuveletek->title().isEmpty());
}

void tst_WindowFiles::failedSaveKeepsCaptionAndFile_data()
{
    QTest::addColumn<BuildProfile>("profile");
    QTest::addColumn<bool>("full"); ///< the medium is full, else the target cannot be made
    QTest::addColumn<QString>("message");

    // The text is compared character by character, including the "\n\r" in this order.
    const QString hu = "A fájlba mentés nem sikerült.\n\rEllenörizze, hogy nem írásvédett-e "
                       "a háttértár és van-e rajta elég szabad hely.";
    const QString en = "The save operation is failed.\n\rCheck the write-protected mode in "
                       "storage and there is enough free space on it.";
    QTest::newRow("pc") << BuildProfile::Pc << false << hu;
    QTest::newRow("pc-en") << BuildProfile::PcEn << false << en;
    QTest::newRow("pc, medium full") << BuildProfile::Pc << true << hu;
    QTest::newRow("pc-en, medium full") << BuildProfile::PcEn << true << en;
}

// Makes one good save as a reference, then a second one that fails. The caption and the bytes on
// disk must still be those of the first.
void tst_WindowFiles::failedSaveKeepsCaptionAndFile()
{
    QFETCH(BuildProfile, profile);
    QFETCH(bool, full);
    QFETCH(QString, message);

    WindowFixture fx(profile);
    const QString extension = profile == BuildProfile::PcEn ? ".tvf" : ".tvb";
    fx->WriteSettingsPage(ValidSettingsPage());
    Save(fx, fx.folder.filePath("good"));
    QVERIFY(fx.messages.boxes.isEmpty());
    const QString caption = fx->GroupBox_FajlMuveletek->title();
    // Makes sure that there is a caption to keep; two empty ones would compare equal later and
    // prove nothing. The check that the saved bytes are not empty has the same purpose.
    QVERIFY(caption.endsWith("good" + extension));
    const QByteArray saved = TestFiles::Read(fx.folder.filePath("good" + extension));
    QVERIFY(!saved.isEmpty());

    // This page differs from the saved one in every control, so if any of it reached the old file,
    // the comparison of the bytes would show it.
    fx->WriteSettingsPage(PageQ());
    if (full) {
        // The new page over the old file, with room for no more than a few bytes of it.
        FileSizeLimit limit(64);
        // Without a working limit the save would succeed, and the test would fail further down for
        // a misleading reason. The limit object lives until the end of this block, ahead of the
        // reads that follow.
        QVERIFY(limit.active());
        Save(fx, fx.folder.filePath("good" + extension));
    } else {
        // A folder cannot be made under a file: the target cannot be written.
        Save(fx, fx.folder.filePath("good" + extension + "/inner"));
    }

    // The list still covers both saves. The first left no box, so the single one here belongs to
    // the failure.
    QCOMPARE(fx.messages.boxes.size(), 1);
    QCOMPARE(fx.messages.boxes[0].kind, RecordingMessages::Box::Error);
    QCOMPARE(fx.messages.boxes[0].text, message);
    QCOMPARE(fx->GroupBox_FajlMuveletek->title(), caption);
    QCOMPARE(TestFiles::Read(fx.folder.filePath("good" + extension)), saved);
    // Hidden files count too, so neither a partial file nor a temporary one may remain beside the
    // old file.
    QCOMPARE(FilesIn(fx.folder), QStringList {"good" + extension});
}

void tst_WindowFiles::openRefused_data()
{
    QTest::addColumn<BuildProfile>("profile");
    // The words are turned into a real path by openRefused(). The bytes in the next column are
    // used for "file" alone.
    QTest::addColumn<QString>("target"); ///< "file", "missing", "folder", "fifo", "cancel", a path
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("message"); ///< empty: no box

    const QString wrongHu = "Ez nem TRAVON77 beállítás fájl.";
    const QString wrongEn = "This file is not a TRAVON77 settings.";
    // Complete, valid settings, so in the rows that use them with a wrong header it is the header
    // alone that has the file refused.
    const Entries p = Keys(ValidSettingsPage());
    // The header value is compared with regard to letter case.
    QTest::newRow("pc: KX in other letter case")
        << BuildProfile::Pc << "file" << FileText("travon77", p) << wrongHu;
    QTest::newRow("pc-en: KX in other letter case")
        << BuildProfile::PcEn << "file" << FileText("Travon77", p) << wrongEn;
    // The file asks for rpm while the window stands at ms, so this row would also catch a refused
    // file that still switched the unit.
    QTest::newRow("plain-rpm: KX in other letter case, file says rpm")
        << BuildProfile::PlainRpm << "file"
        << FileText("travon77", Keys(ValidSettingsPage(), std::pair(false, true))) << wrongHu;
    QTest::newRow("pc: no header")
        << BuildProfile::Pc << "file" << FileText(QString(), p) << wrongHu;
    QTest::newRow("pc: empty header") << BuildProfile::Pc << "file" << FileText("", p) << wrongHu;
    // "TRAVON770" begins with the right value, so a comparison of just the beginning would let it
    // through.
    QTest::newRow("pc: header with more after it")
        << BuildProfile::Pc << "file" << FileText("TRAVON770", p) << wrongHu;
    // The length is given because the bytes contain zeros; without it the text would end at the
    // first zero, after 8 of the 16 bytes.
    QTest::newRow("pc: another kind of file")
        << BuildProfile::Pc << "file" << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << wrongHu;
    QTest::newRow("pc: no such file") << BuildProfile::Pc << "missing" << QByteArray() << wrongHu;
    QTest::newRow("pc-en: no such file")
        << BuildProfile::PcEn << "missing" << QByteArray() << wrongEn;
    // A folder gets a message of its own, different from the one for a missing file or one of
    // another kind.
    QTest::newRow("pc: a folder") << BuildProfile::Pc << "folder" << QByteArray()
                                  << "A fájl hibás.";
    QTest::newRow("pc-en: a folder")
        << BuildProfile::PcEn << "folder" << QByteArray() << "The file is corrupt.";
    // Opening a FIFO that has no writer normally blocks, so an open that simply read the path
    // would hang here instead of failing.
    QTest::newRow("pc: a FIFO") << BuildProfile::Pc << "fifo" << QByteArray() << wrongHu;
    // This device supplies bytes for as long as it is read, so the row ends only if reading is
    // bounded.
    QTest::newRow("pc-en: a device without end")
        << BuildProfile::PcEn << "/dev/zero" << QByteArray() << wrongEn;
    // Header and settings are valid, and the padding sits on a line that starts with ';'. The size
    // is therefore the reason for the refusal: the padding alone is 1 MB, and everything else
    // comes on top of it.
    QTest::newRow("pc-en: past 1 MB")
        << BuildProfile::PcEn << "file"
        << FileText("TRAVON77", p) + ';' + QByteArray(1024 * 1024, 'x') + '\n'
        << wrongEn;
    QTest::newRow("pc: cancelled") << BuildProfile::Pc << "cancel" << QByteArray() << QString();
}

void tst_WindowFiles::openRefused()
{
    QFETCH(BuildProfile, profile);
    QFETCH(QString, target);
    QFETCH(QByteArray, file);
    QFETCH(QString, message);

    const bool en = profile == BuildProfile::PcEn;
    WindowFixture fx(profile);
    fx->WriteSettingsPage(PageQ());
    // Neither the page nor this caption is what a new window has, so a reset is noticed as well as
    // a change.
    fx->GroupBox_FajlMuveletek->setTitle("caption before");
    const QStringList unitsBefore = UnitTexts(*fx.window);

    // For "missing" no branch below applies: the path is passed on as it is and nothing exists
    // there.
    QString path = fx.folder.filePath("chosen.tvb");
    // The check macros can stand in this chain without braces because each expands to a single
    // statement. On failure they leave the test function at once.
    if (target == "file")
        QVERIFY(TestFiles::Write(path, file));
    else if (target == "folder")
        QVERIFY(QDir().mkpath(path));
    else if (target == "fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (target == "cancel")
        path.clear();
    else if (target.startsWith('/'))
        path = target;
    Open(fx, path);

    // The dialog comes up once in each row, the cancelled one included, so its setup can be
    // checked before the outcome.
    QCOMPARE(fx.messages.dialogsShown.size(), 1);
    const FileDialogSetup &dialog = fx.messages.dialogsShown.first();
    QCOMPARE(dialog.title, en ? "Open settings file" : "Beállítás fájl megnyitása");
    QCOMPARE(dialog.defaultExtension, en ? "tvf" : "tvb");
    QCOMPARE(dialog.filter,
             en ? "TRAVON77 Settings File (*.tvf)|*.tvf" : "TRAVON77 beállítás fájl (*.tvb)|*.tvb");
    QCOMPARE(dialog.filterIndex, 1);

    if (message.isEmpty()) {
        QVERIFY(fx.messages.boxes.isEmpty());
    } else {
        QCOMPARE(fx.messages.boxes.size(), 1);
        QCOMPARE(fx.messages.boxes[0].kind, RecordingMessages::Box::Error);
        QCOMPARE(fx.messages.boxes[0].text, message);
    }
    QCOMPARE(Describe(*fx.window), Describe(PageQ()));
    QCOMPARE(fx->GroupBox_FajlMuveletek->title(), "caption before");
    QCOMPARE(UnitTexts(*fx.window), unitsBefore);
    // The buttons are null where the profile offers no choice of unit. Where they exist, ms is the
    // state the window started in, as this test does not touch them.
    if (fx->RadioButton_ms) {
        QVERIFY(fx->RadioButton_ms->isChecked());
        QVERIFY(!fx->RadioButton_RPM->isChecked());
    }
}

void tst_WindowFiles::openApplies_data()
{
    QTest::addColumn<BuildProfile>("profile");
    QTest::addColumn<bool>("rpmBefore"); ///< revolutions per minute chosen before opening
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<SettingsPage>("page");
    // ms and rpm are separate columns because both can be off at once. Profiles without the
    // buttons ignore these two and the unit column, so their rows carry filler values there.
    QTest::addColumn<bool>("ms"); ///< RadioButton_ms afterwards, where the unit can be chosen
    QTest::addColumn<bool>("rpm");
    QTest::addColumn<QString>("unit"); ///< the unit shown afterwards

    const SettingsPage p = ValidSettingsPage();
    const Entries keys = Keys(p);
    // Builds the expected page from the valid one by applying just the stated change, so each row
    // names what its altered keys should turn into.
    const auto pWith = [&p](const std::function<void(SettingsPage &)> &change) {
        SettingsPage page = p;
        change(page);
        return page;
    };

    QTest::newRow("pc: whole page")
        << BuildProfile::Pc << false << FileText("TRAVON77", keys) << p << true << false << "ms";
    // A valid header without settings is accepted, but it does not keep the old page: what is
    // shown afterwards is a default SettingsPage. The next row shows the unit going back to ms as
    // well.
    QTest::newRow("pc: header without settings")
        << BuildProfile::Pc << false << FileText("TRAVON77", std::nullopt) << SettingsPage() << true
        << false << "ms";
    QTest::newRow("plain-rpm: header without settings, rpm before")
        << BuildProfile::PlainRpm << true << FileText("TRAVON77", std::nullopt) << SettingsPage()
        << true << false << "ms";
    // An index past the end of a radio group selects its last item, so 5 becomes 1. Below the
    // range, -7 becomes -1, no selection.
    QTest::newRow("pc: item index above the items")
        << BuildProfile::Pc << false
        << FileText("TRAVON77", With(keys, "RadioGroup_7700BemTip1", "5"))
        << pWith([](SettingsPage &q) { q.Inputs[0].BemTip = 1; }) << true << false << "ms";
    QTest::newRow("pc: item index below -1")
        << BuildProfile::Pc << false
        << FileText("TRAVON77", With(keys, "RadioGroup_7700BemTip2", "-7"))
        << pWith([](SettingsPage &q) { q.Inputs[1].BemTip = -1; }) << true << false << "ms";
    QTest::newRow("pc: blanks around values")
        << BuildProfile::Pc << false
        << FileText("TRAVON77",
                    With(With(keys, "LabeledEdit_7700BemTimeOut1", " 12 "),
                         "RadioGroup_7700MbParitas", " 2 "))
        << pWith([](SettingsPage &q) {
               q.Inputs[0].BemTimeOut = "12";
               q.MbParitas = 2;
           })
        << true << false << "ms";
    // "0x1" is read as 1. Text that is no number leaves a radio group without a selection and a
    // check box cleared.
    QTest::newRow("pc: hexadecimal and malformed numbers")
        << BuildProfile::Pc << false
        << FileText("TRAVON77",
                    With(With(With(keys, "RadioGroup_7700BemEl1", "0x1"), "RadioGroup_7700BemEl3",
                              "abc"),
                         "CheckBox_7700PergMentesites1", "x"))
        << pWith([](SettingsPage &q) {
               q.Inputs[0].BemEl = 1;
               q.Inputs[2].BemEl = -1;
               q.Inputs[0].PergMentesites = false;
           })
        << true << false << "ms";
    // Unlike the radio groups, the list does not fall back to its last item: 12 leaves it without
    // a selection.
    QTest::newRow("pc: baud-rate index outside the list")
        << BuildProfile::Pc << false
        << FileText("TRAVON77", With(keys, "ListBox_7700MbSebesseg", "12"))
        << pWith([](SettingsPage &q) { q.MbSebesseg = -1; }) << true << false << "ms";
    // Opening puts the texts into the edits as they are; saving is where a page such as this is
    // refused.
    QTest::newRow("pc: values are not checked")
        << BuildProfile::Pc << false
        << FileText("TRAVON77",
                    With(With(keys, "LabeledEdit_7700BemTimeOut1", "abc"),
                         "LabeledEdit_7700MbKeszulekcim", "999"))
        << pWith([](SettingsPage &q) {
               q.Inputs[0].BemTimeOut = "abc";
               q.MbKeszulekcim = "999";
           })
        << true << false << "ms";
    // Has CRLF line ends and a date with bytes that are not valid UTF-8; neither may keep the
    // settings from being read.
    QTest::newRow("pc: written by the original program")
        << BuildProfile::Pc << false
        << FileText("TRAVON77", keys, "\r\n", "2014.12.08. h\xe9tf\xf5") << p << true << false
        << "ms";
    QTest::newRow("pc-en: unit keys ignored")
        << BuildProfile::PcEn << false << FileText("TRAVON77", Keys(p, std::pair(false, true))) << p
        << true << false << "ms";
    QTest::newRow("plain-rpm: rpm in the file")
        << BuildProfile::PlainRpm << false << FileText("TRAVON77", Keys(p, std::pair(false, true)))
        << p << false << true << "f/p";
    QTest::newRow("plain-rpm: ms in the file, rpm before")
        << BuildProfile::PlainRpm << true << FileText("TRAVON77", Keys(p, std::pair(true, false)))
        << p << true << false << "ms";
    // Without unit keys the window goes to ms, even if rpm was chosen before.
    QTest::newRow("plain-rpm: no unit keys, rpm before")
        << BuildProfile::PlainRpm << true << FileText("TRAVON77", keys) << p << true << false
        << "ms";
    // With both keys at 0 neither button stays checked, and the labels keep the unit shown before
    // the open: "f/p" in this row, "ms" in the next.
    QTest::newRow("plain-rpm: both unit keys 0, rpm before")
        << BuildProfile::PlainRpm << true << FileText("TRAVON77", Keys(p, std::pair(false, false)))
        << p << false << false << "f/p";
    QTest::newRow("plain-rpm: both unit keys 0, ms before")
        << BuildProfile::PlainRpm << false << FileText("TRAVON77", Keys(p, std::pair(false, false)))
        << p << false << false << "ms";
}

void tst_WindowFiles::openApplies()
{
    QFETCH(BuildProfile, profile);
    QFETCH(bool, rpmBefore);
    QFETCH(QByteArray, file);
    QFETCH(SettingsPage, page);
    QFETCH(bool, ms);
    QFETCH(bool, rpm);
    QFETCH(QString, unit);

    WindowFixture fx(profile);
    fx->WriteSettingsPage(PageQ());
    if (rpmBefore) {
        fx->RadioButton_RPM->setChecked(true);
        // Confirms that the labels really changed, so that a later return to ms can only come from
        // opening the file.
        QCOMPARE(UnitTexts(*fx.window), UnitTexts("f/p"));
    }
    fx->GroupBox_FajlMuveletek->setTitle("caption before");
    const QStringList unitsBefore = UnitTexts(*fx.window);

    const QString path = fx.folder.filePath("chosen.tvb");
    QVERIFY(TestFiles::Write(path, file));
    Open(fx, path);

    QVERIFY2(fx.messages.boxes.isEmpty(), qPrintable(fx.messages.texts().join('|')));
    QCOMPARE(Describe(*fx.window), Describe(page));
    // Opening leaves the caption alone; it is saving that writes the file name there.
    QCOMPARE(fx->GroupBox_FajlMuveletek->title(), "caption before");
    if (fx->RadioButton_ms) {
        QCOMPARE(fx->RadioButton_ms->isChecked(), ms);
        QCOMPARE(fx->RadioButton_RPM->isChecked(), rpm);
        QCOMPARE(UnitTexts(*fx.window), UnitTexts(unit));
    } else {
        // Without a choice of unit the labels must not move, whatever unit keys the file has.
        QCOMPARE(UnitTexts(*fx.window), unitsBefore);
    }
}

void tst_WindowFiles::numbersOutsideTheControls_data()
{
    // The row carries just a position, so the case type needs no metatype. The test fetches the
    // list anew, which relies on it coming back in the same order.
    QTest::addColumn<int>("index");
    const QList<SettingsFileCase> cases = SettingsFileCases();
    for (int i = 0; i < cases.size(); ++i)
        QTest::newRow(qPrintable(cases[i].name)) << i;
}

void tst_WindowFiles::numbersOutsideTheControls()
{
    QFETCH(int, index);
    const SettingsFileCase c = SettingsFileCases().at(index);
    WindowFixture fx(BuildProfile::PcEn);
    fx->WriteSettingsPage(PageQ());
    const QString path = fx.folder.filePath("hand-edited.tvf");
    QVERIFY(WriteSettingsFileCase(c, path));
    Open(fx, path);
    QVERIFY2(fx.messages.boxes.isEmpty(), qPrintable(fx.messages.texts().join('|')));

    // The page shows what the controls make of the numbers, and the files library reads the
    // file into the same page for the command line.
    QCOMPARE(Describe(*fx.window), Describe(c.page));
    // The units argument is required by the call, but its result is not compared; this test is
    // about the page.
    SettingsPage read;
    UnitChoice units;
    QCOMPARE(OpenSettingsFile(path, read, units), OpenOutcome::Ok);
    QCOMPARE(Describe(read), Describe(c.page));

    // Written to the instrument: refused by validation with nothing sent, or stored as shown.
    fx.connectInstrument();
    QVERIFY(fx.openPort());
    QVERIFY(fx.showActive());
    fx->Button_KX7700Letoltes->click();
    QVERIFY(fx.runUntilIdle());
    // One box is expected either way: the refusal or the report of success.
    QCOMPARE(fx.messages.boxes.size(), 1);
    if (!c.refusedControl.isEmpty()) {
        QCOMPARE(fx.messages.boxes[0].kind, RecordingMessages::Box::Error);
        // Nothing may have gone out, so validation has to come before the first request, not
        // between requests.
        QVERIFY(fx.sentPayloads().isEmpty());
        // The refused control holds the focus (a radio group through one of its buttons).
        const QWidget *refused = fx->findChild<QWidget *>(c.refusedControl);
        QVERIFY(refused);
        // Retried for a while because focus may arrive only once events have been processed.
        QTRY_VERIFY(QApplication::focusWidget() == refused
                    || refused->isAncestorOf(QApplication::focusWidget()));
    } else {
        QCOMPARE(fx.messages.boxes[0].kind, RecordingMessages::Box::Information);
        // Compares the page decoded from the instrument's own stored bytes, so an error in
        // encoding or transfer would show, not only one in the window.
        QCOMPARE(Describe(DecodeSettingsBlock(reinterpret_cast<const quint8 *>(
                     fx.instrument.currentSettings().constData()))),
                 Describe(c.page));
    }
}

void tst_WindowFiles::roundTrip_data()
{
    // Where the opener can choose a unit, it starts with the opposite of the expected one, so the
    // final state has to come from opening the file.
    QTest::addColumn<BuildProfile>("saver");
    QTest::addColumn<bool>("saverRpm");
    QTest::addColumn<BuildProfile>("opener");
    QTest::addColumn<bool>("openerRpmBefore");
    QTest::addColumn<QString>("unit"); ///< shown by the opener, where the unit can be chosen

    QTest::newRow("pc") << BuildProfile::Pc << false << BuildProfile::Pc << false << "";
    QTest::newRow("pc-en") << BuildProfile::PcEn << false << BuildProfile::PcEn << false << "";
    QTest::newRow("plain") << BuildProfile::Plain << false << BuildProfile::Plain << false << "";
    QTest::newRow("plain-rpm, rpm")
        << BuildProfile::PlainRpm << true << BuildProfile::PlainRpm << false << "f/p";
    QTest::newRow("plain-rpm, ms")
        << BuildProfile::PlainRpm << false << BuildProfile::PlainRpm << true << "ms";
    // The file says rpm, but this opener has no unit buttons, so only the page is compared.
    QTest::newRow("plain-rpm file in pc-en")
        << BuildProfile::PlainRpm << true << BuildProfile::PcEn << false << "";
    // This file has no unit keys, so the opener must fall back from rpm to ms.
    QTest::newRow("pc-en file in plain-rpm")
        << BuildProfile::PcEn << false << BuildProfile::PlainRpm << true << "ms";
    QTest::newRow("pc file in plain")
        << BuildProfile::Pc << false << BuildProfile::Plain << false << "";
}

void tst_WindowFiles::roundTrip()
{
    QFETCH(BuildProfile, saver);
    QFETCH(bool, saverRpm);
    QFETCH(BuildProfile, opener);
    QFETCH(bool, openerRpmBefore);
    QFETCH(QString, unit);

    WindowFixture first(saver);
    SettingsPage page = ValidSettingsPage();
    // Saving writes the edits as the validation leaves them.
    page.Inputs[1].BemTimeOut = "2000,4";
    page.MbIdokorlat = " 300 ";
    first->WriteSettingsPage(page);
    if (saverRpm)
        first->RadioButton_RPM->setChecked(true);
    Save(first, first.folder.filePath("trip"));
    QVERIFY2(first.messages.boxes.isEmpty(), qPrintable(first.messages.texts().join('|')));
    // The window's own edits have been corrected by the save: "2000,4" became "2000" and " 300 "
    // lost its blanks. This page, not the one written in, is what the second window must show.
    const SettingsPage saved = first->ReadSettingsPage();
    QCOMPARE(saved.Inputs[1].BemTimeOut, "2000");
    QCOMPARE(saved.MbIdokorlat, "300");
    // The extension follows the saver, so a PcEn opener is also given a .tvb file here, although
    // its dialog defaults to tvf.
    const QString file
        = first.folder.filePath(saver == BuildProfile::PcEn ? "trip.tvf" : "trip.tvb");
    QVERIFY(QFile::exists(file));

    // A separate window with a folder of its own. The first fixture has to stay alive until the
    // open is done, because the file lies in its temporary folder.
    WindowFixture second(opener);
    second->WriteSettingsPage(PageQ());
    if (openerRpmBefore) {
        second->RadioButton_RPM->setChecked(true);
        QCOMPARE(UnitTexts(*second.window), UnitTexts("f/p"));
    }
    Open(second, file);

    QVERIFY2(second.messages.boxes.isEmpty(), qPrintable(second.messages.texts().join('|')));
    QCOMPARE(Describe(*second.window), Describe(saved));
    if (second->RadioButton_ms) {
        // Both comparisons use the one unit column, so exactly one button is expected to be
        // checked for "ms" or "f/p".
        QCOMPARE(second->RadioButton_ms->isChecked(), unit == "ms");
        QCOMPARE(second->RadioButton_RPM->isChecked(), unit == "f/p");
        QCOMPARE(UnitTexts(*second.window), UnitTexts(unit));
    }
}

// Supplies main() with the application object that widgets need. The moc output is included below
// because the class with Q_OBJECT is defined in this source file.
QTEST_MAIN(tst_WindowFiles)
#include "tst_window_files.moc"
