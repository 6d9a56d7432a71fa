/*
 * Groups, binds, matches and prints the selectors of style rules. Alternatives are gathered into
 * one group per layer as they are added, and compile() then hands the data set down to their
 * conditions. Canvas matching walks from the groups down, while element matching starts at a
 * single basic selector with the result layer it addresses.
 */
#include "mapcssselector_p.h"

#include <QIODevice>

#include <utility>

namespace NimborIndoorMap {

// The scope is not tested here, so a true result says nothing about object type, zoom or pseudo
// class. With neither class nor conditions the result is true.
bool MapCSSBasicSelector::matchesTags(const MapCSSState &state, const MapCSSResultLayer &result) const
{
    return (classKey.isNull() || result.hasClass(classKey))
           && std::ranges::all_of(conditions, [&](const auto &condition) { return condition.matches(state, result); });
}

bool MapCSSBasicSelector::matchesCanvas(const MapCSSState &state) const
{
    return scope.admitsCanvas(state)
           && std::ranges::all_of(conditions, [&](const auto &condition) { return condition.matchesCanvas(state); });
}

void MapCSSBasicSelector::write(QIODevice *out) const
{
    out->write(scope.objectTypeText());
    if (!classKey.isNull()) {
        out->write('.' + QByteArray(classKey.name()));
    }
    out->write(scope.zoomRangeText());
    for (const MapCSSCondition &condition : conditions) {
        condition.write(out);
    }
    out->write(scope.pseudoClassText());
    if (!layer.isNull()) {
        out->write("::" + QByteArray(layer.name()));
    }
}

void MapCSSSelector::addSelector(MapCSSChainedSelector alternative)
{
    // The alternative needs at least one member, because its layer is read from the last one.
    // Adding a::x, b and c::x in turn gives two groups: x with a and c, then the default layer
    // with b.
    auto group = std::ranges::find(m_groups, alternative.layerSelector(), &Group::layer);
    if (group == m_groups.end()) {
        // Insertion may reallocate the vector, so the iterator has to be replaced by the returned
        // one.
        group = m_groups.insert(group, {alternative.layerSelector(), {}});
    }
    group->alternatives.push_back(std::move(alternative));
}

void MapCSSSelector::compile(const OSM::DataSet &dataSet)
{
    for (Group &group : m_groups) {
        for (MapCSSChainedSelector &alternative : group.alternatives) {
            for (MapCSSBasicSelector &member : alternative.members) {
                std::ranges::for_each(member.conditions, [&](auto &condition) { condition.compile(dataSet); });
            }
        }
    }
}

bool MapCSSSelector::matchesCanvas(const MapCSSState &state) const
{
    const auto matches = [&state](const MapCSSChainedSelector &alternative) {
        // For a chain single() is null, so it fails here.
        return alternative.single() && alternative.single()->matchesCanvas(state);
    };
    // The canvas has only the default layer. A lone selector applies to it whatever layer it names.
    const bool isLone = m_groups.size() == 1 && m_groups.front().alternatives.size() == 1;
    return std::ranges::any_of(m_groups, [&](const Group &group) {
        return (isLone || group.layer.isNull()) && std::ranges::any_of(group.alternatives, matches);
    });
}

void MapCSSSelector::write(QIODevice *out) const
{
    const char *separator = "";
    for (const Group &group : m_groups) {
        for (const MapCSSChainedSelector &alternative : group.alternatives) {
            for (const MapCSSBasicSelector &member : alternative.members) {
                // The first member gets no separator, later members of a chain get a blank, and
                // the next alternative gets a comma and a line break.
                out->write(std::exchange(separator, " "));
                member.write(out);
            }
            separator = ",\n";
        }
    }
}

}
