#pragma once

#include "PortSystem.h"

#include <QString>

/// The latency timer of a USB serial adapter that has one (FTDI's): the adapter sends what it
/// received when its buffer fills or when the timer runs out, so the end of every reply waits
/// up to that long. The kernel offers it in sysfs, read here through the system seam.
namespace LatencyTimer {

/// The timer's file for the port (given as the user types it, a link followed to its device) as
/// the system names it; empty when the adapter has none.
QString File(const PortSystem &system, const QString &path);

/// The timer in ms; -1 when the adapter has none or its file says no number.
int Milliseconds(const PortSystem &system, const QString &path);

} // namespace LatencyTimer
