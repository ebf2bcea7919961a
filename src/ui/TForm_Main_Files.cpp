// Settings files: the settings page saved to and opened from a file.
#include "TForm_Main.h"

#include "base/Messages.h"
#include "files/SettingsFile.h"
#include "operations/MessageTexts.h"

#include <QFileInfo>

namespace {

FileDialogSetup DialogSetup(const SettingsFileTexts &texts, const QString &title,
                            bool overwritePrompt)
{
    FileDialogSetup setup;
    setup.title = title;
    setup.defaultExtension = texts.extension;
    setup.filter = texts.filter;
    setup.filterIndex = 1;
    setup.overwritePrompt = overwritePrompt;
    return setup;
}

} // namespace

void TForm_Main::Button_FileMentesClick()
{
    if (!ValidateSettings())
        return;
    const SettingsFileTexts &texts = profile.settingsFile;
    const QString name
        = platform.messages.askSaveFileName(DialogSetup(texts, texts.saveTitle, true));
    if (name.isEmpty())
        return;
    std::optional<UnitChoice> units;
    if (profile.unitChoice)
        units = UnitChoice {RadioButton_ms->isChecked(), RadioButton_RPM->isChecked()};
    const QString date = platform.locale.toString(platform.today(), QLocale::ShortFormat);
    if (!SaveSettingsFile(name, ReadSettingsPage(), units, date)) {
        platform.messages.showError(texts.saveFailureLine1 + MessageTexts::LineBreak
                                    + texts.saveFailureLine2);
        return;
    }
    GroupBox_FajlMuveletek->setTitle(texts.captionPrefix + QFileInfo(name).fileName());
    // The caption, which names the last file, now names the group for assistive tools too.
    GroupBox_FajlMuveletek->setAccessibleName(GroupBox_FajlMuveletek->title());
}

void TForm_Main::Button_FileMegnyitasClick()
{
    const SettingsFileTexts &texts = profile.settingsFile;
    const QString name
        = platform.messages.askOpenFileName(DialogSetup(texts, texts.openTitle, false));
    if (name.isEmpty())
        return;
    SettingsPage page;
    UnitChoice units;
    switch (OpenSettingsFile(name, page, units)) {
    case OpenOutcome::WrongHeader:
        platform.messages.showError(texts.wrongHeader);
        return;
    case OpenOutcome::ReadFailure:
        platform.messages.showError(texts.readingFailure);
        return;
    case OpenOutcome::Ok:
        break;
    }
    WriteSettingsPage(page);
    LastSettingsFile = name;
    if (profile.unitChoice) {
        // Checking a unit button runs its click handler, as a user's click does; unchecking
        // runs none, so a file with both keys 0 leaves the unit captions as they were.
        RadioButton_ms->setChecked(units.ms);
        RadioButton_RPM->setChecked(units.rpm);
    }
}
