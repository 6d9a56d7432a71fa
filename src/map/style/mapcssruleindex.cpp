/*
 * Finds the rules that apply to an element without trying every selector. The constructor numbers
 * the selectors in stylesheet order, notes which of them can open a layer, and files each under
 * its rarest trigger. Evaluation opens the layers, queues the candidates for the element's tags,
 * and takes them from the lowest position up. Each match adds its declarations to the layer and
 * queues the selectors that these may trigger further on. Taking candidates in ascending order is
 * what lets later rules override earlier ones.
 */
#include "mapcssruleindex_p.h"

#include "candidatequeue_p.h"

#include <map>
#include <optional>

namespace NimborIndoorMap {

namespace {

/** Something an element must have for a selector to match: a class, or else a tag. */
struct Trigger {
    bool operator<(const Trigger &other) const
    {
        // A missing value sorts as a value of its own, so a key alone and the same key with a
        // value are counted as different triggers.
        return std::tie(classKey, key, value) < std::tie(other.classKey, other.key, other.value);
    }

    ClassSelectorKey classKey;
    OSM::TagKey key;
    std::optional<QByteArray> value;
};

std::vector<Trigger> triggersOf(const MapCSSBasicSelector &selector)
{
    std::vector<Trigger> triggers;
    if (!selector.classKey.isNull()) {
        triggers.push_back({selector.classKey, {}, {}});
    }
    for (const MapCSSCondition &condition : selector.conditions) {
        if (condition.needsTag()) {
            triggers.push_back({{}, condition.key(), condition.neededValue()});
        }
    }
    return triggers;
}

bool needsUnknownKey(const MapCSSBasicSelector &selector)
{
    // A null key has no value in any layer or element, so a condition that needs such a tag cannot
    // hold.
    return std::ranges::any_of(selector.conditions, [](const MapCSSCondition &condition) {
        return condition.needsTag() && condition.key().isNull();
    });
}

void queueAll(const std::vector<std::uint32_t> &positions, CandidateQueue &queue)
{
    for (const std::uint32_t position : positions) {
        queue.add(position);
    }
}

}

MapCSSRuleIndex::MapCSSRuleIndex(const std::vector<MapCSSRule> &rules)
{
    // The entries come first because both later steps read them. Their positions are stored in the
    // trigger lists and in groupEnd, so they must not be reordered afterwards.
    collectEntries(rules);
    collectLayerOpeners();
    fileEntries();
}

void MapCSSRuleIndex::collectEntries(const std::vector<MapCSSRule> &rules)
{
    for (const MapCSSRule &rule : rules) {
        for (const MapCSSSelector::Group &group : rule.selector.groups()) {
            // Counts just the alternatives that get an entry below. If 4 entries exist and 3 of
            // the group's alternatives qualify, they take positions 4 to 6 and groupEnd is 7.
            const std::size_t groupEnd =
                m_entries.size() + std::ranges::count_if(group.alternatives, &MapCSSChainedSelector::single);
            for (const MapCSSChainedSelector &alternative : group.alternatives) {
                if (const MapCSSBasicSelector *selector = alternative.single()) {
                    m_entries.push_back({selector->scope, selector, &rule, groupEnd});
                }
            }
        }
    }
}

void MapCSSRuleIndex::collectLayerOpeners()
{
    for (const Entry &entry : m_entries) {
        // An opener is redundant if an earlier one for the same layer covers it: after a way
        // selector from zoom 10 up, one for ways at zoom 12 to 15 adds nothing. An earlier,
        // narrower opener stays, since it can decide the order of the layers.
        const bool isOpenByNow = std::ranges::any_of(m_layerOpeners, [&entry](const LayerOpener &opener) {
            return opener.layer == entry.selector->layer && opener.scope.covers(entry.scope);
        });
        if (!isOpenByNow) {
            m_layerOpeners.push_back({entry.scope, entry.selector->layer});
        }
    }
}

void MapCSSRuleIndex::fileEntries()
{
    std::map<Trigger, int> useCounts;
    for (const Entry &entry : m_entries) {
        for (const Trigger &trigger : triggersOf(*entry.selector)) {
            ++useCounts[trigger];
        }
    }

    for (std::uint32_t position = 0; position < m_entries.size(); ++position) {
        const MapCSSBasicSelector &selector = *m_entries[position].selector;
        // Such a selector is left out of the lists but keeps its entry, so the positions hold and
        // it can still open its layer.
        if (needsUnknownKey(selector)) {
            continue;
        }
        // Taking the trigger that the fewest selectors share keeps every list short.
        const std::vector<Trigger> triggers = triggersOf(selector);
        // If a selector needs a class that 2 selectors share and a tag that 40 share, it goes
        // under the class. One trigger is enough, because the selector cannot match until that one
        // is present, and matchesTags() checks the rest.
        const auto rarest =
            std::ranges::min_element(triggers, {}, [&](const Trigger &trigger) { return useCounts[trigger]; });
        if (rarest == triggers.end()) {
            m_untriggered.push_back(position);
        } else if (!rarest->classKey.isNull()) {
            m_byClass[rarest->classKey.name()].push_back(position);
        } else {
            // QHash compares these names by address, not by text, so a lookup must use the very
            // pointer that the key was filed under.
            KeyTriggers &lists = m_byKey[rarest->key.name()];
            (rarest->value ? lists.byValue[*rarest->value] : lists.anyValue).push_back(position);
            lists.all.push_back(position);
        }
    }
}

void MapCSSRuleIndex::evaluate(const MapCSSState &state, MapCSSResult &result) const
{
    const unsigned types = MapCSSScope::typesOf(state);
    // Opening the layers up front gives them the order of a full walk, though most selectors are
    // never tried. It also means that the loop below adds no layer, so its reference to one stays
    // valid.
    openLayers(state, types, result);

    CandidateQueue &queue = result.candidateQueue();
    queue.reserve(m_entries.size());
    queueAll(m_untriggered, queue);
    for (const OSM::Tag &tag : state.element.tags()) {
        queueForTag(tag.key, &tag.value, queue);
    }

    // What a rule sets also triggers selectors that the walk has already passed. They must not see it.
    std::size_t firstAhead = 0;
    while (const std::optional<std::size_t> position = queue.takeLowest()) {
        const Entry &entry = m_entries[*position];
        if (*position < firstAhead || !entry.scope.admits(state, types)) {
            continue;
        }
        MapCSSResultLayer &layer = result[entry.selector->layer];
        if (!entry.selector->matchesTags(state, layer)) {
            continue;
        }
        // A match skips the rest of its group, so the declarations are not added twice. With
        // groupEnd 7, a match at position 4 rules out 5 and 6, and also anything below 7 that its
        // declarations queue.
        firstAhead = entry.groupEnd;
        for (const auto &declaration : entry.rule->declarations) {
            layer.addDeclaration(declaration.get());
            queueForDeclaration(*declaration, queue);
        }
    }
}

void MapCSSRuleIndex::openLayers(const MapCSSState &state, unsigned types, MapCSSResult &result) const
{
    for (const LayerOpener &opener : m_layerOpeners) {
        if (opener.scope.admits(state, types)) {
            result[opener.layer];
        }
    }
}

void MapCSSRuleIndex::queueForTag(OSM::TagKey key, const QByteArray *value, CandidateQueue &queue) const
{
    const auto lists = m_byKey.constFind(key.name());
    if (lists == m_byKey.cend()) {
        return;
    }
    // Without a known value, each selector filed under the key may match, so all are queued and
    // matchesTags() decides.
    if (!value) {
        queueAll(lists->all, queue);
        return;
    }
    queueAll(lists->anyValue, queue);
    if (const auto positions = lists->byValue.constFind(*value); positions != lists->byValue.cend()) {
        queueAll(*positions, queue);
    }
}

void MapCSSRuleIndex::queueForDeclaration(const MapCSSDeclaration &declaration, CandidateQueue &queue) const
{
    if (declaration.type() == MapCSSDeclaration::TagDeclaration) {
        // An expression's value may still change as the layer fills, so it is not evaluated for
        // the lookup. Property declarations trigger nothing.
        queueForTag(declaration.tagKey(), declaration.hasExpression() ? nullptr : &declaration.tagValue(), queue);
    } else if (declaration.type() == MapCSSDeclaration::ClassDeclaration) {
        if (const auto positions = m_byClass.constFind(declaration.classSelectorKey().name());
            positions != m_byClass.cend()) {
            queueAll(*positions, queue);
        }
    }
}

}
