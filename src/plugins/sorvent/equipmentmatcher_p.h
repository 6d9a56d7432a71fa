#pragma once

#include <nimbor/map/content/equipment.h>
#include <nimbor/support/sorvent/location.h>

#include <span>

namespace NimborIndoorMap {

/** An index into the map's equipment, and one into the reports. */
struct EquipmentMatch {
    std::size_t item;
    std::size_t report;
};

/**
 * Says which report is about which elevator or escalator. Feeds know only a kind and a position, so a report counts
 * when it is the only one near an item, or when two items side by side each have a nearer one of their own.
 * Anything more doubtful matches nothing: no status is better than a wrong one.
 */
[[nodiscard]] std::vector<EquipmentMatch> matchEquipment(const OSM::DataSet &dataSet, std::span<const Equipment> items,
                                                         std::span<const Sorvent::Location> reports);

}
