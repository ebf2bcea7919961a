#pragma once

#include "files/SettingsPage.h"

#include <QString>

class Cli;

/// Opens a settings file given on the command line. Returns ExitCode::Done with the page, or
/// prints why the file cannot be used (missing, unreadable, not a settings file) and returns
/// ExitCode::InvalidInput.
int LoadSettingsFile(const Cli &cli, const QString &path, SettingsPage *page);

/// Checks a page as the window does before writing it, rewriting its edits as integers.
/// Returns ExitCode::Done, or prints the validation's message, led by the file and the field,
/// and returns ExitCode::InvalidInput.
int ValidateSettingsFile(const Cli &cli, const QString &path, SettingsPage *page);
