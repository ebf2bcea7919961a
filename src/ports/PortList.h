#pragma once

#include <QStringList>

/// The serial ports that can be opened now, as full device paths in ascending order (embedded
/// numbers compared as numbers): the ports Qt reports, symlinks in /dev named tty* that
/// resolve to a pseudo-terminal (as socat makes them), and the ports the simulated instrument
/// publishes in the user's runtime folder when that folder can be trusted (RuntimeFolder). None is
/// opened: ports the user may not open and ports another program holds (by its lock file or
/// its open files, where the system shows them) are missing. Virtual consoles are not listed. The
/// whole look, with the reasons for the ports that cannot be opened, is PortList::Survey.
namespace PortList {

QStringList EnumeratePorts();

/// The folder where the simulated instrument publishes its ports:
/// $XDG_RUNTIME_DIR/travon77, else /tmp/travon77-<uid> (RuntimeFolder::Path).
QString RuntimeFolder();

/// Ascending order with embedded numbers compared as numbers (ttyS2 before ttyS10).
void SortNatural(QStringList &names);

/// Negative, zero or positive as a sorts before, with or after b in that order.
int CompareNatural(const QString &a, const QString &b);

} // namespace PortList
