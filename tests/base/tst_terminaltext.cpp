// Outside texts on a terminal: what could steer the terminal is shown, never obeyed.
#include "base/TerminalText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

// Three ways of showing a text are tested, each with a table of its own: Visible() for plain
// terminal output, VisibleInDocument() for a text that keeps its line breaks and tabs, and
// VisibleJson() for JSON that must still parse to the same value.
class tst_TerminalText : public QObject
{
    Q_OBJECT

private slots:
    void visible_data();
    void visible();
    void inDocument_data();
    void inDocument();
    void json_data();
    void json();
};

void tst_TerminalText::visible_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");

    QTest::newRow("plain text and accents stay") << "minicom — ÁRVÍZTŰRŐ"
                                                 << "minicom — ÁRVÍZTŰRŐ";
    // ESC ] 2 ; sets a terminal's window title up to the BEL. Only these two control characters
    // are replaced; the printable rest has no effect without them.
    QTest::newRow("window title sequence") << "x\x1b]2;owned\x07y"
                                           << "x\\x1B]2;owned\\x07y";
    QTest::newRow("colour sequence") << "\x1b[31mred"
                                     << "\\x1B[31mred";
    QTest::newRow("line breaks and tab") << "a\nb\rc\td"
                                         << "a\\x0Ab\\x0Dc\\x09d";
    // U+009B alone does the work of ESC [, so with "2J" it could clear the screen. A check for
    // characters below 0x20 would miss it.
    QTest::newRow("C1 control: the 8-bit escape") << QString(QChar(0x9B)) + "2J"
                                                  << "\\x9B2J";
    QTest::newRow("delete") << "a\x7f"
                            << "a\\x7F";
    QTest::newRow("right-to-left override") << QString("evil") + QChar(0x202E) + "fdp.exe"
                                            << "evil\\u202Efdp.exe";
    // Typed backslashes are doubled, so a single one always marks a replaced character.
    QTest::newRow("a backslash cannot fake an escape") << "\\x1B"
                                                       << "\\\\x1B";
    QTest::newRow("bidirectional marks, embeddings and isolates")
        << QString(QChar(0x061C)) + QChar(0x200E) + QChar(0x200F) + QChar(0x202A) + QChar(0x2066)
            + QChar(0x2069) + "x"
        << "\\u061C\\u200E\\u200F\\u202A\\u2066\\u2069x";
    // A Hebrew letter and the hyphen U+2010, the next code after the mark U+200F: a range drawn
    // too wide would catch them.
    QTest::newRow("next to them, letters stay")
        << QString(QChar(0x05D0)) + QChar(0x2010) << QString(QChar(0x05D0)) + QChar(0x2010);
    QTest::newRow("empty") << ""
                           << "";
}

void tst_TerminalText::visible()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(TerminalText::Visible(text), shown);
}

// Unlike in Visible(), line feed, tab and backslash pass unchanged; a carriage return is still
// shown.
void tst_TerminalText::inDocument_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("an override reads as typed") << QString(QChar(0x202E)) + "RTL"
                                                << "\\u202ERTL";
    QTest::newRow("the page breaks the note's lines itself") << "one\ntwo\tthree"
                                                             << "one\ntwo\tthree";
    QTest::newRow("other controls show")
        << "a\x1b[2J\rb" + QString(QChar(0x85)) << "a\\x1B[2J\\x0Db\\x85";
    QTest::newRow("a backslash is a backslash") << "C:\\x"
                                                << "C:\\x";
}

void tst_TerminalText::inDocument()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(TerminalText::VisibleInDocument(text), shown);
}

void tst_TerminalText::json_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("escaped"); ///< the JSON string as written to a terminal
    QTest::newRow("C1 controls") << "C1" + QString(QChar(0x9B)) + "31mX" + QChar(0x85) + "Y"
                                 << QByteArray("\"C1\\u009b31mX\\u0085Y\"");
    QTest::newRow("delete") << "a\x7f" << QByteArray("\"a\\u007f\"");
    QTest::newRow("bidirectional controls") << QString(QChar(0x202E)) + "RTL" + QChar(0x2067)
            + QChar(0x061C) + QChar(0x200F) << QByteArray("\"\\u202eRTL\\u2067\\u061c\\u200f\"");
    // Printable characters must keep their bytes, from the two of U+05D0 (D7 90) to the four of an
    // emoji.
    QTest::newRow("C0 as the writer escapes it, letters as UTF-8")
        << QString("\x1b") + "Árvíz" + QChar(0x05D0) + QString::fromUtf8("\xF0\x9F\x98\x80")
        << QByteArray("\"\\u001bÁrvíz\xD7\x90\xF0\x9F\x98\x80\"");
}

void tst_TerminalText::json()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, escaped);
    // The line feeds between and after the documents are layout, not content, and must stay real
    // ones.
    const QByteArray lines
        = QJsonDocument(QJsonArray {text}).toJson(QJsonDocument::Compact) + "\n[1]\n";
    const QByteArray shown = TerminalText::VisibleJson(lines);
    QCOMPARE(shown, "[" + escaped + "]\n[1]\n");
    // The same JSON to its reader.
    QCOMPARE(QJsonDocument::fromJson(shown.left(shown.indexOf('\n'))).array().at(0).toString(),
             text);
}

QTEST_GUILESS_MAIN(tst_TerminalText)
#include "tst_terminaltext.moc"
