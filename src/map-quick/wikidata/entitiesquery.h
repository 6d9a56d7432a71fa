#pragma once

#include "item.h"
#include "query.h"

namespace Wikidata {

/** Fetches the claims of items, in batches of as many as the API takes at once. */
class NIMBORINDOORMAPQUICK_EXPORT EntitiesQuery : public Query
{
    Q_OBJECT
public:
    using Query::Query;

    void setItems(std::vector<Q> &&items);
    /** The items received since the last call. */
    [[nodiscard]] std::vector<Item> takeResult();

    [[nodiscard]] QNetworkRequest request() override;
    bool processReply(QNetworkReply *reply) override;

Q_SIGNALS:
    void partialResult(Wikidata::EntitiesQuery *query);

private:
    std::vector<Q> m_items;
    std::size_t m_next = 0;
    std::vector<Item> m_result;
};

}
