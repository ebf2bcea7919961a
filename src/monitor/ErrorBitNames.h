#pragma once

#include "base/BuildProfile.h"

#include <QString>
#include <array>

/// The names of the general error bits 0 … 7 of the readout (PulseReadout::ErrorBits and
/// LatchedErrorBits) in the language of a build profile: the window's captions of its error
/// indicators, which the command-line tool and the report repeat word for word. The object lives
/// for the whole program.
const std::array<QString, 8> &ErrorBitNames(BuildProfile profile);
