#pragma once

#include "PortSurvey.h"

#include <QString>
#include <QStringList>

#include <optional>

/// The technician's choice of port in the port list, without the list itself: which entries
/// the list shows, which one is selected, which are kept absent after they vanished, and what
/// the program INI file remembers. The window feeds it the looks at the system and the
/// technician's picks, and shows what it returns.
///
/// Two names are kept apart. The remembered port is the entry the list selects at its next
/// refresh (the INI file's port, then whatever the list selected). The chosen port and its
/// adapter are what the technician chose: read from the INI file, picked in the list, opened,
/// or found by the finder. A list that follows the system selects the chosen one again when it
/// comes back, and keeps it shown absent while it is away, so that the open button never goes
/// to whatever port took its row.
class PortChoice
{
public:
    /// What the program INI file is to hold: nothing selected writes neither; an adapter left
    /// empty (nullopt) keeps the one the file has.
    struct IniValues
    {
        std::optional<QString> port;
        std::optional<QString> adapter;
    };

    /// The program INI file's port and adapter identity, as at the start: both remembered and
    /// chosen.
    void remember(const QString &port, const QString &adapter);

    /// A fresh look, as the refresh button takes it: `listed` are the ports the list offers
    /// (ascending), `survey` what is known of them and of the ports that cannot be opened.
    /// Absent entries are dropped. Selects the remembered port (letter case ignored), else the
    /// remembered adapter under whatever name, else the first entry of the list, and remembers
    /// that entry; an empty list selects nothing and keeps the remembered port.
    void refresh(const PortSurvey &survey, const QStringList &listed);

    /// A device folder changed. Whether to look at the system now: not while the port is open,
    /// whose entry is what the open used; the look is due once it closes (closed()).
    bool folderChanged();
    /// A look after a device folder changed: as refresh() for the chosen port and adapter;
    /// when neither is listed, the entry that was selected stays while it is listed, and a
    /// chosen entry that vanished stays selected, absent, in its place.
    void follow(const PortSurvey &survey, const QStringList &listed);

    /// The technician picked an entry in the list; empty: the selection was cleared, which
    /// leaves the choice as it was.
    void picked(const QString &port);
    /// The finder selected a port for the technician: chosen and remembered. False, and
    /// nothing changes, while the port is open or when the list does not show it.
    bool found(const QString &port);
    /// The port opened: whether picked or selected by the list, it is the technician's choice.
    void opened(const QString &port);
    /// The port closed: whether a look at the system waited for it.
    bool closed();

    /// The network ports the technician added, in their order: the list shows them after the
    /// system's ports, through every refresh, and selects one only when it is remembered or
    /// picked. An entry no longer among them is no longer selected.
    void setNetworkPorts(const QStringList &ports);
    const QStringList &networkPorts() const { return network_; }

    /// The list's entries in ascending order, absent ones in their place; the list shows them
    /// from the last to the first, the network ports after them.
    QStringList entries() const;
    /// The selected entry; empty when none is.
    QString selected() const { return selected_; }
    /// Whether the entry is a chosen port kept after it vanished.
    bool absent(const QString &port) const;
    /// The last look at the system, with the absent entries: behind the tooltips and the hint.
    const PortSurvey &survey() const { return survey_; }
    /// The entry the next refresh selects when it is listed.
    const QString &rememberedPort() const { return rememberedPort_; }
    QString chosenPort() const { return chosenPort_; }

    /// The selected entry and its adapter's identity. An entry without a known adapter that is
    /// still the remembered port (the list chose it, the technician did not pick it since)
    /// leaves the remembered adapter alone: that adapter was unplugged at the start and is
    /// looked for when it comes back.
    IniValues iniValues() const;

private:
    /// The identity of the adapter behind an entry of the last look; empty when unknown.
    QString identityOf(const QString &port) const;
    void keepAbsent(PortInfo port);
    /// The added network port of that name (letter case ignored); empty when there is none.
    QString networkPort(const QString &port) const;

    PortSurvey survey_;
    QStringList listed_;
    QStringList network_;
    QString selected_;
    QString rememberedPort_;
    QString rememberedAdapter_;
    QString chosenPort_;
    QString chosenAdapter_;
    bool open_ = false;
    bool stale_ = false;
};
