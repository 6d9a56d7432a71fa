#include "meshinputcollector_p.h"

#include "logging_p.h"
#include "meshfilter_p.h"
#include "meshshapes_p.h"

#include <nimbor/map/loader/levelparser.h>
#include <nimbor/osm/geometry.h>

#include <map>
#include <unordered_map>
#include <unordered_set>

using namespace NimborIndoorMap;

namespace NimborIndoorRouting {
namespace {

using Path = std::vector<const OSM::Node *>;
using Layer = MeshFilter::Layer;

/** The level of a node that ways on several levels share. */
constexpr int AmbiguousLevel = std::numeric_limits<int>::min();

/** To metres from the middle of @p box, which must have a width and a height. */
QTransform computeTransform(OSM::BoundingBox box)
{
    const QRectF degrees(box.min.toPointF(), box.max.toPointF());
    const QPointF middle = box.center().toPointF();
    const double width = OSM::distance(middle.y(), degrees.left(), middle.y(), degrees.right());
    const double height = OSM::distance(degrees.top(), middle.x(), degrees.bottom(), middle.x());
    return QTransform::fromScale(width / degrees.width(), height / degrees.height())
        .translate(-middle.x(), -middle.y());
}

/**
 * Whether walls need a door on the outline to stand. Mappers tend to leave out the doors of shafts, stairwells and
 * shops, whose walls would then seal them.
 */
bool needsDoor(OSM::Element element)
{
    const QByteArray highway = element.tagValue("highway");
    const QByteArray indoor = element.tagValue("indoor");
    const QByteArray room = element.tagValue("room");
    return indoor == "room" || highway == "elevator" || room == "steps" || room == "stairs"
           || (indoor == "yes" && highway == "steps");
}

/** A node without levels of its own is on those of the ways that it is on. */
bool isOnLevel(OSM::Element node, int level)
{
    const std::vector<int> levels = LevelParser::allLevelsOf(node);
    return levels.empty() || std::ranges::binary_search(levels, level);
}

bool hasDoor(const Path &path, int level)
{
    return std::ranges::any_of(path, [level](OSM::Element node) {
        return !node.tagValue("door", "entrance").isEmpty() && isOnLevel(node, level);
    });
}

class Collector
{
    /** An elevator or a stairwell, in metres east and north. */
    struct Shaft {
        OSM::Element element;
        QPointF middle;
        QRectF car; ///< Its box; empty for an elevator mapped as a node.
        std::vector<int> levels;
        AreaType area;
    };

    /** The triangles that an element's floor on one level added, from @c first up to but not including @c end. */
    struct Fill {
        OSM::Element element;
        int level;
        int first;
        int end;
    };

public:
    Collector(MapData &map, MeshInput &input)
        : m_map(map)
        , m_input(input)
        , m_filter(map.dataSet())
    {
        collectNodeLevels();
    }

    void processElement(OSM::Element element, int level)
    {
        if (element.tags().empty()) {
            return;
        }
        for (const Layer &layer : m_filter.evaluate(element)) {
            if (layer.layerSelector().isNull()) {
                addGeometry(element, level, layer);
            } else if (const auto direction = m_filter.linkDirection(layer);
                       direction && !m_processedLinks.contains(element)) {
                processLink(element, *direction, layer);
            }
        }
    }

    /**
     * On each level that an element of @p equipment serves, half levels too. One without levels of its own, which
     * the equipment gives a level all the same, is on the full levels that it is handed out for.
     */
    void processEquipment(const AbstractOverlaySource &equipment)
    {
        std::vector<std::pair<OSM::Element, int>> served;
        for (const auto &[level, elements] : m_map.levelMap()) {
            equipment.forEach(level.numericLevel(),
                              [&](OSM::Element element, int floorLevel) { served.emplace_back(element, floorLevel); });
        }
        std::unordered_set<OSM::Element> done;
        for (const auto &[element, floorLevel] : served) {
            const std::vector<int> levels = LevelParser::allLevelsOf(element);
            if (levels.empty()) {
                if (floorLevel % 10 == 0) {
                    processElement(element, floorLevel);
                }
            } else if (done.insert(element).second) {
                for (const int level : levels) {
                    processElement(element, level);
                }
            }
        }
    }

    /**
     * From each stop to the next that has floor beside the car. A stop where nothing is walkable but the car itself
     * would leave the car there an island, which may be too small to keep: the stops on either side of it are linked
     * instead.
     */
    void linkShafts()
    {
        const std::map<float, std::vector<int>> floorByLevel = walkableTrianglesByLevel();
        std::vector<std::vector<int>> stops;
        for (const Shaft &shaft : m_shafts) {
            std::vector<int> &shaftStops = stops.emplace_back();
            std::ranges::copy_if(shaft.levels, std::back_inserter(shaftStops),
                                 [&](int level) { return hasFloorBeside(shaft, level, floorByLevel); });
            if (shaftStops.size() < 2) {
                shaftStops = shaft.levels;
            }
            for (std::size_t i = 1; i < shaftStops.size(); ++i) {
                addOffMeshConnection({shaft.middle, shaft.middle}, {shaftStops[i - 1], shaftStops[i]},
                                     LinkDirection::Bidirectional, shaft.area);
            }
        }
        dropIdleCars(stops);
    }

private:
    /**
     * Drops the car's floor on the levels of a shaft where it does not stop, unless another link ends in the car there.
     * Nothing reaches such a floor, and it is not free: Recast compares each span with every span of the columns
     * beside it, so a car stacked over a mistagged range of storeys costs the square of their count. @p stops holds
     * the levels at which each shaft of m_shafts stops, from the bottom up.
     */
    void dropIdleCars(const std::vector<std::vector<int>> &stops)
    {
        std::unordered_map<OSM::Element, std::size_t> shaftOf;
        for (std::size_t i = 0; i < m_shafts.size(); ++i) {
            shaftOf.emplace(m_shafts[i].element, i);
        }
        std::multimap<float, QPointF> linkEnds; // By level, in metres east and north.
        for (const MeshLink &link : m_input.links) {
            for (const rcVec3 &end : {link.start, link.end}) {
                linkEnds.emplace(end.y, QPointF(end.x, end.z));
            }
        }
        std::vector<bool> isIdle(m_input.triangles.size());
        for (const Fill &fill : m_fills) {
            const auto shaft = shaftOf.find(fill.element);
            if (shaft == shaftOf.end() || std::ranges::binary_search(stops[shaft->second], fill.level)) {
                continue;
            }
            using MeshSettings::LinkRadius;
            const QRectF near = m_shafts[shaft->second].car.adjusted(-LinkRadius, -LinkRadius, LinkRadius, LinkRadius);
            const auto [first, last] = linkEnds.equal_range(float(fill.level));
            if (std::none_of(first, last, [&](const auto &end) { return near.contains(end.second); })) {
                qCDebug(Log) << "dropping the car of" << fill.element.url() << "on level" << fill.level;
                std::fill(isIdle.begin() + fill.first, isIdle.begin() + fill.end, true);
            }
        }
        std::size_t index = 0;
        std::erase_if(m_input.triangles, [&](const MeshTriangle &) { return isIdle[index++]; });
    }

    /**
     * A node's own level tag decides. Without one, the ways that use it and the multipolygons whose member ways do
     * tell it, unless they disagree. A node that nothing tells of is on level 0.
     */
    void collectNodeLevels()
    {
        for (const auto &[level, elements] : m_map.levelMap()) {
            for (const OSM::Element element : elements) {
                if (element.node() || !isOnOneLevel(element)) {
                    continue;
                }
                if (element.way()) {
                    noteLevel(*element.way(), level.numericLevel());
                } else if (element.relation() && element.tagValue("type") == "multipolygon") {
                    for (const OSM::Member &member : element.relation()->members) {
                        const OSM::Way *way =
                            member.type() == OSM::Type::Way ? m_map.dataSet().way(member.id) : nullptr;
                        if (way) {
                            noteLevel(*way, level.numericLevel());
                        }
                    }
                }
            }
        }
        for (const OSM::Node &node : m_map.dataSet().nodes) {
            if (node.tags.empty()) {
                continue;
            }
            if (const std::vector<int> levels = LevelParser::allLevelsOf(&node); levels.size() == 1) {
                m_nodeLevels.insert_or_assign(node.id, levels.front());
            }
        }
    }

    static bool isOnOneLevel(OSM::Element element)
    {
        const QByteArray tag = element.tagValue("level");
        return !tag.isEmpty() && !tag.contains(';');
    }

    void noteLevel(const OSM::Way &way, int level)
    {
        for (const OSM::Id node : way.nodes) {
            int &known = m_nodeLevels.try_emplace(node, level).first->second;
            known = known == level ? known : AmbiguousLevel;
        }
    }

    std::pair<int, int> endLevels(const OSM::Way &way) const
    {
        const auto levelOf = [this](OSM::Id node) { return m_nodeLevels.contains(node) ? m_nodeLevels.at(node) : 0; };
        return {levelOf(way.nodes.front()), levelOf(way.nodes.back())};
    }

    /** An elevator node is on every floor that it serves, so the ways that meet there are no ramp between them. */
    bool touchesElevator(const OSM::Way &way) const
    {
        return std::ranges::any_of(std::array{way.nodes.front(), way.nodes.back()}, [this](OSM::Id id) {
            const OSM::Node *node = m_map.dataSet().node(id);
            return node && OSM::Element(node).tagValue("highway") == "elevator";
        });
    }

    static bool changeLevel(std::pair<int, int> ends)
    {
        return ends.first != ends.second && ends.first != AmbiguousLevel && ends.second != AmbiguousLevel;
    }

    /** A node's own levels, else the one that its ways tell. */
    std::vector<int> levelsOfNode(OSM::Id id) const
    {
        const OSM::Node *node = m_map.dataSet().node(id);
        std::vector<int> levels = node ? LevelParser::allLevelsOf(node) : std::vector<int>{};
        if (levels.empty()) {
            const auto known = m_nodeLevels.find(id);
            levels.push_back(known == m_nodeLevels.end() ? 0 : known->second);
        }
        return levels;
    }

    /** Whether the ends of a two-node way lie on different floors, which makes it a ramp between them. */
    bool isRamp(const OSM::Way &way) const
    {
        if (way.nodes.size() != 2 || !changeLevel(endLevels(way)) || touchesElevator(way)) {
            return false;
        }
        const std::vector<int> start = levelsOfNode(way.nodes.front());
        const std::vector<int> end = levelsOfNode(way.nodes.back());
        return std::ranges::none_of(start, [&end](int level) { return std::ranges::binary_search(end, level); });
    }

    /** A way's nodes, or the rings of a relation's members with that role. */
    std::vector<Path> pathsOf(OSM::Element element, std::string_view role = "outer") const
    {
        std::vector<Path> paths = element.relation() ? OSM::assembleRings(m_map.dataSet(), *element.relation(), role)
                                                     : std::vector<Path>{element.outerPath(m_map.dataSet())};
        for (Path &path : paths) {
            std::erase_if(path, [](const OSM::Node *node) { return !node->coordinate.isValid(); });
        }
        return paths;
    }

    QPointF toMetres(OSM::Coordinate coordinate) const { return m_input.transform.map(coordinate.toPointF()); }

    std::vector<QPolygonF> polygonsOf(OSM::Element element, std::string_view role = "outer") const
    {
        std::vector<QPolygonF> polygons;
        for (const Path &path : pathsOf(element, role)) {
            std::ranges::transform(path, std::back_inserter(polygons.emplace_back()),
                                   [this](const OSM::Node *node) { return toMetres(node->coordinate); });
        }
        return polygons;
    }

    void addGeometry(OSM::Element element, int level, const Layer &layer)
    {
        if (MeshFilter::isPositive(layer, MapCSSProperty::FillOpacity)) {
            std::vector<QPolygonF> rings = polygonsOf(element);
            if (element.relation()) {
                std::ranges::copy(polygonsOf(element, "inner"), std::back_inserter(rings));
            }
            qCDebug(Log) << "A" << element.url() << m_input.vertexBase() << level;
            const int first = int(m_input.triangles.size());
            addFloor(m_input, rings, level, m_filter.areaType(layer));
            m_fills.push_back({element, level, first, int(m_input.triangles.size())});
        }
        if (const double width = MeshFilter::width(element, layer); width > 0 && element.way()) {
            const QPolygonF line = polygonsOf(element).front();
            const auto levels =
                line.size() == 2 && isRamp(*element.way()) ? endLevels(*element.way()) : std::pair(level, level);
            qCDebug(Log) << "L" << element.url() << line.size() << width;
            addStrip(m_input, line, width, levels, m_filter.areaType(layer));
        }
        if (MeshFilter::isPositive(layer, MapCSSProperty::Extrude)) {
            addWalls(element, level);
        }
    }

    /** Doors count on their own levels, and those without a level on each of the wall's. */
    void addWalls(OSM::Element element, int level)
    {
        const std::vector<Path> paths = pathsOf(element);
        if (needsDoor(element)
            && std::ranges::none_of(paths, [level](const Path &path) { return hasDoor(path, level); })) {
            qCDebug(Log) << "skipping walls for door-less room" << element.url() << level;
            return;
        }
        const auto gapAt = [&](const OSM::Node &node) {
            return !node.tags.empty() && isOnLevel(&node, level) ? m_filter.doorWidth(node) : 0.0;
        };
        for (const Path &path : paths) {
            for (std::size_t i = 1; i < path.size(); ++i) {
                const QLineF line(toMetres(path[i - 1]->coordinate), toMetres(path[i]->coordinate));
                addWall(m_input, line, gapAt(*path[i - 1]), gapAt(*path[i]), level);
            }
        }
    }

    void processLink(OSM::Element element, LinkDirection direction, const Layer &layer)
    {
        if (layer.hasAreaProperties()) {
            if (!MeshFilter::isPositive(layer, MapCSSProperty::FillOpacity)) {
                return;
            }
            addShaft(element, LevelParser::allLevelsOf(element), m_filter.areaType(layer));
        }
        if (element.node() && MeshFilter::isPositive(layer, MapCSSProperty::Opacity)) {
            addShaft(element, LevelParser::allLevelsOf(element), m_filter.areaType(layer));
        }
        if (element.way() && element.way()->nodes.size() >= 2 && MeshFilter::width(element, layer) > 0) {
            addFlight(element, LevelParser::levelsOf(element), direction, m_filter.areaType(layer));
        }
    }

    /**
     * Straight up through the middle of an area or at a node, with @p levels from the bottom up. Its stops are linked
     * once all floors are known.
     */
    void addShaft(OSM::Element element, const std::vector<int> &levels, AreaType area)
    {
        if (levels.size() < 2 || !element.center().isValid()) {
            return;
        }
        qCDebug(Log) << "E" << element.url() << levels;
        QRectF car;
        for (const QPolygonF &ring : element.node() ? std::vector<QPolygonF>{} : polygonsOf(element)) {
            car |= ring.boundingRect();
        }
        const QPointF middle = toMetres(element.center());
        m_shafts.push_back({element, middle, car.isNull() ? QRectF(middle, middle) : car, levels, area});
        m_processedLinks.insert(element);
    }

    /**
     * The indexes of the walkable triangles with a corner on each level. Each shaft looks at the floors of its own
     * levels only, so that many tall shafts do not each go through every floor of every storey.
     */
    std::map<float, std::vector<int>> walkableTrianglesByLevel() const
    {
        std::map<float, std::vector<int>> triangles;
        for (int index = 0; index < std::ssize(m_input.triangles); ++index) {
            const MeshTriangle &triangle = m_input.triangles[index];
            if (triangle.area == AreaType::Unwalkable) {
                continue;
            }
            std::array<float, 3> levels;
            std::ranges::transform(triangle.corners, levels.begin(), [&](int i) { return m_input.vertices[i].y; });
            std::ranges::sort(levels);
            std::for_each(levels.begin(), std::unique(levels.begin(), levels.end()),
                          [&](float level) { triangles[level].push_back(index); });
        }
        return triangles;
    }

    /** @p floorByLevel holds the walkable triangles by level, as walkableTrianglesByLevel() gives them. */
    bool hasFloorBeside(const Shaft &shaft, int level, const std::map<float, std::vector<int>> &floorByLevel) const
    {
        constexpr double Reach = 1.0; // Metres from the car to the floor that its door opens onto.
        // Metres that the car's own floor may stick out by: half the grid it is rounded to, and a little for floats.
        constexpr double Rounding = FloorGrid / 2 + 0.001;
        const QRectF near = shaft.car.adjusted(-Reach, -Reach, Reach, Reach);
        const QRectF car = shaft.car.adjusted(-Rounding, -Rounding, Rounding, Rounding);
        const auto onLevel = floorByLevel.find(float(level));
        if (onLevel == floorByLevel.end()) {
            return false;
        }
        return std::ranges::any_of(onLevel->second, [&](int index) {
            const MeshTriangle &triangle = m_input.triangles[index];
            const auto vertex = [&](int i) { return m_input.vertices[triangle.corners[i]]; };
            const auto [left, right] = std::minmax({vertex(0).x, vertex(1).x, vertex(2).x});
            const auto [bottom, top] = std::minmax({vertex(0).z, vertex(1).z, vertex(2).z});
            const QRectF box(QPointF(left, bottom), QPointF(right, top));
            return box.right() >= near.left() && box.left() <= near.right() && box.bottom() >= near.top()
                   && box.top() <= near.bottom() && !car.contains(box);
        });
    }

    void addFlight(OSM::Element element, const std::vector<int> &levels, LinkDirection direction, AreaType area)
    {
        auto [start, end] = endLevels(*element.way());
        // A level tag that names both ends tells the one that no other way does.
        if (levels.size() == 2) {
            const auto [a, b] = start == levels[1] ? std::pair(levels[1], levels[0]) : std::pair(levels[0], levels[1]);
            const auto isOpen = [](int level) { return level == 0 || level == AmbiguousLevel; };
            if (start == a && isOpen(end)) {
                end = b;
            } else if (end == b && isOpen(start)) {
                start = a;
            }
        }
        // A long flight turns, or has a landing, on the way; only its ends matter.
        const QPolygonF line = polygonsOf(element).front();
        if (line.size() >= 2 && changeLevel({start, end})) {
            qCDebug(Log) << "  LINK" << element.url() << start << end << levels;
            addOffMeshConnection({line.front(), line.back()}, {start, end}, direction, area);
        } else {
            qCDebug(Log) << "  failed to determin levels for link" << element.url() << start << end << levels;
        }
        m_processedLinks.insert(element);
    }

    void addOffMeshConnection(QLineF line, std::pair<int, int> levels, LinkDirection direction, AreaType area)
    {
        MeshLink link{{float(line.x1()), float(levels.first), float(line.y1())},
                      {float(line.x2()), float(levels.second), float(line.y2())},
                      direction == LinkDirection::Bidirectional,
                      area};
        if (direction == LinkDirection::Backward) {
            std::swap(link.start, link.end);
        }
        m_input.links.push_back(link);
    }

    const MapData &m_map;
    MeshInput &m_input;
    std::vector<Shaft> m_shafts;
    std::vector<Fill> m_fills;
    MeshFilter m_filter;
    std::unordered_map<OSM::Id, int> m_nodeLevels;
    std::unordered_set<OSM::Element> m_processedLinks; ///< An element is met once on each of its levels.
};

}

MeshInput collectMeshInput(MapData map, const AbstractOverlaySource *equipment)
{
    const OSM::BoundingBox box = map.isEmpty() ? OSM::BoundingBox() : map.boundingBox();
    if (!box.isValid() || box.min.latitude >= box.max.latitude || box.min.longitude >= box.max.longitude) {
        return {};
    }
    MeshInput input{.transform = computeTransform(box)};
    input.bounds = input.transform.mapRect(QRectF(box.min.toPointF(), box.max.toPointF()));
    input.lowestLevel = map.levelMap().rbegin()->first.numericLevel();
    input.highestLevel = map.levelMap().begin()->first.numericLevel();

    std::vector<OSM::Element> hidden;
    if (equipment) {
        equipment->hiddenElements(hidden);
    }
    std::ranges::sort(hidden);

    Collector collector(map, input);
    for (const auto &[level, elements] : map.levelMap()) {
        for (const OSM::Element element : elements) {
            if (!std::ranges::binary_search(hidden, element)) {
                collector.processElement(element, level.numericLevel());
            }
        }
    }
    if (equipment) {
        collector.processEquipment(*equipment);
    }
    collector.linkShafts();
    return input;
}

}
