/*
 * Lists the full levels of a map and finds the neighbours of a level. setMapData() copies the
 * levels in the order of levelMap(), and the methods for neighbours take the first row as the top
 * floor and the last as the bottom one. rowForLevel() and levelForRow() translate between numeric
 * levels and rows, and report a miss as -1 and 0.
 */
#include "floorlevelmodel.h"

namespace NimborIndoorMap {

FloorLevelModel::FloorLevelModel(QObject *parent)
    : QAbstractListModel(parent)
{
    connect(this, &QAbstractItemModel::modelReset, this, &FloorLevelModel::contentChanged);
}

void FloorLevelModel::setMapData(const MapData *data)
{
    beginResetModel();
    m_levels.clear();
    if (data) {
        for (const auto &[level, elements] : data->levelMap()) {
            if (level.isFullLevel()) {
                m_levels.push_back(level);
            }
        }
    }
    endResetModel();
}

int FloorLevelModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_levels.size());
}

QVariant FloorLevelModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
        return m_levels[index.row()].name();
    case MapLevelRole:
        return QVariant::fromValue(m_levels[index.row()]);
    }
    return {};
}

int FloorLevelModel::rowForLevel(int level) const
{
    const auto it = std::ranges::find(m_levels, level, &MapLevel::numericLevel);
    return it == m_levels.end() ? -1 : int(it - m_levels.begin());
}

int FloorLevelModel::levelForRow(int row) const
{
    return row >= 0 && row < rowCount() ? m_levels[row].numericLevel() : 0;
}

bool FloorLevelModel::hasFloorLevelBelow(int level) const
{
    return !m_levels.empty() && m_levels.back().numericLevel() != level;
}

int FloorLevelModel::floorLevelBelow(int level) const
{
    const int row = rowForLevel(level);
    // An unknown level is caught here, as row -1 + 1 would be the top floor. The lowest level asks
    // for a row past the end and gives 0 as well.
    return row < 0 ? 0 : levelForRow(row + 1);
}

bool FloorLevelModel::hasFloorLevelAbove(int level) const
{
    return !m_levels.empty() && m_levels.front().numericLevel() != level;
}

int FloorLevelModel::floorLevelAbove(int level) const
{
    // The top floor asks for row -1 and an unknown level for row -2; both give 0. That is also a
    // real level, so hasFloorLevelAbove() has to tell the top floor apart.
    return levelForRow(rowForLevel(level) - 1);
}

bool FloorLevelModel::hasName(int level) const
{
    const int row = rowForLevel(level);
    return row >= 0 && m_levels[row].hasName();
}

QString FloorLevelModel::name(int level) const
{
    const int row = rowForLevel(level);
    return row < 0 ? QString() : m_levels[row].name();
}

}
