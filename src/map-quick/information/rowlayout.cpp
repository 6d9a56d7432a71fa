/*
 * Turns the tags of an element into the rows to show, each a key paired with a section. Tag keys
 * are first looked up in the tables, then sections left open are settled from the element's other
 * tags. Next the rows that serve as title and subtitle are taken out, and an empty main section
 * may receive the rows of another one. Sorting and merging come last, because several tags can
 * yield one row and the earlier steps still change sections.
 */
#include "rowlayout_p.h"

#include <nimbor/map-quick/localization.h>

#include <algorithm>

namespace NimborIndoorMap::Information {

// The binary search in addRowsOfTag relies on this order; a misplaced entry stops the build
// instead of going unfound.
static_assert(std::ranges::is_sorted(tagKeyMap, {}, &TagRow::key));

namespace {

using Rows = std::vector<Model::Info>;

// In order of preference. Network or operator serve as the title only if nothing before them is
// present, and then leave their own section.
constexpr std::array headerNameKeys{Model::Name, Model::VendingMachineOffer, Model::Network, Model::OperatorName,
                                    Model::Category};
constexpr std::array headerCategoryKeys{Model::VendingMachineOffer, Model::Category};

void addRowsOfTag(std::string_view key, Rows &rows)
{
    const auto isKey = [key](const auto &entry) { return entry.key == key; };
    // Accepts the bare key or one with a two-letter suffix: "name:de" has 4 + 3 characters and a
    // colon at index 4, while "name:prefix" is too long.
    const auto isKeyInAnyLanguage = [key](const auto &entry) {
        const auto size = entry.key.size();
        return key.starts_with(entry.key) && (key.size() == size || (key.size() == size + 3 && key[size] == ':'));
    };
    const auto addIf = [&rows](bool found, Model::Info row) {
        if (found) {
            rows.push_back(row);
        }
    };

    if (const auto entry = std::ranges::find_if(prefixKeyMap, isKeyInAnyLanguage); entry != prefixKeyMap.end()) {
        rows.push_back(entry->row);
    }
    for (auto entry = std::ranges::lower_bound(tagKeyMap, key, {}, &TagRow::key);
         entry != tagKeyMap.end() && entry->key == key; ++entry) {
        rows.push_back(entry->row);
    }
    for (const TagRow &entry : paymentCardKeyMap) {
        addIf(isKey(entry), entry.row);
    }
    // Many methods share a kind, so "payment:visa" and "payment:jcb" add the same row twice until
    // sortUnique merges them.
    for (const PaymentMethod &method : paymentMethodLabels) {
        addIf(isKey(method), {method.kind, Model::Payment});
    }
    addIf(std::ranges::any_of(dietLabels, isKey), {Model::Diet, Model::Main});
    addIf(std::ranges::any_of(socketLabels, isKey), {Model::Socket, Model::Main});
    addIf(std::ranges::any_of(authenticationLabels, isKey), {Model::Authentication, Model::Main});
    addIf(std::ranges::any_of(tactileWritingLabels, isKeyInAnyLanguage), {Model::TactileWriting, Model::Accessibility});
}

Rows collectRows(OSM::Element element)
{
    Rows rows;
    const bool isRoom = element.tagValue("indoor") == "room";
    for (const OSM::Tag &tag : element.tags()) {
        const std::string_view key = tag.key.name();
        addRowsOfTag(key, rows);
        // A room's number serves as its name; elsewhere "ref" makes no row.
        if (isRoom && key == "ref") {
            rows.push_back({Model::Name, Model::Header});
        }
    }
    if (hasGenderSegregationTag(element)) {
        rows.push_back({Model::Gender, Model::UnresolvedCategory});
    }
    return rows;
}

void sortUnique(Rows &rows)
{
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
}

// May hand back UnresolvedCategory, which layOutRows turns into Main once promotion is over.
Model::KeyCategory resolveCategory(OSM::Element element, Model::Key key)
{
    const auto has = [element](auto... keys) { return !element.tagValue(keys...).isEmpty(); };
    const QByteArray amenity = element.tagValue("amenity");
    if (key == Model::Capacity) {
        return amenity.endsWith("rental") ? Model::Main : Model::Parking;
    }
    if (key == Model::Fee) {
        // With "parking:fee" present the parking section already has a fee row, so the general fee
        // belongs to something else.
        if (!has("parking:fee") && (has("parking") || amenity == "parking" || amenity == "bicycle_parking")) {
            return Model::Parking;
        }
        const bool hasToilets = element.tagValue("toilets") == "yes" || amenity == "toilets";
        return hasToilets && !has("toilets:fee") ? Model::Toilets : Model::Main;
    }
    // The rows of a plain car park or toilet must not keep its own section from becoming the main one.
    const bool isAlsoSomethingElse =
        has("office", "shop", "tourism") || (has("room") && element.tagValue("room") != "toilets");
    return (amenity == "parking" || amenity == "toilets") && !isAlsoSomethingElse ? Model::UnresolvedCategory
                                                                                  : Model::Main;
}

void resolveHeaderKeys(RowLayout &layout)
{
    const auto take = [&layout](Model::Key key) {
        return std::erase_if(layout.rows, [key](Model::Info row) { return row.key == key; }) > 0;
    };
    // Stops at the first hit so that the less preferred keys keep their rows.
    for (const Model::Key key : headerNameKeys) {
        if (take(key)) {
            layout.nameKey = key;
            break;
        }
    }
    for (const Model::Key key : headerCategoryKeys) {
        // The row is taken out even if the category is already set: a named vending machine shows
        // its offer, and its plain category is dropped. Without a name the offer becomes the title
        // and the category stays the subtitle.
        if (take(key) && layout.categoryKey == Model::NoKey) {
            layout.categoryKey = key;
        }
    }
}

/** Fills an empty main section with the rows of @p category. Tells whether no other section need be tried. */
bool promoteCategory(Rows &rows, Model::KeyCategory category)
{
    if (std::ranges::find(rows, Model::Main, &Model::Info::category) != rows.end()) {
        return true;
    }
    bool moved = false;
    for (Model::Info &row : rows) {
        if (row.category == category) {
            row.category = row.key == Model::Wheelchair ? Model::Accessibility : Model::Main;
            moved = true;
        }
    }
    return moved;
}

}

RowLayout layOutRows(OSM::Element element, bool withImage)
{
    RowLayout layout{.rows = collectRows(element)};
    Rows &rows = layout.rows;
    // Must precede promotion, or an image that is not shown would count as content of the main
    // section.
    if (!withImage) {
        std::erase(rows, Model::Info{Model::Image, Model::Main});
    }
    for (Model::Info &row : rows) {
        if (row.category == Model::UnresolvedCategory) {
            row.category = resolveCategory(element, row.key);
        }
    }
    resolveHeaderKeys(layout);
    // Toilets get their turn only if parking had nothing to move and the main section is still
    // empty.
    if (!promoteCategory(rows, Model::Parking)) {
        promoteCategory(rows, Model::Toilets);
    }
    for (Model::Info &row : rows) {
        if (row.category == Model::UnresolvedCategory) {
            row.category = Model::Main;
        }
    }
    // Promotion can make rows equal: "toilets:wheelchair" moved to accessibility meets the row of
    // "wheelchair" there.
    sortUnique(rows);
    return layout;
}

}
