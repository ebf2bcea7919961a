// What the window says to assistive tools: names for the controls that their captions alone do
// not tell apart, the lamps, flags and readouts as states in words, and one announcement per
// readout for the whole pulse page.
#include "TForm_Main.h"

#include "AccessibleTexts.h"
#include "ui/widgets/ControlText.h"
#include "ui/widgets/IndicatorAccessible.h"

#include <QAccessible>
#include <QRadioButton>
#include <tuple>

namespace {

// A caption as a name: the colon that leads to the edit is no part of it.
QString captionName(const QWidget *control)
{
    QString caption = controlText(control).trimmed();
    if (caption.endsWith(QLatin1Char(':')))
        caption.chop(1);
    return caption;
}

} // namespace

void TForm_Main::ApplyAccessibleNames()
{
    // The profile's texts live as long as the program: the state functions keep referring to
    // them.
    const AccessibleTexts &t = AccessibleTextsFor(profile.id);
    const auto ofInput = [&t](int i, const QString &thing) {
        return t.input.arg(QString::number(i + 1), thing);
    };
    const auto lamp = [&t](bool lit) {
        return lit ? t.lit : t.dark;
    };
    const auto flag = [&t](bool active) {
        return active ? t.active : t.inactive;
    };

    PageControl_KX7700->setAccessibleName(t.pages);
    for (QWidget *sheet : {TabSheet_BeallithatoLetolthetoPar, TabSheet_Impulzusok})
        sheet->setAccessibleName(controlText(sheet));

    // Settings page: each control of an input carries its input; a radio group's items carry
    // their group, so that an item reached by Tab says which choice it belongs to.
    for (int i = 0; i < 8; ++i) {
        for (RadioGroup *group : {RadioGroup_7700BemTip[i], RadioGroup_7700BemEl[i]}) {
            group->setAccessibleName(ofInput(i, captionName(group)));
            for (int k = 0; k < group->count(); ++k)
                group->button(k)->setAccessibleDescription(group->accessibleName());
        }
        CheckBox_7700PergMentesites[i]->setAccessibleName(
            ofInput(i,
                    controlText(CheckBox_7700PergMentesites[i]) + QLatin1Char(' ')
                        + controlText(Label_Debounce[i])));
        LabeledEdit_7700BemTimeOut[i]->setAccessibleName(
            ofInput(i, captionName(LabeledEdit_7700BemTimeOut[i])));
    }
    for (int k = 0; k < RadioGroup_7700MbParitas->count(); ++k)
        RadioGroup_7700MbParitas->button(k)->setAccessibleDescription(
            controlText(RadioGroup_7700MbParitas));
    // The lists are named by the labels that stand for their captions.
    ListBox_7700MbSebesseg->setAccessibleName(controlText(Label5));
    ListBox_ComPortLista->setAccessibleName(controlText(Label_Portok));
    for (LabeledEdit *edit : {LabeledEdit_7700MbKeszulekcim, LabeledEdit_7700MbIdokorlat,
                              LabeledEdit_7700MbValaszKeslIdo})
        edit->setAccessibleName(captionName(edit));

    // Pulse page: every reading and flag names its input and says its state.
    for (int i = 0; i < 8; ++i) {
        LabeledEdit_7700Ertek[i]->setAccessibleName(ofInput(i, t.desiredValue));
        SpeedButton_7700ErtekBeiras[i]->setAccessibleName(ofInput(i, t.selectCounter));
        SetIndicatorState(Label_7700IN[i], ofInput(i, t.activity),
                          [this, i, lamp] { return lamp(PulsePage.activityLit[i]); });
        Label *counter = Label_7700Szamlalo[i];
        SetIndicatorState(counter, ofInput(i, t.counter), [counter, &t] {
            const QString text = counter->text();
            return text == QLatin1String("???") ? t.notRead : t.pulses.arg(text);
        });
        Label *interval = Label_7700Ido[i];
        Label *unit = Label_Unit[i];
        SetIndicatorState(interval, ofInput(i, t.interval), [interval, unit, &t] {
            const QString text = interval->text();
            if (text == QLatin1String("???"))
                return t.notRead;
            if (text == QLatin1String("-"))
                return t.noInterval;
            return text + QLatin1Char(' ') + unit->text();
        });
        SetIndicatorState(unit, ofInput(i, t.unit), [unit] { return unit->text(); });
        const std::tuple<Label *, QString, FaultFlag> faults[] = {
            {Label_7700Overflow[i], t.overflow, &InputView::overflow},
            {Label_7700TimeOut[i], t.timeOut, &InputView::timeOut},
            {Label_7700Szakadas[i], t.openCircuit, &InputView::open},
            {Label_7700Zarlat[i], t.shortCircuit, &InputView::shortCircuit},
        };
        for (const auto &[label, thing, fault] : faults)
            SetIndicatorState(label, ofInput(i, thing), [this, i, fault, flag] {
                return flag(PulsePage.FaultActive(i, fault));
            });
    }
    for (int b = 0; b < 8; ++b) {
        SetIndicatorState(Label_7700AltHibaBit[b],
                          t.currentError.arg(Label_7700AltHibaBit[b]->text()),
                          [this, b, flag] { return flag(PulsePage.CurrentError(b)); });
        Label *latched = Label_7700MegorzodoAltHibaBit[b];
        SetIndicatorState(latched, t.latchedError.arg(latched->text()),
                          [this, b, flag] { return flag(PulsePage.LatchedError(b)); });
    }

    // Right column: the lamps, and the groups that show no caption.
    SetIndicatorState(Shape_TX, t.txLamp, [this, lamp] { return lamp(Link->txLamp().lit()); });
    SetIndicatorState(Shape_RX, t.rxLamp, [this, lamp] { return lamp(Link->rxLamp().lit()); });
    SetIndicatorState(Shape_Port, t.portLamp,
                      [this, &t] { return PortOpen ? t.portOpen : t.portClosed; });
    // The hint is empty and hidden while every port opens; a reader may still come upon it.
    Label *hint = Label_PortHint;
    SetIndicatorState(hint, t.portHint, [hint] { return hint->text(); });
    GroupBox_SorosPortKivalasztasa->setAccessibleName(t.serialPortGroup);
    // Until a save gives it a caption.
    GroupBox_FajlMuveletek->setAccessibleName(t.fileGroup);
    GroupBox_KeszulekOlvasasIras->setAccessibleName(t.instrumentGroup);

    AnnouncedPulsePage = PulsePageReading();
}

QStringList TForm_Main::PulsePageReading() const
{
    QStringList reading;
    const auto read = [&reading](const QWidget *control) {
        QAccessibleInterface *iface
            = QAccessible::queryAccessibleInterface(const_cast<QWidget *>(control));
        reading.append(iface ? iface->text(QAccessible::Name) : QString());
    };
    for (int i = 0; i < 8; ++i) {
        for (const Label *label :
             {Label_7700Szamlalo[i], Label_7700Ido[i], Label_7700Overflow[i], Label_7700TimeOut[i],
              Label_7700Szakadas[i], Label_7700Zarlat[i]})
            read(label);
    }
    for (int b = 0; b < 8; ++b) {
        read(Label_7700AltHibaBit[b]);
        read(Label_7700MegorzodoAltHibaBit[b]);
    }
    return reading;
}

void TForm_Main::AnnouncePulsePage()
{
    // Under continuous refresh a readout comes every 100 ms: one event for the page tells a
    // screen reader what changed, where an event per label would drown it.
    const QStringList reading = PulsePageReading();
    QStringList changed;
    for (int k = 0; k < reading.size(); ++k) {
        if (reading.at(k) != AnnouncedPulsePage.value(k))
            changed.append(reading.at(k));
    }
    AnnouncedPulsePage = reading;
    if (!changed.isEmpty())
        TabSheet_Impulzusok->setAccessibleDescription(changed.join(QStringLiteral("; ")));
}

void TForm_Main::AnnouncePortLamp()
{
    // The port lamp changes only when the port opens or closes; the TX and RX lamps blink
    // with every frame and are read, not announced.
    QAccessibleEvent event(Shape_Port, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}
