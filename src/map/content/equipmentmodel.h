#pragma once

#include "equipment.h"
#include "overlaysource.h"

#include <nimbor/map/loader/mapdata.h>

namespace NimborIndoorMap {

/**
 * The elevators and escalators of a map, as an overlay.
 *
 * Mappers often draw one elevator as several elements, one for each floor. Those become one synthetic element that
 * has all their tags and floors, and hides them. Synthetic elements live until the next map is set.
 */
class NIMBORINDOORMAP_EXPORT EquipmentModel : public NimborIndoorMap::AbstractOverlaySource
{
    Q_OBJECT
    Q_PROPERTY(NimborIndoorMap::MapData mapData READ mapData WRITE setMapData NOTIFY mapDataChanged)
public:
    explicit EquipmentModel(QObject *parent = nullptr);
    ~EquipmentModel() override;

    [[nodiscard]] MapData mapData() const { return m_data; }
    void setMapData(const MapData &data);

    /** Hands out the synthetic elements that serve a level less than a floor away. */
    void forEach(int floorLevel, const std::function<void(OSM::Element, int)> &func) const override;
    void hiddenElements(std::vector<OSM::Element> &elems) const override;

Q_SIGNALS:
    void mapDataChanged();

protected:
    /** Leaves an existing synthetic element as it is. */
    void createSyntheticElement(Equipment &equipment);

    MapData m_data;
    std::vector<Equipment> m_equipment;
    struct {
        OSM::TagKey building, buildingPart, conveying, elevator, highway, indoor, level, room, stairwell, ref;
        OSM::TagKey oid, realtimeStatus;
    } m_tagKeys;

private:
    void resolveTagKeys();
    void findEquipment();
    void examine(OSM::Element element);
    [[nodiscard]] bool isEscalator(OSM::Element element) const;
    [[nodiscard]] bool isElevator(OSM::Element element) const;
    void addElevator(OSM::Element element);
};

}
