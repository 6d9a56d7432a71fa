// Building navigation meshes of large stations, and searching them.

#include <support/benchmark.h>
#include <support/mapfixtures.h>
#include <support/routingfixtures.h>

#include <nimbor/map/content/equipmentmodel.h>
#include <nimbor/map/loader/levelparser.h>
#include <nimbor/osm/geometry.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryFile>
#include <QThreadPool>
#include <QtMath>

#include <unordered_set>

using namespace NimborIndoorMap;
using namespace NimborIndoorRouting;
using namespace TestSupport;
using namespace Qt::StringLiterals;

namespace {

constexpr int Runs = 3;

// Leaves the mesh of the last run in @p mesh, for the caller to compare or search.
double timeToBuild(const MapData &map, NavMesh &mesh)
{
    return Benchmark::bestOf(Runs, [&] { mesh = buildMesh(map); });
}

QByteArray contentOf(const NavMesh &mesh)
{
    QTemporaryFile file;
    // A temporary file has no name until it is opened. The mesh is written by that name, and this
    // handle, still at the start, then reads it back.
    file.open();
    mesh.writeToFile(file.fileName());
    return file.readAll();
}

void compareThreads()
{
    const MapData map = mapFromSite("magdeburg-hbf");
    NavMesh parallel;
    NavMesh serial;
    const double parallelTime = timeToBuild(map, parallel);
    // Read before the serial build and before any other site is loaded, as the peak never falls.
    // It covers the whole process, including the map.
    Benchmark::report("memory for the mesh of magdeburg-hbf", Benchmark::peakMegabytes(), "limit", 500, 1, "MB");
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    // The second build runs while the arguments are evaluated, so the limit of one thread must be
    // set before this call and lifted after it. The target of 0.5 asks the threads to halve the
    // time at least.
    Benchmark::report("mesh of magdeburg-hbf", parallelTime, "one thread", timeToBuild(map, serial), 0.5);
    QThreadPool::globalInstance()->setMaxThreadCount(QThread::idealThreadCount());
    // The number of threads must not change a byte of the mesh. Two builds that both failed could
    // look alike, hence the check for null.
    if (serial.isNull() || contentOf(parallel) != contentOf(serial)) {
        qFatal("the meshes differ");
    }
}

// The site with one more node, a bench 0.09 degrees or about 10 km north of @p box. It shows
// whether the cost of a mesh follows the extent of the data instead of what there is to walk on.
MapData withFarNode(const QString &site, OSM::BoundingBox box)
{
    constexpr double TenKilometres = 0.09;
    OSM::DataSet dataSet = dataSetFromFile(sitePath(site));
    // Real OSM ids are positive, so a negative one cannot clash with them.
    OSM::Node node{.id = -1, .coordinate = {box.max.latF() + TenKilometres, box.max.lonF()}};
    OSM::setTagValue(node.tags, dataSet.makeTagKey("amenity"), "bench");
    dataSet.addNode(std::move(node));
    return mapFromDataSet(std::move(dataSet));
}

void compareBoxesAndSearch()
{
    const MapData map = mapFromSite("frankfurt-hbf");
    NavMesh mesh;
    const double farTime = timeToBuild(withFarNode("frankfurt-hbf", map.boundingBox()), mesh);
    // Overwrites the mesh with the far node, so the search below runs on that of the plain site.
    const double buildTime = timeToBuild(map, mesh);
    Benchmark::report("mesh of frankfurt-hbf with a far node", farTime, "without", buildTime, 1.2);

    const RouteStep concourse{{50.10710, 8.66370}, 0};
    const RouteStep platform{{50.10710, 8.66231}, -30};
    // The check for arrival is part of the timed work, so a fast search that finds no way cannot
    // pass. The target of 0.01 allows 20 ms of search for a mesh that takes 2 s.
    const double searchTime = Benchmark::bestOf(25, [&] {
        if (!arrives(findRoute(mesh, concourse, platform), platform)) {
            qFatal("no route to platform 101");
        }
    });
    Benchmark::report("route to platform 101", searchTime, "mesh", buildTime, 0.01);
}

/** What a traveller may want to reach. */
bool isDestination(OSM::Element element)
{
    // A railway tag decides alone: an element with railway=station is no destination even if it is
    // also a shop. The other tags count only without it.
    return !element.tagValue("railway").isEmpty()
               ? element.tagValue("railway") == "platform"
               : element.tagValue("highway") == "platform" || element.tagValue("public_transport") == "platform"
                     || !element.tagValue("shop").isEmpty() || element.tagValue("amenity") == "toilets"
                     || element.tagValue("indoor") == "room";
}

/** Metres east and north of a place, near enough for a site. */
class LocalMetres
{
public:
    // Points hold the longitude in x and the latitude in y. Degrees of longitude shrink with the
    // cosine of the latitude: at 50.1 degrees the factor is about 0.641, which makes one about
    // 71.3 km long.
    explicit LocalMetres(OSM::Coordinate origin)
        : m_origin(origin.toPointF())
        , m_scale(std::cos(qDegreesToRadians(m_origin.y())))
    {
    }
    [[nodiscard]] QPointF operator()(OSM::Coordinate coordinate) const
    {
        const QPointF degrees = coordinate.toPointF() - m_origin;
        return {degrees.x() * MetresPerDegree * m_scale, degrees.y() * MetresPerDegree};
    }
    // The inverse of the call operator. A coordinate takes the latitude first, so y comes before x
    // here.
    [[nodiscard]] OSM::Coordinate back(QPointF metres) const
    {
        return {m_origin.y() + metres.y() / MetresPerDegree, m_origin.x() + metres.x() / (MetresPerDegree * m_scale)};
    }

private:
    static constexpr double MetresPerDegree = 111'195;
    // Must stay ahead of the scale, which is computed from it during construction.
    QPointF m_origin;
    double m_scale;
};

// One outline for each outer ring of a relation, and a single one for anything else. An outline
// may be empty, so callers have to check before they take a point from it.
std::vector<QPolygonF> outlinesOf(const OSM::DataSet &dataSet, OSM::Element element, const LocalMetres &metres)
{
    std::vector<std::vector<const OSM::Node *>> paths =
        element.relation() ? OSM::assembleRings(dataSet, *element.relation(), "outer")
                           : std::vector<std::vector<const OSM::Node *>>{element.outerPath(dataSet)};
    std::vector<QPolygonF> outlines;
    for (const auto &path : paths) {
        QPolygonF &outline = outlines.emplace_back();
        for (const OSM::Node *node : path) {
            outline << metres(node->coordinate);
        }
    }
    return outlines;
}

/** Within the outline, on the line across the middle of its box: the middle of the widest stretch inside. */
QPointF insidePoint(const QPolygonF &outline)
{
    const QRectF box = outline.boundingRect();
    const double y = box.center().y();
    std::vector<double> crossings;
    // Goes from point to point and adds no closing edge, so the outline must end with the point it
    // starts with.
    for (qsizetype i = 1; i < outline.size(); ++i) {
        const QPointF a = outline[i - 1];
        const QPointF b = outline[i];
        // A point exactly on the line counts to one side only. A corner there is thus not counted
        // twice, a closed outline has an even number of crossings, and level edges, which would
        // divide by zero below, are skipped.
        if ((a.y() <= y) != (b.y() <= y)) {
            crossings.push_back(a.x() + (y - a.y()) / (b.y() - a.y()) * (b.x() - a.x()));
        }
    }
    std::ranges::sort(crossings);
    // Remains the result if nothing crosses the line, as with an outline that is flat.
    QPointF best = box.center();
    double widest = -1;
    // Sorted crossings take turns entering and leaving the outline, hence steps of two. Crossings
    // at 0, 4, 10 and 25 give the stretches 0 to 4 and 10 to 25, and the result lies at 17.5.
    for (std::size_t i = 1; i < crossings.size(); i += 2) {
        if (crossings[i] - crossings[i - 1] > widest) {
            widest = crossings[i] - crossings[i - 1];
            best = {(crossings[i] + crossings[i - 1]) / 2, y};
        }
    }
    return best;
}

// The shoelace formula, for a closed outline in metres. A square with sides of 10 m sums up to 200
// or -200 depending on its direction, and gives 100 either way. A single point has no area.
double areaOf(const QPolygonF &outline)
{
    double twice = 0;
    for (qsizetype i = 1; i < outline.size(); ++i) {
        twice += outline[i - 1].x() * outline[i].y() - outline[i].x() * outline[i - 1].y();
    }
    return std::abs(twice) / 2;
}

// An element together with the point and level that stand for it as the start or end of a route.
struct Place {
    OSM::Element element;
    RouteStep step;
};

/** A wall of a room, and where its doors open it. */
struct Wall {
    OSM::Element room;
    // One edge of the outline, so a room with four sides makes four walls, each with all the doors
    // of the room.
    QLineF line;
    int level;
    std::vector<std::pair<QPointF, double>> doors; ///< Middle and half width, in metres.
};

// Loads a site, builds its mesh and gathers places and walls, all in the constructor. After that,
// isOneSite() tells whether there is a start that suits the site, and only then may report() be
// called, which uses the start unchecked. It can be called once for each routing profile, as it
// changes none of what was gathered.
class Coverage
{
public:
    explicit Coverage(const QString &site)
        : m_map(mapFromSite(site))
        , m_metres(m_map.boundingBox().center())
    {
        // As the routing controller gets it from the map, so that an elevator drawn as several elements is one.
        m_equipment.setMapData(m_map);
        const auto buildTime = Benchmark::bestOf(1, [this] { m_mesh = buildMesh(m_map, &m_equipment); });
        std::printf("%s: mesh in %.0f ms\n", qPrintable(site), buildTime);
        collectPlaces();
    }

    /** One start cannot serve a whole city, whose buildings lie apart. */
    [[nodiscard]] bool isOneSite() const
    {
        constexpr double MaxExtent = 2000;
        QRectF box;
        for (const Place &place : m_destinations) {
            // Uniting rectangles ignores those without any size, so each place is given a square
            // metre to make it count.
            box |= QRectF(m_metres(place.step.coordinate), QSizeF(1, 1));
        }
        // Without a start there is nothing to measure from, so the site is turned down as well.
        return m_start && box.width() < MaxExtent && box.height() < MaxExtent;
    }

    // @p aim is the percentage of places that should be reached. The line printed compares the
    // places missed with the rest: an aim of 95 allows 5 percent.
    void report(const QString &site, const QString &profileName, const RoutingProfile &profile, double aim)
    {
        int reached = 0;
        int throughWalls = 0;
        for (const Place &place : m_destinations) {
            // A route that ends short of its place is not reached, but its steps are still checked
            // against the walls below.
            const Route route = findRoute(m_mesh, m_start->step, place.step, profile);
            if (arrives(route, place.step)) {
                ++reached;
            } else if (qEnvironmentVariableIsSet("NIMBOR_BENCH_FAILURES")) {
                const RouteStep last = route.steps().empty() ? RouteStep{} : route.steps().back();
                std::printf("  not reached, %s: %s level %d; route of %zu steps ends on level %d, %.0f m away\n",
                            qPrintable(profileName), qPrintable(place.element.url()), place.step.level,
                            route.steps().size(), last.level,
                            route.steps().empty() ? -1.0 : OSM::distance(last.coordinate, place.step.coordinate));
            }
            for (const Wall &wall : m_walls) {
                // Counts a wall once for each route, however often the route crosses it.
                if (crosses(route, wall)) {
                    ++throughWalls;
                    if (qEnvironmentVariableIsSet("NIMBOR_BENCH_FAILURES")) {
                        std::printf("  through a wall, %s: of %s on the way to %s\n", qPrintable(profileName),
                                    qPrintable(wall.room.url()), qPrintable(place.element.url()));
                    }
                }
            }
        }
        // Missing 3 of 40 places gives 7.5. The lower bound of 1 avoids a division by zero on a
        // site without destinations, which then misses 0 percent.
        const double missed =
            100.0 * (m_destinations.size() - reached) / std::max<std::size_t>(m_destinations.size(), 1);
        std::printf("%s, %s: %d of %zu places reached from %s, %d wall crossings%s\n", qPrintable(site),
                    qPrintable(profileName), reached, m_destinations.size(), qPrintable(m_start->element.url()),
                    throughWalls, throughWalls ? " MISSED" : "");
        Benchmark::report(u"places missed on %1, %2"_s.arg(site, profileName), missed, "aim", 100 - aim, 1, "%");
    }

private:
    void collectPlaces()
    {
        constexpr double HallBonus = 1e9; // Square metres: more than any platform.
        double startArea = 0;
        // An element can be listed on several levels. It becomes one destination, on the first of
        // them where its point is on the mesh.
        std::unordered_set<OSM::Element> seen;
        for (const auto &[level, elements] : m_map.levelMap()) {
            for (const OSM::Element element : elements) {
                const std::vector<QPolygonF> outlines = outlinesOf(m_map.dataSet(), element, m_metres);
                if (outlines.empty() || outlines.front().isEmpty()) {
                    continue;
                }
                // The first outline alone gives the point and the size of an element, even if a
                // relation has several. Walls are made from all of them.
                const QPolygonF &outline = outlines.front();
                const RouteStep step{m_metres.back(element.node() ? outline.front() : insidePoint(outline)),
                                     level.numericLevel()};
                if (element.tagValue("indoor") == "room") {
                    // Comes before the check of the mesh, so a room whose own point is off the
                    // mesh still has walls that routes must not cross.
                    addWalls(element, outlines, level.numericLevel());
                }
                // Leaves out what has no mesh at its point. Such places are not counted as missed,
                // so the percentages speak only of places that the mesh covers.
                if (!isOnMesh(step)) {
                    continue;
                }
                if (isDestination(element) && seen.insert(element).second) {
                    m_destinations.push_back({element, step});
                }
                // The start is in the largest hall of the ground floor, or on its largest platform if it has no hall.
                const QByteArray indoor = element.tagValue("indoor");
                const bool isHall = indoor == "corridor" || indoor == "area";
                const bool isPlatform =
                    element.tagValue("railway") == "platform" || element.tagValue("public_transport") == "platform";
                // A hall of 50 square metres scores 1,000,000,050 and so beats a platform of 8000.
                // Among halls, or among platforms, the area decides.
                const double size = areaOf(outline) + (isHall ? HallBonus : 0);
                // As the size must exceed the best so far, which begins at 0, a platform mapped as
                // a mere node never becomes the start, and the first of two equal ones stays.
                if (level.numericLevel() == 0 && (isHall || isPlatform) && size > startArea) {
                    startArea = size;
                    m_start = Place{element, step};
                }
            }
        }
    }

    // Takes a route from the place to itself as the test: without a step in it, the place counts
    // as off the mesh.
    [[nodiscard]] bool isOnMesh(RouteStep step) const { return !findRoute(m_mesh, step, step).steps().empty(); }

    /**
     * Only the rooms with a door on a level have walls there whatever the build does with the others. A door without
     * levels of its own is on the room's.
     */
    void addWalls(OSM::Element room, const std::vector<QPolygonF> &outlines, int level)
    {
        const std::vector<const OSM::Node *> path = room.outerPath(m_map.dataSet());
        std::vector<std::pair<QPointF, double>> doors;
        for (const OSM::Node *node : path) {
            const OSM::Element element(node);
            const std::vector<int> levels = LevelParser::allLevelsOf(element);
            // A node counts as a door if it is tagged as a door or entrance, is open to the public
            // and is on this level. The binary search relies on the levels being sorted.
            if ((element.tagValue("door").isEmpty() && element.tagValue("entrance").isEmpty())
                || element.tagValue("access") == "private" || element.tagValue("access") == "no"
                || (!levels.empty() && !std::ranges::binary_search(levels, level))) {
                continue;
            }
            const double width = element.tagValue("width").toDouble();
            doors.emplace_back(m_metres(node->coordinate), width > 0 ? width : 1.0);
        }
        if (doors.empty()) {
            return;
        }
        for (const QPolygonF &outline : outlines) {
            for (qsizetype i = 1; i < outline.size(); ++i) {
                m_walls.push_back({room, {outline[i - 1], outline[i]}, level, doors});
            }
        }
    }

    /** Whether a leg of @p route goes through @p wall other than by one of its doors. */
    [[nodiscard]] bool crosses(const Route &route, const Wall &wall) const
    {
        constexpr double Slack = 0.6;  // The route may cut the corner of a door post by up to the link radius.
        constexpr double Corner = 0.4; // Two cells: a route that grazes a room's corner does not go through its wall.
        const auto &steps = route.steps();
        for (std::size_t i = 1; i < steps.size(); ++i) {
            // Skips legs that change level or run on another one, so riding an elevator through a
            // floor plan crosses no wall.
            if (steps[i - 1].level != wall.level || steps[i].level != wall.level) {
                continue;
            }
            QPointF crossing;
            const QLineF leg(m_metres(steps[i - 1].coordinate), m_metres(steps[i].coordinate));
            // Only a crossing within both the leg and the wall counts, not one of their
            // extensions. Since both ends of the wall must be at least 0.4 m away, a wall shorter
            // than 0.8 m is never crossed.
            if (leg.intersects(wall.line, &crossing) != QLineF::BoundedIntersection
                || std::min(QLineF(crossing, wall.line.p1()).length(), QLineF(crossing, wall.line.p2()).length())
                       < Corner) {
                continue;
            }
            // Looks at all the doors of the room, as a door near a corner may belong to the next
            // edge. One crossing away from every door settles the result.
            if (std::ranges::none_of(wall.doors, [&](const auto &door) {
                    return QLineF(crossing, door.first).length() <= door.second + Slack;
                })) {
                return true;
            }
        }
        return false;
    }

    // Declared ahead of the converter to metres, whose origin is the centre of this map's box.
    MapData m_map;
    EquipmentModel m_equipment;
    LocalMetres m_metres;
    NavMesh m_mesh;
    std::optional<Place> m_start;
    std::vector<Place> m_destinations;
    std::vector<Wall> m_walls;
};

/** Where a traveller gets to from the ground floor, on each site that has indoor places and is not a whole city. */
void measureCoverage()
{
    RoutingProfile stepFree;
    stepFree.setFlags(AreaFlag::Walkable | AreaFlag::Elevator);
    const QStringList files = QDir(testDataPath(u"sites"_s)).entryList({u"*.o5m"_s}, QDir::Files, QDir::Name);
    for (const QString &file : files) {
        // Drops the four characters of the suffix: "magdeburg-hbf.o5m" becomes "magdeburg-hbf".
        const QString site = file.chopped(4);
        Coverage coverage(site);
        if (coverage.isOneSite()) {
            coverage.report(site, "default", {}, 95);
            coverage.report(site, "step-free", stepFree, 90);
        } else {
            std::printf("%s: no coverage, as it has no hall or platform on the ground floor or is a whole city\n",
                        qPrintable(site));
        }
    }
}

}

int main(int argc, char **argv)
{
    const QCoreApplication application(argc, argv);
    // Has to run first, since the memory it reports is the peak of the whole process so far.
    compareThreads();
    compareBoxesAndSearch();
    measureCoverage();
}
