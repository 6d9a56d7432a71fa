/*
 * Splits a list of item ids into requests and turns the JSON replies into items. request() moves
 * m_next past the ids that it takes, and processReply() compares it with the list's size to tell
 * whether another request has to follow. Results pile up until takeResult() empties them, which a
 * receiver of partialResult() can do after each batch.
 */
#include "entitiesquery.h"

#include <nimbor/addresses_p.h>

#include <QJsonDocument>
#include <QUrlQuery>

#include <utility>

using namespace Qt::StringLiterals;

namespace Wikidata {

constexpr std::size_t batchSize = 50;

void EntitiesQuery::setItems(std::vector<Q> &&items)
{
    m_items = std::move(items);
}

std::vector<Item> EntitiesQuery::takeResult()
{
    return std::exchange(m_result, {});
}

QNetworkRequest EntitiesQuery::request()
{
    QStringList ids;
    for (auto i = m_next; i < std::min(m_next + batchSize, m_items.size()); ++i) {
        ids.append(m_items[i].toString());
    }
    // With 120 ids the requests take 50, 50 and 20, and m_next ends at 150, past the end.
    m_next += batchSize;

    QUrl url(u"https://"_s + Nimbor::Addresses::wikidataApiHost + "/w/api.php"_L1);
    url.setQuery(QUrlQuery{{u"format"_s, u"json"_s}, {u"action"_s, u"wbgetentities"_s}, {u"props"_s, u"claims"_s}, {u"ids"_s, ids.join(u'|')}});
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
    return request;
}

bool EntitiesQuery::processReply(QNetworkReply *reply)
{
    const QJsonObject entities = QJsonDocument::fromJson(reply->readAll()).object().value("entities"_L1).toObject();
    for (auto it = entities.begin(); it != entities.end(); ++it) {
        m_result.push_back({Q::fromString(it.key()), it.value().toObject()});
    }
    Q_EMIT partialResult(this);

    if (m_next < m_items.size()) {
        return false;
    }
    Q_EMIT finished();
    return true;
}

}
