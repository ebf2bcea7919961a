// The translation files against the code and against each other: every text the code marks is
// in the English and Hungarian files with the code's English, none is left unfinished or says
// its English again in Hungarian, place markers agree, the plain layout's overlay holds only
// texts that differ, and the phrase book is the glossary's.
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>

namespace {

// One message of a translation file; its id is the key in Entries and is not repeated here. A
// default-made Entry has three empty strings, which is also what a lookup with value() yields for
// an unknown id.
struct Entry
{
    QString source;
    QString translation;
    QString type; ///< "unfinished", "vanished", "obsolete" or empty for a finished entry
};

using Entries = QHash<QString, Entry>;

/// The text of an element whose carriage returns lupdate writes as <byte value="xd"/>.
QString ReadText(QXmlStreamReader &xml)
{
    // The reader must stand on the element's start tag; it is left on the matching end tag, so the
    // caller's loop goes on with whatever follows.
    QString text;
    // Copied into a string of its own, because the reader's name() changes with each readNext().
    const QString element = xml.name().toString();
    while (!xml.atEnd()) {
        xml.readNext();
        // Text comes in pieces around a byte element, so it is appended. For value="xd", mid(1)
        // drops the x and "d" read as hex is 13, a carriage return. The end tag of byte itself
        // does not match the element's name, so the loop goes on behind it.
        if (xml.isCharacters())
            text += xml.text();
        else if (xml.isStartElement() && xml.name() == QLatin1String("byte"))
            text
                += QChar(xml.attributes().value(QLatin1String("value")).mid(1).toUInt(nullptr, 16));
        else if (xml.isEndElement() && xml.name() == element)
            break;
    }
    return text;
}

// Reads a whole file into a map by id. An entry is stored when its translation is reached, so the
// source has to stand before it in the message; a message without a translation element is left
// out, and a repeated id keeps the last one.
Entries ReadTs(const QString &path)
{
    QFile file(path);
    // A file that can't be read ends the whole run: an empty map returned instead would let the
    // checks that walk over it pass with nothing checked.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    Entries entries;
    QXmlStreamReader xml(&file);
    QString id;
    Entry entry;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("message")) {
            id = xml.attributes().value(QLatin1String("id")).toString();
            // Starts afresh, so a message without a source can't inherit the one before it.
            entry = Entry();
        } else if (xml.name() == QLatin1String("source")) {
            entry.source = ReadText(xml);
        } else if (xml.name() == QLatin1String("translation")) {
            entry.type = xml.attributes().value(QLatin1String("type")).toString();
            entry.translation = ReadText(xml);
            entries.insert(id, entry);
        }
    }
    // A parse error also makes atEnd() true and ends the loop quietly; without this check a broken
    // file would count as a short one.
    if (xml.hasError())
        qFatal("%s: %s", qPrintable(path), qPrintable(xml.errorString()));
    return entries;
}

// The folder macro must be a string literal, since it is joined with "/" at compile time.
QString I18n(const char *name)
{
    return QStringLiteral(TRAVON77_I18N_DIR "/") + QLatin1String(name);
}

/// Hungarian texts that are the same as their English by nature, each with the reason.
const std::pair<const char *, const char *> SameByNature[] = {
    {"%1 ms", "a number with its unit"},
    {"-", "the dash of a flag that is clear"},
    {"MODBUS RS-485", "the bus's name, as the window's group says it"},
    {"Program", "the same word in Hungarian"},
    {"Port", "the same word in Hungarian"},
    {"Adapter", "the same word in Hungarian"},
    {"OK", "the dialog button says OK in Hungarian too"},
    {"IN%1 %2", "the input's name as printed on the instrument, then the thing named"},
    {"TX", "the lamp's label on the window"},
    {"RX", "the lamp's label on the window"},
};

bool SameInBothLanguages(const QString &text)
{
    // The whole text must match: "TX" is excused, a longer text containing it is not.
    for (const auto &[same, reason] : SameByNature)
        if (text == QString::fromUtf8(same))
            return true;
    return false;
}

/// The place markers of a text, "%1" … "%99", in order of number.
QStringList Markers(const QString &text)
{
    // Takes at most two digits, so "%123" yields "%12". Being static, the pattern is compiled
    // once.
    static const QRegularExpression marker(QStringLiteral("%(\\d{1,2})"));
    QStringList found;
    for (const QRegularExpressionMatch &m : marker.globalMatch(text))
        found << m.captured(0);
    // The order is that of strings, "%10" before "%2"; it only has to be the same for both texts
    // compared, since a translation may place its markers in another order.
    found.sort();
    // A marker used twice in one language and once in the other still counts as agreement.
    found.removeDuplicates();
    return found;
}

QString Failures(const QStringList &lines)
{
    return QStringLiteral("\n  ") + lines.join(QStringLiteral("\n  "));
}

} // namespace

// The four maps are filled once, before the first check, and only read afterwards, so the checks
// don't depend on each other's order. The texts extracted from the code are the reference for both
// directions: nothing missing from the files, nothing left over in them.
class tst_Translations : public QObject
{
    Q_OBJECT

    Entries code, english, hungarian, plain;

private slots:
    void initTestCase();
    void everyTextOfTheCodeIsInTheFiles_data();
    void everyTextOfTheCodeIsInTheFiles();
    void noTextOutlivesTheCode_data();
    void noTextOutlivesTheCode();
    void hungarianIsFinished_data();
    void hungarianIsFinished();
    void hungarianSaysNothingInEnglish();
    void placeMarkersMatch_data();
    void placeMarkersMatch();
    void plainOverlayHoldsOnlyDifferentTexts();
    void phraseBookIsTheGlossary();
};

void tst_Translations::initTestCase()
{
    code = ReadTs(QStringLiteral(TRAVON77_EXTRACTED));
    english = ReadTs(I18n("travon77_en.ts"));
    hungarian = ReadTs(I18n("travon77_hu.ts"));
    plain = ReadTs(I18n("travon77_hu_plain.ts"));
    // With no extracted texts, the search for missing ones would have nothing to walk over and
    // would pass.
    QVERIFY(!code.isEmpty());
}

void tst_Translations::everyTextOfTheCodeIsInTheFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("English") << QStringLiteral("travon77_en.ts");
    QTest::newRow("Hungarian") << QStringLiteral("travon77_hu.ts");
}

void tst_Translations::everyTextOfTheCodeIsInTheFiles()
{
    QFETCH(QString, file);
    // The row's file name only picks a map that is already loaded: "travon77_en.ts" contains
    // "_en", and any other name means the Hungarian one.
    const Entries &entries = file.contains(QLatin1String("_en")) ? english : hungarian;
    QStringList missing;
    for (auto it = code.cbegin(); it != code.cend(); ++it) {
        const auto found = entries.constFind(it.key());
        if (found == entries.cend())
            missing << it.key() + QStringLiteral(": not in the file");
        else if (found->source != it->source)
            missing << it.key()
                    + QStringLiteral(": the code says \"%1\", the file \"%2\"")
                          .arg(it->source, found->source);
    }
    // QHash has no fixed order; sorting keeps the report the same from run to run.
    missing.sort();
    QVERIFY2(missing.isEmpty(),
             qPrintable(QStringLiteral("run the build's travon77_lupdate:") + Failures(missing)));
}

void tst_Translations::noTextOutlivesTheCode_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("English") << QStringLiteral("travon77_en.ts");
    QTest::newRow("Hungarian") << QStringLiteral("travon77_hu.ts");
    QTest::newRow("plain") << QStringLiteral("travon77_hu_plain.ts");
}

// The opposite direction of the check above, by id alone. The plain overlay takes part here but
// not there, as it need not hold every text.
void tst_Translations::noTextOutlivesTheCode()
{
    QFETCH(QString, file);
    const Entries entries = ReadTs(I18n(qPrintable(file)));
    QStringList vanished;
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        if (!code.contains(it.key()))
            vanished << it.key();
    vanished.sort();
    QVERIFY2(vanished.isEmpty(), qPrintable(Failures(vanished)));
}

void tst_Translations::hungarianIsFinished_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("Hungarian") << QStringLiteral("travon77_hu.ts");
    QTest::newRow("plain") << QStringLiteral("travon77_hu_plain.ts");
}

void tst_Translations::hungarianIsFinished()
{
    QFETCH(QString, file);
    const Entries entries = ReadTs(I18n(qPrintable(file)));
    QStringList unfinished;
    // Any type at all counts as unfinished, "vanished" and "obsolete" too, and so does an empty
    // translation without a type.
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        if (!it->type.isEmpty() || it->translation.isEmpty())
            unfinished << it.key() + QStringLiteral(" (") + it->source + QLatin1Char(')');
    unfinished.sort();
    QVERIFY2(unfinished.isEmpty(), qPrintable(Failures(unfinished)));
}

void tst_Translations::hungarianSaysNothingInEnglish()
{
    QStringList same;
    // Walks over both maps by pointer, without copying them. An equal pair passes only if its
    // English is in SameByNature, as "OK" is.
    for (const Entries *entries : {&hungarian, &plain})
        for (auto it = entries->cbegin(); it != entries->cend(); ++it)
            if (it->translation == it->source && !SameInBothLanguages(it->source))
                same << it.key() + QStringLiteral(": ") + it->source;
    same.sort();
    QVERIFY2(same.isEmpty(), qPrintable(Failures(same)));
}

void tst_Translations::placeMarkersMatch_data()
{
    // Borrows the rows of the other check, so both cover the same two files.
    hungarianIsFinished_data();
}

void tst_Translations::placeMarkersMatch()
{
    QFETCH(QString, file);
    const Entries entries = ReadTs(I18n(qPrintable(file)));
    QStringList differ;
    // The two-argument arg() fills both places in one pass, so a "%2" inside the source text is
    // shown as it is and not replaced by the translation.
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        if (Markers(it->source) != Markers(it->translation))
            differ << it.key()
                    + QStringLiteral(": \"%1\" against \"%2\"").arg(it->source, it->translation);
    differ.sort();
    QVERIFY2(differ.isEmpty(), qPrintable(Failures(differ)));
}

void tst_Translations::plainOverlayHoldsOnlyDifferentTexts()
{
    QStringList same;
    // For an id the Hungarian file lacks, value() gives an empty translation, which no filled
    // overlay text equals.
    for (auto it = plain.cbegin(); it != plain.cend(); ++it)
        if (hungarian.value(it.key()).translation == it->translation)
            same << it.key();
    QVERIFY2(same.isEmpty(), qPrintable(Failures(same)));
}

void tst_Translations::phraseBookIsTheGlossary()
{
    // The glossary's rows: "| English | Hungarian | Note |".
    QFile glossary(QStringLiteral(TRAVON77_GLOSSARY));
    QVERIFY(glossary.open(QIODevice::ReadOnly));
    QList<QStringList> rows;
    for (const QString &line : QString::fromUtf8(glossary.readAll()).split(QLatin1Char('\n'))) {
        // "| a | b | c |" splits into five cells, the first and last empty, so the English is cell
        // 1 and the Hungarian cell 2. A ruling line "|---|---|---|" has five cells too, but does
        // not start with "| ".
        QStringList cells = line.split(QLatin1Char('|'));
        if (cells.size() != 5 || !line.startsWith(QLatin1String("| "))
            || cells[1].trimmed() == QLatin1String("English"))
            continue;
        rows << QStringList {cells[1].trimmed(), cells[2].trimmed()};
    }
    QVERIFY(!rows.isEmpty());

    // Each phrase names a row by its words; each row has a phrase.
    QFile book(I18n("travon77_hu.qph"));
    QVERIFY(book.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&book);
    // Keeps the latest source until its target comes, so the source must stand first in each
    // phrase.
    QString source;
    QSet<int> covered;
    QStringList strays;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("source"))
            source = xml.readElementText();
        // After a source has been read the reader stands on its end tag, so this skips that turn
        // as well.
        if (!xml.isStartElement() || xml.name() != QLatin1String("target"))
            continue;
        const QString target = xml.readElementText();
        // Each word of the phrase must occur somewhere in the cell, in any order and also inside a
        // longer word, with case respected: "serial port" fits the cell "port (serial)".
        const auto inCell = [](const QString &words, const QString &cell) {
            for (const QString &word : words.split(QLatin1Char(' ')))
                if (!cell.contains(word))
                    return false;
            return true;
        };
        // The first row that fits both languages wins and ends the search; further rows that would
        // fit are not marked as covered.
        int row = -1;
        for (int i = 0; i < rows.size() && row < 0; ++i)
            if (inCell(source, rows[i][0]) && inCell(target, rows[i][1]))
                row = i;
        if (row < 0)
            strays << source + QStringLiteral(" → ") + target;
        // A stray puts -1 into the set, which does no harm: the count below asks only for rows
        // from 0 up.
        covered.insert(row);
    }
    QVERIFY(!xml.hasError());
    QStringList uncovered;
    for (int i = 0; i < rows.size(); ++i)
        if (!covered.contains(i))
            uncovered << rows[i][0];
    QVERIFY2(strays.isEmpty(),
             qPrintable(QStringLiteral("phrases not in the glossary:") + Failures(strays)));
    QVERIFY2(uncovered.isEmpty(),
             qPrintable(QStringLiteral("glossary rows without a phrase:") + Failures(uncovered)));
}

QTEST_GUILESS_MAIN(tst_Translations)
#include "tst_translations.moc"
