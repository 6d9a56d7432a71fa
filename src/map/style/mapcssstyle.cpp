/*
 * Runs the rules of a stylesheet against an element or the canvas. compile() comes first: it looks
 * up the tag keys that initializeState() needs and builds the index that evaluate() prefers. The
 * state has to be initialized before evaluation, since selectors test its object type.
 */
#include "mapcssstyle_p.h"

#include <utility>

namespace NimborIndoorMap {

namespace {

bool hasTagValue(OSM::Element element, OSM::TagKey key, const char *value)
{
    const OSM::Tag *tag = OSM::findTag(element.tags(), key);
    return tag && tag->value == value;
}

}

MapCSSStyle::MapCSSStyle()
    : d(std::make_unique<MapCSSStylePrivate>())
{
}

// The source receives a fresh private object instead of null, because the other methods use d
// without checking it.
MapCSSStyle::MapCSSStyle(MapCSSStyle &&other) noexcept
    : d(std::exchange(other.d, std::make_unique<MapCSSStylePrivate>()))
{
}

MapCSSStyle &MapCSSStyle::operator=(MapCSSStyle &&other) noexcept
{
    // Moving a style onto itself keeps its rules, since exchange() returns the old object and the
    // assignment puts it back.
    d = std::exchange(other.d, std::make_unique<MapCSSStylePrivate>());
    return *this;
}

MapCSSStyle::~MapCSSStyle() = default;

bool MapCSSStyle::isEmpty() const
{
    return d->rules.empty();
}

void MapCSSStyle::compile(OSM::DataSet &dataSet)
{
    d->areaKey = dataSet.tagKey("area");
    d->typeKey = dataSet.tagKey("type");
    for (MapCSSRule &rule : d->rules) {
        rule.compile(dataSet);
    }
    // Built only after the rules are bound to the data set. A repeated compile() replaces the
    // earlier index.
    d->index.emplace(d->rules);
}

void MapCSSStyle::initializeState(MapCSSState &state) const
{
    using Type = MapCSSObjectType;
    switch (state.element.type()) {
    case OSM::Type::Null:
        // The object type stays as the caller left it.
        break;
    case OSM::Type::Node:
        state.objectType = Type::Node;
        break;
    case OSM::Type::Way:
        if (state.element.way()->isClosed()) {
            // Only the exact value yes makes a closed way an area. One tagged area=no is still
            // LineOrArea, just like one without the tag.
            state.objectType = hasTagValue(state.element, d->areaKey, "yes") ? Type::Area : Type::LineOrArea;
        } else {
            state.objectType = Type::Line;
        }
        break;
    case OSM::Type::Relation:
        state.objectType = hasTagValue(state.element, d->typeKey, "multipolygon") ? Type::Area : Type::Relation;
        break;
    }
}

void MapCSSStyle::evaluate(const MapCSSState &state, MapCSSResult &result) const
{
    result.clear();
    if (d->index) {
        d->index->evaluate(state, result);
        return;
    }
    // Before compile() there is no index. Going in file order lets later rules override earlier
    // ones.
    for (const MapCSSRule &rule : d->rules) {
        rule.evaluate(state, result);
    }
}

void MapCSSStyle::evaluateCanvas(const MapCSSState &state, MapCSSResult &result) const
{
    result.clear();
    // The canvas bypasses the index and tries the rules in file order, whether or not the style is
    // compiled.
    for (const MapCSSRule &rule : d->rules) {
        rule.evaluateCanvas(state, result);
    }
}

ClassSelectorKey MapCSSStyle::classKey(const char *name) const
{
    return d->classKeys.key(name);
}

LayerSelectorKey MapCSSStyle::layerKey(const char *name) const
{
    return d->layerKeys.key(name);
}

void MapCSSStyle::write(QIODevice *out) const
{
    for (const MapCSSRule &rule : d->rules) {
        rule.write(out);
    }
}

}
