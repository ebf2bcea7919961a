#pragma once

#include "BuildProfile.h"

#include <QString>

/// The system's reason for a failed open, read or write, said in the program's language. The
/// toolkit hands these over in English whatever language is loaded, so a Hungarian program puts
/// its own words first and keeps the system's text in brackets after them ("nincs jogosultság
/// (Permission denied)"); the English program shows the system's text as it is.
namespace SystemReason {

/// By the error number, where the caller has it.
QString Said(int error, BuildProfile profile);

/// By the text the toolkit gave (a file's or a serial port's error string).
QString Said(const QString &systemText, BuildProfile profile);

/// Whether the text is one of the system's own (an error number's text or the serial port's
/// words), rather than a sentence of the program's that already says the cause.
bool IsSystemText(const QString &text);

} // namespace SystemReason
