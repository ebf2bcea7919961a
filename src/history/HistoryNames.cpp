#include "HistoryNames.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

void HistoryNames::take(const QByteArray &id, const QByteArray &site,
                        const QByteArray &technician, const QByteArray &dataText)
{
    if (site.isEmpty() && technician.isEmpty())
        return;
    const QJsonValue entries
        = QJsonDocument::fromJson(dataText).object().value(QStringLiteral("visit_entries"));
    for (const QJsonValue &named : entries.toArray()) {
        const QString namedId = named.toString();
        // An entry gives no later name to itself.
        if (!namedId.isEmpty() && namedId.toUtf8() != id)
            m_names.insert(namedId.toUtf8(), HistoryLaterName {id, site, technician});
    }
}

const HistoryLaterName *HistoryNames::find(const QByteArray &id) const
{
    const auto found = m_names.constFind(id);
    return found == m_names.constEnd() ? nullptr : &found.value();
}

QByteArray HistoryNames::idsForSite(const QByteArray &site) const
{
    QJsonArray ids;
    for (auto named = m_names.constBegin(); named != m_names.constEnd(); ++named) {
        if (named->site == site)
            ids.append(QString::fromUtf8(named.key()));
    }
    return ids.isEmpty() ? QByteArray() : QJsonDocument(ids).toJson(QJsonDocument::Compact);
}
