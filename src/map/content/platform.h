#pragma once

#include <nimbor/map/export.h>
#include <nimbor/osm/element.h>

#include <QObject>
#include <QStringList>

#include <limits>
#include <vector>

namespace NimborIndoorMap {

/** A stretch of a platform, usually named by a letter. */
class NIMBORINDOORMAP_EXPORT PlatformSection
{
public:
    PlatformSection() = default;
    PlatformSection(QString name, OSM::Element position)
        : m_name(std::move(name))
        , m_position(position)
    {
    }

    [[nodiscard]] bool isValid() const { return !m_name.isEmpty() && !m_position.isNull(); }

    [[nodiscard]] QString name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    /** The sign, or the node of the platform's edge, that marks the section. */
    [[nodiscard]] OSM::Element position() const { return m_position; }
    void setPosition(OSM::Element position) { m_position = position; }

private:
    QString m_name;
    OSM::Element m_position;
};

/**
 * A place where trains or trams stop, or what one element tells of it: OSM draws a platform as loosely connected
 * pieces, which isSame() and merge() put together. Its elements belong to the data set it was found in.
 */
class NIMBORINDOORMAP_EXPORT Platform
{
    Q_GADGET
    Q_PROPERTY(QString name READ name WRITE setName)
    Q_PROPERTY(NimborIndoorMap::Platform::Mode mode READ mode WRITE setMode)
    Q_PROPERTY(QString ifopt READ ifopt WRITE setIfopt)
public:
    enum Mode { Unknown, Rail, LightRail, Subway, Tram, Monorail, Bus };
    Q_ENUM(Mode)

    static constexpr int NoLevel = std::numeric_limits<int>::min();

    /** Whether it has a name, a position and a mode. */
    [[nodiscard]] bool isValid() const;

    [[nodiscard]] QString name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    /** That of the stop point, or else the middle of the area. */
    [[nodiscard]] OSM::Coordinate position() const;

    /** The node on the track where trains stop. */
    [[nodiscard]] OSM::Element stopPoint() const { return m_stopPoint; }
    void setStopPoint(OSM::Element stopPoint) { m_stopPoint = stopPoint; }
    /** Falls back to the stop point. */
    [[nodiscard]] OSM::Element edge() const { return m_edge.isNull() ? m_stopPoint : m_edge; }
    void setEdge(OSM::Element edge) { m_edge = edge; }
    /** Falls back to the edge. */
    [[nodiscard]] OSM::Element area() const { return m_area.isNull() ? edge() : m_area; }
    void setArea(OSM::Element area) { m_area = area; }

    [[nodiscard]] const std::vector<OSM::Element> &track() const { return m_track; }
    void setTrack(std::vector<OSM::Element> &&track) { m_track = std::move(track); }
    [[nodiscard]] std::vector<OSM::Element> takeTrack() { return std::exchange(m_track, {}); }

    [[nodiscard]] const std::vector<PlatformSection> &sections() const { return m_sections; }
    void setSections(std::vector<PlatformSection> &&sections) { m_sections = std::move(sections); }
    [[nodiscard]] std::vector<PlatformSection> takeSections() { return std::exchange(m_sections, {}); }

    [[nodiscard]] Mode mode() const { return m_mode; }
    void setMode(Mode mode) { m_mode = mode; }

    /** In tenths of a floor; 0 when unknown. */
    [[nodiscard]] int level() const { return hasLevel() ? m_level : 0; }
    [[nodiscard]] bool hasLevel() const { return m_level != NoLevel; }
    void setLevel(int level) { m_level = level; }

    /** The stop's identifier in timetables. */
    [[nodiscard]] QString ifopt() const { return m_ifopt; }
    void setIfopt(const QString &ifopt) { m_ifopt = ifopt; }

    /** The names of the lines that stop here. */
    [[nodiscard]] QStringList lines() const { return m_lines; }
    void setLines(QStringList &&lines) { m_lines = std::move(lines); }
    [[nodiscard]] QStringList takeLines() { return std::exchange(m_lines, {}); }

    /** Whether the two describe one real platform. */
    [[nodiscard]] static bool isSame(const Platform &lhs, const Platform &rhs, const OSM::DataSet &dataSet);
    /** What both tell together. Where they differ, @p lhs usually wins. */
    [[nodiscard]] static Platform merge(const Platform &lhs, const Platform &rhs, const OSM::DataSet &dataSet);
    /** The name that is more likely to be the one on the signs. */
    [[nodiscard]] static QString preferredName(const QString &lhs, const QString &rhs);
    /** Whether it looks like a platform number: "7", "12a" or "B". */
    [[nodiscard]] static bool isPlausibleName(QStringView name);

private:
    friend class PlatformComparison;

    QString m_name;
    OSM::Element m_stopPoint;
    OSM::Element m_edge;
    OSM::Element m_area;
    std::vector<OSM::Element> m_track;
    Mode m_mode = Rail;
    int m_level = NoLevel;
    std::vector<PlatformSection> m_sections;
    QString m_ifopt;
    QStringList m_lines;
};

}

Q_DECLARE_METATYPE(NimborIndoorMap::Platform)
