/*
 * Decides which name, elements and sections survive when two partial descriptions of a platform
 * are combined. Platform::merge() takes most fields from the left side and falls back to the
 * right, but picks the name with preferredName(), which rests on isPlausibleName(). The sections
 * of both sides are pooled and thinned out by withoutRepeats(). merge() does not check that the
 * two belong together; isSame() answers that.
 */
#include "platform.h"

#include "platformcomparison_p.h"

#include <nimbor/osm/geometry.h>

#include <algorithm>
#include <optional>

namespace NimborIndoorMap {
namespace {

OSM::Element firstOf(OSM::Element preferred, OSM::Element other)
{
    return preferred.isNull() ? other : preferred;
}

/** Sorted by name. Of several sections with one name, keeps the one nearest to the path. */
template<typename PathFunction>
std::vector<PlatformSection> withoutRepeats(std::vector<PlatformSection> sections, PathFunction makePath)
{
    std::ranges::sort(sections, {},
                      [](const PlatformSection &section) { return std::pair(section.name(), section.position()); });

    // Built on first use, as the path is needed only when two sections share a name but not a
    // position.
    std::optional<std::vector<const OSM::Node *>> path;
    const auto distanceTo = [&](const PlatformSection &section) {
        if (!path) {
            path = makePath();
        }
        return OSM::distance(*path, section.position().center());
    };
    std::vector<PlatformSection> result;
    for (const PlatformSection &section : sections) {
        if (result.empty() || result.back().name() != section.name()) {
            result.push_back(section);
        } else if (section.position() != result.back().position() && distanceTo(section) < distanceTo(result.back())) {
            // On equal distance, the one that sorts first stays.
            result.back() = section;
        }
    }
    return result;
}

}

bool Platform::isValid() const
{
    return !m_name.isEmpty() && position().isValid() && m_mode != Unknown;
}

OSM::Coordinate Platform::position() const
{
    return firstOf(m_stopPoint, m_area).center();
}

bool Platform::isSame(const Platform &lhs, const Platform &rhs, const OSM::DataSet &dataSet)
{
    return PlatformComparison(dataSet).isSame(lhs, rhs);
}

Platform Platform::merge(const Platform &lhs, const Platform &rhs, const OSM::DataSet &dataSet)
{
    Platform merged = lhs;
    merged.m_name = preferredName(lhs.m_name, rhs.m_name);
    merged.m_stopPoint = firstOf(lhs.m_stopPoint, rhs.m_stopPoint);
    merged.m_edge = firstOf(lhs.m_edge, rhs.m_edge);
    merged.m_area = firstOf(lhs.m_area, rhs.m_area);
    merged.m_level = lhs.hasLevel() ? lhs.m_level : rhs.m_level;
    // That of a platform says more than that of its stop area.
    merged.m_ifopt = lhs.m_ifopt.isEmpty() || (!namesPlatform(lhs.m_ifopt) && namesPlatform(rhs.m_ifopt)) ? rhs.m_ifopt
                                                                                                          : lhs.m_ifopt;
    // Unknown is the lowest value, so a known mode beats it. Two known modes can still differ here
    // if equal platform identifiers made isSame() accept the pair; the later one in the enum wins
    // then, such as Tram over Rail.
    merged.m_mode = std::max(lhs.m_mode, rhs.m_mode);
    merged.m_lines = lhs.m_lines.isEmpty() ? rhs.m_lines : lhs.m_lines;
    for (const OSM::Element way : rhs.m_track) {
        if (std::ranges::find(merged.m_track, way) == merged.m_track.end()) {
            merged.m_track.push_back(way);
        }
    }

    merged.m_sections.insert(merged.m_sections.end(), rhs.m_sections.begin(), rhs.m_sections.end());
    // The edge and the track must be merged before this, because the path to measure from is made
    // of them.
    merged.m_sections = withoutRepeats(merged.takeSections(), [&] {
        std::vector<const OSM::Node *> path = merged.m_edge.outerPath(dataSet);
        if (merged.m_edge.isNull()) {
            OSM::assemblePath(dataSet, merged.m_track, path);
        }
        return path;
    });
    return merged;
}

QString Platform::preferredName(const QString &lhs, const QString &rhs)
{
    // Of "Platform 7" and "7" the second wins, whichever side it is on. If neither is plausible,
    // the shorter one wins, and the left one on a tie.
    if (rhs.isEmpty() || isPlausibleName(lhs)) {
        return lhs;
    }
    return lhs.isEmpty() || isPlausibleName(rhs) || rhs.size() < lhs.size() ? rhs : lhs;
}

bool Platform::isPlausibleName(QStringView name)
{
    const auto isIn = [](QChar character, char16_t first, char16_t last) {
        return character >= QChar(first) && character <= QChar(last);
    };
    if (name.size() == 1 && isIn(name.front(), u'A', u'Z')) {
        return true;
    }
    // For "12a" the letter is dropped and "12" passes. A lone "a" leaves no digits and fails, as
    // does "1234" with more than three.
    const QStringView digits = !name.isEmpty() && isIn(name.back(), u'a', u'z') ? name.chopped(1) : name;
    return !digits.isEmpty() && digits.size() <= 3
           && std::ranges::all_of(digits, [&](QChar c) { return isIn(c, u'0', u'9'); });
}

}
