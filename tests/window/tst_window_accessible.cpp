// The window as assistive tools read it through Qt's accessibility: every control named, with a
// role, in both languages; lamps, flags and readouts stating their state in words, and the
// pulse page saying what a readout changed; the settings page's tab order; the settings page
// filled, checked and written with the keyboard alone; the Tools menu and the tool windows from
// the keyboard. (The events a screen reader hears are counted from outside, over the real
// accessibility bus, by the integration test.)
#include "WindowFixture.h"

#include "operations/SettingsBlock.h"
#include "ui/tools/CompareWindow.h"
#include "ui/tools/LinkMonitorWindow.h"
#include "ui/tools/TechnicianTools.h"
#include "ui/tools/TrendWindow.h"
#include "ui/widgets/MenuButton.h"
#include "ui/widgets/Shape.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QMenu>
#include <QRadioButton>
#include <QtTest>
#include <map>

namespace {

// Virtual milliseconds allowed for an operation to finish, handed to runUntilIdle in place of its
// default of 10000. The fixture's clock is simulated, so the limit bounds the simulated time and
// not a real wait of 30 seconds.
constexpr qint64 Limit = 30000;

// The interface belongs to Qt's accessibility cache, so callers must not delete it. The result is
// null when Qt has no interface for the control, which callers have to check before using it.
QAccessibleInterface *accessible(QWidget *control)
{
    return QAccessible::queryAccessibleInterface(control);
}

// A control without an interface gives a visible marker instead of an empty string, so a failed
// comparison tells a missing interface from a missing name. A test that must tell the two apart
// asks accessible() itself, as everyControlNamed does.
QString nameOf(QWidget *control)
{
    QAccessibleInterface *iface = accessible(control);
    return iface ? iface->text(QAccessible::Name) : QStringLiteral("<no interface>");
}

// The role Qt gives a control of this kind; the lamps and the readouts are labels.
QAccessible::Role expectedRole(const QWidget *control)
{
    if (qobject_cast<const Shape *>(control) || qobject_cast<const QLabel *>(control))
        return QAccessible::StaticText;
    if (qobject_cast<const QLineEdit *>(control))
        return QAccessible::EditableText;
    if (qobject_cast<const QCheckBox *>(control))
        return QAccessible::CheckBox;
    // Check boxes and radio buttons are tested ahead of the general button case because both are
    // checkable QAbstractButtons: a radio button that reached that case would be expected to read
    // as a check box.
    if (qobject_cast<const QRadioButton *>(control))
        return QAccessible::RadioButton;
    if (qobject_cast<const MenuButton *>(control))
        return QAccessible::ButtonMenu;
    // A toggle button reads as a box that is checked while it is down.
    if (auto *button = qobject_cast<const QAbstractButton *>(control))
        return button->isCheckable() ? QAccessible::CheckBox : QAccessible::Button;
    if (qobject_cast<const QGroupBox *>(control))
        return QAccessible::Grouping;
    if (qobject_cast<const QListWidget *>(control))
        return QAccessible::List;
    return QAccessible::Client; // the window, the page control and its pages
}

/// A control of the window to look at, by its path: its name, or a radio group's name and
/// the item's index after a '#'.
QWidget *controlAt(TForm_Main *window, const QString &path)
{
    // For "RadioGroup_7700BemTip4#1" the parts are the group's name and "1", which gives the
    // group's button(1). A path without '#' has one part and gives the control itself.
    const QStringList parts = path.split(QLatin1Char('#'));
    // findChild searches the descendants alone, so the window's own name has to be matched here.
    if (window->objectName() == parts[0])
        return window;
    // The search goes through all levels and gives null for an unknown name; the tests check for
    // that before they use the control.
    auto *control = window->findChild<QWidget *>(parts[0]);
    if (parts.size() > 1)
        if (auto *group = qobject_cast<RadioGroup *>(control))
            return group->button(parts[1].toInt());
    return control;
}

/// The input (1 … 8) of each eight-fold control, by path.
QHash<QString, int> inputsOf(const TForm_Main *w)
{
    // Keyed by the same path strings that controlPaths produces. A path that is not in the table
    // comes back from value() as 0, which everyControlNamed takes to mean that the control belongs
    // to no input.
    QHash<QString, int> inputs;
    for (int i = 0; i < 8; ++i) {
        const QList<QWidget *> controls {w->RadioGroup_7700BemTip[i],
                                         w->RadioGroup_7700BemEl[i],
                                         w->CheckBox_7700PergMentesites[i],
                                         w->LabeledEdit_7700BemTimeOut[i],
                                         w->Label_7700IN[i],
                                         w->Label_7700Szamlalo[i],
                                         w->Label_7700Overflow[i],
                                         w->Label_7700Ido[i],
                                         w->Label_Unit[i],
                                         w->Label_7700TimeOut[i],
                                         w->LabeledEdit_7700Ertek[i],
                                         w->SpeedButton_7700ErtekBeiras[i],
                                         w->Label_7700Szakadas[i],
                                         w->Label_7700Zarlat[i]};
        for (QWidget *control : controls)
            inputs.insert(control->objectName(), i + 1);
        // Radio items are entered under their group's path, in the form controlAt understands:
        // with i = 3 and k = 0 the path ends in "#0" and maps to input 4. If this form and the one
        // in controlPaths drift apart, the items lose their input check without failing.
        for (RadioGroup *group : {w->RadioGroup_7700BemTip[i], w->RadioGroup_7700BemEl[i]})
            for (int k = 0; k < group->count(); ++k)
                inputs.insert(group->objectName() + QLatin1Char('#') + QString::number(k), i + 1);
    }
    return inputs;
}

/// Every control the window shows, by path; Qt's own inner parts (tab bar, scroll bars) are
/// Qt's to name, and explicitly hidden controls are not read.
QStringList controlPaths(TForm_Main *window)
{
    // The window is put in by hand because findChildren returns descendants and leaves out the
    // object it is called on.
    QStringList paths {window->objectName()};
    for (QWidget *control : window->findChildren<QWidget *>()) {
        const QString name = control->objectName();
        // isHidden is true of a control that is itself hidden, not of one whose parent is out of
        // sight, so the controls on a page that is not in front are still listed.
        if (control->isHidden())
            continue;
        if (auto *group = qobject_cast<RadioGroup *>(control))
            for (int k = 0; k < group->count(); ++k)
                paths << name + QLatin1Char('#') + QString::number(k);
        // The group's own name is listed as well as its items. Nameless widgets are dropped, since
        // no path could lead back to them.
        if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_")))
            paths << name;
    }
    return paths;
}

// The key goes to whatever has the focus at this moment, so a run of presses follows the focus as
// it moves. QVERIFY leaves just this helper: the failure is recorded, but the caller carries on,
// which is why loops around press need a bound of their own.
void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus);
    QTest::keyClick(focus, Qt::Key(key), modifiers);
}

// The focused control is the control or lies inside it (a radio group's item).
bool focusIn(const QWidget *control)
{
    // focusWidget is null while no window of the application is active, so tests that rely on it
    // first wait for their window to become active.
    const QWidget *focus = QApplication::focusWidget();
    return focus && (focus == control || control->isAncestorOf(focus));
}

QString focusName()
{
    QWidget *focus = QApplication::focusWidget();
    return focus ? nameOf(focus) + QStringLiteral(" (") + focus->objectName() + QLatin1Char(')')
                 : QStringLiteral("nothing");
}

/// The popup menu that the next event loop turn finds open gives its entries' names to seen and
/// is closed.
void closeNextPopup(QStringList *seen)
{
    // Call this before the key that opens the menu. A menu that runs its own event loop holds up
    // the test until it closes, and the queued timer still fires inside that loop. It fires once:
    // if no menu is open by then, seen stays empty. The list must outlive the timer, which keeps a
    // pointer to it.
    QTimer::singleShot(0, [seen] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            for (QAction *action : menu->actions())
                seen->append(action->objectName());
            menu->close();
        }
    });
}

} // namespace

// Lets BuildProfile be the type of a test data column, for addColumn and QFETCH. The macro
// specialises a Qt template and so has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(BuildProfile)

class tst_WindowAccessible : public QObject
{
    Q_OBJECT

private slots:
    void cleanupTestCase();
    // Qt Test pairs slots by name: it calls the one ending in _data first, then runs its namesake
    // once for each row added there.
    void everyControlNamed_data();
    void everyControlNamed();
    void namesInWords_data();
    void namesInWords();
    void statesAfterReadoutWithFaults_data();
    void statesAfterReadoutWithFaults();
    void settingsPageTabOrder_data();
    void settingsPageTabOrder();
    void keyboardFillsChecksAndWrites_data();
    void keyboardFillsChecksAndWrites();
    void toolsMenuFromKeyboard_data();
    void toolsMenuFromKeyboard();
    void fileGroupNamedByItsCaptionAfterSave();
    void toolWindowsNamed_data();
    void toolWindowsNamed();
    void trendInputsShownFromKeyboard();

private:
    WindowFixture &window(BuildProfile profile);
    // One window per profile, shared by everyControlNamed and namesInWords, which just read it.
    // The expected names describe the untouched state, such as a closed port and counters not yet
    // read, so a test that opens the port, fills the page or runs an operation builds a fixture of
    // its own.
    std::map<BuildProfile, std::unique_ptr<WindowFixture>> m_windows;
};

void tst_WindowAccessible::cleanupTestCase()
{
    // Qt Test calls this after the last test, so the shared windows go while the application
    // object still exists.
    m_windows.clear();
}

WindowFixture &tst_WindowAccessible::window(BuildProfile profile)
{
    // The subscript inserts a null pointer for a profile not asked for before, and the reference
    // lets the next lines fill that same slot. Later calls find it filled and return the same
    // window.
    std::unique_ptr<WindowFixture> &f = m_windows[profile];
    if (!f)
        f = std::make_unique<WindowFixture>(profile);
    return *f;
}

void tst_WindowAccessible::everyControlNamed_data()
{
    QTest::addColumn<BuildProfile>("profile");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("input");
    // The rows are taken from the live window of each profile, so a control added to the form gets
    // its row without an edit here.
    for (BuildProfile p : AllProfiles) {
        TForm_Main *w = window(p).window.get();
        const QHash<QString, int> inputs = inputsOf(w);
        for (const QString &path : controlPaths(w))
            QTest::addRow("%s/%s", ProfileName(p), qPrintable(path))
                << p << path << inputs.value(path);
    }
}

void tst_WindowAccessible::everyControlNamed()
{
    QFETCH(BuildProfile, profile);
    QFETCH(QString, path);
    QFETCH(int, input);

    QWidget *control = controlAt(window(profile).window.get(), path);
    QVERIFY(control);
    QAccessibleInterface *iface = accessible(control);
    QVERIFY(iface);
    const QString name = iface->text(QAccessible::Name);
    // A name made up of blanks counts as no name.
    QVERIFY2(!name.trimmed().isEmpty(), qPrintable(path));
    QCOMPARE(iface->role(), expectedRole(control));
    // An eight-fold control says its input: in its name, or a radio item in its description.
    if (input > 0) {
        // The closing blank makes the number a whole word: input 4 looks for "IN4 ", as in "IN4
        // counter: not read yet". Both places are accepted because a radio item may carry its own
        // caption as its name and the input in its description.
        const QString in = QStringLiteral("IN%1 ").arg(input);
        QVERIFY2(name.startsWith(in) || iface->text(QAccessible::Description).startsWith(in),
                 qPrintable(name));
    }
}

void tst_WindowAccessible::namesInWords_data()
{
    QTest::addColumn<BuildProfile>("profile");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    // One call adds two rows for the same path, one per language. The names become QStrings
    // through the conversion that reads UTF-8, so the accented letters depend on this source being
    // saved as UTF-8.
    const auto row = [](const char *path, const QString &english, const QString &hungarian) {
        QTest::addRow("pc-en/%s", path) << BuildProfile::PcEn << path << english;
        QTest::addRow("pc/%s", path) << BuildProfile::Pc << path << hungarian;
    };
    row("Shape_Port", "Port lamp: closed", "Portlámpa: zárva");
    row("Shape_TX", "TX: dark", "TX: nem világít");
    row("Shape_RX", "RX: dark", "RX: nem világít");
    row("Label_7700IN4", "IN4 activity lamp: dark", "IN4 aktivitáslámpa: nem világít");
    row("Label_7700Szamlalo4", "IN4 counter: not read yet", "IN4 számláló: még nincs kiolvasva");
    row("Label_7700Ido4", "IN4 time between pulses: not read yet",
        "IN4 impulzusköz: még nincs kiolvasva");
    row("Label_7700Szakadas4", "IN4 open circuit: not active", "IN4 szakadás: nem aktív");
    row("Label_7700Zarlat8", "IN8 short circuit: not active", "IN8 zárlat: nem aktív");
    row("Label_7700Overflow1", "IN1 counter over 4 billions: not active",
        "IN1 számláló túlcsordult: nem aktív");
    row("Label_7700TimeOut2", "IN2 time over the maximum: not active",
        "IN2 impulzusköz a maximum felett: nem aktív");
    // Error flags are numbered by bit, from 0, while the inputs count from 1: Label_7700Szakadas4
    // is element 3 of its array, but error bit 2 is element 2 of its own.
    row("Label_7700AltHibaBit5", "Current error: NAMUR input error: not active",
        "Jelenlegi hiba: NAMUR bemeneti hiba: nem aktív");
    row("Label_7700MegorzodoAltHibaBit0", "Error until cleared: Invalid settings: not active",
        "Törlésig megőrződő hiba: A beállítások megsérültek: nem aktív");
    row("RadioGroup_7700BemTip4", "IN4 Type", "IN4 Bemenet típus");
    row("RadioGroup_7700BemEl4", "IN4 Counted event", "IN4 Számlálandó");
    row("CheckBox_7700PergMentesites4", "IN4 Debounced input", "IN4 Bemenet pergésmentesítés");
    row("LabeledEdit_7700BemTimeOut4", "IN4 Max. time between pulses [ms]",
        "IN4 Max. idő 2 impulzus között [ms]");
    row("ListBox_7700MbSebesseg", "Baud rate", "Adatátviteli sebesség");
    row("ListBox_ComPortLista", "List of serial ports", "Soros portok listája");
    row("LabeledEdit_7700MbKeszulekcim", "Address [1-247]", "Készülékcím [1-247]");
    row("LabeledEdit_7700Ertek4", "IN4 new value", "IN4 kívánt érték");
    row("SpeedButton_7700ErtekBeiras4", "IN4 select for writing", "IN4 kijelölés beíráshoz");
    row("GroupBox_SorosPortKivalasztasa", "Serial port", "Soros port");
    row("GroupBox_KeszulekOlvasasIras", "Instrument", "Készülék");
    row("ToolButton_Tools", "Tools", "Eszközök");
    // Hidden while every port opens, yet read by a tool that walks the window.
    row("Label_PortHint", "Ports that cannot be opened", "Meg nem nyitható portok");
}

void tst_WindowAccessible::namesInWords()
{
    QFETCH(BuildProfile, profile);
    QFETCH(QString, path);
    QFETCH(QString, name);

    QWidget *control = controlAt(window(profile).window.get(), path);
    QVERIFY(control);
    QCOMPARE(nameOf(control), name);
}

void tst_WindowAccessible::statesAfterReadoutWithFaults_data()
{
    QTest::addColumn<BuildProfile>("profile");
    QTest::addColumn<QStringList>("before"); // port lamp, open circuit, supply error
    QTest::addColumn<QStringList>("after");
    // The %1 is filled by the test with the label's own text, so the pattern checks the words
    // around the count and not the count itself.
    QTest::addColumn<QString>("counterPattern");
    QTest::newRow("pc-en") << BuildProfile::PcEn
                           << QStringList {"Port lamp: closed", "IN4 open circuit: not active",
                                           "Current error: 8.2 V NAMUR power error: not active"}
                           << QStringList {"Port lamp: open", "IN4 open circuit: active",
                                           "Current error: 8.2 V NAMUR power error: active"}
                           << "IN4 counter: %1 pulses";
    QTest::newRow("pc") << BuildProfile::Pc
                        << QStringList {"Portlámpa: zárva", "IN4 szakadás: nem aktív",
                                        "Jelenlegi hiba: 8,2 V tápfeszültség hiba: nem aktív"}
                        << QStringList {"Portlámpa: nyitva", "IN4 szakadás: aktív",
                                        "Jelenlegi hiba: 8,2 V tápfeszültség hiba: aktív"}
                        << "IN4 számláló: %1 impulzus";
}

void tst_WindowAccessible::statesAfterReadoutWithFaults()
{
    QFETCH(BuildProfile, profile);
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    QFETCH(QString, counterPattern);

    WindowFixture f(profile);
    // Reads the names afresh on each call, in the order of the before and after columns, so the
    // lists can be compared whole and an index means the same thing in all three.
    const auto states = [&f] {
        return QStringList {nameOf(f->Shape_Port), nameOf(f->Label_7700Szakadas[3]),
                            nameOf(f->Label_7700AltHibaBit[2])};
    };
    QCOMPARE(states(), before);
    f.connectInstrument();
    // Inputs are numbered from 1 here, so 4 is the input behind Szakadas[3].
    f.instrument.setOpen(4, true);
    // 0x04 has bit 2 set, which is the flag AltHibaBit[2] that states() reads last.
    f.instrument.setErrorBits(0x04);
    QVERIFY(f.openPort());
    // Just the port lamp is compared at this point; the two flags are compared after the readout
    // below.
    QCOMPARE(states().first(), after.first());

    f->Button_7700ImpulzusKiolvasas->click();
    // The click starts the readout, and its answers arrive as the virtual clock is moved on, so
    // nothing may be compared before this returns.
    QVERIFY(f.runUntilIdle(Limit));
    QCOMPARE(states(), after);
    // The neighbouring input shows that the fault was put on the right one. The text is copied
    // first because replace changes the string it is called on, and before[1] is needed again
    // below.
    QCOMPARE(nameOf(f->Label_7700Szakadas[2]), QString(before[1]).replace("IN4", "IN3"));
    QCOMPARE(nameOf(f->Label_7700Szamlalo[3]),
             counterPattern.arg(f->Label_7700Szamlalo[3]->text()));
    // A greyed flag is an inactive one, not an unavailable control.
    QVERIFY(!accessible(f->Label_7700Szakadas[2])->state().disabled);
    // The page's one announcement of the readout says what changed, and only that.
    const QString said = f->TabSheet_Impulzusok->accessibleDescription();
    // The active text is no part of the inactive one, since "circuit: active" does not occur in
    // "circuit: not active", so a plain search tells the states apart.
    QVERIFY2(said.contains(after[1]) && said.contains(after[2]), qPrintable(said));
    QVERIFY2(!said.contains(QString(before[1]).replace("IN4", "IN3")), qPrintable(said));

    // The fault goes: the next readout says so.
    f.instrument.setOpen(4, false);
    // The error bits are left set, so the checks that follow look at the open circuit alone.
    f->Button_7700ImpulzusKiolvasas->click();
    QVERIFY(f.runUntilIdle(Limit));
    QCOMPARE(nameOf(f->Label_7700Szakadas[3]), before[1]);
    QVERIFY2(f->TabSheet_Impulzusok->accessibleDescription().contains(before[1]),
             qPrintable(f->TabSheet_Impulzusok->accessibleDescription()));
}

void tst_WindowAccessible::settingsPageTabOrder_data()
{
    QTest::addColumn<BuildProfile>("profile");
    QTest::addColumn<bool>("firstInitialisation");
    QTest::newRow("pc-en") << BuildProfile::PcEn << false;
    QTest::newRow("pc") << BuildProfile::Pc << false;
    QTest::newRow("plain") << BuildProfile::Plain << false;
    QTest::newRow("pc-en, first initialisation shown") << BuildProfile::PcEn << true;
}

void tst_WindowAccessible::settingsPageTabOrder()
{
    QFETCH(BuildProfile, profile);
    QFETCH(bool, firstInitialisation);

    WindowFixture f(profile);
    // Tab passes over hidden and disabled controls, so the button needs both calls to become a
    // stop.
    if (firstInitialisation) {
        f->Button_GyariElsoInicB->setEnabled(true);
        f->Button_GyariElsoInicB->setVisible(true);
    }
    QVERIFY(f.showActive());
    // A radio group is one stop: Tab enters it, the arrow keys move among its items.
    QList<QWidget *> expected;
    const auto input = [&](int n) {
        expected << f->RadioGroup_7700BemTip[n - 1] << f->RadioGroup_7700BemEl[n - 1]
                 << f->LabeledEdit_7700BemTimeOut[n - 1] << f->CheckBox_7700PergMentesites[n - 1];
    };
    // The stops do not follow the input numbers: 4 comes before 3, and 7 and 8 come after the
    // Modbus fields. keyboardFillsChecksAndWrites walks the same sequence, so a change of order
    // has to be made in both tests.
    for (int n : {1, 2, 4, 3, 5, 6})
        input(n);
    expected << f->RadioGroup_7700MbParitas << f->ListBox_7700MbSebesseg
             << f->LabeledEdit_7700MbKeszulekcim << f->CheckBox_7700MbRFelLe
             << f->CheckBox_7700MbRLezaro << f->LabeledEdit_7700MbIdokorlat
             << f->LabeledEdit_7700MbValaszKeslIdo;
    input(7);
    input(8);
    if (firstInitialisation)
        expected << f->Button_GyariElsoInicB;
    // The pulse page is not shown: the right column follows.
    expected << f->Button_Megnyitas;

    // The focus is placed by hand for step 0, and the loop presses Tab from step 1 on. With 8
    // inputs of 4 stops, 7 further fields and the open button there are 40 stops and so 39 Tabs,
    // one more of each with the extra button.
    f->RadioGroup_7700BemTip[0]->button(0)->setFocus(Qt::TabFocusReason);
    for (int k = 0; k < expected.size(); ++k) {
        if (k > 0)
            press(Qt::Key_Tab);
        QVERIFY2(focusIn(expected[k]),
                 qPrintable(QStringLiteral("step %1: %2 instead of %3")
                                .arg(k)
                                .arg(focusName(), nameOf(expected[k]))));
    }
}

void tst_WindowAccessible::keyboardFillsChecksAndWrites_data()
{
    QTest::addColumn<BuildProfile>("profile");
    QTest::addColumn<QString>("done");
    QTest::newRow("pc-en") << BuildProfile::PcEn << "Ready.";
    QTest::newRow("pc") << BuildProfile::Pc << "A letöltés sikeresen befejeződött.";
}

void tst_WindowAccessible::keyboardFillsChecksAndWrites()
{
    QFETCH(BuildProfile, profile);
    QFETCH(QString, done);

    WindowFixture f(profile);
    f.connectInstrument();
    QVERIFY(f.showActive());
    // Stops after 40 Tabs, so a target that cannot be reached ends in a failure naming the focused
    // control instead of an endless loop.
    const auto tabTo = [](QWidget *target) {
        for (int k = 0; k < 40 && !focusIn(target); ++k)
            press(Qt::Key_Tab);
        QVERIFY2(focusIn(target), qPrintable(focusName()));
    };

    // The port: the open button, the list after it, back and open.
    f->Button_Megnyitas->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f->ListBox_ComPortLista);
    // Home goes to the first entry. The window lists the ports in reverse, so from the fixture's
    // two that is /dev/ttyS1.
    press(Qt::Key_Home);
    press(Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), f->Button_Megnyitas);
    press(Qt::Key_Space);
    QVERIFY(f->PortOpen);

    // The settings page, field by field in the tab order, from the first type item on.
    const SettingsPage page = ValidSettingsPage();
    tabTo(f->RadioGroup_7700BemTip[0]);
    // In a radio group the arrow keys go to the item, Space checks it.
    const auto choose = [](RadioGroup *g, int index) {
        QVERIFY2(focusIn(g), qPrintable(focusName()));
        // Each turn finds the focused item and moves one step towards the wanted one: from item 0
        // to item 2 takes two Downs. The turns are limited to the number of items, and the
        // comparison after the loop catches a focus that went elsewhere.
        for (int k = 0; k < g->count() && QApplication::focusWidget() != g->button(index); ++k) {
            int at = 0;
            while (at < g->count() && g->button(at) != QApplication::focusWidget())
                ++at;
            press(at < index ? Qt::Key_Down : Qt::Key_Up);
        }
        QCOMPARE(QApplication::focusWidget(), g->button(index));
        press(Qt::Key_Space);
        QCOMPARE(g->itemIndex(), index);
        // Each of these helpers ends with a Tab, and the next one expects the focus to be on its
        // own control already. The calls therefore have to follow the tab order exactly.
        press(Qt::Key_Tab);
    };
    const auto type = [](QWidget *edit, const QString &text) {
        QCOMPARE(QApplication::focusWidget(), edit);
        QTest::keyClicks(edit, text);
        press(Qt::Key_Tab);
    };
    // Space toggles the box, so this gives the wanted state when the box starts unticked. The
    // comparison of the whole page further down would show a box that did not.
    const auto tick = [](QWidget *box, bool on) {
        QCOMPARE(QApplication::focusWidget(), box);
        if (on)
            press(Qt::Key_Space);
        press(Qt::Key_Tab);
    };
    const auto input = [&](int n) {
        const InputSettings &in = page.Inputs[n - 1];
        choose(f->RadioGroup_7700BemTip[n - 1], in.BemTip);
        choose(f->RadioGroup_7700BemEl[n - 1], in.BemEl);
        type(f->LabeledEdit_7700BemTimeOut[n - 1], in.BemTimeOut);
        tick(f->CheckBox_7700PergMentesites[n - 1], in.PergMentesites);
    };
    for (int n : {1, 2, 4, 3, 5, 6})
        input(n);
    choose(f->RadioGroup_7700MbParitas, page.MbParitas);
    QCOMPARE(QApplication::focusWidget(), f->ListBox_7700MbSebesseg);
    // Home sets a known start, so the number of Downs equals the wanted index: for index 3, three
    // presses from entry 0.
    press(Qt::Key_Home);
    for (int k = 0; k < page.MbSebesseg; ++k)
        press(Qt::Key_Down);
    press(Qt::Key_Tab);
    type(f->LabeledEdit_7700MbKeszulekcim, page.MbKeszulekcim);
    tick(f->CheckBox_7700MbRFelLe, page.MbRFelLe);
    tick(f->CheckBox_7700MbRLezaro, page.MbRLezaro);
    type(f->LabeledEdit_7700MbIdokorlat, page.MbIdokorlat);
    type(f->LabeledEdit_7700MbValaszKeslIdo, page.MbValaszKeslIdo);
    input(7);
    input(8);
    // Compared before writing, so a slip in the typing is told apart from a fault in the check or
    // the transfer.
    QCOMPARE(f->ReadSettingsPage(), page);

    // On to the write button, which checks the page and writes it.
    tabTo(f->Button_KX7700Letoltes);
    press(Qt::Key_Space);
    QVERIFY(f.runUntilIdle(Limit));
    // The whole list is compared, so an extra warning or question fails the test as surely as a
    // missing message.
    QCOMPARE(f.messages.texts(), QStringList {done});
    // Held in a local because the decoder gets a bare pointer into these bytes, which must stay
    // alive while it reads them.
    const QByteArray block = f.instrument.currentSettings();
    QCOMPARE(DecodeSettingsBlock(reinterpret_cast<const quint8 *>(block.constData())), page);
}

void tst_WindowAccessible::toolsMenuFromKeyboard_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Shift+F10") << "Shift+F10";
    QTest::newRow("menu key") << "menu key";
    QTest::newRow("Tab to the Tools button") << "Tab";
}

void tst_WindowAccessible::toolsMenuFromKeyboard()
{
    QFETCH(QString, how);

    WindowFixture f(BuildProfile::PcEn);
    QVERIFY(f.showActive());
    TechnicianTools &tools = *f->Tools;
    f->Button_FileMentes->setFocus(Qt::TabFocusReason);
    QStringList seen;
    // Queued ahead of all three ways of opening the menu, because the key or event may not return
    // until the menu has been closed.
    closeNextPopup(&seen);
    if (how == QLatin1String("Shift+F10")) {
        press(Qt::Key_F10, Qt::ShiftModifier);
    } else if (how == QLatin1String("menu key")) {
        // What the platform makes of the menu key: a keyboard context menu event for the
        // focused control.
        QWidget *focus = QApplication::focusWidget();
        QContextMenuEvent event(QContextMenuEvent::Keyboard, focus->rect().center(),
                                focus->mapToGlobal(focus->rect().center()));
        QApplication::sendEvent(focus, &event);
    } else {
        for (int k = 0; k < 10 && QApplication::focusWidget() != tools.ToolButton_Tools; ++k)
            press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), tools.ToolButton_Tools);
        press(Qt::Key_Space);
    }
    // Waits with the event loop running, which also covers a menu that opens without blocking: the
    // queued timer then gets its turn here. Further entries in the menu are allowed, as the loop
    // below asks just for these four.
    QTRY_VERIFY(!seen.isEmpty());
    for (QAction *action :
         {tools.Action_Logging, tools.Action_Trend, tools.Action_LinkMonitor, tools.Action_Compare})
        QVERIFY2(seen.contains(action->objectName()), qPrintable(seen.join(", ")));
}

void tst_WindowAccessible::fileGroupNamedByItsCaptionAfterSave()
{
    WindowFixture f(BuildProfile::PcEn);
    QCOMPARE(nameOf(f->GroupBox_FajlMuveletek), QStringLiteral("Settings file"));
    f.fillValidSettingsPage();
    // The file dialog's answer is laid ready before the click that asks for it. The folder is the
    // fixture's temporary one.
    f.messages.dialogAnswers << f.folder.filePath(QStringLiteral("plant.kx7"));
    f->Button_FileMentes->click();
    QVERIFY(f->GroupBox_FajlMuveletek->title().contains(QStringLiteral("plant")));
    // Compared with the title as it now stands, so the test fails if the accessible name stays at
    // the earlier "Settings file".
    QCOMPARE(nameOf(f->GroupBox_FajlMuveletek), f->GroupBox_FajlMuveletek->title());
}

void tst_WindowAccessible::toolWindowsNamed_data()
{
    QTest::addColumn<BuildProfile>("profile");
    QTest::newRow("pc-en") << BuildProfile::PcEn;
    QTest::newRow("pc") << BuildProfile::Pc;
}

void tst_WindowAccessible::toolWindowsNamed()
{
    QFETCH(BuildProfile, profile);

    WindowFixture f(profile);
    TechnicianTools &tools = *f->Tools;
    tools.ShowTrend();
    tools.ShowLinkMonitor();
    tools.ShowCompare();
    // The element type is spelled out because the three pointers have different window classes,
    // from which the compiler could not deduce a common one.
    for (QWidget *window : std::initializer_list<QWidget *> {
             tools.Window_Trend, tools.Window_LinkMonitor, tools.Window_Compare}) {
        QVERIFY(!nameOf(window).isEmpty());
        // An item view's inner parts are read through the view; the viewport of any other
        // scroll area (the plot's) is read as a control of its own.
        const auto inner = [window](const QWidget *w) {
            // Climbs from the control to the tool window, so a part nested at any depth inside an
            // item view counts as inner. The view itself does not, unless it lies in another one,
            // and its own name is therefore still checked.
            for (; w && w != window; w = w->parentWidget()) {
                if (w->objectName().startsWith(QLatin1String("qt_"))
                    || qobject_cast<const QAbstractItemView *>(w->parentWidget()))
                    return true;
            }
            return false;
        };
        for (QWidget *control : window->findChildren<QWidget *>()) {
            if (control->isHidden() || inner(control))
                continue;
            QVERIFY2(!nameOf(control).trimmed().isEmpty(),
                     qPrintable(window->objectName() + QLatin1Char('/')
                                + control->metaObject()->className()));
        }
    }
    // A bare count reads with its caption.
    QLabel *transactions = tools.Window_LinkMonitor->CounterValues[0];
    QCOMPARE(nameOf(transactions),
             transactions->accessibleName() + QStringLiteral(": ") + transactions->text());
}

void tst_WindowAccessible::trendInputsShownFromKeyboard()
{
    WindowFixture f(BuildProfile::PcEn);
    f->Tools->ShowTrend();
    TrendWindow *trend = f->Tools->Window_Trend;
    // Keyboard focus needs an active window, so setFocus and the focus comparison come after this
    // wait.
    QVERIFY(QTest::qWaitForWindowActive(trend));
    trend->Table->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), trend->Table);
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    // Two Downs lead from row 0 to row 2, and the same number is the index passed to InputShown.
    QCOMPARE(trend->Table->currentRow(), 2);
    press(Qt::Key_Space);
    // The first Space hides the input of the current row. Row 1 is checked too, to show that its
    // neighbour was left alone, and the second Space brings the input back.
    QVERIFY(!trend->InputShown(2));
    QVERIFY(trend->InputShown(1));
    press(Qt::Key_Space);
    QVERIFY(trend->InputShown(2));
}

// Generates main, which creates the application object and runs the test slots. The moc output is
// included after it because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(tst_WindowAccessible)
#include "tst_window_accessible.moc"
