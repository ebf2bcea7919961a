// The instrument operations driven through the window's buttons on the virtual clock: which
// operation a button starts, what a settings read shows, what a write sends and reports, the
// short-reply fault and the first-initialisation macro.
#include "WindowFixture.h"
#include "ui/widgets/Colours.h"

#include <QApplication>
#include <QtTest>

#include <algorithm>

namespace {

// Patience of a run that ends when the window is idle: ten transmissions of a write settings,
// each with its second of extra time-out, fit well within it.
constexpr qint64 Limit = 30000;

QString noReplyText(BuildProfile p)
{
    return isEnglish(p) ? QStringLiteral("The TRAVON77 have not responded.")
                        : QStringLiteral("A TRAVON77 nem válaszolt.");
}

QString wrongDeviceText(BuildProfile p)
{
    switch (p) {
    case BuildProfile::PcEn:
        return QStringLiteral("A #15 This is not a TRAVON77.");
    case BuildProfile::Pc:
        return QStringLiteral("A #15 című periféria nem TRAVON77.");
    default:
        return QStringLiteral("A #15 című periféria nem KX7700.");
    }
}

QString dataSourceText(BuildProfile p, const QString &source)
{
    return (isEnglish(p) ? QStringLiteral("Data source at startup: ")
                         : QStringLiteral("Indításkori adatforrás: "))
        + source;
}

// A settings block unlike the factory one in every field, valid for writing back.
QByteArray customBlock()
{
    QByteArray block = Bytes({7, 0, 5, 2, 1, 4, 6, 3});
    for (quint32 t : {0u, 1u, 3999999999u, 10000u, 250u, 65536u, 123456789u, 42u})
        for (int shift = 0; shift < 32; shift += 8)
            block.append(char((t >> shift) & 0xFF));
    block += Bytes({3, 9, 247, 3, 16, 39, 255});
    return block;
}

// The 73-byte pulse readout of status 0 with the given data source; the rest zero.
QByteArray readoutWithSource(quint8 code)
{
    QByteArray readout(73, '\0');
    readout[72] = char(code);
    return readout;
}

bool exchanged(const SimLink &link, const QByteArray &payload)
{
    const QList<Exchange> &sent = link.sentReplies();
    return std::any_of(sent.cbegin(), sent.cend(),
                       [&](const Exchange &e) { return e.payload == payload && e.intact; });
}

// The focused widget is the control or lies inside it (a group hands its focus to an item).
bool focusIn(const QWidget *control)
{
    const QWidget *focus = QApplication::focusWidget();
    return focus && (focus == control || control->isAncestorOf(focus));
}

} // namespace

Q_DECLARE_METATYPE(BuildProfile)
Q_DECLARE_METATYPE(Colour)

class tst_WindowOperations : public QObject
{
    Q_OBJECT

private slots:
    void settingsButtonsReplaceRunningOperation_data();
    void settingsButtonsReplaceRunningOperation();
    void requestsWaitForIdle_data();
    void requestsWaitForIdle();
    void readSettingsFillsPageAndWriteSendsItBack_data();
    void readSettingsFillsPageAndWriteSendsItBack();
    void factoryReadLeavesDataSource_data();
    void factoryReadLeavesDataSource();
    void dataSourceLabels_data();
    void dataSourceLabels();
    void writeValidatesFirst_data();
    void writeValidatesFirst();
    void writeReplyBoxes_data();
    void writeReplyBoxes();
    void shortReplyShowsNothing_data();
    void shortReplyShowsNothing();
    void firstInitialisation_data();
    void firstInitialisation();
    void firstInitialisationWithoutInstrument_data();
    void firstInitialisationWithoutInstrument();
};

void tst_WindowOperations::settingsButtonsReplaceRunningOperation_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QByteArray>("request");
    QTest::newRow("read settings") << "Button_KX7700AktBeallKiolvasas" << Bytes({4, 1});
    QTest::newRow("read factory defaults") << "Button_KX7700GyariBeall" << Bytes({4, 2});
    QTest::newRow("write settings") << "Button_KX7700Letoltes" << Bytes({4, 3});
}

void tst_WindowOperations::settingsButtonsReplaceRunningOperation()
{
    QFETCH(QString, button);
    QFETCH(QByteArray, request);

    WindowFixture f(BuildProfile::Pc);
    f.fillValidSettingsPage();
    f.connectInstrument();
    QVERIFY(f.openPort());

    // A readout is on the line and its answer on the way when the settings button is pressed.
    f->Button_7700ImpulzusKiolvasas->click();
    QVERIFY(f.runUntil([&] { return f.port.written.size() == 1; }));
    QCOMPARE(f.operations().OpStep, 131);
    f->findChild<QPushButton *>(button)->click();
    QVERIFY(f.runUntilIdle(Limit));

    const QList<QByteArray> sent = f.sentPayloads();
    QCOMPARE(sent.size(), 2);
    QCOMPARE(sent[0], Bytes({4, 4}));
    QCOMPARE(sent[1].left(2), request);
    QVERIFY(exchanged(f.link, Bytes({4, 4}))); // the readout was answered …
    for (const Label *counter : f->Label_7700Szamlalo)
        QCOMPARE(counter->text(), QStringLiteral("???")); // … and never shown
    for (const Label *lamp : f->Label_7700IN)
        QVERIFY(lamp->backgroundColour() != toQColor(Colour::Activity));

    if (request == Bytes({4, 3})) {
        QCOMPARE(f.messages.texts(), QStringList {"A letöltés sikeresen befejeződött."});
        QCOMPARE(f.instrument.currentSettings(), sent[1].mid(2));
    } else {
        QVERIFY(f.messages.boxes.isEmpty());
        QCOMPARE(f->LabeledEdit_7700BemTimeOut[0]->text(), QStringLiteral("10000"));
    }
}

void tst_WindowOperations::requestsWaitForIdle_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("releasesRefresh");
    QTest::newRow("refresh") << "Button_7700ImpulzusKiolvasas" << false;
    QTest::newRow("clear") << "Button_7700HibabitTorles" << true;
    QTest::newRow("write counters") << "Button_7700ImpulzusertekBeiras" << true;
    QTest::newRow("first initialisation, pulse page") << "Button_GyariElsoInic" << false;
    QTest::newRow("first initialisation, settings page") << "Button_GyariElsoInicB" << false;
}

void tst_WindowOperations::requestsWaitForIdle()
{
    QFETCH(QString, button);
    QFETCH(bool, releasesRefresh);

    WindowFixture f(BuildProfile::Pc);
    f.connectInstrument();
    QVERIFY(f.openPort());
    // Continuous refresh is on but paused, as the settings page is in front.
    f->PageControl_KX7700->setCurrentWidget(f->TabSheet_BeallithatoLetolthetoPar);
    f->SpeedButton_7700FolymatosKiolvasas->setDown(true);
    auto *pressed = f->findChild<QPushButton *>(button);
    QVERIFY(pressed);

    f->Button_KX7700AktBeallKiolvasas->click();
    pressed->click(); // before the start step
    QCOMPARE(f.operations().OpStep, 100);
    QVERIFY(f.runUntil([&] { return f.port.written.size() == 1; }));
    pressed->click(); // while the reply is awaited
    QCOMPARE(f.operations().OpStep, 101);
    QCOMPARE(f.operations().MacroStep, 0);
    QCOMPARE(f->SpeedButton_7700FolymatosKiolvasas->down(), !releasesRefresh);

    QVERIFY(f.runUntilIdle(Limit));
    f.run(1000);
    QCOMPARE(f.sentPayloads(), QList<QByteArray> {Bytes({4, 1})});
    QVERIFY(f.messages.boxes.isEmpty());
}

void tst_WindowOperations::readSettingsFillsPageAndWriteSendsItBack_data()
{
    QTest::addColumn<BuildProfile>("profile");
    QTest::addColumn<QString>("done");
    for (BuildProfile p : AllProfiles)
        QTest::newRow(ProfileName(p))
            << p << (isEnglish(p) ? "Ready." : "A letöltés sikeresen befejeződött.");
}

void tst_WindowOperations::readSettingsFillsPageAndWriteSendsItBack()
{
    QFETCH(BuildProfile, profile);
    QFETCH(QString, done);

    WindowFixture f(profile);
    const QByteArray block = customBlock();
    f.instrument.setCurrentSettings(block);
    f.connectInstrument();
    QVERIFY(f.openPort());

    f->Button_KX7700AktBeallKiolvasas->click();
    QVERIFY(f.runUntilIdle(Limit));
    QVERIFY(f.messages.boxes.isEmpty());

    const int types[8] = {1, 0, 1, 0, 0, 1, 1, 0};
    const bool debounced[8] = {false, true, true, false, true, true, false, false};
    const int edges[8] = {1, 0, 1, 0, 1, 0, 0, 1};
    const char *times[8] = {"0", "1", "3999999999", "10000", "250", "65536", "123456789", "42"};
    for (int i = 0; i < 8; ++i) {
        QCOMPARE(f->RadioGroup_7700BemTip[i]->itemIndex(), types[i]);
        QCOMPARE(f->CheckBox_7700PergMentesites[i]->isChecked(), debounced[i]);
        QCOMPARE(f->RadioGroup_7700BemEl[i]->itemIndex(), edges[i]);
        QCOMPARE(f->LabeledEdit_7700BemTimeOut[i]->text(), QString::fromLatin1(times[i]));
    }
    QCOMPARE(f->RadioGroup_7700MbParitas->itemIndex(), 2);
    QCOMPARE(f->ListBox_7700MbSebesseg->currentRow(), 8);
    QVERIFY(f->ListBox_7700MbSebesseg->currentItem()->isSelected());
    QCOMPARE(f->LabeledEdit_7700MbKeszulekcim->text(), QStringLiteral("247"));
    QVERIFY(f->CheckBox_7700MbRFelLe->isChecked());
    QVERIFY(f->CheckBox_7700MbRLezaro->isChecked());
    QCOMPARE(f->LabeledEdit_7700MbIdokorlat->text(), QStringLiteral("10000"));
    QCOMPARE(f->LabeledEdit_7700MbValaszKeslIdo->text(), QStringLiteral("255"));

    // The instrument forgets, so that only the write can bring the block back.
    f.instrument.setCurrentSettings(Instrument::FactorySettings());
    f->Button_KX7700Letoltes->click();
    QVERIFY(f.runUntilIdle(Limit));
    QCOMPARE(f.sentPayloads().last(), Bytes({4, 3}) + block);
    QCOMPARE(f.instrument.currentSettings(), block);
    QCOMPARE(f.messages.boxes.size(), 1);
    QCOMPARE(f.messages.boxes[0].kind, RecordingMessages::Box::Information);
    QCOMPARE(f.messages.boxes[0].text, done);
}

void tst_WindowOperations::factoryReadLeavesDataSource_data()
{
    QTest::addColumn<BuildProfile>("profile");
    for (BuildProfile p : AllProfiles)
        QTest::newRow(ProfileName(p)) << p;
}

void tst_WindowOperations::factoryReadLeavesDataSource()
{
    QFETCH(BuildProfile, profile);

    WindowFixture f(profile);
    f.instrument.setCurrentSettings(customBlock());
    f.instrument.setDataSource(2);
    f.connectInstrument();
    QVERIFY(f.openPort());
    f->Button_KX7700AktBeallKiolvasas->click();
    QVERIFY(f.runUntilIdle(Limit));
    QCOMPARE(f->Label_7700ParameterAdatforras->text(), dataSourceText(profile, "RAM2"));
    const QString settingsText = f->Label_7700ParameterAdatforras->text();
    const QColor settingsColour = f->Label_7700ParameterAdatforras->backgroundColour();
    const QString pulseText = f->Label_7700Adatforras->text();
    const QColor pulseColour = f->Label_7700Adatforras->backgroundColour();

    // The factory block carries no data source; a byte that followed it is not read as one.
    f.instrument.setDataSource(31);
    f->Button_KX7700GyariBeall->click();
    QVERIFY(f.runUntilIdle(Limit));
    QCOMPARE(f.sentPayloads().last(), Bytes({4, 2}));
    QCOMPARE(f->LabeledEdit_7700BemTimeOut[0]->text(), QStringLiteral("10000"));
    QCOMPARE(f->LabeledEdit_7700MbKeszulekcim->text(), QStringLiteral("1"));
    QCOMPARE(f->Label_7700ParameterAdatforras->text(), settingsText);
    QCOMPARE(f->Label_7700ParameterAdatforras->backgroundColour(), settingsColour);
    QCOMPARE(f->Label_7700Adatforras->text(), pulseText);
    QCOMPARE(f->Label_7700Adatforras->backgroundColour(), pulseColour);
}

void tst_WindowOperations::dataSourceLabels_data()
{
    QTest::addColumn<BuildProfile>("profile");
    QTest::addColumn<bool>("readout"); // else a settings read
    QTest::addColumn<int>("code");
    // A null text: the label keeps what it showed.
    QTest::addColumn<QString>("settingsText");
    QTest::addColumn<Colour>("settingsColour");
    QTest::addColumn<QString>("pulseText");
    QTest::addColumn<Colour>("pulseColour");

    for (BuildProfile p : AllProfiles) {
        const bool plain = isPlainFamily(p);
        const bool en = isEnglish(p);
        const Colour ram = plain ? Colour::Lime : Colour::ButtonFace;
        const QString settingsLost
            = en ? "The settings failed." : QStringLiteral("A beállítások elvesztek!");
        const QString eeprom = en ? "EEPROM error." : QStringLiteral("EEPROM hiba!");
        struct Shown
        {
            int code;
            QString text;
            Colour colour;
        };
        const auto forPage = [&](bool readout) {
            return QList<Shown> {
                {2, dataSourceText(p, "RAM2"), ram},
                {3, dataSourceText(p, "RAM3"), ram},
                {0, QString(), Colour::ButtonFace},
                {4, QString(), Colour::ButtonFace},
                {21, plain && readout ? QStringLiteral("A mért adatok elvesztek!") : settingsLost,
                 Colour::Red},
                {31, eeprom, Colour::Red},
            };
        };
        for (bool readout : {false, true}) {
            for (const Shown &s : forPage(readout)) {
                // The plain family shows the code only on the page of the operation.
                const bool onSettings = !plain || !readout;
                const bool onPulse = !plain || readout;
                QTest::addRow("%s/%s/%d", ProfileName(p), readout ? "readout" : "settings", s.code)
                    << p << readout << s.code << (onSettings ? s.text : QString()) << s.colour
                    << (onPulse ? s.text : QString()) << s.colour;
            }
        }
    }
}

void tst_WindowOperations::dataSourceLabels()
{
    QFETCH(BuildProfile, profile);
    QFETCH(bool, readout);
    QFETCH(int, code);
    QFETCH(QString, settingsText);
    QFETCH(Colour, settingsColour);
    QFETCH(QString, pulseText);
    QFETCH(Colour, pulseColour);

    WindowFixture f(profile);
    f.answerWith(readout ? readoutWithSource(quint8(code))
                         : Bytes({0}) + Instrument::FactorySettings() + char(code));
    QVERIFY(f.openPort());
    const QString settingsBefore = f->Label_7700ParameterAdatforras->text();
    const QColor settingsColourBefore = f->Label_7700ParameterAdatforras->backgroundColour();
    const QString pulseBefore = f->Label_7700Adatforras->text();
    const QColor pulseColourBefore = f->Label_7700Adatforras->backgroundColour();

    (readout ? f->Button_7700ImpulzusKiolvasas : f->Button_KX7700AktBeallKiolvasas)->click();
    QVERIFY(f.runUntilIdle(Limit));
    QVERIFY(f.messages.boxes.isEmpty());
    // The reply was shown: the page took it.
    if (readout)
        QCOMPARE(f->Label_7700Szamlalo[0]->text(), QStringLiteral("0"));
    else
        QCOMPARE(f->LabeledEdit_7700BemTimeOut[0]->text(), QStringLiteral("10000"));

    if (settingsText.isNull()) {
        QCOMPARE(f->Label_7700ParameterAdatforras->text(), settingsBefore);
        QCOMPARE(f->Label_7700ParameterAdatforras->backgroundColour(), settingsColourBefore);
    } else {
        QCOMPARE(f->Label_7700ParameterAdatforras->text(), settingsText);
        QCOMPARE(f->Label_7700ParameterAdatforras->backgroundColour(), toQColor(settingsColour));
    }
    if (pulseText.isNull()) {
        QCOMPARE(f->Label_7700Adatforras->text(), pulseBefore);
        QCOMPARE(f->Label_7700Adatforras->backgroundColour(), pulseColourBefore);
    } else {
        QCOMPARE(f->Label_7700Adatforras->text(), pulseText);
        QCOMPARE(f->Label_7700Adatforras->backgroundColour(), toQColor(pulseColour));
    }
}

void tst_WindowOperations::writeValidatesFirst_data()
{
    QTest::addColumn<BuildProfile>("profile");
    QTest::addColumn<bool>("pulsePageInFront");
    QTest::addColumn<bool>("freshPage"); // else a filled page with the address 300
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("control");
    for (BuildProfile p : AllProfiles) {
        const bool en = isEnglish(p);
        const QString unchecked = en ? "Unchecked\n\rType" : "Nincs bejelölt\n\rBemenet típus";
        const QString address = en
            ? "Address [1-247]:\n\rThe value max. limit is 247"
            : "Készülékcím [1-247]:\n\rA számérték nem lehet nagyobb,\n\rmint 247";
        for (bool pulse : {false, true}) {
            const char *page = pulse ? "pulse page" : "settings page";
            QTest::addRow("%s/fresh/%s", ProfileName(p), page)
                << p << pulse << true << unchecked << "RadioGroup_7700BemTip1";
            QTest::addRow("%s/address 300/%s", ProfileName(p), page)
                << p << pulse << false << address << "LabeledEdit_7700MbKeszulekcim";
        }
    }
}

void tst_WindowOperations::writeValidatesFirst()
{
    QFETCH(BuildProfile, profile);
    QFETCH(bool, pulsePageInFront);
    QFETCH(bool, freshPage);
    QFETCH(QString, message);
    QFETCH(QString, control);

    WindowFixture f(profile);
    f.connectInstrument();
    QVERIFY(f.openPort());
    if (!freshPage) {
        f.fillValidSettingsPage();
        f->LabeledEdit_7700MbKeszulekcim->setText("300");
    }
    f->PageControl_KX7700->setCurrentWidget(
        pulsePageInFront ? f->TabSheet_Impulzusok : f->TabSheet_BeallithatoLetolthetoPar);
    QVERIFY(f.showActive());

    f->Button_KX7700Letoltes->click();
    QCOMPARE(f.operations().OpStep, 0);
    f.run(3000);
    QVERIFY(f.port.written.isEmpty());
    QCOMPARE(f.messages.boxes.size(), 1);
    QCOMPARE(f.messages.boxes[0].kind, RecordingMessages::Box::Error);
    QCOMPARE(f.messages.boxes[0].text, message);

    // The failing control is brought to the front and holds the focus.
    QCOMPARE(f->PageControl_KX7700->currentWidget(), f->TabSheet_BeallithatoLetolthetoPar);
    auto *failing = f->findChild<QWidget *>(control);
    QVERIFY(failing);
    QTRY_VERIFY(focusIn(failing));
    if (!freshPage)
        QCOMPARE(f->LabeledEdit_7700MbKeszulekcim->text(), QStringLiteral("247"));
}

void tst_WindowOperations::writeReplyBoxes_data()
{
    QTest::addColumn<BuildProfile>("profile");
    QTest::addColumn<int>("status"); // -1: no reply at all
    QTest::addColumn<bool>("error"); // else an information box, if any
    QTest::addColumn<QString>("message"); // empty: no box
    QTest::addColumn<int>("transmissions");

    for (BuildProfile p : AllProfiles) {
        const bool en = isEnglish(p);
        const char *name = ProfileName(p);
        QTest::addRow("%s/done", name)
            << p << 0 << false
            << (en ? "Ready." : QStringLiteral("A letöltés sikeresen befejeződött.")) << 1;
        QTest::addRow("%s/parameters refused", name)
            << p << 1 << true
            << (en ? "Parameters error." : QStringLiteral("Egy vagy több paraméter hibás értékű."))
            << 1;
        QTest::addRow("%s/EEPROM failed", name)
            << p << 2 << true
            << (en ? "EEPROM error." : QStringLiteral("A KX7700 EEPROM égetés sikertelen.")) << 1;
        QTest::addRow("%s/wrong device", name) << p << 129 << true << wrongDeviceText(p) << 1;
        QTest::addRow("%s/no reply", name) << p << -1 << true << noReplyText(p) << 10;
        QTest::addRow("%s/unknown status", name) << p << 3 << false << QString() << 1;
    }
}

void tst_WindowOperations::writeReplyBoxes()
{
    QFETCH(BuildProfile, profile);
    QFETCH(int, status);
    QFETCH(bool, error);
    QFETCH(QString, message);
    QFETCH(int, transmissions);

    WindowFixture f(profile);
    f.fillValidSettingsPage();
    const SettingsPage entered = f->ReadSettingsPage();
    if (status >= 0)
        f.answerWith(Bytes({status}));
    QVERIFY(f.openPort());

    f->Button_KX7700Letoltes->click();
    QVERIFY(f.runUntilIdle(Limit));
    f.run(2000);
    QCOMPARE(f.port.written.size(), transmissions);
    for (const QByteArray &payload : f.sentPayloads())
        QCOMPARE(payload.left(2), Bytes({4, 3}));
    if (message.isEmpty()) {
        QVERIFY(f.messages.boxes.isEmpty());
    } else {
        QCOMPARE(f.messages.boxes.size(), 1);
        QCOMPARE(f.messages.boxes[0].kind,
                 error ? RecordingMessages::Box::Error : RecordingMessages::Box::Information);
        QCOMPARE(f.messages.boxes[0].text, message);
    }
    QCOMPARE(f->ReadSettingsPage(), entered); // what the user entered stays
}

void tst_WindowOperations::shortReplyShowsNothing_data()
{
    QTest::addColumn<bool>("readout"); // else a settings read
    QTest::newRow("settings read") << false;
    QTest::newRow("readout") << true;
}

void tst_WindowOperations::shortReplyShowsNothing()
{
    QFETCH(bool, readout);

    WindowFixture f(BuildProfile::Pc);
    f.instrument.setCurrentSettings(customBlock());
    f.connectInstrument();
    QVERIFY(f.openPort());
    QPushButton *operation
        = readout ? f->Button_7700ImpulzusKiolvasas : f->Button_KX7700AktBeallKiolvasas;
    QPushButton *other
        = readout ? f->Button_KX7700AktBeallKiolvasas : f->Button_7700ImpulzusKiolvasas;

    const auto pageNow = [&] {
        QStringList shown;
        if (readout) {
            for (int i = 0; i < 8; ++i)
                shown << f->Label_7700Szamlalo[i]->text() << f->Label_7700Ido[i]->text();
        } else {
            const SettingsPage page = f->ReadSettingsPage();
            for (const InputSettings &input : page.Inputs)
                shown << QString::number(input.BemTip) << QString::number(input.BemEl)
                      << input.BemTimeOut;
            shown << page.MbKeszulekcim << page.MbIdokorlat << page.MbValaszKeslIdo;
        }
        return shown;
    };

    operation->click();
    QVERIFY(f.runUntilIdle(Limit));
    const QStringList shown = pageNow();
    // The other operation's reply leaves the rest of the reply data unlike this page, so
    // showing a status-only reply would change the page.
    other->click();
    QVERIFY(f.runUntilIdle(Limit));
    f.instrument.setCurrentSettings(Instrument::FactorySettings());
    f.instrument.advance(5000);

    f.link.scriptFaults(Fault::StatusOnly);
    operation->click();
    QVERIFY(f.runUntilIdle(Limit));
    QCOMPARE(f.link.sentReplies().last().data, Bytes({0}));
    QCOMPARE(f.engine().KuldVeszResult, quint8(2));
    QVERIFY(f.messages.boxes.isEmpty());
    QCOMPARE(pageNow(), shown);

    // A whole reply is shown again.
    operation->click();
    QVERIFY(f.runUntilIdle(Limit));
    QVERIFY(pageNow() != shown);
}

void tst_WindowOperations::firstInitialisation_data()
{
    QTest::addColumn<BuildProfile>("profile");
    QTest::addColumn<int>("errorBit");
    QTest::addColumn<bool>("settingsPageButton");
    for (BuildProfile p : AllProfiles) {
        QTest::addRow("%s/settings damaged", ProfileName(p)) << p << 0 << false;
        QTest::addRow("%s/measured data lost", ProfileName(p)) << p << 1 << true;
    }
}

void tst_WindowOperations::firstInitialisation()
{
    QFETCH(BuildProfile, profile);
    QFETCH(int, errorBit);
    QFETCH(bool, settingsPageButton);

    WindowFixture f(profile);
    f.instrument.setErrorBits(quint8(1u << errorBit));
    f.instrument.setDataSource(21);
    f.connectInstrument();
    QVERIFY(f.openPort());
    QVERIFY(f->Button_GyariElsoInic->isHidden());
    QVERIFY(f->Button_GyariElsoInicB->isHidden());

    f->Button_7700ImpulzusKiolvasas->click();
    QVERIFY(f.runUntilIdle(Limit));
    QVERIFY(!f->Button_GyariElsoInic->isHidden());
    QVERIFY(!f->Button_GyariElsoInicB->isHidden());

    (settingsPageButton ? f->Button_GyariElsoInicB : f->Button_GyariElsoInic)->click();
    QCOMPARE(f.operations().MacroStep, 10);
    QVERIFY(f.runUntilIdle(Limit));
    f.run(1000);

    const QList<QByteArray> expected {Bytes({4, 4}), Bytes({4, 7}), Bytes({4, 1}), Bytes({4, 4})};
    QCOMPARE(f.sentPayloads(), expected);
    QVERIFY(f.messages.boxes.isEmpty());
    QVERIFY(f->Button_GyariElsoInic->isHidden());
    QVERIFY(f->Button_GyariElsoInicB->isHidden());
    // The settings were read back, with the data source the initialisation left.
    QCOMPARE(f->Label_7700ParameterAdatforras->text(), dataSourceText(profile, "RAM1"));
    QCOMPARE(f->LabeledEdit_7700BemTimeOut[0]->text(), QStringLiteral("10000"));
}

void tst_WindowOperations::firstInitialisationWithoutInstrument_data()
{
    QTest::addColumn<BuildProfile>("profile");
    for (BuildProfile p : AllProfiles)
        QTest::newRow(ProfileName(p)) << p;
}

void tst_WindowOperations::firstInitialisationWithoutInstrument()
{
    QFETCH(BuildProfile, profile);

    WindowFixture f(profile);
    QVERIFY(f.openPort());
    // Continuous refresh is on, paused behind the settings page; the failure switches it off.
    f->PageControl_KX7700->setCurrentWidget(f->TabSheet_BeallithatoLetolthetoPar);
    f->SpeedButton_7700FolymatosKiolvasas->setDown(true);
    f->Button_GyariElsoInicB->click();
    QVERIFY(f.runUntilIdle(Limit));
    f.run(3000);

    QCOMPARE(f.messages.texts(), QStringList {noReplyText(profile)});
    QCOMPARE(f.messages.boxes[0].kind, RecordingMessages::Box::Error);
    QCOMPARE(f.operations().MacroStep, 0);
    QVERIFY(!f->SpeedButton_7700FolymatosKiolvasas->down());
    const QList<QByteArray> sent = f.sentPayloads();
    QCOMPARE(sent.size(), 10);
    for (const QByteArray &payload : sent)
        QCOMPARE(payload, Bytes({4, 7}));
}

QTEST_MAIN(tst_WindowOperations)
#include "tst_window_operations.moc"
