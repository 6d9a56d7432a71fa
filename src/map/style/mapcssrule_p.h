#pragma once

#include "mapcssresult.h"
#include "mapcssselector_p.h"

#include <memory>
#include <vector>

namespace NimborIndoorMap {

/** A selector, and the declarations that apply wherever it matches. */
struct MapCSSRule {
    /** Drops an invalid declaration. */
    void addDeclaration(std::unique_ptr<MapCSSDeclaration> declaration);
    void compile(OSM::DataSet &dataSet);

    /** Tries every alternative of the selector. MapCSSRuleIndex gets the same result without trying them all. */
    void evaluate(const MapCSSState &state, MapCSSResult &result) const;
    void evaluateCanvas(const MapCSSState &state, MapCSSResult &result) const;

    void write(QIODevice *out) const;

    MapCSSSelector selector;
    std::vector<std::unique_ptr<MapCSSDeclaration>> declarations;
};

}
