#pragma once

#include "base/Colour.h"

#include <QColor>

/// The real colour of one of the logic's colours. The system colours follow the application
/// palette, so a lamp that is "off" looks like the face of the buttons around it.
QColor toQColor(Colour colour);
