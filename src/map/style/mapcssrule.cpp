/*
 * Applies one rule to an element or to the canvas. The selector's groups are tried in turn, and
 * each group that matches adds the rule's declarations to its own layer. What earlier rules and
 * groups have put there can decide whether a later one matches, so rules must be compiled first
 * and then evaluated in stylesheet order.
 */
#include "mapcssrule_p.h"

#include <QIODevice>

namespace NimborIndoorMap {

void MapCSSRule::addDeclaration(std::unique_ptr<MapCSSDeclaration> declaration)
{
    if (declaration->isValid()) {
        declarations.push_back(std::move(declaration));
    }
}

void MapCSSRule::compile(OSM::DataSet &dataSet)
{
    selector.compile(dataSet);
    for (const auto &declaration : declarations) {
        declaration->compile(dataSet);
    }
}

void MapCSSRule::evaluate(const MapCSSState &state, MapCSSResult &result) const
{
    const unsigned types = MapCSSScope::typesOf(state);
    const auto matches = [&](const MapCSSChainedSelector &alternative) {
        const MapCSSBasicSelector *basic = alternative.single();
        // The order of these tests matters: subscripting the result adds the layer, so it appears
        // once the scope admits the element, even if the conditions then fail.
        return basic && basic->scope.admits(state, types) && basic->matchesTags(state, result[basic->layer]);
    };

    for (const MapCSSSelector::Group &group : selector.groups()) {
        // The search ends at the first match, so a group adds its declarations once, however many
        // alternatives would match.
        if (std::ranges::any_of(group.alternatives, matches)) {
            for (const auto &declaration : declarations) {
                result[group.layer].addDeclaration(declaration.get());
            }
        }
    }
}

void MapCSSRule::evaluateCanvas(const MapCSSState &state, MapCSSResult &result) const
{
    if (!selector.matchesCanvas(state)) {
        return;
    }
    for (const auto &declaration : declarations) {
        // The canvas takes properties only, always in the default layer; tags and classes are
        // passed over.
        if (declaration->type() == MapCSSDeclaration::PropertyDeclaration) {
            result[LayerSelectorKey()].addDeclaration(declaration.get());
        }
    }
}

void MapCSSRule::write(QIODevice *out) const
{
    selector.write(out);
    out->write("\n{\n");
    for (const auto &declaration : declarations) {
        declaration->write(out);
    }
    out->write("}\n\n");
}

}
