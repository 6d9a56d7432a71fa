#pragma once

#include <nimbor/map/loader/mapdata.h>

#include <QAbstractListModel>

namespace NimborIndoorMap {

/**
 * The full floors of a map, from the highest down. The display role is a floor's name, Qt::UserRole its MapLevel.
 * All levels are in tenths of a floor. The rows are copies, so the model outlives the map.
 */
class NIMBORINDOORMAP_EXPORT FloorLevelModel : public QAbstractListModel
{
    Q_OBJECT
    /** Whether there is more than one floor to choose from. */
    Q_PROPERTY(bool hasFloorLevels READ hasFloorLevels NOTIFY contentChanged)
public:
    enum Role { MapLevelRole = Qt::UserRole };

    explicit FloorLevelModel(QObject *parent = nullptr);

    /** Null empties the model. */
    void setMapData(const MapData *data);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] bool hasFloorLevels() const { return m_levels.size() > 1; }

    /** -1 if the level has no row. */
    Q_INVOKABLE int rowForLevel(int level) const;
    /** 0 for a row outside the model. */
    Q_INVOKABLE int levelForRow(int row) const;

    /** The neighbouring floors; 0 where there is none, or if @p level has no row. */
    Q_INVOKABLE bool hasFloorLevelBelow(int level) const;
    Q_INVOKABLE int floorLevelBelow(int level) const;
    Q_INVOKABLE bool hasFloorLevelAbove(int level) const;
    Q_INVOKABLE int floorLevelAbove(int level) const;

    Q_INVOKABLE bool hasName(int level) const;
    Q_INVOKABLE QString name(int level) const;

Q_SIGNALS:
    void contentChanged();

private:
    std::vector<MapLevel> m_levels;
};

}
