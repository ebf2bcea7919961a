/*
 * Finds, for an entry's id, the site and technician given by the entry taken last that names it.
 * take() appends one place to m_named for each id listed and points a hash at the newest place;
 * find() tries the place after its last hit, then the hash. The order of the take() calls
 * therefore decides which name holds. find() moves m_next though it is const, so look-ups on one
 * object share state.
 */
#include "HistoryNames.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

/// The 128 bits of an id in the form the program writes, "8-4-4-4-12" lower-case hex digits;
/// false for any other text.
bool UuidOf(const QByteArray &id, std::pair<quint64, quint64> *uuid)
{
    if (id.size() != 36)
        return false;
    quint64 half[2] = {0, 0};
    int digits = 0;
    for (int i = 0; i < 36; ++i) {
        const char c = id[i];
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-')
                return false;
            continue;
        }
        quint64 value;
        if (c >= '0' && c <= '9')
            value = quint64(c - '0');
        else if (c >= 'a' && c <= 'f')
            value = quint64(c - 'a' + 10);
        else
            return false;
        // Without its 4 dashes the id has 32 digits: digits 0 to 15 fill half[0] and 16 to 31 fill
        // half[1], 4 bits each.
        quint64 &into = half[digits++ / 16];
        into = into << 4 | value;
    }
    *uuid = {half[0], half[1]};
    return true;
}

} // namespace

void HistoryNames::take(const QByteArray &id, const QByteArray &site, const QByteArray &technician,
                        const QByteArray &dataText)
{
    if (site.isEmpty() && technician.isEmpty())
        return;
    const QJsonArray named = QJsonDocument::fromJson(dataText)
                                 .object()
                                 .value(QStringLiteral("visit_entries"))
                                 .toArray();
    if (named.isEmpty())
        return;
    const qsizetype namer = m_namers.size();
    m_namers.append(HistoryLaterName {id, site, technician});
    for (const QJsonValue &value : named) {
        // A list item that is not a text becomes an empty id here and is skipped.
        const QByteArray namedId = value.toString().toUtf8();
        // An entry gives no later name to itself.
        if (namedId.isEmpty() || namedId == id)
            continue;
        const qsizetype place = m_named.size();
        m_named.append(Named {namedId, namer});
        Uuid uuid;
        qsizetype *earlier = nullptr;
        if (UuidOf(namedId, &uuid)) {
            const auto found = m_byUuid.find(uuid);
            if (found != m_byUuid.end())
                earlier = &found.value();
            else
                m_byUuid.insert(uuid, place);
        } else {
            const auto found = m_byText.find(namedId);
            if (found != m_byText.end())
                earlier = &found.value();
            else
                m_byText.insert(namedId, place);
        }
        // An id named again leaves its old place behind: named at place 2 and then at 7, place 2
        // gets namer -1 and the hash now gives 7. The pointer into the hash is still good, since
        // nothing was inserted after it was taken.
        if (earlier) {
            m_named[*earlier].namer = -1;
            *earlier = place;
        }
    }
}

const HistoryLaterName *HistoryNames::find(const QByteArray &id) const
{
    // A place given up to a newer namer has namer -1 and fails this test, so the hash then leads
    // to the one that holds.
    if (m_next < m_named.size()) {
        const Named &next = m_named[m_next];
        if (next.namer >= 0 && next.id == id) {
            ++m_next;
            return &m_namers[next.namer];
        }
    }
    qsizetype place = -1;
    Uuid uuid;
    if (UuidOf(id, &uuid)) {
        const auto found = m_byUuid.constFind(uuid);
        if (found != m_byUuid.constEnd())
            place = found.value();
    } else {
        const auto found = m_byText.constFind(id);
        if (found != m_byText.constEnd())
            place = found.value();
    }
    if (place < 0)
        return nullptr;
    // This may be one past the last place; the bound check at the top of the next call covers
    // that.
    m_next = place + 1;
    return &m_namers[m_named[place].namer];
}

QByteArray HistoryNames::idsForSite(const QByteArray &site) const
{
    QJsonArray ids;
    for (const Named &named : m_named) {
        // Skipping the places given up lists an id once at most, and only for the site that holds
        // for it now.
        if (named.namer >= 0 && m_namers[named.namer].site == site)
            ids.append(QString::fromUtf8(named.id));
    }
    return ids.isEmpty() ? QByteArray() : QJsonDocument(ids).toJson(QJsonDocument::Compact);
}
