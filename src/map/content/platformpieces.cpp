/*
 * Turns single map elements into partial platforms, sorted into stops and edges, areas, and signs;
 * nothing is merged here. Collector first notes the full levels, then walks each level, and
 * examine decides by an element's tags which add method handles it. Those methods build on
 * makePiece for name and floor, and all but addSign use sectionsForPath to pick up the section
 * markers along a path. One element can give several pieces.
 */
#include "platformpieces_p.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

using namespace Qt::StringLiterals;

namespace NimborIndoorMap {
namespace {

struct ModeTag {
    const char *name;
    Platform::Mode mode;
};

// The order matters because the first row that applies decides: railway=tram with bus=yes is Tram,
// but with rail=yes it is Rail.
constexpr auto ModeByTag = std::to_array<ModeTag>({
    {"rail", Platform::Rail},
    {"light_rail", Platform::Rail},
    {"subway", Platform::Subway},
    {"tram", Platform::Tram},
    {"monorail", Platform::Tram},
    {"bus", Platform::Bus},
});

constexpr std::array WordsForPlatform{"platform"_L1, "voie"_L1, "gleis"_L1};

/** From tags such as railway=tram or tram=yes. */
std::optional<Platform::Mode> modeForElement(OSM::Element element)
{
    const QByteArray railway = element.tagValue("railway");
    for (const ModeTag &row : ModeByTag) {
        if (const QByteArray flag = element.tagValue(row.name);
            railway == row.name || (!flag.isEmpty() && flag != "no")) {
            return row.mode;
        }
    }
    return {};
}

/** A short code such as 7, 12a or B, not the name of a place such as Technopark. */
bool isPlatformRef(const QString &part)
{
    // An empty part passes too, so an area without a ref still yields one piece, with an empty
    // name.
    return part.size() <= 2 || std::ranges::any_of(part, [](QChar c) { return c.isDigit(); });
}

QStringList trimmedParts(const QString &list, const auto &separator)
{
    // Empty parts are kept, so that the position of an IFOPT still tells which name it belongs to.
    QStringList parts = list.split(separator);
    for (QString &part : parts) {
        part = part.trimmed();
    }
    return parts;
}

/**
 * The parts of a list of platform refs such as "3; 4". A ref such as "Technopark, Bstg. 5B" is the name of a stop
 * instead, and names no platform: a single empty name.
 */
QStringList splitRefs(const QString &refs, const auto &separator)
{
    QStringList parts = trimmedParts(refs, separator);
    return std::ranges::all_of(parts, isPlatformRef) ? parts : QStringList{QString()};
}

template<typename... Keys>
QString text(OSM::Element element, Keys... keys)
{
    return QString::fromUtf8(element.tagValue(keys...));
}

QString trackName(OSM::Element track)
{
    // An explicit ref wins. Otherwise "Gleis 7" gives "7", while a name without such a word may be
    // that of the whole line and gives nothing.
    if (QString ref = text(track, "railway:track_ref"); !ref.isEmpty()) {
        return ref;
    }
    QString name = text(track, "name");
    for (const QLatin1StringView word : WordsForPlatform) {
        if (name.contains(word, Qt::CaseInsensitive)) {
            return name.remove(word, Qt::CaseInsensitive).trimmed();
        }
    }
    return {};
}

class Collector
{
public:
    explicit Collector(const MapData &data)
        : m_data(data)
    {
    }

    PlatformPieces collect() &&
    {
        // The floors must be complete before the first piece is made, because floorFor searches
        // them.
        for (const auto &[level, elements] : m_data.levelMap()) {
            if (level.isFullLevel()) {
                m_floors.push_back(level.numericLevel());
            }
        }
        for (const auto &[level, elements] : m_data.levelMap()) {
            m_level = level.numericLevel();
            for (const OSM::Element element : elements) {
                examine(element);
            }
        }
        return std::move(m_pieces);
    }

private:
    void examine(OSM::Element element)
    {
        const QByteArray railway = element.tagValue(m_railwayKey);
        const QByteArray signedPlatforms = element.tagValue(m_platformColonRefKey);
        if ((railway.isEmpty() && signedPlatforms.isEmpty()) || element.tagValue("disused") == "yes") {
            return;
        }
        if (!signedPlatforms.isEmpty() && element.tagValue("pole") == "landmark_sign") {
            for (const QString &name : splitRefs(QString::fromUtf8(signedPlatforms), u';')) {
                addSign(element, name, text(element, "local_ref", "ref"));
            }
        }
        // This is no alternative to the case above: an element that meets both conditions gives
        // both kinds of sign. A marker's piece has no platform name.
        if (railway == "platform_marker") {
            addSign(element, {}, text(element, "ref"));
        }

        // A platform mapped as a node has no outline and gives no piece, since the branches below
        // accept only ways.
        if (railway == "platform" && !element.node()) {
            addAreas(element);
        } else if (railway == "platform_edge" && element.way()) {
            addEdge(element);
        } else if (element.way() && !railway.isEmpty() && railway != "disused") {
            // Other railway ways are simply tried as tracks, since addStops makes a piece only
            // where it finds a stop.
            addStops(element);
        }
    }

    Platform makePiece(OSM::Element element, const QString &name) const
    {
        Platform piece;
        piece.setName(name);
        // Level 0 also collects elements without a level tag, so it says nothing about the platform.
        if (m_level != 0 || !element.tagValue("level").isEmpty()) {
            piece.setLevel(floorFor(m_level));
        }
        return piece;
    }

    /** A floor that the map shows: the nearest full level that it has, of two equally near the one further out. */
    int floorFor(int level) const
    {
        // The pair compares the distance first, then prefers the greater absolute floor. In
        // tenths, level 5 is equally far from 0 and 10, and (5, -10) is less than (5, 0), so it
        // goes to 10.
        const auto distance = [level](int floor) { return std::pair(std::abs(floor - level), -std::abs(floor)); };
        const auto nearest = std::ranges::min_element(m_floors, {}, distance);
        // Without full levels the level is rounded. Dividing as double keeps the half, which
        // lround rounds away from zero, in line with the tie rule above.
        return nearest == m_floors.end()
                   ? int(std::lround(double(level) / MapLevel::UnitsPerFloor)) * MapLevel::UnitsPerFloor
                   : *nearest;
    }

    void addSign(OSM::Element sign, const QString &platformName, const QString &sectionName)
    {
        m_pieces.signs.emplace_back(makePiece(sign, platformName)).setSections({{sectionName, sign}});
    }

    void addEdge(OSM::Element edge)
    {
        Platform &piece = m_pieces.stopsAndEdges.emplace_back(makePiece(edge, text(edge, "local_ref", "ref")));
        piece.setEdge(edge);
        // makePiece has set the name by now; it is needed here to leave out the markers of other
        // platforms.
        piece.setSections(sectionsForPath(edge.outerPath(m_data.dataSet()), piece.name()));
        piece.setIfopt(text(edge, "ref:IFOPT"));
    }

    void addAreas(OSM::Element area)
    {
        static const QRegularExpression separator(u"[;,/\\+]"_s);
        const QStringList names = splitRefs(text(area, "local_ref", "ref"), separator);
        const QStringList ifopts = trimmedParts(text(area, "ref:IFOPT"), u';');
        const auto path = area.outerPath(m_data.dataSet());
        for (qsizetype i = 0; i < names.size(); ++i) {
            Platform &piece = m_pieces.areas.emplace_back(makePiece(area, names[i]));
            piece.setArea(area);
            piece.setMode(modeForElement(area).value_or(Platform::Rail));
            piece.setSections(sectionsForPath(path, names[i]));
            // With the names "3;4" and a single IFOPT, nothing tells which of them it means, so
            // neither piece gets it.
            piece.setIfopt(ifopts.size() == names.size() ? ifopts[i] : QString());
        }
    }

    void addStops(OSM::Element track)
    {
        const auto path = track.outerPath(m_data.dataSet());
        for (const OSM::Element node : path) {
            const QByteArray role = node.tagValue(m_publicTransportKey);
            // A track can run on beyond the map's bounding box, and stops out there are skipped,
            // as are buffer stops.
            if ((role != "stop_position" && role != "stop_point") || node.tagValue(m_railwayKey) == "buffer_stop"
                || !OSM::contains(m_data.boundingBox(), node.center())) {
                continue;
            }
            const QString name = Platform::preferredName(text(node, "local_ref", "ref", "name"), trackName(track));
            Platform &piece = m_pieces.stopsAndEdges.emplace_back(makePiece(track, name));
            piece.setStopPoint(node);
            piece.setTrack({track});
            // The stop's own tags go before the track's, so a stop with tram=yes on a railway=rail
            // track is Tram.
            piece.setMode(modeForElement(node).value_or(modeForElement(track).value_or(Platform::Rail)));
            piece.setIfopt(text(node, "ref:IFOPT"));
            piece.setSections(sectionsForPath(path, name));
        }
    }

    std::vector<PlatformSection> sectionsForPath(std::span<const OSM::Node *const> path,
                                                 const QString &platformName) const
    {
        // A closed way ends with its first node again, whose section would otherwise be listed
        // twice.
        if (!path.empty() && path.front() == path.back()) {
            path = path.first(path.size() - 1);
        }
        std::vector<PlatformSection> sections;
        for (const OSM::Element node : path) {
            // A marker without platform_ref counts for each platform along this path. With
            // platform_ref=3 it goes to platform 3 and not to platform 4 on the other side of the
            // island.
            if (const QString owner = text(node, m_platformRefKey); !owner.isEmpty() && owner != platformName) {
                continue;
            }
            if (node.tagValue(m_publicTransportKey) == "platform_section_sign") {
                sections.emplace_back(
                    text(node, "platform_section_sign_value", "local_ref", "ref", "platform_section_sign"), node);
            } else if (const QString name = text(node, m_sectionKey); !name.isEmpty()) {
                sections.emplace_back(name, node);
            }
        }
        return sections;
    }

    const MapData &m_data;
    // Members are initialised in the order of their declaration, so m_data must stay above the
    // keys, which are looked up through it.
    const OSM::TagKey m_railwayKey = m_data.dataSet().tagKey("railway");
    const OSM::TagKey m_publicTransportKey = m_data.dataSet().tagKey("public_transport");
    const OSM::TagKey m_platformRefKey = m_data.dataSet().tagKey("platform_ref");
    // Not to be confused with platform_ref: this tag lists the platforms on a sign, the other ties
    // a section marker to one platform.
    const OSM::TagKey m_platformColonRefKey = m_data.dataSet().tagKey("platform:ref");
    const OSM::TagKey m_sectionKey = m_data.dataSet().tagKey("railway:platform:section");
    std::vector<int> m_floors; ///< The full levels of the map, in tenths.
    int m_level = 0;           ///< The one being walked.
    PlatformPieces m_pieces;
};

}

PlatformPieces PlatformPieces::collect(const MapData &data)
{
    return Collector(data).collect();
}

}
