#pragma once

#include <nimbor/map/loader/mapdata.h>

#include <QDateTime>

#include <map>
#include <optional>

namespace NimborIndoorMap {

/**
 * Answers what stylesheets ask about opening hours, in the site's region and time zone.
 *
 * Answers are kept until the map data or the time range changes, so they do not follow the clock. An expression that
 * cannot be read is neither closed nor open.
 */
class NIMBORINDOORMAP_EXPORT OpeningHoursCache
{
public:
    OpeningHoursCache();

    void setMapData(const MapData &mapData);
    /** An invalid @p begin means now. Unless @p end is later than that, the range lasts a year. */
    void setTimeRange(const QDateTime &begin, const QDateTime &end);

    [[nodiscard]] bool isEntirelyClosedInRange(OSM::Element element, const QByteArray &expression);
    /** Whether @p expression says open at currentDateTime(). */
    [[nodiscard]] bool isAtCurrentTime(OSM::Element element, const QByteArray &expression);

    /** The time in the range that is closest to now. */
    [[nodiscard]] QDateTime currentDateTime() const;

private:
    struct Answers {
        std::optional<bool> isEntirelyClosed;
        std::optional<bool> isOpenNow;
    };

    std::map<std::pair<OSM::Id, QByteArray>, Answers> m_answers;
    QDateTime m_begin;
    QDateTime m_end;
    MapData m_mapData;
};

}
