/*
 * Holds the data of one site and derives from it what the map needs. setDataSet() stores the data
 * set and has processElements() go once over the tagged elements: each may supply the region code,
 * is judged by the filter and, if kept, widens the bounding box and goes to the LevelMapBuilder,
 * whose result becomes the level map. Setters let a caller replace the derived boxes and region
 * code afterwards.
 */
#include "mapdata.h"

#include "inputfilter_p.h"
#include "levelmapbuilder_p.h"

#include <nimbor/map/logging_p.h>
#include <nimbor/osm/boundingboxupdater.h>
#include <nimbor/osm/geometry.h>

#include <algorithm>
#include <array>

namespace NimborIndoorMap {
namespace {

// Checks the form alone: "DE" passes, "de" and "DEU" do not.
bool isCountryCode(const QByteArray &value)
{
    return value.size() == 2 && std::ranges::all_of(value, [](char c) { return c >= 'A' && c <= 'Z'; });
}

}

struct MapDataPrivate {
    void processElements();

    // The elements in levelMap belong to this data set, so the two have to be replaced together.
    OSM::DataSet dataSet;
    OSM::BoundingBox boundingBox;
    OSM::BoundingBox siteBoundingBox;
    LevelMap levelMap;
    QString regionCode;
    QTimeZone timeZone;
};

void MapDataPrivate::processElements()
{
    const auto filter = InputFilter::create(dataSet);
    const OSM::TagKey countryKey = dataSet.tagKey("addr:country");
    const OSM::TagKey indoorKey = dataSet.tagKey("indoor");
    const OSM::TagKey levelKey = dataSet.tagKey("level");
    // Covers the kept nodes that have a level but no indoor tag. It serves as the site box if no
    // indoor element provides one.
    OSM::BoundingBox levelPlaces;
    OSM::BoundingBoxUpdater boxes(dataSet);
    LevelMapBuilder levels(dataSet);

    const auto process = [&](OSM::Element element) {
        // Comes before the filter's verdict, so even a dropped element can supply the code.
        if (regionCode.isEmpty() && isCountryCode(element.tagValue(countryKey))) {
            regionCode = QString::fromLatin1(element.tagValue(countryKey));
        }
        const auto verdict = filter->judge(element);
        if (verdict == InputFilter::Verdict::Dropped) {
            qCDebug(Log) << "input filter dropped" << element.url();
            return;
        }
        boxes.update(element);
        boundingBox = OSM::unite(boundingBox, element.boundingBox());
        if (!element.tagValue(indoorKey).isEmpty()) {
            siteBoundingBox = OSM::unite(siteBoundingBox, element.boundingBox());
        } else if (element.type() == OSM::Type::Node && !element.tagValue(levelKey).isEmpty()) {
            levelPlaces = OSM::unite(levelPlaces, element.boundingBox());
        }
        levels.add(element, verdict == InputFilter::Verdict::Dependent);
    };
    const auto processTagged = [&](const auto &elements) {
        for (const auto &element : elements) {
            // Untagged elements, such as the bare corner nodes of a way, are put on no floor and
            // do not widen the boxes themselves.
            if (!element.tags.empty()) {
                process(&element);
            }
        }
    };

    // Relations come first, so that the name which a level relation gives to its floor wins.
    processTagged(dataSet.relations);
    processTagged(dataSet.ways);
    processTagged(dataSet.nodes);
    levelMap = levels.takeLevelMap();
    // Ways with a level, such as tracks in a tunnel, can run for kilometres; rooms and the places on a floor do not.
    if (!siteBoundingBox.isValid()) {
        // This may be invalid too, in which case siteBoundingBox() falls back to the whole
        // bounding box.
        siteBoundingBox = levelPlaces;
    }
}

MapData::MapData()
    : d(std::make_shared<MapDataPrivate>())
{
}

bool MapData::isEmpty() const
{
    return !d || d->levelMap.empty();
}

const OSM::DataSet &MapData::dataSet() const
{
    return d->dataSet;
}

OSM::DataSet &MapData::dataSet()
{
    return d->dataSet;
}

void MapData::setDataSet(OSM::DataSet &&dataSet)
{
    // Moved into place first, because the filter, the tag keys and the elements are all taken from
    // the stored data set.
    d->dataSet = std::move(dataSet);
    // Boxes grow by uniting, so the old ones would otherwise remain part of the new result. Boxes
    // set by hand are lost here as well and must be set after this call.
    d->boundingBox = {};
    d->siteBoundingBox = {};
    d->processElements();
}

const LevelMap &MapData::levelMap() const
{
    return d->levelMap;
}

OSM::BoundingBox MapData::boundingBox() const
{
    return d->boundingBox;
}

void MapData::setBoundingBox(OSM::BoundingBox box)
{
    d->boundingBox = box;
}

OSM::BoundingBox MapData::siteBoundingBox() const
{
    return d->siteBoundingBox.isValid() ? d->siteBoundingBox : d->boundingBox;
}

void MapData::setSiteBoundingBox(OSM::BoundingBox box)
{
    d->siteBoundingBox = box;
}

QPointF MapData::center() const
{
    const OSM::Coordinate middle = d->boundingBox.center();
    return middle.isValid() ? middle.toPointF() : QPointF();
}

float MapData::radius() const
{
    const OSM::BoundingBox box = d->boundingBox;
    if (!box.isValid()) {
        return 0;
    }
    // Corners at the same latitude are equally far from the center, so one corner from each
    // latitude is enough.
    return float(std::max(OSM::distance(box.center(), box.min), OSM::distance(box.center(), box.max)));
}

QString MapData::regionCode() const
{
    return d->regionCode;
}

void MapData::setRegionCode(const QString &regionCode)
{
    d->regionCode = regionCode;
}

QTimeZone MapData::timeZone() const
{
    return d->timeZone;
}

void MapData::setTimeZone(const QTimeZone &timeZone)
{
    d->timeZone = timeZone;
}

QString MapData::timeZoneId() const
{
    return QString::fromUtf8(d->timeZone.id());
}

}
