/*
 * Finds elevators and escalators in a map and replaces elevators drawn in several pieces by a
 * single element. setMapData() drops the old results, resolves the tag keys and runs
 * findEquipment(), which sends the ways and nodes through examine() and builds synthetic elements
 * only when all pieces are known. Users of the overlay get those from forEach() and the pieces to
 * leave out from hiddenElements(). Both go by syntheticElement, so equipment without one adds and
 * hides nothing.
 */
#include "equipmentmodel.h"

#include <nimbor/map/loader/levelparser.h>
#include <nimbor/map/logging_p.h>

#include <algorithm>
#include <array>

namespace NimborIndoorMap {
namespace {

QByteArray toLevelTag(const std::vector<int> &levels)
{
    QByteArrayList floors;
    for (const int level : levels) {
        // Whole floors get no decimals: levels 0, 10 and 15 give "0;1;1.5".
        floors.append(QByteArray::number(double(level) / MapLevel::UnitsPerFloor));
    }
    return floors.join(';');
}

}

EquipmentModel::EquipmentModel(QObject *parent)
    : AbstractOverlaySource(parent)
{
}

EquipmentModel::~EquipmentModel() = default;

void EquipmentModel::setMapData(const MapData &data)
{
    if (data == m_data) {
        return;
    }
    // Goes before the old map is released, because the handles and copied elements in it depend on
    // that map.
    m_equipment.clear();
    m_data = data;
    if (!m_data.isEmpty()) {
        resolveTagKeys();
        findEquipment();
    }
    for (const Equipment &equipment : m_equipment) {
        qCDebug(Log) << "  E" << equipment.sourceElements.size() << equipment.levels << int(equipment.type);
    }
    Q_EMIT update();
    Q_EMIT mapDataChanged();
}

void EquipmentModel::forEach(int floorLevel, const std::function<void(OSM::Element, int)> &func) const
{
    const auto isNear = [floorLevel](int level) {
        // At 10 units a floor, an elevator at level 5 shows on floor levels 0 and 10, but one at
        // level 10 does not show on 0. The subtraction is done in 64 bits so that extreme levels
        // cannot overflow.
        return std::abs(qint64(floorLevel) - level) < MapLevel::UnitsPerFloor;
    };
    for (const Equipment &equipment : m_equipment) {
        // An escalator without a level is on the ground floor, like the element that it hides.
        const bool isHere = equipment.levels.empty() ? floorLevel == 0 : std::ranges::any_of(equipment.levels, isNear);
        if (equipment.syntheticElement && isHere) {
            func(equipment.syntheticElement, floorLevel);
        }
    }
}

void EquipmentModel::hiddenElements(std::vector<OSM::Element> &elems) const
{
    for (const Equipment &equipment : m_equipment) {
        if (equipment.syntheticElement) {
            elems.insert(elems.end(), equipment.sourceElements.begin(), equipment.sourceElements.end());
        }
    }
}

void EquipmentModel::createSyntheticElement(Equipment &equipment)
{
    OSM::UniqueElement &synthetic = equipment.syntheticElement;
    if (synthetic) {
        return;
    }
    const OSM::Element first = equipment.sourceElements.front();
    synthetic = OSM::copy_element(first);
    // Keeps the id of the source, since the copy gets a new one below.
    synthetic.setTagValue(m_tagKeys.oid, QByteArray::number(qint64(first.sourceId())));
    synthetic.setId(m_data.dataSet().nextInternalId());

    for (const OSM::Element source : std::span(equipment.sourceElements).subspan(1)) {
        for (const OSM::Tag &tag : source.tags()) {
            if (tag.key == m_tagKeys.level) {
                continue;
            }
            // Earlier pieces win: a later one only adds keys that are still absent.
            if (const OSM::Tag *kept = OSM::findTag(synthetic.element().tags(), tag.key); !kept) {
                synthetic.setTagValue(tag.key, tag.value);
            } else if (kept->value != tag.value) {
                qCDebug(Log) << "  tag value conflict:" << tag.key.name() << tag.value << first.url() << kept->value;
            }
        }
    }
    if (equipment.levels.size() > 1) {
        synthetic.setTagValue(m_tagKeys.level, toLevelTag(equipment.levels));
    }
}

void EquipmentModel::resolveTagKeys()
{
    OSM::DataSet &dataSet = m_data.dataSet();
    // The keys belong to one data set, so they are resolved anew for each map. The initializers
    // must keep the order in which the struct declares its members.
    m_tagKeys = {
        .building = dataSet.tagKey("building"),
        .buildingPart = dataSet.tagKey("building:part"),
        .conveying = dataSet.tagKey("conveying"),
        .elevator = dataSet.tagKey("elevator"),
        .highway = dataSet.tagKey("highway"),
        .indoor = dataSet.tagKey("indoor"),
        .level = dataSet.tagKey("level"),
        .room = dataSet.tagKey("room"),
        .stairwell = dataSet.tagKey("stairwell"),
        .ref = dataSet.tagKey("ref"),
        .oid = dataSet.makeTagKey("qv:oid"),
        .realtimeStatus = dataSet.makeTagKey("qv:realtime_status"),
    };
}

void EquipmentModel::findEquipment()
{
    // Ways come first, so that a shaft's outline is what the synthetic element copies.
    for (const OSM::Way &way : m_data.dataSet().ways) {
        examine(&way);
    }
    for (const OSM::Node &node : m_data.dataSet().nodes) {
        examine(&node);
    }

    // Runs on complete groups, since any later element could still add a floor. Levels 0, 10 and
    // 10 shrink to two and lead to a synthetic element; 0 and 0 shrink to one, and the pieces stay
    // as they are.
    for (Equipment &equipment : m_equipment) {
        if (equipment.sourceElements.size() < 2) {
            continue;
        }
        std::vector<int> &levels = equipment.levels;
        // unique() only removes equal neighbours, so the sort must come first. It also puts the
        // floors of the level tag in ascending order.
        std::ranges::sort(levels);
        levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
        if (levels.size() > 1) {
            createSyntheticElement(equipment);
        }
    }
}

void EquipmentModel::examine(OSM::Element element)
{
    if (element.tags().empty()) {
        return;
    }
    if (isEscalator(element)) {
        m_equipment.push_back(
            {.sourceElements = {element}, .levels = LevelParser::levelsOf(element), .type = Equipment::Escalator});
    }
    if (isElevator(element)) {
        addElevator(element);
    }
}

bool EquipmentModel::isEscalator(OSM::Element element) const
{
    const QByteArray highway = element.tagValue(m_tagKeys.highway);
    const QByteArray conveying = element.tagValue(m_tagKeys.conveying);
    return (highway == "steps" || highway == "footway")
           && (conveying == "yes" || conveying == "forward" || conveying == "backward" || conveying == "reversible");
}

bool EquipmentModel::isElevator(OSM::Element element) const
{
    const auto &keys = m_tagKeys;
    const std::array kindKeys{keys.building, keys.buildingPart, keys.highway, keys.room, keys.stairwell};
    // If none of the five keys says "elevator", elevator=yes counts only together with
    // building:part=yes or indoor=room.
    return std::ranges::any_of(kindKeys, [element](OSM::TagKey key) { return element.tagValue(key) == "elevator"; })
           || (element.tagValue(keys.elevator) == "yes"
               && (element.tagValue(keys.buildingPart) == "yes" || element.tagValue(keys.indoor) == "room"));
}

void EquipmentModel::addElevator(OSM::Element element)
{
    // Cars side by side touch each other, but have refs of their own.
    const QByteArray ref = element.tagValue(m_tagKeys.ref);
    const auto hasOtherRef = [&](OSM::Element source) {
        const QByteArray sourceRef = source.tagValue(m_tagKeys.ref);
        // A missing ref conflicts with nothing. All sources are asked, not just the first: once an
        // element without a ref and one with "A" are joined, one with "B" is kept out.
        return !ref.isEmpty() && !sourceRef.isEmpty() && sourceRef != ref;
    };
    // Only the box of the first element is compared, so a group does not spread as touching pieces
    // join it. The first group that fits takes the element.
    auto elevator = std::ranges::find_if(m_equipment, [&](const Equipment &known) {
        return known.type == Equipment::Elevator
               && OSM::intersects(known.sourceElements.front().boundingBox(), element.boundingBox())
               && std::ranges::none_of(known.sourceElements, hasOtherRef);
    });
    if (elevator == m_equipment.end()) {
        // A new entry is an Elevator by default. emplace() may move the vector's storage, so the
        // iterator that it returns has to replace the old one.
        elevator = m_equipment.emplace(m_equipment.end());
    } else {
        qCDebug(Log) << "merging elevator elements:" << element.url() << elevator->sourceElements.front().url();
    }
    elevator->sourceElements.push_back(element);

    std::vector<int> levels = LevelParser::levelsOf(element);
    if (levels.empty()) {
        // An element without levels counts as ground floor. Joined with one at level 10 it gives 0
        // and 10, tagged "0;1".
        levels.push_back(0);
    }
    elevator->levels.insert(elevator->levels.end(), levels.begin(), levels.end());
}

}
