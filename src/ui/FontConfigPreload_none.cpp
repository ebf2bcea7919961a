#include "FontConfigPreload.h"

// Windows has no fontconfig: its fonts are the system's, read by the platform plugin.
FontConfigPreload::FontConfigPreload() = default;

FontConfigPreload::~FontConfigPreload() = default;

void FontConfigPreload::wait() { }
