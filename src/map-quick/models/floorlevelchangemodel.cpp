/*
 * Turns the tags of one map element into list rows, one for each full level that it connects. A
 * new element has to pass changesLevels(); levelsOf() then collects its levels without repeats,
 * and addLevel() matches them against the floor level model, if one is set, before they land in
 * m_levels. The current level plays no part in building the rows: it marks one of them and decides
 * which of two is the destination.
 */
#include "floorlevelchangemodel.h"

#include <nimbor/map-quick/localization.h>
#include <nimbor/map/loader/levelparser.h>
#include <nimbor/support/linvo/linvostring.h>

#include <QDebug>

#include <set>

namespace NimborIndoorMap {

namespace {

bool has(OSM::Element element, const char *key)
{
    return !element.tagValue(key).isEmpty();
}

bool isElevator(OSM::Element element)
{
    const auto saysElevator = [&](const char *key) { return element.tagValue(key) == "elevator"; };
    return std::ranges::any_of(std::array{"highway", "building:part", "building", "room"}, saysElevator)
           || has(element, "elevator") || element.tagValue("levelpart") == "elevator_platform";
}

bool isStaircase(OSM::Element element)
{
    return has(element, "stairwell") || element.tagValue("stairs") == "yes" || element.tagValue("room") == "stairs";
}

// Wider than isElevator() and isStaircase() in taking a highway of whatever value, but narrower
// for stairs=yes, which counts here only beside an indoor tag.
bool changesLevels(OSM::Element element)
{
    return has(element, "highway") || isElevator(element) || has(element, "stairwell")
           || element.tagValue("room") == "stairs" || (has(element, "indoor") && element.tagValue("stairs") == "yes");
}

/** 0 if the value is no unsigned number; at most @p limit. */
int floorCount(const QByteArray &value, int limit)
{
    // The minimum is taken in 64 bits, before the cast: 4294967297 cast to int first would become
    // 1 instead of the limit.
    return int(std::min<qulonglong>(value.toULongLong(), limit));
}

/** The full levels that the element's tags name, from the highest down. */
std::set<int, std::greater<>> levelsOf(OSM::Element element)
{
    std::set<int, std::greater<>> levels;
    const auto addFloors = [&](int begin, int end) {
        for (int floor = begin; floor < end; ++floor) {
            levels.insert(floor * MapLevel::UnitsPerFloor);
        }
    };
    // The end is exclusive and building:levels counts from the ground: a minimum of 1 with 4
    // levels gives floors 1, 2 and 3. Without building:levels the end is 0 and nothing is added.
    addFloors(floorCount(element.tagValue("building:min_level", "level"), MapLevel::MaxFloors + 1),
              floorCount(element.tagValue("building:levels"), MapLevel::MaxFloors + 1));
    addFloors(-floorCount(element.tagValue("building:levels:underground"), MapLevel::MaxFloors), 0);
    LevelParser::parse(element.tagValue("level", "repeat_on"), element, [&](int level, OSM::Element) {
        // A level between two floors adds both neighbours; the set drops the repeat if they are
        // the same.
        levels.insert({MapLevel(level).fullLevelBelow(), MapLevel(level).fullLevelAbove()});
    });
    return levels;
}

}

FloorLevelChangeModel::FloorLevelChangeModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

void FloorLevelChangeModel::setCurrentFloorLevel(int level)
{
    if (level == m_currentFloorLevel) {
        return;
    }
    m_currentFloorLevel = level;
    if (!m_levels.empty()) {
        Q_EMIT dataChanged(index(0), index(rowCount() - 1));
    }
    Q_EMIT contentChanged();
}

int FloorLevelChangeModel::currentFloorLevelRow() const
{
    const auto row = std::ranges::find(m_levels, m_currentFloorLevel, &MapLevel::numericLevel);
    return row == m_levels.end() ? -1 : int(row - m_levels.begin());
}

void FloorLevelChangeModel::setFloorLevelModel(FloorLevelModel *model)
{
    if (model == m_floorLevelModel) {
        return;
    }
    if (m_floorLevelModel) {
        m_floorLevelModel->disconnect(this);
    }
    m_floorLevelModel = model;
    if (model) {
        // With this as the context object, the lambda counts as a connection to this object, so
        // the disconnect() above can remove it.
        connect(model, &FloorLevelModel::modelAboutToBeReset, this, [this] { resetTo({}); });
    }
    Q_EMIT contentChanged();
}

void FloorLevelChangeModel::setElement(const OSMElement &element)
{
    // An equal element is skipped, so a floor level model set after it does not change the rows
    // already built.
    if (element != m_element) {
        resetTo(element);
        Q_EMIT contentChanged();
    }
}

void FloorLevelChangeModel::resetTo(const OSMElement &element)
{
    beginResetModel();
    m_element = element;
    m_levels.clear();
    if (changesLevels(element.element())) {
        for (const int level : levelsOf(element.element())) {
            addLevel(level);
        }
    }
    endResetModel();
}

void FloorLevelChangeModel::addLevel(int level)
{
    if (!m_floorLevelModel) {
        m_levels.emplace_back(level);
    } else if (const int row = m_floorLevelModel->rowForLevel(level); row >= 0) {
        m_levels.push_back(m_floorLevelModel->index(row).data(Qt::UserRole).value<MapLevel>());
    }
}

bool FloorLevelChangeModel::hasSingleLevelChange() const
{
    return m_levels.size() == 2 && currentFloorLevelRow() >= 0;
}

const MapLevel *FloorLevelChangeModel::destination() const
{
    // With rows 10 and 0, current level 10 leads to 0, and 0 leads to 10. A current level that is
    // not in the list gives row -1 and so the upper floor. The pointer holds until the next reset.
    return m_levels.size() == 2 ? &m_levels[currentFloorLevelRow() == 0 ? 1 : 0] : nullptr;
}

int FloorLevelChangeModel::destinationLevel() const
{
    // 0 is also the ground floor, so the value means something only while there are two rows.
    return destination() ? destination()->numericLevel() : 0;
}

QString FloorLevelChangeModel::destinationLevelName() const
{
    return destination() ? destination()->name() : QString();
}

QString FloorLevelChangeModel::title() const
{
    if (isElevator(m_element.element())) {
        return linvo_i18nd(TranslationDomain, "Elevator").toString();
    }
    if (isStaircase(m_element.element())) {
        return linvo_i18nd(TranslationDomain, "Staircase").toString();
    }
    if (m_levels.size() > 2) {
        qWarning() << "Unknown floor level change element type:" << m_element.url();
    }
    return {};
}

int FloorLevelChangeModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_levels.size());
}

QVariant FloorLevelChangeModel::data(const QModelIndex &index, int role) const
{
    // checkIndex() accepts an invalid index by default, hence the separate test.
    if (!index.isValid() || !checkIndex(index)) {
        return {};
    }
    const MapLevel &level = m_levels[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        return level.name();
    case FloorLevelRole:
        return level.numericLevel();
    case CurrentFloorRole:
        return level.numericLevel() == m_currentFloorLevel;
    }
    return {};
}

QHash<int, QByteArray> FloorLevelChangeModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(FloorLevelRole, "floorLevel");
    names.insert(CurrentFloorRole, "isCurrentFloor");
    return names;
}

}
