#pragma once

#include "maplevel.h"

#include <nimbor/map/export.h>
#include <nimbor/osm/dataset.h>
#include <nimbor/osm/element.h>

#include <QObject>
#include <QPointF>
#include <QTimeZone>

#include <map>
#include <memory>
#include <vector>

namespace NimborIndoorMap {

struct MapDataPrivate;

/** The elements of each floor, from the highest floor down. An element is listed on every floor that it is on. */
using LevelMap = std::map<MapLevel, std::vector<OSM::Element>>;

/**
 * The data of one site, sorted into floors.
 *
 * This is a shared handle: copies are cheap, a change through one is seen by all, and the last one frees the data set,
 * which ends the life of its elements. A moved-from handle can only be asked isEmpty(), compared and assigned to.
 * GUI thread only.
 */
class NIMBORINDOORMAP_EXPORT MapData
{
    Q_GADGET
    Q_PROPERTY(QPointF center READ center)
    Q_PROPERTY(float radius READ radius)
    Q_PROPERTY(QString regionCode READ regionCode)
    Q_PROPERTY(QString timeZone READ timeZoneId)

public:
    MapData();

    /** Identity, not equal content. */
    bool operator==(const MapData &other) const { return d == other.d; }

    /** Whether there is no floor to show. */
    [[nodiscard]] bool isEmpty() const;

    [[nodiscard]] const OSM::DataSet &dataSet() const;
    [[nodiscard]] OSM::DataSet &dataSet();
    /** Rebuilds the level map and the bounding box. The time zone stays, and so does a region code once it is known. */
    void setDataSet(OSM::DataSet &&dataSet);

    [[nodiscard]] const LevelMap &levelMap() const;

    [[nodiscard]] OSM::BoundingBox boundingBox() const;
    void setBoundingBox(OSM::BoundingBox box);
    /**
     * The part of the map that is the site: where its indoor elements lie, unless the loader's site search says
     * otherwise. The bounding box where neither knows. Data cut from an extract reaches far beyond its site.
     */
    [[nodiscard]] OSM::BoundingBox siteBoundingBox() const;
    void setSiteBoundingBox(OSM::BoundingBox box);
    /** The middle of the bounding box in degrees, x being the longitude; (0, 0) without a box. */
    [[nodiscard]] QPointF center() const;
    /** Metres from the center to the farthest corner of the bounding box; 0 without a box. */
    [[nodiscard]] float radius() const;

    /** ISO 3166-1 alpha-2 country code, or empty. */
    [[nodiscard]] QString regionCode() const;
    void setRegionCode(const QString &regionCode);

    [[nodiscard]] QTimeZone timeZone() const;
    void setTimeZone(const QTimeZone &timeZone);
    /** The IANA name of the time zone. */
    [[nodiscard]] QString timeZoneId() const;

private:
    std::shared_ptr<MapDataPrivate> d;
};

}

Q_DECLARE_METATYPE(NimborIndoorMap::MapData)
