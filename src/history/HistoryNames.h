#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>

#include <utility>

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
///
/// A long history is listed with a look-up for each entry. The entries a report names are
/// mostly the ones just before it, in their order, so a look-up first tries the one after the
/// entry found last, by its text alone; others are found by hashing: ids as the program makes
/// them (a UUID in lower case) by their 128 bits, any other id by its text.
class HistoryNames
{
public:
    /// Takes what the entry with this id, site, technician and data (its stored JSON text)
    /// names; data that is not an object with a list of ids names nothing, nor does an entry
    /// without site and technician.
    void take(const QByteArray &id, const QByteArray &site, const QByteArray &technician,
              const QByteArray &dataText);
    /// What a later entry names for the entry with this id; null where nothing does. Fastest
    /// when asked in the order of the entries.
    const HistoryLaterName *find(const QByteArray &id) const;
    /// The ids of the entries named for the site, as a JSON array of texts; empty where there
    /// are none.
    QByteArray idsForSite(const QByteArray &site) const;
    bool isEmpty() const { return m_named.isEmpty(); }

private:
    using Uuid = std::pair<quint64, quint64>;

    struct Named
    {
        QByteArray id;
        qsizetype namer; ///< into m_namers; -1 where a newer namer took the entry since
    };

    QList<HistoryLaterName> m_namers; // one for each entry that names others
    QList<Named> m_named; // in the order the namers list them
    QHash<Uuid, qsizetype> m_byUuid; // a named entry's id → its place in m_named
    QHash<QByteArray, qsizetype> m_byText;
    mutable qsizetype m_next = 0; // where the next look-up is tried first
};
