#pragma once

#include <nimbor/map-quick/osmelement.h>
#include <nimbor/map/content/floorlevelmodel.h>
#include <nimbor/map/loader/maplevel.h>

#include <QAbstractListModel>
#include <QPointer>

namespace NimborIndoorMap {

/** The floors that an elevator or a staircase connects, from the highest down. Levels are in tenths of a floor. */
class NIMBORINDOORMAPQUICK_EXPORT FloorLevelChangeModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int currentFloorLevel READ currentFloorLevel WRITE setCurrentFloorLevel NOTIFY contentChanged)
    Q_PROPERTY(int currentFloorLevelRow READ currentFloorLevelRow NOTIFY contentChanged)
    Q_PROPERTY(NimborIndoorMap::FloorLevelModel *floorLevelModel READ floorLevelModel WRITE setFloorLevelModel NOTIFY
                   contentChanged)
    Q_PROPERTY(NimborIndoorMap::OSMElement element READ element WRITE setElement NOTIFY contentChanged)
    Q_PROPERTY(bool hasSingleLevelChange READ hasSingleLevelChange NOTIFY contentChanged)
    Q_PROPERTY(int destinationLevel READ destinationLevel NOTIFY contentChanged)
    Q_PROPERTY(QString destinationLevelName READ destinationLevelName NOTIFY contentChanged)
    Q_PROPERTY(bool hasMultipleLevelChanges READ hasMultipleLevelChanges NOTIFY contentChanged)
    Q_PROPERTY(QString title READ title NOTIFY contentChanged)

public:
    enum Role {
        FloorLevelRole = Qt::UserRole,
        CurrentFloorRole,
    };

    explicit FloorLevelChangeModel(QObject *parent = nullptr);

    [[nodiscard]] int currentFloorLevel() const { return m_currentFloorLevel; }
    void setCurrentFloorLevel(int level);
    /** -1 if the element does not reach the current floor. */
    [[nodiscard]] int currentFloorLevelRow() const;

    [[nodiscard]] FloorLevelModel *floorLevelModel() const { return m_floorLevelModel; }
    /** Names the floors of the next element, and leaves out those that the map lacks. Its reset clears the element. */
    void setFloorLevelModel(FloorLevelModel *model);

    [[nodiscard]] OSMElement element() const { return m_element; }
    void setElement(const OSMElement &element);

    /** Whether the element leads from the current floor to exactly one other, the destination. */
    [[nodiscard]] bool hasSingleLevelChange() const;
    [[nodiscard]] int destinationLevel() const;
    [[nodiscard]] QString destinationLevelName() const;
    [[nodiscard]] bool hasMultipleLevelChanges() const { return m_levels.size() > 1; }
    [[nodiscard]] QString title() const;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void contentChanged();

private:
    void resetTo(const OSMElement &element);
    void addLevel(int level);
    [[nodiscard]] const MapLevel *destination() const;

    int m_currentFloorLevel = 0;
    QPointer<FloorLevelModel> m_floorLevelModel;
    OSMElement m_element;
    std::vector<MapLevel> m_levels;
};

}
