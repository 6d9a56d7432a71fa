#pragma once

#include <nimbor/map/export.h>
#include <nimbor/osm/dataset.h>

#include <unordered_map>
#include <unordered_set>

namespace NimborIndoorMap {

/**
 * Stitches the elements of vector tiles into one data set.
 *
 * A way or relation that a tile border cuts comes as fragments with synthetic ids (zero or negative), and with the id
 * of the whole in the tag "qv:oid". The first fragment takes that id and the others are joined to it; a way fragment
 * that does not touch it yet waits for later tiles. Synthetic ids are unique only within a tile, so those that clash
 * are renumbered. The data set is sorted after every call. Exported for the tests only.
 */
class NIMBORINDOORMAP_EXPORT VindleGeometryAssembler
{
public:
    /** Starts anew on @p dataSet, which is not owned. */
    void setDataSet(OSM::DataSet *dataSet);
    /** Merges the elements of one tile, and empties @p buffer. */
    void merge(OSM::DataSetMergeBuffer *buffer);
    /** Adds the fragments that are still waiting as ways of their own, with a synthetic id and their "qv:oid" tag. */
    void finalize();

    /** The next id for a renumbered element. Counts upwards, far below the ids of tiles. */
    static OSM::Id s_nextInternalId;

private:
    using IdMap = std::unordered_map<OSM::Id, OSM::Id>;
    struct Fragment {
        OSM::Way way;
        OSM::Id sourceId;
    };

    void mergeNodes(std::vector<OSM::Node> &nodes);
    void remapWayNodes(std::vector<OSM::Way> &ways) const;
    void deduplicateWays(std::vector<OSM::Way> &ways);
    void mergeWays(std::vector<OSM::Way> &ways);
    void retryPendingWays();
    void mergeRelations(std::vector<OSM::Relation> &relations);
    void mergeRelation(OSM::Relation &existing, const OSM::Relation &fragment);
    void mergeRings(OSM::Relation &multipolygon);

    /** The id of the whole that a fragment was cut from; 0 if its tags name none. */
    [[nodiscard]] OSM::Id sourceId(const std::vector<OSM::Tag> &tags) const;
    /** Reserves the synthetic id of @p way for this load, or gives the way another one. */
    void makeIdUnique(OSM::Way &way);

    OSM::DataSet *m_dataSet = nullptr;
    OSM::TagKey m_qvOidKey;
    OSM::TagKey m_typeKey;

    // From the synthetic ids of the current tile to the ids in the data set.
    IdMap m_nodeIdMap;
    IdMap m_wayIdMap;
    IdMap m_relationIdMap;

    std::vector<Fragment> m_pendingWays;
    std::unordered_set<OSM::Id> m_syntheticWayIds;
    IdMap m_lateJoins; ///< From fragments that had to wait, and which relations may name, to their source.
};

}
