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
