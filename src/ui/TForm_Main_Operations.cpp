// The settings page: instrument operations, the settings block on the page, validation and
// the start-up data source.
#include "TForm_Main.h"
#include "WindowHistory.h"

#include "base/Messages.h"
#include "operations/MessageTexts.h"
#include "operations/SettingsBlock.h"
#include "operations/Validation.h"

// Moves settings between the instrument and the page's controls, and receives the results of
// operations started on either page. ReadSettingsPage and WriteSettingsPage convert between the
// controls and a SettingsPage; validation, payload and decoding all go through that structure. A
// download starts only after ValidateSettings has accepted the page and put the normalised texts
// back into the edits. Results arrive in OperationFinished, which passes finished ones on to be
// decoded, shown or compared.
void TForm_Main::Button_KX7700AktBeallKiolvasasClick()
{
    Operations->ReadSettings();
}

void TForm_Main::Button_KX7700GyariBeallClick()
{
    Operations->ReadFactoryDefaults();
}

// Nothing is sent when validation fails; ValidateSettings has then already shown the message.
void TForm_Main::Button_KX7700LetoltesClick()
{
    if (ValidateSettings())
        Operations->WriteSettings();
}

void TForm_Main::Button_GyariElsoInicClick()
{
    Operations->StartFirstInitialisation();
}

// Takes the controls as they stand, with the edits as raw text; checking is left to
// ValidateSettings.
SettingsPage TForm_Main::ReadSettingsPage() const
{
    SettingsPage page;
    for (int i = 0; i < 8; ++i) {
        InputSettings &input = page.Inputs[i];
        input.BemTip = RadioGroup_7700BemTip[i]->itemIndex();
        input.PergMentesites = CheckBox_7700PergMentesites[i]->isChecked();
        input.BemEl = RadioGroup_7700BemEl[i]->itemIndex();
        input.BemTimeOut = LabeledEdit_7700BemTimeOut[i]->text();
    }
    page.MbParitas = RadioGroup_7700MbParitas->itemIndex();
    const QListWidgetItem *baud = ListBox_7700MbSebesseg->currentItem();
    // A list can have a current row that is not selected. That counts as no choice and is given as
    // -1, not as the row's index.
    page.MbSebesseg = baud && baud->isSelected() ? ListBox_7700MbSebesseg->currentRow() : -1;
    page.MbKeszulekcim = LabeledEdit_7700MbKeszulekcim->text();
    page.MbRFelLe = CheckBox_7700MbRFelLe->isChecked();
    page.MbRLezaro = CheckBox_7700MbRLezaro->isChecked();
    page.MbIdokorlat = LabeledEdit_7700MbIdokorlat->text();
    page.MbValaszKeslIdo = LabeledEdit_7700MbValaszKeslIdo->text();
    return page;
}

// Counterpart of ReadSettingsPage: a setting added to one has to be added to the other, or it is
// lost on the way between instrument and page.
void TForm_Main::WriteSettingsPage(const SettingsPage &page)
{
    for (int i = 0; i < 8; ++i) {
        const InputSettings &input = page.Inputs[i];
        RadioGroup_7700BemTip[i]->setItemIndex(input.BemTip);
        CheckBox_7700PergMentesites[i]->setChecked(input.PergMentesites);
        RadioGroup_7700BemEl[i]->setItemIndex(input.BemEl);
        LabeledEdit_7700BemTimeOut[i]->setText(input.BemTimeOut);
    }
    RadioGroup_7700MbParitas->setItemIndex(page.MbParitas);
    // An index outside the list leaves it without a selection, as a code outside 1 … 9 does.
    if (page.MbSebesseg >= 0 && page.MbSebesseg < ListBox_7700MbSebesseg->count()) {
        ListBox_7700MbSebesseg->setCurrentRow(page.MbSebesseg);
    } else {
        // With no current row, ReadSettingsPage returns -1 again, so an unknown speed is not
        // turned into some valid one by passing through the page.
        ListBox_7700MbSebesseg->setCurrentRow(-1);
        ListBox_7700MbSebesseg->clearSelection();
    }
    LabeledEdit_7700MbKeszulekcim->setText(page.MbKeszulekcim);
    CheckBox_7700MbRFelLe->setChecked(page.MbRFelLe);
    CheckBox_7700MbRLezaro->setChecked(page.MbRLezaro);
    LabeledEdit_7700MbIdokorlat->setText(page.MbIdokorlat);
    LabeledEdit_7700MbValaszKeslIdo->setText(page.MbValaszKeslIdo);
}

// Returns true only when the whole page is accepted. Either way the edits are rewritten, so the
// page may look different after the call.
bool TForm_Main::ValidateSettings()
{
    SettingsPage page = ReadSettingsPage();
    SettingsCaptions captions;
    for (int i = 0; i < 8; ++i) {
        captions.BemTip[i] = RadioGroup_7700BemTip[i]->caption();
        captions.BemEl[i] = RadioGroup_7700BemEl[i]->caption();
        captions.BemTimeOut[i] = LabeledEdit_7700BemTimeOut[i]->caption();
    }
    captions.MbParitas = RadioGroup_7700MbParitas->caption();
    captions.MbKeszulekcim = LabeledEdit_7700MbKeszulekcim->caption();
    captions.MbIdokorlat = LabeledEdit_7700MbIdokorlat->caption();
    captions.MbValaszKeslIdo = LabeledEdit_7700MbValaszKeslIdo->caption();

    // The check works on the local page and changes its texts in place, which is why they are
    // copied back below. The scope operator selects the free function hidden by this member.
    const ValidationResult result = ::ValidateSettings(page, captions, platform.locale, Texts());
    // Checked edits are normalised, the failing one reset to its limit; the others are as
    // they were, so writing every edit back changes only those.
    for (int i = 0; i < 8; ++i)
        LabeledEdit_7700BemTimeOut[i]->setText(page.Inputs[i].BemTimeOut);
    LabeledEdit_7700MbKeszulekcim->setText(page.MbKeszulekcim);
    LabeledEdit_7700MbIdokorlat->setText(page.MbIdokorlat);
    LabeledEdit_7700MbValaszKeslIdo->setText(page.MbValaszKeslIdo);
    if (result.ok)
        return true;

    // The edits are already written back at this point, so the corrected value stands on the page
    // while the message is shown.
    platform.messages.showError(result.message);
    // Both buttons that validate lie outside the pages, so the pulse page may be in front:
    // the settings page comes forward, so that the focused control can be seen.
    if (auto *control = findChild<QWidget *>(result.failingControl)) {
        // The page is switched before the focus is set, since a control on a page that is not in
        // front cannot be seen to have it.
        PageControl_KX7700->setCurrentWidget(TabSheet_BeallithatoLetolthetoPar);
        control->setFocus(Qt::OtherFocusReason);
    }
    return false;
}

// Reads the controls afresh instead of taking the validated page. This matches what was checked
// because ValidateSettings has written its normalised texts back.
QString TForm_Main::WriteSettingsPayload()
{
    return ::WriteSettingsPayload(ReadSettingsPage());
}

// Recording and the release of continuous refresh come before the outcome test, so they also take
// place for operations that failed. Only a result that is Done reaches the pages.
void TForm_Main::OperationFinished(const OperationResult &result)
{
    RecordOperation(result);
    if (ReleasesContinuousRefresh(result))
        ReleaseContinuousRefresh();
    if (result.outcome != OperationOutcome::Done)
        return;
    switch (result.operation) {
    case Operation::ReadSettings:
    case Operation::ReadFactoryDefaults:
        DecodeSettings(result);
        break;
    // All three are answered with a pulse readout, so clearing errors or writing counters
    // refreshes the page without a separate read.
    case Operation::ReadPulses:
    case Operation::ClearLatchedErrors:
    case Operation::WriteCounters:
        ShowPulseReadout(result);
        break;
    case Operation::ReadSettingsForComparison:
        CompareSettings(result);
        break;
    // These have nothing to show; the controls keep their present contents.
    case Operation::WriteSettings:
    case Operation::FirstInitialisation:
    case Operation::None:
        break;
    }
}

// Fills the page from either kind of read. A reply without a settings block changes nothing, so
// entries already made are kept.
void TForm_Main::DecodeSettings(const OperationResult &result)
{
    const Protocol::InstrumentSettings *block = result.reply.Settings();
    if (!block)
        return;
    WriteSettingsPage(DecodeSettingsBlock(*block));
    // The source label is touched only for the ReadSettings command, and only if the reply carries
    // a source code; otherwise it keeps its earlier text.
    if (result.request.command != Protocol::Command::ReadSettings || !result.reply.dataSource)
        return;
    const quint8 code = *result.reply.dataSource;
    if (DataSourceSetsBothLabels(profile.id)) {
        ShowStartupSource(code);
    } else if (const auto shown
               = DataSourceDisplayFor(code, profile.id, DataSourceLabel::Settings)) {
        Label_7700ParameterAdatforras->setText(shown->text);
        Label_7700ParameterAdatforras->setBackgroundColour(shown->colour);
    }
}

// Called from both the settings and the pulse readout, so whichever arrives last sets both labels.
// Both take the text and colour meant for the settings label, and a code without a display leaves
// both unchanged.
void TForm_Main::ShowStartupSource(quint8 code)
{
    const auto shown = DataSourceDisplayFor(code, profile.id, DataSourceLabel::Settings);
    if (!shown)
        return;
    for (Label *label : {Label_7700ParameterAdatforras, Label_7700Adatforras}) {
        label->setText(shown->text);
        label->setBackgroundColour(shown->colour);
    }
}
