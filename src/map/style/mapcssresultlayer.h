#pragma once

#include "mapcssdeclaration.h"
#include "mapcssstate.h"

#include <nimbor/osm/languages.h>

#include <optional>
#include <vector>

namespace NimborIndoorMap {

/**
 * What a stylesheet says about one element in one layer: the winning declaration of each property, and the classes
 * and tags that its rules set.
 *
 * The declarations are borrowed, so a layer may be read only while its stylesheet lives.
 */
class NIMBORINDOORMAP_EXPORT MapCSSResultLayer
{
public:
    MapCSSResultLayer() = default;
    MapCSSResultLayer(MapCSSResultLayer &&) noexcept = default;
    MapCSSResultLayer &operator=(MapCSSResultLayer &&) noexcept = default;

    /** Makes this an empty default layer, keeping its memory. */
    void clear();

    [[nodiscard]] LayerSelectorKey layerSelector() const { return m_layerSelector; }

    [[nodiscard]] bool hasAreaProperties() const { return m_propertyFlags & AreaProperty; }
    [[nodiscard]] bool hasLineProperties() const { return m_propertyFlags & LineProperty; }
    [[nodiscard]] bool hasLabelProperties() const { return m_propertyFlags & LabelProperty; }
    [[nodiscard]] bool hasExtrudeProperties() const { return m_propertyFlags & ExtrudeProperty; }

    /** Null when the property is not declared. */
    [[nodiscard]] const MapCSSDeclaration *declaration(MapCSSProperty property) const;
    /** One for each declared property, in the order of MapCSSProperty. */
    [[nodiscard]] const std::vector<const MapCSSDeclaration *> &declarations() const { return m_declarations; }

    [[nodiscard]] bool hasClass(ClassSelectorKey key) const;

    /**
     * A tag as the stylesheet sees it: the value set in this layer, else the element's own.
     * A tag set to an expression that gives an empty string is absent.
     */
    [[nodiscard]] std::optional<QByteArray> resolvedTagValue(OSM::TagKey key, const MapCSSState &state) const;
    /** As above, but an empty value of the element's own counts as absent too. */
    [[nodiscard]] std::optional<QByteArray> resolvedTagValue(const char *key, const MapCSSState &state) const;
    /** As above, with the element's own value in the best of @p languages. */
    [[nodiscard]] std::optional<QByteArray> resolvedTagValue(const OSM::Languages &languages, const char *key,
                                                             const MapCSSState &state) const;

    /** The declaration that set the tag in this layer, or null. */
    [[nodiscard]] const MapCSSDeclaration *tagDeclaration(OSM::TagKey key) const;
    [[nodiscard]] const MapCSSDeclaration *tagDeclaration(const char *key) const;

    /** Applies a compiled declaration of any type. It replaces an earlier one of the same property or tag. */
    void addDeclaration(const MapCSSDeclaration *declaration);

private:
    friend class MapCSSResult;

    void setProperty(const MapCSSDeclaration *declaration);
    void setTag(const MapCSSDeclaration *declaration);
    void addClass(ClassSelectorKey key);

    std::vector<const MapCSSDeclaration *> m_declarations;
    std::vector<const MapCSSDeclaration *> m_tags;
    /** Sorted, so that a sheet with thousands of classes costs a binary search for each. */
    std::vector<ClassSelectorKey> m_classes;
    LayerSelectorKey m_layerSelector;
    int m_propertyFlags = NoPropertyFlag;
};

}
