// The pulse page: readout display, counter selection and write-back, error clearing,
// continuous refresh and the input activity lamps.
#include "TForm_Main.h"
#include "WindowHistory.h"

#include "base/Messages.h"
#include "monitor/CounterWrite.h"
#include "monitor/PulseDisplay.h"
#include "operations/MessageTexts.h"
#include "operations/SettingsBlock.h"
#include "operations/Validation.h"
#include "protocol/PulseReadout.h"
#include "ui/tools/TechnicianTools.h"

namespace {

// Carries pulse data between the instrument operations and the pulse page. The button handlers
// only start an operation; its result returns through OperationFinished, which hands it to
// ShowPulseReadout to fill labels, indicators and lamps. For a write, the selection buttons are
// the state: a button that is down marks its counter as chosen and keeps its checked edit locked
// until CounterWritePayload collects the values and releases it. Continuous refresh has no flag of
// its own, since the timer tick looks at whether its button is down.
constexpr double CounterUpperLimit = 3999999999.0;

/// The input number 1 … 8 that ends a component's name after the given stem, or 0.
int InputNumber(const QString &name, const QString &stem)
{
    // Exactly one character may follow the stem, so a name ending in 12 gives 0 rather than input
    // 1 or 2.
    if (!name.startsWith(stem) || name.size() != stem.size() + 1)
        return 0;
    // digitValue gives -1 for a character that is no digit, which the range test turns into 0
    // together with the digits 0 and 9.
    const int n = name.back().digitValue();
    return n >= 1 && n <= 8 ? n : 0;
}

void ApplyIndicator(Label *label, const IndicatorState &state)
{
    label->setBackgroundColour(state.background);
    label->setTextColour(state.text);
    label->setEnabled(state.enabled);
}

void ApplyErrorIndicator(Label *label, const ErrorIndicatorState &state)
{
    label->setBackgroundColour(state.background);
    label->setTextColour(state.text);
}

void ApplyValueText(Label *label, const ValueText &value)
{
    label->setText(value.text);
    // The size changes only with the number of digits: the font is set again only then.
    const QFont &shown = label->font();
    // An equal size counts only when it was set on this label's own font. A size that merely
    // matches by inheritance is still set, so that it no longer follows the parent's font.
    if (shown.pointSize() == value.pointSize && (shown.resolveMask() & QFont::SizeResolved))
        return;
    QFont font = shown;
    font.setPointSize(value.pointSize);
    label->setFont(font);
}

} // namespace

void TForm_Main::Button_7700ImpulzusKiolvasasClick()
{
    Operations->ReadPulses();
}

// The refresh button goes up before the operation starts, so that later timer ticks do not add
// readouts of their own.
void TForm_Main::Button_7700HibabitTorlesClick()
{
    ReleaseContinuousRefresh();
    Operations->ClearLatchedErrors();
}

void TForm_Main::Button_7700ImpulzusertekBeirasClick()
{
    ReleaseContinuousRefresh();
    Operations->WriteCounters();
}

// The timer itself is not stopped; its ticks simply do nothing once the button is up.
void TForm_Main::ReleaseContinuousRefresh()
{
    SpeedButton_7700FolymatosKiolvasas->setDown(false);
}

// Shows the readout that came with a plain read, an error clearing or a counter write. A reply
// without one leaves the page as it was.
void TForm_Main::ShowPulseReadout(const OperationResult &result)
{
    if (!result.reply.Readout())
        return;
    const PulseReadout &readout = *result.reply.Readout();
    IntervalUnit unit = IntervalUnit::Ms;
    // Profiles without a unit choice stay with milliseconds. With the choice but neither radio
    // button checked, the unit is None.
    if (profile.unitChoice) {
        unit = RadioButton_ms->isChecked() ? IntervalUnit::Ms
            : RadioButton_RPM->isChecked() ? IntervalUnit::Rpm
                                           : IntervalUnit::None;
    }
    const PulseView view = BuildPulseView(readout, unit, platform.locale);
    PulsePage.shown = view;

    for (int i = 0; i < 8; ++i) {
        // A lamp is only lit here and never put out: its timer does that 500 ms later. Another
        // active readout within that time restarts the timer, so the lamp stays lit without
        // flicker.
        if (view.inputs[i].lightLamp) {
            PulsePage.activityLit[i] = true;
            Label_7700IN[i]->setBackgroundColour(Colour::Activity);
            Timer_KX7700Imp[i]->restart(500);
        }
    }
    for (int i = 0; i < 8; ++i) {
        ApplyIndicator(Label_7700Szakadas[i], view.inputs[i].open);
        ApplyIndicator(Label_7700Zarlat[i], view.inputs[i].shortCircuit);
        ApplyIndicator(Label_7700TimeOut[i], view.inputs[i].timeOut);
        ApplyIndicator(Label_7700Overflow[i], view.inputs[i].overflow);
    }
    for (int i = 0; i < 8; ++i)
        ApplyValueText(Label_7700Szamlalo[i], view.inputs[i].counter);
    for (int i = 0; i < 8; ++i) {
        // An input without an interval keeps the text it already shows.
        if (view.inputs[i].interval)
            ApplyValueText(Label_7700Ido[i], *view.inputs[i].interval);
    }
    for (int b = 0; b < 8; ++b)
        ApplyErrorIndicator(Label_7700AltHibaBit[b], view.currentErrors[b]);
    Button_GyariElsoInic->setVisible(view.firstInitialisationVisible);
    Button_GyariElsoInicB->setVisible(view.firstInitialisationVisible);
    for (int b = 0; b < 8; ++b)
        ApplyErrorIndicator(Label_7700MegorzodoAltHibaBit[b], view.latchedErrors[b]);

    // Where one source applies to both pages, the settings page's label is updated along with this
    // one. Otherwise only the pulse label changes, and a code without a display leaves it alone.
    if (DataSourceSetsBothLabels(profile.id)) {
        ShowStartupSource(view.dataSource);
    } else if (const auto shown
               = DataSourceDisplayFor(view.dataSource, profile.id, DataSourceLabel::Pulse)) {
        Label_7700Adatforras->setText(shown->text);
        Label_7700Adatforras->setBackgroundColour(shown->colour);
    }
    // The counter write answers with the readout after the write; its request names the
    // counters written.
    const quint8 written = result.request.command == Protocol::Command::WriteCounters
        ? result.request.CounterMask()
        : 0;
    AnnouncePulsePage();
    Tools->PulseReadoutShown(readout, written);
}

void TForm_Main::RadioButton_msClick()
{
    if (RadioButton_ms->isChecked())
        ShowUnitCaptions(IntervalUnit::Ms);
}

void TForm_Main::RadioButton_RPMClick()
{
    if (RadioButton_RPM->isChecked())
        ShowUnitCaptions(IntervalUnit::Rpm);
}

// The unit must be one that has captions, because the result is dereferenced without a test; the
// radio button handlers pass Ms or Rpm.
void TForm_Main::ShowUnitCaptions(IntervalUnit unit)
{
    // The values themselves change to the new unit only with the next good readout.
    const UnitCaptions captions = *UnitCaptionsFor(unit);
    for (int i = 0; i < 8; ++i) {
        Label_Unit[i]->setText(captions.unit);
        Label_7700TimeOut[i]->setText(captions.timeOutCaption);
    }
}

void TForm_Main::SpeedButton_7700ErtekBeiras1Click(QObject *Sender)
{
    // This comes before the scan because a failed check releases the button again, and the write
    // button must not be enabled on its account.
    ApplyCounterSelection(Sender);
    bool anyChosen = false;
    for (const SpeedButton *button : SpeedButton_7700ErtekBeiras)
        anyChosen = anyChosen || button->down();
    Button_7700ImpulzusertekBeiras->setEnabled(anyChosen);
}

// Finds the input from the sender's name, so one handler serves all eight buttons: a name ending
// in 3 leads to index 2. A null sender or a foreign name changes nothing.
void TForm_Main::ApplyCounterSelection(QObject *Sender)
{
    const int n = Sender
        ? InputNumber(Sender->objectName(), QStringLiteral("SpeedButton_7700ErtekBeiras"))
        : 0;
    if (n == 0)
        return;
    SpeedButton *button = SpeedButton_7700ErtekBeiras[n - 1];
    LabeledEdit *edit = LabeledEdit_7700Ertek[n - 1];
    if (!button->down()) {
        edit->setEnabled(true);
        return;
    }
    // The upper limit of 3999999999 is beyond a signed 32-bit integer but still fits the quint32
    // in which CounterWritePayload holds the value.
    const NumberCheck check = CheckNumberRange(edit->text(), edit->caption(), 0, CounterUpperLimit,
                                               platform.locale, Texts());
    if (check.ok) {
        // The edit is locked with the normalised text, so the value collected later is the one
        // checked here.
        edit->setText(check.newText);
        edit->setEnabled(false);
        return;
    }
    // On failure the edit stays enabled for correction, and the button goes back up so that the
    // counter is not counted as chosen.
    platform.messages.showError(check.message);
    edit->setText(check.newText);
    edit->setFocus(Qt::OtherFocusReason);
    button->setDown(false);
}

// Collecting the values also ends the selection, so a second call without a new choice yields an
// empty mask. Bit i stands for input i + 1: inputs 1 and 3 give 1 + 4 = 5. Values of inputs not
// chosen stay 0.
QString TForm_Main::CounterWritePayload()
{
    quint8 mask = 0;
    std::array<quint32, 8> values {};
    for (int i = 0; i < 8; ++i) {
        if (SpeedButton_7700ErtekBeiras[i]->down())
            mask |= quint8(1u << i);
    }
    for (int i = 0; i < 8; ++i) {
        SpeedButton *button = SpeedButton_7700ErtekBeiras[i];
        if (!button->down())
            continue;
        values[i] = CounterValueFromText(LabeledEdit_7700Ertek[i]->text(), platform.locale);
        button->setDown(false);
        // With the button already up, the handler takes its release path: it unlocks the edit, and
        // after the last chosen button it disables the write button.
        SpeedButton_7700ErtekBeiras1Click(button);
    }
    for (SpeedButton *button : SpeedButton_7700ErtekBeiras)
        button->setDown(false);
    // The scope operator is needed because the member function of the same name hides the free
    // one.
    return ::CounterWritePayload(mask, values);
}

// While another page is in front the ticks pass without a readout, yet the button stays down, so
// refreshing resumes when the pulse page returns.
void TForm_Main::Timer_FolyamatosKiolvasasTimer()
{
    if (PageControl_KX7700->currentWidget() == TabSheet_Impulzusok
        && SpeedButton_7700FolymatosKiolvasas->down())
        Button_7700ImpulzusKiolvasasClick();
}

// Shared by the eight lamp timers; the digit in the timer's name selects the lamp.
void TForm_Main::Timer_KX7700Imp1Timer(Timer *Sender)
{
    const int n = InputNumber(Sender->name(), QStringLiteral("Timer_KX7700Imp"));
    if (n > 0) {
        PulsePage.activityLit[n - 1] = false;
        Label_7700IN[n - 1]->setBackgroundColour(Colour::ButtonFace);
    }
    // Makes the timer a single shot; the next active readout starts it again.
    Sender->setEnabled(false);
}
