/*
 * Collects the declarations that rules apply to one layer and answers lookups on them.
 * addDeclaration() passes each to one of three lists: properties and classes are kept sorted and
 * unique for binary search, while tags stay in order of arrival and are searched one by one.
 * Reading a tag asks the layer first and the element second. A tag's expression is evaluated at
 * each such read, so its value depends on what the layer holds by then.
 */
#include "mapcssresultlayer.h"

#include <algorithm>

namespace NimborIndoorMap {

namespace {

std::optional<QByteArray> unlessEmpty(QByteArray value)
{
    return value.isEmpty() ? std::nullopt : std::optional(std::move(value));
}

std::optional<QByteArray> valueSetBy(const MapCSSDeclaration &declaration, const MapCSSExpressionContext &context)
{
    // An expression that gives an empty string makes the tag absent, while a plain value is
    // returned as it stands, even if empty.
    if (declaration.hasExpression()) {
        return unlessEmpty(declaration.evaluateExpression(context).asString());
    }
    return declaration.tagValue();
}

}

void MapCSSResultLayer::clear()
{
    m_declarations.clear();
    m_tags.clear();
    m_classes.clear();
    m_layerSelector = {};
    m_propertyFlags = NoPropertyFlag;
}

const MapCSSDeclaration *MapCSSResultLayer::declaration(MapCSSProperty property) const
{
    const auto it = std::ranges::lower_bound(m_declarations, property, {}, &MapCSSDeclaration::property);
    // The search stops at the first property not below the wanted one, which may be another. With
    // Width and Opacity declared, asking for Color lands on Opacity, so the property must be
    // compared again.
    return it != m_declarations.end() && (*it)->property() == property ? *it : nullptr;
}

bool MapCSSResultLayer::hasClass(ClassSelectorKey key) const
{
    return std::ranges::binary_search(m_classes, key);
}

const MapCSSDeclaration *MapCSSResultLayer::tagDeclaration(OSM::TagKey key) const
{
    const auto it = std::ranges::find(m_tags, key, &MapCSSDeclaration::tagKey);
    return it != m_tags.end() ? *it : nullptr;
}

const MapCSSDeclaration *MapCSSResultLayer::tagDeclaration(const char *key) const
{
    const auto it = std::ranges::find_if(m_tags, [key](const auto *tag) { return tag->keyValue() == key; });
    return it != m_tags.end() ? *it : nullptr;
}

std::optional<QByteArray> MapCSSResultLayer::resolvedTagValue(OSM::TagKey key, const MapCSSState &state) const
{
    if (key.isNull()) {
        return {};
    }
    if (const auto *declaration = tagDeclaration(key)) {
        // A declaration settles the matter even when it yields nothing. If its expression gives an
        // empty string, the tag is absent and the element's own value is not tried.
        return valueSetBy(*declaration, {state, *this});
    }
    const OSM::Tag *tag = OSM::findTag(state.element.tags(), key);
    return tag ? std::optional(tag->value) : std::nullopt;
}

std::optional<QByteArray> MapCSSResultLayer::resolvedTagValue(const char *key, const MapCSSState &state) const
{
    const auto *declaration = tagDeclaration(key);
    return declaration ? valueSetBy(*declaration, {state, *this}) : unlessEmpty(state.element.tagValue(key));
}

std::optional<QByteArray> MapCSSResultLayer::resolvedTagValue(const OSM::Languages &languages, const char *key,
                                                              const MapCSSState &state) const
{
    const auto *declaration = tagDeclaration(key);
    return declaration ? valueSetBy(*declaration, {state, *this}) : unlessEmpty(state.element.tagValue(languages, key));
}

void MapCSSResultLayer::addDeclaration(const MapCSSDeclaration *declaration)
{
    switch (declaration->type()) {
    case MapCSSDeclaration::PropertyDeclaration:
        setProperty(declaration);
        break;
    case MapCSSDeclaration::TagDeclaration:
        setTag(declaration);
        break;
    case MapCSSDeclaration::ClassDeclaration:
        addClass(declaration->classSelectorKey());
        break;
    }
}

void MapCSSResultLayer::setProperty(const MapCSSDeclaration *declaration)
{
    // The same position serves to replace and to insert, which keeps the list sorted for
    // declaration(). The declaration added last wins, so callers must add them in stylesheet
    // order.
    const auto it = std::ranges::lower_bound(m_declarations, declaration->property(), {}, &MapCSSDeclaration::property);
    if (it != m_declarations.end() && (*it)->property() == declaration->property()) {
        *it = declaration;
    } else {
        m_declarations.insert(it, declaration);
    }
    // Flags are only added, also when a declaration is replaced; clear() is what resets them.
    m_propertyFlags |= declaration->propertyFlags();
}

void MapCSSResultLayer::addClass(ClassSelectorKey key)
{
    if (const auto it = std::ranges::lower_bound(m_classes, key); it == m_classes.end() || *it != key) {
        m_classes.insert(it, key);
    }
}

void MapCSSResultLayer::setTag(const MapCSSDeclaration *declaration)
{
    const auto it = std::ranges::find(m_tags, declaration->tagKey(), &MapCSSDeclaration::tagKey);
    if (it != m_tags.end()) {
        *it = declaration;
    } else {
        m_tags.push_back(declaration);
    }
}

}
