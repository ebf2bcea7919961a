#pragma once

/// The four programs built from one code base. Each program's main hands its constant to the
/// window; nothing at run time selects or switches it.
enum class BuildProfile { PcEn, Pc, Plain, PlainRpm };

/// pc-en and pc share one layout and behaviour; plain and plain-rpm another.
constexpr bool isPlainFamily(BuildProfile p)
{
    return p == BuildProfile::Plain || p == BuildProfile::PlainRpm;
}

constexpr bool isEnglish(BuildProfile p)
{
    return p == BuildProfile::PcEn;
}

/// The profile's name as its program is named after it ("travon77-pc-en"): "pc-en", "pc",
/// "plain", "plain-rpm".
constexpr const char *ProfileName(BuildProfile profile)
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
