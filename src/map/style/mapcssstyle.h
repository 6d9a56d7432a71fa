#pragma once

#include "mapcssresult.h"
#include "mapcssstate.h"

#include <memory>

namespace NimborIndoorMap {

class MapCSSStylePrivate;

/**
 * A parsed stylesheet, made by MapCSSParser or MapCSSLoader.
 *
 * Compile it against a data set, then evaluate it for any number of that data set's elements. Compiling indexes the
 * rules by the tags and classes they need, so an evaluation costs only as much as the rules that can apply to the
 * element. Evaluating does not change the style.
 */
class NIMBORINDOORMAP_EXPORT MapCSSStyle
{
public:
    MapCSSStyle();
    /** Moving leaves @p other an empty style. */
    MapCSSStyle(MapCSSStyle &&other) noexcept;
    MapCSSStyle &operator=(MapCSSStyle &&other) noexcept;
    ~MapCSSStyle();

    [[nodiscard]] bool isEmpty() const;

    /**
     * Binds the rules to the tag keys of @p dataSet, and creates there the keys that the rules set.
     * Needed again for another data set, and when this one has gained keys that the rules test.
     */
    void compile(OSM::DataSet &dataSet);

    /** Sets the object type of @p state from its element. */
    void initializeState(MapCSSState &state) const;
    /** Replaces the contents of @p result with the styling of the state's element. Later rules override earlier ones.
     */
    void evaluate(const MapCSSState &state, MapCSSResult &result) const;
    /** Replaces the contents of @p result with the properties of the canvas, all in the default layer. */
    void evaluateCanvas(const MapCSSState &state, MapCSSResult &result) const;

    /** Null if the stylesheet never mentions the name. */
    [[nodiscard]] ClassSelectorKey classKey(const char *name) const;
    [[nodiscard]] LayerSelectorKey layerKey(const char *name) const;

    /** Writes the rules as MapCSS text, with imports expanded. Meant for debugging. */
    void write(QIODevice *out) const;

private:
    friend class MapCSSStylePrivate;
    std::unique_ptr<MapCSSStylePrivate> d;
};

}
