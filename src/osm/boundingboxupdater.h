#pragma once

#include "element.h"

#include <unordered_set>

namespace OSM {

/**
 * Computes the cached boxes of ways and relations from their nodes.
 *
 * An updater visits each relation and each member way once in its life, so that updating a whole data set takes linear
 * time however relations nest. A membership that closes a cycle adds what is known of the other relation by then.
 * The data set must not change while the updater lives.
 */
class NIMBOR_EXPORT BoundingBoxUpdater
{
public:
    explicit BoundingBoxUpdater(const DataSet &dataSet);

    /** Updates the box of @p element and those of everything in it. */
    void update(Element element);

private:
    void updateWay(const Way &way) const;
    void updateRelation(const Relation &relation);

    const DataSet &m_dataSet;
    std::unordered_set<Element> m_visited;
};

}
