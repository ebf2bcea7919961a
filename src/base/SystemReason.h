#pragma once

#include "BuildProfile.h"
#include "Language.h"
#include "SystemError.h"

#include <QString>

/// A failure's reason said in the program's language, chosen by its kind. The system's own
/// text stands beside the words: a Hungarian program puts its words first and the system's
/// text in brackets after them ("nincs jogosultság (Permission denied)"); the English program
/// shows the system's text as it is. A network connection's reasons are the program's own
/// sentences, said whole in either language.
namespace SystemReason {

/// The program's words for a kind of failure.
QString Words(SystemError::Kind kind, Language language);

/// Whether the kind's words are a whole sentence of the program's own, shown without the
/// system's text.
bool IsSentence(SystemError::Kind kind);

/// The reason as a message shows it.
QString Said(const SystemError &error, BuildProfile profile);

/// The reason of a system error code (errno; a Win32 code on Windows).
QString Said(int code, BuildProfile profile);

} // namespace SystemReason
