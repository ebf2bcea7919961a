#pragma once

#include "BuildProfile.h"

/// The language the programs speak in: the window's by its profile (English in pc-en,
/// Hungarian in the others), the command line's by its option. The port explanations, the
/// finder and the command line take it alike.
enum class Language { English, Hungarian };

constexpr Language LanguageOf(BuildProfile profile)
{
    return isEnglish(profile) ? Language::English : Language::Hungarian;
}
