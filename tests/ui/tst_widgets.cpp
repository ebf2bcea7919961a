/*
 * Drives the form's widgets, the text-fitting helpers and the message boxes through their public
 * calls and through simulated mouse and key input, then checks state, geometry, signals and
 * pixels. Qt Test runs the private slots one by one on a single object; a slot ending in _data
 * fills a table, and the slot of the same name runs once for each row. No state passes from test
 * to test, since each builds what it needs on the stack. A parent widget is declared before its
 * children, so the children are destroyed first and the parent never deletes a stack object.
 */
#include "ui/QtMessages.h"
#include "ui/widgets/Colours.h"
#include "ui/widgets/GroupBoxStyle.h"
#include "ui/widgets/Label.h"
#include "ui/widgets/LabeledEdit.h"
#include "ui/widgets/RadioButton.h"
#include "ui/widgets/RadioGroup.h"
#include "ui/widgets/Shape.h"
#include "ui/widgets/SpeedButton.h"
#include "ui/widgets/TextFit.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <QTimer>
#include <qdrawutil.h>

class tst_Widgets : public QObject
{
    Q_OBJECT

private slots:
    void radioGroupClampsItsIndex_data();
    void radioGroupClampsItsIndex();
    void radioGroupNewItemsLeaveNoSelection();
    void radioGroupItemsAreExclusiveForTheUser();

    void labeledEditLimitsTypingOnly();
    void labeledEditCaptionStandsLeftAndFollows();
    void labeledEditCaptionPlacedWhileHidden();
    void labeledEditDoubleClickSignals();

    void speedButtonsLatchIndependently();
    void radioButtonsClickWhenChecked();

    void colours_data();
    void colours();
    void shapeAndLabelColours();
    void groupBoxFrameIsTheEtchedLine_data();
    void groupBoxFrameIsTheEtchedLine();

    void textFit_data();
    void textFit();

    void dialogFilter_data();
    void dialogFilter();
    void boxLineBreaks();
    void boxesShowTextAsText();
};

void tst_Widgets::radioGroupClampsItsIndex_data()
{
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("expected");
    // The group under test has two items, so 0 and 1 are the valid indexes and -1 means no
    // selection. Values outside go to the nearest end: -7 becomes -1 and 5 becomes 1.
    QTest::newRow("far below") << -7 << -1;
    QTest::newRow("none") << -1 << -1;
    QTest::newRow("first") << 0 << 0;
    QTest::newRow("last") << 1 << 1;
    QTest::newRow("past the end") << 5 << 1;
}

void tst_Widgets::radioGroupClampsItsIndex()
{
    QFETCH(int, set);
    QFETCH(int, expected);
    RadioGroup group;
    group.setItems({"NAMUR", "Kontaktus"});
    QCOMPARE(group.itemIndex(), -1);
    // Starting from a selected item makes the rows that expect -1 prove that a selection is really
    // taken away; from a fresh group they would pass even if the call did nothing.
    group.setItemIndex(0);
    group.setItemIndex(set);
    QCOMPARE(group.itemIndex(), expected);
    // When -1 is expected no i matches, so the loop then demands that every button is unchecked.
    for (int i = 0; i < group.count(); ++i)
        QCOMPARE(group.button(i)->isChecked(), i == expected);
}

void tst_Widgets::radioGroupNewItemsLeaveNoSelection()
{
    RadioGroup group;
    group.setItems({"Nincs (None)", "Páros (Even)", "Páratlan (Odd)"});
    group.setItemIndex(2);
    // The spy is made after the selection, so it counts only what the new items cause.
    QSignalSpy changed(&group, &RadioGroup::itemIndexChanged);
    group.setItems({"None", "Even"});
    QCOMPARE(group.items(), QStringList({"None", "Even"}));
    // The old index 2 is dropped rather than clamped to the last of the new items, and listeners
    // hear of it once, with -1.
    QCOMPARE(group.itemIndex(), -1);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toInt(), -1);
    // The limit follows the new list: with two items left, 5 becomes 1, where the old three would
    // have given 2.
    group.setItemIndex(5);
    QCOMPARE(group.itemIndex(), 1);
}

void tst_Widgets::radioGroupItemsAreExclusiveForTheUser()
{
    RadioGroup group;
    group.resize(95, 44);
    group.setItems({"Zárások", "Nyitások"});
    group.show();
    // A click by the user has to reach itemIndex() as well as the button, and checking one button
    // has to uncheck the other.
    QTest::mouseClick(group.button(1), Qt::LeftButton);
    QCOMPARE(group.itemIndex(), 1);
    QTest::mouseClick(group.button(0), Qt::LeftButton);
    QCOMPARE(group.itemIndex(), 0);
    QVERIFY(!group.button(1)->isChecked());
    // Clicking the selected item keeps it selected.
    QTest::mouseClick(group.button(0), Qt::LeftButton);
    QCOMPARE(group.itemIndex(), 0);
}

void tst_Widgets::labeledEditLimitsTypingOnly()
{
    QWidget parent;
    LabeledEdit edit(&parent);
    edit.setMaxLength(3);
    parent.show();
    edit.setFocus();

    // With a limit of 3, only the first three of the five typed digits get in.
    QTest::keyClicks(&edit, "12345");
    QCOMPARE(edit.text(), QStringLiteral("123"));

    // A longer text set by the program stays whole; the user may shorten it but not lengthen it.
    edit.setText("123456");
    QCOMPARE(edit.text(), QStringLiteral("123456"));
    // The cursor goes behind the last character without marking anything; with a selection the
    // next key would replace the marked text instead of removing one character.
    edit.end(false);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QCOMPARE(edit.text(), QStringLiteral("12345"));
    // Five characters are still over the limit of 3, so the 9 is refused although the text has
    // just become shorter.
    QTest::keyClicks(&edit, "9");
    QCOMPARE(edit.text(), QStringLiteral("12345"));

    // Zero lifts the limit, so the same key that was refused above is now accepted.
    edit.setMaxLength(0);
    QTest::keyClicks(&edit, "9");
    QCOMPARE(edit.text(), QStringLiteral("123459"));
}

void tst_Widgets::labeledEditCaptionStandsLeftAndFollows()
{
    QWidget parent;
    parent.resize(400, 200);
    LabeledEdit edit(&parent);
    edit.setGeometry(200, 50, 80, 21);
    edit.setCaption("Készülékcím [1-247]:");
    parent.show();
    // The geometry is measured once the window is on screen, when the style and font of its
    // children are settled.
    QVERIFY(QTest::qWaitForWindowExposed(&parent));

    QLabel *label = edit.editLabel();
    // The caption is a sibling of the edit, not its child. Both therefore share the parent's
    // coordinates, which the place check relies on, but Qt does not move, hide or disable the
    // caption along with the edit: the edit has to pass each of these on.
    QCOMPARE(label->parentWidget(), &parent);
    QCOMPARE(label->text(), QStringLiteral("Készülékcím [1-247]:"));
    const auto checkPlace = [&] {
        // QRect::right() is the last pixel inside the rectangle, hence the 1 added: for an edit at
        // x 200, the caption's width and the spacing have to end exactly at 200. The centres may
        // differ by one pixel, as halves of odd and even heights round differently. A failed check
        // leaves only the lambda, but the test still counts as failed.
        QCOMPARE(label->geometry().right() + 1 + LabeledEdit::LabelSpacing, edit.x());
        QVERIFY(qAbs(label->geometry().center().y() - edit.geometry().center().y()) <= 1);
        QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(label->text()));
    };
    checkPlace();
    edit.move(250, 100);
    checkPlace();
    // A caption of another width keeps its right edge beside the edit, so it is the left edge that
    // has to move.
    edit.setCaption("Address [1-247]:");
    checkPlace();

    edit.setEnabled(false);
    QVERIFY(!label->isEnabled());
    edit.setEnabled(true);
    QVERIFY(label->isEnabled());
    edit.hide();
    // isHidden() reads the widget's own hidden flag, so the answer does not depend on whether the
    // window is on screen.
    QVERIFY(label->isHidden());
    edit.show();
    QVERIFY(!label->isHidden());
}

void tst_Widgets::labeledEditCaptionPlacedWhileHidden()
{
    // A window that is never shown, or a page not yet seen, still has its captions in place
    // when asked, after every caption change and move.
    QWidget parent;
    LabeledEdit edit(&parent);
    edit.setGeometry(200, 50, 80, 21);
    edit.setCaption("Készülékcím [1-247]:");
    edit.setCaption("Device address [1-247]:");
    // Qt holds back move events for a widget that has not been shown yet, so a caption placed only
    // on such an event would still stand beside x 200 here.
    edit.move(260, 90);
    QLabel *label = edit.editLabel();
    QCOMPARE(label->text(), QStringLiteral("Device address [1-247]:"));
    QCOMPARE(label->geometry().right() + 1 + LabeledEdit::LabelSpacing, 260);
    QVERIFY(qAbs(label->geometry().center().y() - edit.geometry().center().y()) <= 1);
    QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(label->text()));
}

void tst_Widgets::labeledEditDoubleClickSignals()
{
    QWidget parent;
    LabeledEdit edit(&parent);
    parent.show();
    QSignalSpy doubleClicked(&edit, &LabeledEdit::doubleClicked);
    // The simulated double click is a whole series of presses and releases, and the signal has to
    // come once for all of them.
    QTest::mouseDClick(&edit, Qt::LeftButton);
    QCOMPARE(doubleClicked.count(), 1);
}

void tst_Widgets::speedButtonsLatchIndependently()
{
    QWidget parent;
    SpeedButton first(&parent);
    SpeedButton second(&parent);
    second.move(0, 30);
    parent.show();
    QList<bool> seenAtClick;
    // Notes the state as a click handler sees it: the latch must have changed before clicked is
    // emitted. The two clicks on the first button therefore give true, then false.
    connect(&first, &QAbstractButton::clicked, this, [&] { seenAtClick.append(first.down()); });

    QTest::mouseClick(&first, Qt::LeftButton);
    QTest::mouseClick(&second, Qt::LeftButton);
    // Both stay down although they share a parent, so pressing one does not release the other.
    QVERIFY(first.down());
    QVERIFY(second.down());
    QTest::mouseClick(&first, Qt::LeftButton);
    QVERIFY(!first.down());
    QVERIFY(second.down());
    QCOMPARE(seenAtClick, QList<bool>({true, false}));

    // Setting the state by code is no click.
    first.setDown(true);
    QVERIFY(first.down());
    first.setDown(false);
    QCOMPARE(seenAtClick.size(), 2);
}

void tst_Widgets::radioButtonsClickWhenChecked()
{
    QWidget parent;
    RadioButton ms("ms", &parent);
    RadioButton rpm("fordulat / perc", &parent);
    rpm.move(0, 30);
    parent.show();
    QSignalSpy msClicks(&ms, &RadioButton::checkedClick);
    QSignalSpy rpmClicks(&rpm, &RadioButton::checkedClick);

    // Checking by code raises checkedClick just as a user's click does, so code that sets the
    // state also runs whatever is connected to it.
    ms.setChecked(true);
    QCOMPARE(msClicks.count(), 1);
    // Radio buttons under one parent exclude each other, so this click also unchecks ms. That
    // raises nothing on ms, whose count is still 1 further down.
    QTest::mouseClick(&rpm, Qt::LeftButton);
    QVERIFY(rpm.isChecked());
    QVERIFY(!ms.isChecked());
    QCOMPARE(rpmClicks.count(), 1);
    // A click on the button already checked changes nothing and must not signal again.
    QTest::mouseClick(&rpm, Qt::LeftButton);
    QCOMPARE(rpmClicks.count(), 1);

    // Unchecking by code is possible and raises nothing, so both can be left unchecked.
    rpm.setChecked(false);
    QVERIFY(!rpm.isChecked());
    QVERIFY(!ms.isChecked());
    QCOMPARE(rpmClicks.count(), 1);
    QCOMPARE(msClicks.count(), 1);
    // With both unchecked, the click is a real change for ms again, so its count goes from 1 to 2.
    QTest::mouseClick(&ms, Qt::LeftButton);
    QVERIFY(ms.isChecked());
    QCOMPARE(msClicks.count(), 2);
}

void tst_Widgets::colours_data()
{
    QTest::addColumn<int>("colour");
    QTest::addColumn<QColor>("expected");
    // Button face and window text follow the application's palette, so their expected values are
    // read from it rather than fixed; the other rows have set RGB values.
    const QPalette palette = QGuiApplication::palette();
    QTest::newRow("button face") << int(Colour::ButtonFace) << palette.color(QPalette::Button);
    QTest::newRow("window text") << int(Colour::WindowText) << palette.color(QPalette::WindowText);
    QTest::newRow("white") << int(Colour::White) << QColor(255, 255, 255);
    QTest::newRow("red") << int(Colour::Red) << QColor(255, 0, 0);
    QTest::newRow("lime") << int(Colour::Lime) << QColor(0, 255, 0);
    QTest::newRow("green") << int(Colour::Green) << QColor(13, 151, 30);
    QTest::newRow("activity") << int(Colour::Activity) << QColor(254, 101, 35);
}

void tst_Widgets::colours()
{
    QFETCH(int, colour);
    QFETCH(QColor, expected);
    QCOMPARE(toQColor(Colour(colour)), expected);
}

void tst_Widgets::shapeAndLabelColours()
{
    Shape shape;
    shape.resize(65, 29);
    // Read before any colour is set, this is the shape's default brush.
    QCOMPARE(shape.brushColour(), toQColor(Colour::ButtonFace));
    shape.setBrushColour(Colour::Green);
    // grab() draws the widget without showing it. The point (30, 14) is about the middle of the 65
    // by 29 shape and shows the brush, while (0, 0) lies on the black outline.
    QCOMPARE(shape.grab().toImage().pixelColor(30, 14), QColor(13, 151, 30));
    QCOMPARE(shape.grab().toImage().pixelColor(0, 0), QColor(Qt::black));

    Label label;
    label.setText("Szakadás");
    label.resize(61, 14);
    label.setBackgroundColour(Colour::Red);
    label.setTextColour(Colour::White);
    QCOMPARE(label.backgroundColour(), QColor(255, 0, 0));
    QCOMPARE(label.textColour(), QColor(255, 255, 255));
    // The point (1, 1) is close to the corner, where the background shows rather than the letters.
    QCOMPARE(label.grab().toImage().pixelColor(1, 1), QColor(255, 0, 0));
    label.setEnabled(false);
    // The white set above must not reach the palette's disabled group, or a disabled label would
    // look like an enabled one.
    QVERIFY(label.palette().color(QPalette::Disabled, QPalette::WindowText) != QColor(Qt::white));

    // A colour the label only shows through from its page is still made its own, so it stays
    // when the page's colours change.
    QWidget page;
    QPalette pagePalette = page.palette();
    pagePalette.setColor(QPalette::Window, toQColor(Colour::ButtonFace));
    pagePalette.setColor(QPalette::WindowText, Qt::black);
    page.setPalette(pagePalette);
    Label onPage;
    onPage.setParent(&page);
    // Both colours equal what the label already inherits from the page. A setter that returned
    // early on an unchanged colour would leave the label following the page, and the blue and
    // yellow set below would show through.
    onPage.setBackgroundColour(Colour::ButtonFace);
    onPage.setTextColour(QColor(Qt::black));
    QVERIFY(onPage.autoFillBackground());
    pagePalette.setColor(QPalette::Window, Qt::blue);
    pagePalette.setColor(QPalette::WindowText, Qt::yellow);
    page.setPalette(pagePalette);
    QCOMPARE(onPage.backgroundColour(), toQColor(Colour::ButtonFace));
    QCOMPARE(onPage.textColour(), QColor(Qt::black));
}

void tst_Widgets::groupBoxFrameIsTheEtchedLine_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("caption");
    QTest::newRow("input group") << QSize(294, 100) << QStringLiteral("IN1 (#1 bemenet)");
    QTest::newRow("no caption") << QSize(242, 75) << QString();
    QTest::newRow("caption wider than the box") << QSize(40, 30) << QStringLiteral("Beállítások");
    // The last two sizes differ by one pixel each way, so the drawing is compared on both sides of
    // the limit named in the rows.
    QTest::newRow("smallest drawn as lines") << QSize(5, 18) << QString();
    QTest::newRow("too small for two lines") << QSize(4, 17) << QString();
}

// The frame is drawn as filled lines for speed; it must stay, pixel for pixel, the etched
// rectangle of the platform's shade-rectangle helper, with the caption's gap cut out of it.
void tst_Widgets::groupBoxFrameIsTheEtchedLine()
{
    QFETCH(QSize, size);
    QFETCH(QString, caption);
    QStyle *style = GroupBoxStyle::instance();
    QStyleOptionGroupBox box;
    box.rect = QRect(QPoint(0, 0), size);
    box.text = caption;
    // Both pictures are drawn from this one option, so a machine that puts another font in place
    // of Arial changes them alike.
    box.fontMetrics = QFontMetrics(QFont(QStringLiteral("Arial")));
    // A palette made from one button colour has its light and dark shades worked out from that
    // colour, so the etched line does not depend on the desktop's theme.
    box.palette = QPalette(QColor(236, 233, 216));
    box.state = QStyle::State_Enabled;
    box.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;

    // Six pixels more each way and the shift by 3 leave a margin all round, 300 by 106 for the
    // first row, so anything drawn outside the box shows up as a difference.
    QImage drawn(size + QSize(6, 6), QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::gray);
    QImage expected = drawn;
    {
        QPainter painter(&drawn);
        painter.translate(3, 3);
        style->drawComplexControl(QStyle::CC_GroupBox, &box, &painter);
    }
    {
        QPainter painter(&expected);
        painter.translate(3, 3);
        // The places of frame and caption are asked from the style itself, so this test compares
        // how they are drawn, not where the style puts them.
        const QRect label
            = style->subControlRect(QStyle::CC_GroupBox, &box, QStyle::SC_GroupBoxLabel);
        // The clip keeps the line out of the caption's gap. It has to be undone before the caption
        // is drawn, because the caption goes exactly into the area the clip leaves out.
        painter.save();
        if (!label.isEmpty())
            painter.setClipRegion(QRegion(box.rect).subtracted(QRegion(label)));
        qDrawShadeRect(&painter,
                       style->subControlRect(QStyle::CC_GroupBox, &box, QStyle::SC_GroupBoxFrame),
                       box.palette, true, 1, 0);
        painter.restore();
        if (!label.isEmpty())
            style->drawItemText(&painter, label, Qt::AlignCenter, box.palette, true, caption,
                                QPalette::WindowText);
    }
    QCOMPARE(drawn, expected);
}

void tst_Widgets::textFit_data()
{
    QTest::addColumn<bool>("wrap"); // FitLines, else ElideLines
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maxLines");
    QTest::addColumn<QString>("expected"); // empty: only the properties below are checked
    // -1 stands for more than one line but no more than maxLines, for text whose exact number of
    // lines depends on the font.
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("ellipsis");

    const QString longLine = QStringLiteral(
        "/dev/ttyUSB0: permission denied. Join its group dialout: sudo usermod -aG dialout "
        "$USER, then log in again.");
    QTest::newRow("fit: short text as it is")
        << true << "/dev/ttyS1: in use" << 3 << "/dev/ttyS1: in use" << 1 << false;
    QTest::newRow("fit: long text wraps") << true << longLine << 8 << QString() << -1 << false;
    QTest::newRow("fit: what does not fit ends in an ellipsis")
        << true << longLine << 2 << QString() << 2 << true;
    // The first paragraph fits the width on its own, so only the ellipsis can tell the reader that
    // more was left out.
    QTest::newRow("fit: a second paragraph left out")
        << true << "/dev/ttyS1: in use\n/dev/ttyS2: in use" << 1 << QString() << 1 << true;
    QTest::newRow("elide: lines kept as lines")
        << false << "/dev/ttyS1: in use\n/dev/ttyS2: in use" << 3
        << "/dev/ttyS1: in use\n/dev/ttyS2: in use" << 2 << false;
    // Three lines are allowed, yet one is expected: eliding shortens a long line and never wraps
    // it.
    QTest::newRow("elide: a long line cut") << false << longLine << 3 << QString() << 1 << true;
    QTest::newRow("elide: lines left out")
        << false << "a: in use\nb: in use\nc: in use" << 2 << QString() << 2 << true;
}

void tst_Widgets::textFit()
{
    QFETCH(bool, wrap);
    QFETCH(QString, text);
    QFETCH(int, maxLines);
    QFETCH(QString, expected);
    QFETCH(int, lines);
    QFETCH(bool, ellipsis);
    QFont font(QStringLiteral("Arial"));
    // A size in pixels keeps the text's width independent of the screen's resolution, which
    // matters against the fixed width of 212.
    font.setPixelSize(11);
    const int width = 212;
    const QString fitted
        = wrap ? FitLines(text, font, width, maxLines) : ElideLines(text, font, width, maxLines);
    if (!expected.isEmpty())
        QCOMPARE(fitted, expected);
    const QStringList fittedLines = fitted.split(QLatin1Char('\n'));
    if (lines > 0)
        QCOMPARE(fittedLines.size(), lines);
    else
        QVERIFY(fittedLines.size() > 1 && fittedLines.size() <= maxLines);
    // The ellipsis is the single character U+2026, not three dots, and it stands at the end of the
    // whole text.
    QCOMPARE(fitted.endsWith(QChar(0x2026)), ellipsis);
    const QFontMetrics metrics(font);
    for (const QString &line : fittedLines)
        QVERIFY2(metrics.horizontalAdvance(line) <= width, qPrintable(line));
    // Nothing is lost where everything fits.
    if (!ellipsis) {
        // A break that took the place of a space turns back into that space, so the text equals
        // the original. A break inside a word would add a space and fail here.
        QString joined = fittedLines.join(QLatin1Char(' '));
        QCOMPARE(joined.simplified(),
                 QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified());
    }
}

void tst_Widgets::dialogFilter_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("expected");
    QTest::newRow("pc-en") << "TRAVON77 Settings File (*.tvf)|*.tvf"
                           << "TRAVON77 Settings File (*.tvf)";
    QTest::newRow("hungarian") << "TRAVON77 beállítás fájl (*.tvb)|*.tvb"
                               << "TRAVON77 beállítás fájl (*.tvb)";
    // A description that does not name its patterns gets them added in brackets, with spaces for
    // the semicolons. In the rows above they are already named, so only the part behind the bar
    // goes.
    QTest::newRow("bare description") << "Settings|*.tvb;*.tvf"
                                      << "Settings (*.tvb *.tvf)";
}

void tst_Widgets::dialogFilter()
{
    QFETCH(QString, filter);
    QFETCH(QString, expected);
    QCOMPARE(QtMessages::nameFilter(filter), expected);
}

void tst_Widgets::boxLineBreaks()
{
    // The pair \n\r counts as one break; turning each of its characters into a break would leave
    // an empty line. A lone \r, as in the next check, is a break too.
    QCOMPARE(QtMessages::boxText("Nincs bejelölt\n\rBemenet típus"),
             QStringLiteral("Nincs bejelölt\nBemenet típus"));
    QCOMPARE(QtMessages::boxText("TCOMPORT : cannot open COM3\rNo such file"),
             QStringLiteral("TCOMPORT : cannot open COM3\nNo such file"));
}

void tst_Widgets::boxesShowTextAsText()
{
    // A file named like markup is quoted in the box as it is: nothing of it is drawn.
    QtMessages messages;
    const QString text = QStringLiteral("<img src=secret.png>.tvf: <h1>BIG</h1>");
    Qt::TextFormat format = Qt::AutoText;
    QString seen;
    QTimer closer;
    // The call that shows a box returns only when the box is closed, so the timer has to be
    // running beforehand. It fires inside the box's own event loop, reads the box and accepts it;
    // a tick that finds no message box does nothing and the next one tries again.
    closer.setInterval(10);
    connect(&closer, &QTimer::timeout, this, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            format = box->textFormat();
            seen = box->text();
            box->accept();
        }
    });
    closer.start();
    messages.showError(text);
    QCOMPARE(format, Qt::PlainText);
    QCOMPARE(seen, text);
    // Set back so that the value left by the first box cannot pass for that of the second.
    format = Qt::AutoText;
    messages.showInformation(text);
    QCOMPARE(format, Qt::PlainText);
}

QTEST_MAIN(tst_Widgets)
#include "tst_widgets.moc"
