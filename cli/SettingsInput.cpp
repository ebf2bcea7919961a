/*
 * Reads a settings file into a page and checks its values, so a command can stop on bad input
 * before it opens a port. Loading has to come first, since validation works on the page that
 * loading filled. Both functions print their own failure message, so the caller only passes a
 * nonzero code on.
 */
#include "SettingsInput.h"

#include "Cli.h"
#include "ExitCodes.h"
#include "files/SettingsFile.h"
#include "operations/SettingsTexts.h"
#include "operations/Validation.h"

#include <QFileInfo>
#include <QLocale>

namespace {

/// The group a failing control belongs to, as the page names it, for messages whose caption
/// alone ("Type") does not tell which input is meant.
QString GroupOf(const QString &control, const SettingsPageTexts &t)
{
    // Tested first, so that a Modbus control whose name ends in a digit is not taken for an input.
    if (control.contains(QStringLiteral("_7700Mb")))
        return t.Modbus;
    // The last character gives the input: a name ending in 3 yields InputGroup[2]. An empty name
    // gives 0 and a non-digit -1, and both lead to an empty group.
    const int n = control.isEmpty() ? 0 : control.back().digitValue();
    return n >= 1 && n <= 8 ? t.InputGroup[n - 1] : QString();
}

} // namespace

int LoadSettingsFile(const Cli &cli, const QString &path, SettingsPage *page)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        cli.fail(cli.texts->fileMissing.arg(path));
        return ExitCode::InvalidInput;
    }
    UnitChoice units;
    switch (OpenSettingsFile(path, *page, units)) {
    case OpenOutcome::Ok:
        return ExitCode::Done;
    case OpenOutcome::WrongHeader:
        cli.fail(path + QStringLiteral(": ") + cli.texts->wrongHeader);
        return ExitCode::InvalidInput;
    case OpenOutcome::ReadFailure:
        break;
    }
    cli.fail(cli.texts->fileUnreadable.arg(path));
    return ExitCode::InvalidInput;
}

int ValidateSettingsFile(const Cli &cli, const QString &path, SettingsPage *page)
{
    const ValidationResult result = ValidateSettings(*page, SettingsCaptionsFor(cli.profile()),
                                                     QLocale::system(), cli.messages());
    if (result.ok)
        return ExitCode::Done;
    const QString group = GroupOf(result.failingControl, SettingsPageTextsFor(cli.profile()));
    cli.fail(path + QStringLiteral(": ")
             + (group.isEmpty() ? QString() : group + QStringLiteral(": ")) + result.message);
    return ExitCode::InvalidInput;
}
