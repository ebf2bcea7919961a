#pragma once

#include "base/BuildProfile.h"

/// The four build profiles, for tables that run a test in each.
inline constexpr BuildProfile AllProfiles[]
    = {BuildProfile::PcEn, BuildProfile::Pc, BuildProfile::Plain, BuildProfile::PlainRpm};

/// The profile's program name without "travon77-" ("pc-en", "pc", "plain", "plain-rpm"), for
/// row names and file names.
inline const char *ProfileName(BuildProfile profile)
{
    switch (profile) {
    case BuildProfile::PcEn:
        return "pc-en";
    case BuildProfile::Pc:
        return "pc";
    case BuildProfile::Plain:
        return "plain";
    case BuildProfile::PlainRpm:
        break;
    }
    return "plain-rpm";
}
