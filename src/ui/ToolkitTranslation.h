#pragma once

#include "base/BuildProfile.h"

#include <QTranslator>
#include <memory>

/// Puts the toolkit's own words (the buttons of its dialogs, the print preview, the file
/// dialogs, the edit menus of text fields) into the program's language: the English programs
/// keep them as built; the Hungarian ones take Qt's Hungarian translation where the system has
/// it (Debian's qt6-translations-l10n). The program's own texts never pass through it.
/// Answers the translator installed into the running application, which must stay alive while
/// it is used, or null when there is none to install.
std::unique_ptr<QTranslator> InstallToolkitTranslation(BuildProfile profile);
