// CSV cells as a spreadsheet reads them: what it would run as a formula is made text, what a
// separator or a line break would split is quoted, everything else is left as written.
#include "base/CsvText.h"

#include <QTest>

class tst_CsvText : public QObject
{
    Q_OBJECT

private slots:
    void cell_data();
    void cell();
};

// Each row pairs a raw text with the exact cell expected. A leading apostrophe turns a would-be
// formula into text; a cell holding a comma, a quote or a line break is put in quotes, with the
// quotes inside it doubled.
void tst_CsvText::cell_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("cell");

    QTest::newRow("a formula") << "=1+2"
                               << "'=1+2";
    QTest::newRow("a link that runs") << R"(=HYPERLINK("http://127.0.0.1/x","click"))"
                                      << R"x("'=HYPERLINK(""http://127.0.0.1/x"",""click"")")x";
    // Both steps apply here: the apostrophe goes in front of the text, and the quotes then go
    // around the two together.
    QTest::newRow("a command through DDE") << R"(@SUM(1+1)*cmd|" /C calc"!A0)"
                                           << R"x("'@SUM(1+1)*cmd|"" /C calc""!A0")x";
    // A sign before a plain number stays as written; in the next row more than a number follows
    // the sign, so it gets the apostrophe.
    QTest::newRow("plus") << "+1"
                          << "+1";
    QTest::newRow("plus a formula") << "+1+cmd"
                                    << "'+1+cmd";
    QTest::newRow("minus, with a line break") << "-2+3\r\nsecond line"
                                              << "\"'-2+3\r\nsecond line\"";
    // The tab needs the apostrophe only, while the carriage return below needs quotes too, being a
    // line break.
    QTest::newRow("a leading tab") << "\t=1"
                                   << "'\t=1";
    QTest::newRow("a leading carriage return") << "\r=1"
                                               << "\"'\r=1\"";
    QTest::newRow("a negative number stays a number") << "-12"
                                                      << "-12";
    QTest::newRow("a negative fraction") << "-0.25"
                                         << "-0.25";
    QTest::newRow("a minus alone") << "-"
                                   << "'-";
    QTest::newRow("a number with an exponent is not taken for one") << "-1e3"
                                                                    << "'-1e3";
    // U+0661 is the Arabic-Indic digit one. QChar::isDigit() accepts it, so a number check built
    // on that would fail this row.
    QTest::newRow("other digits are no number")
        << QString("-") + QChar(0x0661) << QString("'-") + QChar(0x0661);
    QTest::newRow("an equals sign further on") << "a=b"
                                               << "a=b";
    QTest::newRow("a comma is quoted") << "Pump 3, north"
                                       << "\"Pump 3, north\"";
    QTest::newRow("plain text") << "Pump 3"
                                << "Pump 3";
    // Quotes in the text are reason enough to quote the cell, even without a comma or a line
    // break.
    QTest::newRow("a JSON text") << R"({"status":0})"
                                 << R"("{""status"":0}")";
    QTest::newRow("empty") << ""
                           << "";
}

void tst_CsvText::cell()
{
    QFETCH(QString, text);
    QFETCH(QString, cell);
    QCOMPARE(CsvText::Cell(text), cell);
}

QTEST_GUILESS_MAIN(tst_CsvText)
#include "tst_csvtext.moc"
