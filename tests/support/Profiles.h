#pragma once

#include "base/BuildProfile.h"

/// The four build profiles, for tables that run a test in each.
inline constexpr BuildProfile AllProfiles[]
    = {BuildProfile::PcEn, BuildProfile::Pc, BuildProfile::Plain, BuildProfile::PlainRpm};
