// Builds tiles from the input. Ids and positions come from tiny ranges, so that clashes and joins are the normal case.

#include <nimbor/map/loader/siteextentsearch_p.h>
#include <nimbor/map/loader/vindlegeometryassembler_p.h>

#include <algorithm>
#include <span>

namespace {

// Turns input bytes into tiles, one byte for each choice. It only views the input, which must
// outlive it, and it makes tag keys and roles in the data set that the tiles are later merged
// into.
class TileMaker
{
public:
    TileMaker(std::span<const uint8_t> input, OSM::DataSet &dataSet)
        : m_input(input)
        , m_dataSet(dataSet)
    {
    }

    [[nodiscard]] bool atEnd() const { return m_input.empty(); }

    OSM::DataSetMergeBuffer nextTile()
    {
        OSM::DataSetMergeBuffer tile;
        // Zero ends the tile, 1 to 3 add a node, 4 to 6 a way and 7 a relation. A byte of 12
        // leaves 4, hence a way. Exhausted input reads as zero, which also ends the loop.
        for (int kind = below(8); kind != 0; kind = below(8)) {
            if (kind <= 3) {
                tile.nodes.push_back({id(), position()});
            } else if (kind <= 6) {
                tile.ways.push_back(way());
            } else {
                tile.relations.push_back(relation());
            }
        }
        return tile;
    }

private:
    // Returns 0 to limit - 1 and uses up one byte. A byte reaches no higher than 255, so a limit
    // above 256 would leave values that never occur.
    int below(int limit)
    {
        if (atEnd()) {
            return 0;
        }
        const int value = m_input.front() % limit;
        m_input = m_input.subspan(1);
        return value;
    }

    // Gives -10 to 5, so negative ids, zero and positive ids all occur, and repeats are frequent.
    OSM::Id id() { return below(16) - 10; }

    OSM::Coordinate position()
    {
        // Picks a spot on a grid of 8 by 8, two fixed-point units apart. Cell 19 is row 2, column
        // 3, and so adds 4 and 6 to the two bases.
        const uint32_t cell = below(64);
        return OSM::Coordinate::fromFixedPoint(1'400'000'000 + cell / 8 * 2, 1'900'000'000 + cell % 8 * 2);
    }

    std::vector<OSM::Tag> tags()
    {
        std::vector<OSM::Tag> tags;
        // Each bit switches one tag on: 5 gives qv:oid and railway, but no type.
        const int choice = below(8);
        if (choice & 1) {
            OSM::setTagValue(tags, m_dataSet.makeTagKey("qv:oid"), QByteArray::number(below(5) - 1));
        }
        if (choice & 2) {
            OSM::setTagValue(tags, m_dataSet.makeTagKey("type"), "multipolygon");
        }
        if (choice & 4) {
            OSM::setTagValue(tags, m_dataSet.makeTagKey("railway"), "platform");
        }
        return tags;
    }

    OSM::Way way()
    {
        OSM::Way way{.id = id(), .tags = tags()};
        std::generate_n(std::back_inserter(way.nodes), below(8), [this] { return id(); });
        // Closes about half of the ways that have nodes. The check for emptiness comes first,
        // since front() needs a node.
        if (!way.nodes.empty() && below(2)) {
            way.nodes.push_back(way.nodes.front());
        }
        return way;
    }

    OSM::Relation relation()
    {
        OSM::Relation relation{.id = id(), .tags = tags()};
        std::generate_n(std::back_inserter(relation.members), below(6), [this] {
            return OSM::Member{id(), OSM::Type(below(4)), m_dataSet.makeRole(below(2) ? "inner" : "outer")};
        });
        return relation;
    }

    std::span<const uint8_t> m_input;
    OSM::DataSet &m_dataSet;
};

template<typename T>
void requireAscendingIds(const std::vector<T> &elements)
{
    // Finds the first neighbours whose left id is not below the right one, so 3, 3 fails as well
    // as 4, 2. Empty and single-element lists pass.
    if (std::ranges::adjacent_find(elements, std::greater_equal(), &T::id) != elements.end()) {
        qFatal("The data set is out of order, or has an id twice.");
    }
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace NimborIndoorMap;

    OSM::DataSet dataSet;
    VindleGeometryAssembler assembler;
    assembler.setDataSet(&dataSet);
    for (TileMaker tiles({data, size}, dataSet); !tiles.atEnd();) {
        OSM::DataSetMergeBuffer tile = tiles.nextTile();
        assembler.merge(&tile);
    }
    // Must follow the last merge and precede the checks, which look at the finished data set.
    // Empty input gets here without a single tile.
    assembler.finalize();

    requireAscendingIds(dataSet.nodes);
    requireAscendingIds(dataSet.ways);
    requireAscendingIds(dataSet.relations);

    SiteExtentSearch search;
    search.start({50.0, 10.0});
    // Must hold even for an empty data set.
    if (!search.neededBoundingBox(dataSet).isValid()) {
        qFatal("The site has no extent.");
    }
    return 0;
}
