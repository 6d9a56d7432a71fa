/*
 * Converts the API's text and JSON into the types used here. Item::values() walks the claims of
 * one property, has valueOfClaim() turn each into a QVariant, and keeps those of the best rank.
 * Ids inside claims go through Q::fromString(), so they arrive as Q and not as text.
 */
#include "item.h"

#include <nimbor/addresses_p.h>

#include <QDebug>
#include <QJsonArray>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Wikidata {

namespace {

QVariant valueOfClaim(const QJsonValue &claim)
{
    const QJsonValue data = claim["mainsnak"_L1]["datavalue"_L1];
    const QString type = data["type"_L1].toString();
    if (type == "wikibase-entityid"_L1) {
        return QVariant::fromValue(Q::fromString(data["value"_L1]["id"_L1].toString()));
    }
    return type == "string"_L1 ? QVariant(data["value"_L1].toString()) : QVariant();
}

}

Q Q::fromString(QStringView text)
{
    const auto isDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    // The letter is tested first, since begin() + 1 would pass the end of an empty text.
    if (!text.startsWith(u'Q') || !std::all_of(text.begin() + 1, text.end(), isDigit)) {
        return {};
    }
    // A bare "Q" and a number too large for 64 bits both convert to 0, the null id.
    return Q(text.sliced(1).toULongLong());
}

QString Q::toString() const
{
    return u'Q' + QString::number(m_number);
}

QUrl itemPageUrl(const QString &id)
{
    QUrl url(u"https://"_s + Nimbor::Addresses::wikidataHost);
    url.setPath("/wiki/"_L1 + id);
    return url;
}

QDebug operator<<(QDebug debug, Q id)
{
    return id.isNull() ? debug : debug << qUtf8Printable(itemPageUrl(id.toString()).toString());
}

std::vector<QVariant> Item::values(int property) const
{
    std::vector<QVariant> preferred;
    std::vector<QVariant> others;
    const QJsonArray claims = object["claims"_L1][u'P' + QString::number(property)].toArray();
    for (const QJsonValue claim : claims) {
        const QString rank = claim["rank"_L1].toString();
        // Claims without a usable value are dropped before ranking, so that a preferred one among
        // them cannot displace the others.
        if (QVariant value = valueOfClaim(claim); value.isValid() && rank != "deprecated"_L1) {
            (rank == "preferred"_L1 ? preferred : others).push_back(std::move(value));
        }
    }
    return preferred.empty() ? others : preferred;
}

QVariant Item::value(int property) const
{
    const auto all = values(property);
    return all.empty() ? QVariant() : all.front();
}

}
