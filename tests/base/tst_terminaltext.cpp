// Outside texts on a terminal: what could steer the terminal is shown, never obeyed.
#include "base/TerminalText.h"

#include <QTest>

class tst_TerminalText : public QObject
{
    Q_OBJECT

private slots:
    void visible_data();
    void visible();
};

void tst_TerminalText::visible_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");

    QTest::newRow("plain text and accents stay") << "minicom — ÁRVÍZTŰRŐ"
                                                 << "minicom — ÁRVÍZTŰRŐ";
    QTest::newRow("window title sequence") << "x\x1b]2;owned\x07y"
                                           << "x\\x1B]2;owned\\x07y";
    QTest::newRow("colour sequence") << "\x1b[31mred"
                                     << "\\x1B[31mred";
    QTest::newRow("line breaks and tab") << "a\nb\rc\td"
                                         << "a\\x0Ab\\x0Dc\\x09d";
    QTest::newRow("C1 control: the 8-bit escape") << QString(QChar(0x9B)) + "2J"
                                                  << "\\x9B2J";
    QTest::newRow("delete") << "a\x7f"
                            << "a\\x7F";
    QTest::newRow("right-to-left override") << QString("evil") + QChar(0x202E) + "fdp.exe"
                                            << "evil\\u202Efdp.exe";
    QTest::newRow("a backslash cannot fake an escape") << "\\x1B"
                                                       << "\\\\x1B";
    QTest::newRow("empty") << ""
                           << "";
}

void tst_TerminalText::visible()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(TerminalText::Visible(text), shown);
}

QTEST_GUILESS_MAIN(tst_TerminalText)
#include "tst_terminaltext.moc"
