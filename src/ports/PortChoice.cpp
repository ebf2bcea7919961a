/*
 * Keeps a steady selection while the list of ports changes under it. refresh() picks an entry by
 * the remembered port and adapter and then remembers its pick; follow() first puts the chosen pair
 * in their place, runs refresh(), and corrects the result when the chosen port is gone. While the
 * port is open a folder change is only noted, and closed() reports that the look is still due.
 * Identities come from the last survey, so a choice is recorded against what that survey knew.
 */
#include "PortChoice.h"

#include "NetworkPortName.h"
#include "PortList.h"

namespace {

bool SamePort(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

void PortChoice::remember(const QString &port, const QString &adapter)
{
    rememberedPort_ = port;
    rememberedAdapter_ = adapter;
    chosenPort_ = port;
    chosenAdapter_ = adapter;
}

void PortChoice::refresh(const PortSurvey &survey, const QStringList &listed)
{
    survey_ = survey;
    listed_ = listed;
    selected_.clear();
    // A network port is never the list's own pick: only the remembered one is selected.
    if (const QString network = networkPort(rememberedPort_); !network.isEmpty()) {
        selected_ = network;
        rememberedPort_ = selected_;
        return;
    }
    if (listed_.isEmpty())
        return;
    // The list shows the last port first: that is the entry selected when nothing is
    // remembered.
    selected_ = listed_.last();
    bool remembered = false;
    // The search runs from the end, the order in which the list is shown. The selection takes the
    // list's own spelling, which may differ in case from the remembered one.
    for (auto it = listed_.crbegin(); it != listed_.crend(); ++it) {
        if (SamePort(*it, rememberedPort_)) {
            selected_ = *it;
            remembered = true;
            break;
        }
    }
    if (!remembered) {
        // The same adapter may have come back under another name; its path counts only when the
        // list offers it.
        if (const PortInfo *adapter = survey_.findIdentity(rememberedAdapter_);
            adapter && listed_.contains(adapter->path))
            selected_ = adapter->path;
    }
    rememberedPort_ = selected_;
}

bool PortChoice::folderChanged()
{
    // The flag is set for closed() to report while the port is open, and cleared when the caller
    // is told to look at once.
    stale_ = open_;
    return !open_;
}

void PortChoice::follow(const PortSurvey &survey, const QStringList &listed)
{
    stale_ = false;
    const QString current = selected_;
    // What was known of the selected entry, and whether it is the technician's choice.
    const PortInfo *before = survey_.find(current);
    // A copy is needed: refresh() below replaces survey_, which the pointer leads into.
    PortInfo previous = before ? *before : PortInfo();
    previous.path = current;
    const bool currentChosen = !current.isEmpty()
        && (SamePort(current, chosenPort_)
            || (!chosenAdapter_.isEmpty() && previous.identity() == chosenAdapter_));
    // refresh() overwrites the remembered port with whatever it selects, so the chosen pair is put
    // back before each look. Otherwise a fallback entry would displace the technician's choice.
    rememberedPort_ = chosenPort_;
    rememberedAdapter_ = chosenAdapter_;
    refresh(survey, listed);
    const PortInfo *adapter = survey_.findIdentity(chosenAdapter_);
    const bool chosenFound = !selected_.isEmpty()
        && (SamePort(selected_, chosenPort_) || (adapter && adapter->path == selected_));
    if (chosenFound || current.isEmpty())
        return;
    // refresh() fell back to the list's last entry, so the earlier selection is restored while it
    // still exists.
    if (listed_.contains(current) || network_.contains(current)) {
        selected_ = current;
        rememberedPort_ = current;
        return;
    }
    // If the chosen /dev/ttyUSB0 vanishes and /dev/ttyS0 remains, refresh() has just selected
    // /dev/ttyS0; this selects /dev/ttyUSB0 again and keeps it as absent.
    if (currentChosen)
        keepAbsent(previous);
}

void PortChoice::keepAbsent(PortInfo port)
{
    // The path is copied out before the port is moved into the survey.
    selected_ = port.path;
    rememberedPort_ = port.path;
    survey_.keepAbsent(std::move(port));
}

void PortChoice::picked(const QString &port)
{
    selected_ = port;
    if (port.isEmpty())
        return;
    // The remembered port is left alone here; iniValues() compares the selection with it.
    chosenPort_ = port;
    chosenAdapter_ = identityOf(port);
}

bool PortChoice::found(const QString &port)
{
    if (open_ || !(entries().contains(port) || network_.contains(port)))
        return false;
    picked(port);
    rememberedPort_ = port;
    return true;
}

void PortChoice::opened(const QString &port)
{
    open_ = true;
    chosenPort_ = port;
    chosenAdapter_ = identityOf(port);
}

bool PortChoice::closed()
{
    open_ = false;
    return stale_;
}

void PortChoice::setNetworkPorts(const QStringList &ports)
{
    network_ = ports;
    // Only a selected network port can be lost by this change; the selection then falls to the
    // entry the list shows first.
    if (!selected_.isEmpty() && NetworkPortName::IsNetworkName(selected_)
        && !network_.contains(selected_)) {
        selected_ = listed_.isEmpty() ? QString() : listed_.last();
        rememberedPort_ = selected_;
    }
}

QString PortChoice::networkPort(const QString &port) const
{
    for (const QString &network : network_)
        if (SamePort(network, port))
            return network;
    return QString();
}

QStringList PortChoice::entries() const
{
    QStringList entries = listed_;
    for (const PortInfo &port : survey_.ports) {
        if (port.reason != PortReason::Absent)
            continue;
        // The absent port goes before the first entry that does not sort below it, which relies on
        // the listed ports being in ascending order.
        qsizetype at = 0;
        while (at < entries.size() && PortList::CompareNatural(entries[at], port.path) < 0)
            ++at;
        entries.insert(at, port.path);
    }
    return entries;
}

bool PortChoice::absent(const QString &port) const
{
    const PortInfo *info = survey_.find(port);
    return info && info->reason == PortReason::Absent;
}

PortChoice::IniValues PortChoice::iniValues() const
{
    IniValues values;
    if (selected_.isEmpty())
        return values;
    values.port = selected_;
    values.adapter = identityOf(selected_);
    // For a port other than the remembered one the empty identity stays set, so the old port's
    // adapter is not kept with the new port.
    if (values.adapter->isEmpty() && SamePort(selected_, rememberedPort_))
        values.adapter.reset();
    return values;
}

QString PortChoice::identityOf(const QString &port) const
{
    const PortInfo *info = survey_.find(port);
    return info ? info->identity() : QString();
}
