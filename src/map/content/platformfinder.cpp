/*
 * Assembles whole platforms from the partial ones that PlatformPieces collects.
 * PlatformFinder::find drives one Assembly, which holds the growing list and merges a piece into
 * an entry when PlatformComparison calls the two the same. Stops and edges go in first, then
 * RouteScanner finds the lines that call at them, then areas and signs join. A last pass merges
 * entries that have come to match, drops invalid and bus platforms, and sorts the rest.
 */
#include "platformfinder.h"

#include "naturalorder_p.h"
#include "platformcomparison_p.h"
#include "platformpieces_p.h"

#include <algorithm>
#include <unordered_set>

namespace NimborIndoorMap {
namespace {

/** Finds the platforms at which a route stops. */
class RouteScanner
{
public:
    RouteScanner(const OSM::DataSet &dataSet, const std::vector<Platform> &platforms)
        : m_dataSet(dataSet)
    {
        // If two platforms share a stop point, try_emplace keeps the first, so a stop leads to one
        // platform.
        for (std::size_t i = 0; i < platforms.size(); ++i) {
            if (const OSM::Element stop = platforms[i].stopPoint(); !stop.isNull()) {
                m_platformByStop.try_emplace(stop.id(), i);
            }
        }
        // Routes are long and mostly elsewhere, so the few ways that matter are worked out once.
        for (const OSM::Way &way : dataSet.ways) {
            for (const OSM::Id node : way.nodes) {
                // A track with two stops gets two entries, hence the multimap. A closed way lists
                // its first node twice and can enter the same platform twice.
                if (const auto it = m_platformByStop.find(node); it != m_platformByStop.end()) {
                    m_platformsByWay.emplace(way.id, it->second);
                }
            }
        }
    }

    /** Calls @p stopsAt with the index of each platform, possibly more than once. */
    template<typename Function>
    void scanRoute(const OSM::Relation &route, Function stopsAt) const
    {
        // Relations can nest and even contain each other. Noting each one on first sight keeps a
        // cycle from looping for ever.
        std::unordered_set<const OSM::Relation *> seen{&route};
        for (std::vector<const OSM::Relation *> open{&route}; !open.empty();) {
            const OSM::Relation *relation = open.back();
            open.pop_back();
            for (const OSM::Member &member : relation->members) {
                const auto reportAll = [&](const auto &platformsById) {
                    const auto [first, last] = platformsById.equal_range(member.id);
                    std::for_each(first, last, [&](const auto &entry) { stopsAt(entry.second); });
                };
                if (member.type() == OSM::Type::Node) {
                    reportAll(m_platformByStop);
                } else if (member.type() == OSM::Type::Way) {
                    reportAll(m_platformsByWay);
                } else if (const auto *part = m_dataSet.relation(member.id); part && seen.insert(part).second) {
                    open.push_back(part);
                }
            }
        }
    }

private:
    const OSM::DataSet &m_dataSet;
    std::unordered_map<OSM::Id, std::size_t> m_platformByStop;
    std::unordered_multimap<OSM::Id, std::size_t> m_platformsByWay;
};

/** The platforms found so far. */
class Assembly
{
public:
    explicit Assembly(const OSM::DataSet &dataSet)
        : m_dataSet(dataSet)
        , m_comparison(dataSet)
    {
    }

    /** Each piece joins the first platform that it fits. */
    void addPieces(const std::vector<Platform> &pieces)
    {
        for (const Platform &piece : pieces) {
            // absorb changes the platform when it succeeds, and none_of stops there, so a piece is
            // merged at most once. It is appended only if nothing took it.
            if (std::ranges::none_of(m_platforms, [&](Platform &platform) { return absorb(platform, piece); })) {
                m_platforms.push_back(piece);
            }
        }
    }

    void addLines()
    {
        const OSM::TagKey routeKey = m_dataSet.tagKey("route");
        const OSM::TagKey refKey = m_dataSet.tagKey("ref");
        // The scanner reports indices into m_platforms, so the list must keep its order and size
        // until the lines are set.
        const RouteScanner scanner(m_dataSet, m_platforms);
        std::vector<QStringList> lines(m_platforms.size());
        for (const OSM::Relation &route : m_dataSet.relations) {
            const QByteArray kind = OSM::Element(&route).tagValue(routeKey);
            const QStringList names =
                QString::fromUtf8(OSM::Element(&route).tagValue(refKey)).split(u';', Qt::SkipEmptyParts);
            if (!kind.isEmpty() && kind != "tracks" && !names.isEmpty()) {
                scanner.scanRoute(route, [&](std::size_t platform) { lines[platform] += names; });
            }
        }
        for (std::size_t i = 0; i < m_platforms.size(); ++i) {
            lines[i].removeDuplicates();
            std::stable_sort(lines[i].begin(), lines[i].end(), std::ref(m_order));
            m_platforms[i].setLines(std::move(lines[i]));
        }
    }

    /** An area joins every platform that it fits. Only when none fits anywhere does one become a platform itself. */
    void mergePlatformAreas(std::vector<Platform> areas)
    {
        std::size_t firstCandidate = 0;
        const auto joinsAny = [&](const Platform &area) {
            // Unlike any_of, count_if goes on after a hit, which lets one area join several
            // platforms.
            return std::ranges::count_if(std::span(m_platforms).subspan(firstCandidate),
                                         [&](Platform &platform) { return absorb(platform, area); })
                   > 0;
        };
        while (!areas.empty()) {
            // A merge can make a platform fit an area that was turned down before, so the search
            // starts over from the first platform. With three platforms and no fit, the last area
            // becomes the platform at index 3, and the next pass tries that one alone. Each round
            // removes at least one area, so the loop ends.
            if (std::erase_if(areas, joinsAny) > 0) {
                firstCandidate = 0;
            } else {
                // Nothing has changed, so the next pass need only try the new platform.
                firstCandidate = m_platforms.size();
                m_platforms.push_back(std::move(areas.back()));
                areas.pop_back();
            }
        }
    }

    std::vector<Platform> finalizeResult() &&
    {
        // Pieces that had nothing in common at first may have by now.
        for (auto platform = m_platforms.begin(); platform != m_platforms.end(); ++platform) {
            const auto isAbsorbed = [&](const Platform &later) { return absorb(*platform, later); };
            // Only entries behind the iterator are erased, so it stays valid.
            m_platforms.erase(std::remove_if(platform + 1, m_platforms.end(), isAbsorbed), m_platforms.end());
        }
        std::erase_if(m_platforms,
                      [](const Platform &platform) { return !platform.isValid() || platform.mode() == Platform::Bus; });

        for (Platform &platform : m_platforms) {
            std::vector<PlatformSection> sections = platform.takeSections();
            std::erase_if(sections, [](const PlatformSection &section) { return !section.isValid(); });
            std::ranges::stable_sort(sections, std::ref(m_order), &PlatformSection::name);
            platform.setSections(std::move(sections));
        }
        // Comparing the collator's result with 0 fits the names into the tuples: for equal modes,
        // -1 < 0 puts a first, while 0 leaves the decision to the stop point's id.
        std::ranges::sort(m_platforms, [this](const Platform &a, const Platform &b) {
            return std::tuple(a.mode(), m_order.compare(a.name(), b.name()), a.stopPoint().id())
                   < std::tuple(b.mode(), 0, b.stopPoint().id());
        });
        return std::move(m_platforms);
    }

private:
    // Merges the piece into the platform if both are the same one, and tells whether it did.
    // Callers use it as a predicate that changes what it tests.
    bool absorb(Platform &platform, const Platform &piece)
    {
        const bool isSame = m_comparison.isSame(platform, piece);
        if (isSame) {
            platform = Platform::merge(platform, piece, m_dataSet);
        }
        return isSame;
    }

    const OSM::DataSet &m_dataSet;
    const QCollator m_order = naturalOrder();
    PlatformComparison m_comparison;
    std::vector<Platform> m_platforms;
};

}

std::vector<Platform> PlatformFinder::find(const MapData &data) const
{
    PlatformPieces pieces = PlatformPieces::collect(data);
    Assembly assembly(data.dataSet());
    assembly.addPieces(pieces.stopsAndEdges);
    // Only stops carry a stop point, and they are all in by now, so the routes need not wait for
    // areas and signs.
    assembly.addLines();
    assembly.mergePlatformAreas(std::move(pieces.areas));
    assembly.addPieces(pieces.signs);
    return std::move(assembly).finalizeResult();
}

}
