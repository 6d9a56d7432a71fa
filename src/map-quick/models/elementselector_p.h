#pragma once

#include <nimbor/map/loader/mapdata.h>
#include <nimbor/map/style/mapcssstyle.h>

#include <algorithm>
#include <cstdlib>

namespace NimborIndoorMap {

/** Picks the elements of a model by a built-in stylesheet: those that it gives an opacity of 1 or more. */
class ElementSelector
{
public:
    explicit ElementSelector(const QString &fileName);

    /** Parses the stylesheet unless that has succeeded before. Warns if it fails. */
    [[nodiscard]] bool load();
    void compile(MapData &data);

    /** The element's styling, valid until the next call; null if it is not selected. */
    [[nodiscard]] const MapCSSResultLayer *select(OSM::Element element, OpeningHoursCache *openingHours = nullptr);
    /** The state of the last select(), for resolving tag values. */
    [[nodiscard]] const MapCSSState &state() const { return m_state; }

private:
    QString m_fileName;
    MapCSSStyle m_style;
    MapCSSState m_state;
    MapCSSResult m_result;
};

/** Calls @p visit with each element whose center is on the map and with its level, once for each level it is on. */
template<typename Visitor>
void forEachElementOnMap(const MapData &data, Visitor visit)
{
    const OSM::BoundingBox bounds = data.boundingBox();
    for (const auto &[level, elements] : data.levelMap()) {
        for (const OSM::Element element : elements) {
            if (OSM::contains(bounds, element.center())) {
                visit(element, level.numericLevel());
            }
        }
    }
}

/** Of the entries with the same element, keeps the one whose level is nearest to the ground. */
template<typename Entry>
void dropRepeats(std::vector<Entry> &entries)
{
    std::ranges::stable_sort(entries, {},
                             [](const Entry &entry) { return std::pair(entry.element, std::abs(entry.level)); });
    const auto sameElement = [](const Entry &a, const Entry &b) { return a.element == b.element; };
    entries.erase(std::unique(entries.begin(), entries.end(), sameElement), entries.end());
}

}
