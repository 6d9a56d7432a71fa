/*
 * Builds a list of rooms from the map, but not before someone asks for them. A new map or time
 * range merely discards the list; the next rowCount() goes through rooms() to collectRooms(),
 * which gathers the buildings, lets the stylesheet pick and name the rooms, looks up a building
 * and floor for them, drops repeats and sorts by building. The list, the building count and the
 * selector are mutable because this happens in const methods. setMapData() has to load and compile
 * the stylesheet first, and an empty map is not collected.
 */
#include "roommodel.h"

#include <nimbor/map-quick/localization.h>
#include <nimbor/map-quick/logging_p.h>
#include <nimbor/map-quick/osmelement.h>
#include <nimbor/map/scene/biditext.h>
#include <nimbor/map/style/openinghourscache.h>
#include <nimbor/support/linvo/linvostring.h>

#include <QLocale>
#include <QSet>

using namespace Qt::StringLiterals;

namespace NimborIndoorMap {

namespace {

// roomCount grows once for each level that a room is on, before repeats are dropped, so it tells
// whether there are rooms, not how many.
struct RoomBuilding {
    OSM::Element element;
    std::vector<const OSM::Node *> outline;
    QHash<int, OSM::Element> levels;
    int roomCount = 0;
};

template<typename Visitor>
void forEachArea(const MapData &data, Visitor visit)
{
    forEachElementOnMap(data, [&](OSM::Element element, int level) {
        if (element.type() != OSM::Type::Node) {
            visit(element, level);
        }
    });
}

/** Even-odd, over every ring of the path. */
bool isInside(const std::vector<const OSM::Node *> &path, OSM::Coordinate point)
{
    const double x = point.longitude;
    const double y = point.latitude;
    bool isInside = false;
    std::size_t ringStart = 0;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const OSM::Coordinate a = path[i]->coordinate;
        const OSM::Coordinate b = path[i + 1]->coordinate;
        // A ring ends where its first node recurs. In A B C A D E F D, the second A moves
        // ringStart to D, and the step from A to D is skipped.
        if (i > ringStart && path[i]->id == path[ringStart]->id) {
            ringStart = i + 1; // From the end of one ring to the start of the next is no side.
            continue;
        }
        // A side counts if it crosses the point's latitude at a greater longitude. Testing both
        // ends with the same strict comparison counts a corner passed by two sides once and leaves
        // out sides of constant latitude, so the divisor is never 0. In a square from 0 to 4, the
        // point (2, 2) has one such crossing, at 4, and is inside.
        if ((a.latitude > point.latitude) != (b.latitude > point.latitude)
            && x < a.longitude
                       + (y - a.latitude) * (double(b.longitude) - a.longitude) / (double(b.latitude) - a.latitude)) {
            isInside = !isInside;
        }
    }
    return isInside;
}

double boxArea(OSM::BoundingBox box)
{
    return double(box.max.latitude - box.min.latitude) * double(box.max.longitude - box.min.longitude);
}

/**
 * The building whose outline holds the middle of @p part, or else the smallest whose box overlaps it: the box of
 * an L-shaped building also covers its neighbours.
 */
RoomBuilding *findBuilding(std::vector<RoomBuilding> &buildings, OSM::Element part)
{
    const OSM::BoundingBox box = part.boundingBox();
    const OSM::Coordinate centre = box.center();
    RoomBuilding *holder = nullptr;
    RoomBuilding *overlapping = nullptr;
    const auto isSmaller = [](const RoomBuilding &building, const RoomBuilding *than) {
        return !than || boxArea(building.element.boundingBox()) < boxArea(than->element.boundingBox());
    };
    for (RoomBuilding &building : buildings) {
        const OSM::BoundingBox buildingBox = building.element.boundingBox();
        if (!OSM::intersects(buildingBox, box)) {
            continue;
        }
        // Of equally large buildings the first one found stays. One that holds the centre but is
        // not the smallest may become overlapping instead, which does not matter, as holder wins.
        if (OSM::contains(buildingBox, centre) && isInside(building.outline, centre) && isSmaller(building, holder)) {
            holder = &building;
        } else if (isSmaller(building, overlapping)) {
            overlapping = &building;
        }
    }
    // The pointer is into the vector, which must not grow while the pointer is in use.
    return holder ? holder : overlapping;
}

std::vector<RoomBuilding> collectBuildings(const MapData &data)
{
    const OSM::TagKey buildingKey = data.dataSet().tagKey("building");
    const OSM::TagKey nameKey = data.dataSet().tagKey("name");
    const OSM::TagKey refKey = data.dataSet().tagKey("ref");
    const OSM::TagKey indoorKey = data.dataSet().tagKey("indoor");

    std::vector<RoomBuilding> buildings;
    QSet<OSM::Element> seen;
    forEachArea(data, [&](OSM::Element element, int) {
        // An element on several levels is visited once for each of them, so seen keeps it from
        // becoming several buildings.
        if (element.hasTag(buildingKey) && (element.hasTag(nameKey) || element.hasTag(refKey))
            && !seen.contains(element)) {
            seen.insert(element);
            buildings.push_back({element, element.outerPath(data.dataSet())});
        }
    });
    // A second pass, since a level may be visited before its building, and findBuilding() has to
    // choose from the complete list.
    forEachArea(data, [&](OSM::Element element, int level) {
        RoomBuilding *building = element.tagValue(indoorKey) == "level" ? findBuilding(buildings, element) : nullptr;
        if (building && !building->levels.contains(level)) {
            building->levels.insert(level, element);
        }
    });
    return buildings;
}

}

RoomModel::RoomModel(QObject *parent)
    : QAbstractListModel(parent)
    , m_languages(OSM::Languages::fromQLocale(QLocale()))
    , m_selector(u"room-model.mapcss"_s)
{
    // The time properties are written straight to their members, so this signal is where the rooms
    // picked for the old range are discarded.
    connect(this, &RoomModel::timeChanged, this, [this] {
        beginResetModel();
        forgetRooms();
        endResetModel();
    });
}

void RoomModel::setMapData(const MapData &data)
{
    // If the stylesheet fails to load, the old map and its rooms stay, and no signal is sent.
    if (data == m_data || !m_selector.load()) {
        return;
    }
    beginResetModel();
    // The old rows have to be gone by endResetModel(), after which views may count again and so
    // start a collection with the new map and the compiled stylesheet.
    forgetRooms();
    m_data = data;
    m_selector.compile(m_data);
    endResetModel();
    Q_EMIT mapDataChanged();
}

int RoomModel::findRoom(const QString &name) const
{
    // rowCount() keeps an empty map from being collected. An empty name finds nothing, even if the
    // list has rooms without a name.
    const int count = name.isEmpty() ? 0 : rowCount();
    for (int row = 0; row < count; ++row) {
        if (rooms()[row].name.compare(name, Qt::CaseInsensitive) == 0) {
            return row;
        }
    }
    return -1;
}

int RoomModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || m_data.isEmpty() ? 0 : int(rooms().size());
}

QVariant RoomModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !checkIndex(index)) {
        return {};
    }
    const RoomEntry &room = rooms()[index.row()];
    switch (role) {
    case NameRole:
        return BidiText::isolated(room.name);
    case CoordinateRole:
        return OSMElement(room.element).center();
    case NumberRole:
        return BidiText::isolated(QString::fromUtf8(room.element.tagValue("ref")));
    case LevelRole:
        return room.level;
    case ElementRole:
        return QVariant::fromValue(OSMElement(room.element, m_data));
    case TypeNameRole:
        return translateAmenityTypeList(room.element.tagValue("room", "amenity"), true);
    case BuildingNameRole:
        return BidiText::isolated(QString::fromUtf8(room.building.tagValue(m_languages, "name", "local_ref", "ref")));
    case LevelLongNameRole:
        return levelLongName(room);
    case LevelShortNameRole:
        return levelShortName(room);
    }
    return {};
}

QHash<int, QByteArray> RoomModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert({
        {NameRole, "name"},
        {CoordinateRole, "coordinate"},
        {NumberRole, "number"},
        {LevelRole, "level"},
        {ElementRole, "element"},
        {TypeNameRole, "typeName"},
        {BuildingNameRole, "buildingName"},
        {LevelLongNameRole, "levelLongName"},
        {LevelShortNameRole, "levelShortName"},
    });
    return names;
}

void RoomModel::forgetRooms()
{
    m_rooms.reset();
    m_buildingCount = 0;
}

const std::vector<RoomModel::RoomEntry> &RoomModel::rooms() const
{
    // A loop, since whoever hears of the rooms may change the time range.
    while (!m_rooms) {
        // This fills m_rooms before the signal, so a slot that reads rows finds them and does not
        // start another collection.
        collectRooms();
        Q_EMIT const_cast<RoomModel *>(this)->populated();
    }
    return *m_rooms;
}

void RoomModel::collectRooms() const
{
    OpeningHoursCache openingHours;
    openingHours.setMapData(m_data);
    openingHours.setTimeRange(m_beginTime, m_endTime);

    std::vector<RoomBuilding> buildings = collectBuildings(m_data);
    std::vector<RoomEntry> &rooms = m_rooms.emplace();
    forEachArea(m_data, [&](OSM::Element element, int level) {
        const MapCSSResultLayer *style = m_selector.select(element, &openingHours);
        if (!style) {
            return;
        }
        // The name is resolved with the state that select() has just left, so this has to come
        // before the next select().
        const std::optional<QByteArray> name = style->resolvedTagValue(m_languages, "name", m_selector.state());
        RoomEntry room{.element = element, .level = level, .name = name ? QString::fromUtf8(*name) : QString()};
        if (RoomBuilding *building = findBuilding(buildings, element)) {
            ++building->roomCount;
            room.building = building->element;
            room.levelElement = building->levels.value(level);
        }
        rooms.push_back(std::move(room));
    });
    // A room on levels -10, 0 and 20 keeps its entry for 0, with the level element of that floor.
    dropRepeats(rooms);
    // Being stable, the sort keeps the order by element within a building.
    std::ranges::stable_sort(rooms, {}, &RoomEntry::building);

    m_buildingCount =
        int(std::ranges::count_if(buildings, [](const RoomBuilding &building) { return building.roomCount > 0; }));
    qCDebug(QuickLog) << m_buildingCount << "buildings found";
    qCDebug(QuickLog) << rooms.size() << "rooms found";
}

QString RoomModel::levelLongName(const RoomEntry &room) const
{
    const QByteArray name = room.levelElement.tagValue(m_languages, "name", "level:ref");
    if (!name.isEmpty()) {
        return QString::fromUtf8(name);
    }
    // The division drops part floors: 15 becomes floor 1, and 5 the ground floor.
    const int floor = room.level / MapLevel::UnitsPerFloor;
    return floor == 0 ? linvo_i18nd(TranslationDomain, "Ground floor").toString()
                      : linvo_i18nd(TranslationDomain, "Floor %1").subs(floor).toString();
}

QString RoomModel::levelShortName(const RoomEntry &room) const
{
    const QByteArray name = room.levelElement.tagValue(m_languages, "level:ref");
    return name.isEmpty() ? MapLevel(room.level).name() : QString::fromUtf8(name);
}

}
