#pragma once

#include <QByteArray>
#include <QHash>

/// The site and technician a later entry gave the entries of a visit, and that entry's id.
struct HistoryLaterName
{
    QByteArray by; ///< the id of the entry that names them (the visit's report)
    QByteArray site;
    QByteArray technician;
};

/// Which entries a later entry names a site and technician for. Entries are never changed:
/// where the site or technician of a visit is known only at its report, the report's entry
/// lists the visit's entries (its data's "visit_entries"), and the listing reads them through
/// this. Where several entries name the same one, the newest taken is the one that holds.
/// Texts are UTF-8, as the store keeps them.
class HistoryNames
{
public:
    /// Takes what the entry with this id, site, technician and data (its stored JSON text)
    /// names; data that is not an object with a list of ids names nothing, nor does an entry
    /// without site and technician.
    void take(const QByteArray &id, const QByteArray &site, const QByteArray &technician,
              const QByteArray &dataText);
    /// What a later entry names for the entry with this id; null where nothing does.
    const HistoryLaterName *find(const QByteArray &id) const;
    /// The ids of the entries named for the site, as a JSON array of texts; empty where there
    /// are none.
    QByteArray idsForSite(const QByteArray &site) const;
    bool isEmpty() const { return m_names.isEmpty(); }

private:
    QHash<QByteArray, HistoryLaterName> m_names;
};
