/*
 * Supplies the translated labels of rows and sections and the way each row is presented. Two
 * constant tables pair ids with texts, and labelOf looks up an id and translates only then.
 * keyName and categoryLabel put fixed, untranslated names for the debug entries on top. Nothing
 * here depends on an element, only on the key or category.
 */
#include "rowlabels_p.h"

#include <nimbor/map-quick/localization.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace NimborIndoorMap::Information {

namespace {

// Shared by both tables, with the enum as the parameter, so a category cannot slip in among the
// keys.
template<typename Id>
struct Label {
    Id id;
    // Lazy, because the tables are built at compile time, when no language is known yet.
    LinvoLazyString text;
};

// Searched by id, so the order of entries is free. A key that is not listed, such as Name,
// OpeningHours or Wikipedia, gets an empty label and no error, which is easy to miss when a key is
// added. The extra first argument of some entries tells translators which sense of the word is
// meant.
constexpr auto keyLabels = std::to_array<Label<Model::Key>>({
    {Model::OldName, linvo_li18n("Formerly")},
    {Model::Description, linvo_li18n("Description")},
    {Model::Routes, linvo_li18n("Routes")},
    {Model::Cuisine, linvo_li18n("Cuisine")},
    {Model::Diet, linvo_li18n("Diet")},
    {Model::Takeaway, linvo_li18n("Takeaway")},
    {Model::Socket, linvo_li18nc("electrical power socket", "Socket")},
    {Model::AvailableVehicles, linvo_li18n("Available vehicles")},
    {Model::Fee, linvo_li18n("Fee")},
    {Model::Authentication, linvo_li18n("Authentication")},
    {Model::BicycleParking, linvo_li18n("Bicycle parking")},
    {Model::Capacity, linvo_li18n("Capacity")},
    {Model::CapacityDisabled, linvo_li18n("Disabled parking spaces")},
    {Model::CapacityWomen, linvo_li18n("Women parking spaces")},
    {Model::CapacityParent, linvo_li18n("Parent parking spaces")},
    {Model::CapacityCharing, linvo_li18n("Parking spaces for charging")},
    {Model::MaxStay, linvo_li18n("Maximum stay")},
    {Model::DiaperChangingTable, linvo_li18n("Diaper changing table")},
    {Model::Gender, linvo_li18n("Gender")},
    {Model::Address, linvo_li18n("Address")},
    {Model::Phone, linvo_li18n("Phone")},
    {Model::Email, linvo_li18n("Email")},
    {Model::Website, linvo_li18n("Website")},
    {Model::PaymentCash, linvo_li18n("Cash")},
    {Model::PaymentDigital, linvo_li18n("Digital")},
    {Model::PaymentDebitCard, linvo_li18n("Debit cards")},
    {Model::PaymentCreditCard, linvo_li18n("Credit cards")},
    {Model::PaymentStoredValueCard, linvo_li18n("Stored value cards")},
    {Model::Wheelchair, linvo_li18n("Wheelchair access")},
    {Model::WheelchairLift, linvo_li18n("Wheelchair lift")},
    {Model::CentralKey, linvo_li18n("Central key")},
    {Model::SpeechOutput, linvo_li18n("Speech output")},
    {Model::TactileWriting, linvo_li18n("Tactile writing")},
    {Model::Network, linvo_li18nc("transport network", "Network")},
    {Model::RemainingRange, linvo_li18nc("remaining travel range of a battery powered vehicle", "Remaining range")},
});

// Header and Main are left out, so their sections get an empty title.
constexpr auto categoryLabels = std::to_array<Label<Model::KeyCategory>>({
    {Model::OpeningHoursCategory, linvo_li18n("Opening Hours")},
    {Model::Contact, linvo_li18n("Contact")},
    {Model::Payment, linvo_li18n("Payment")},
    {Model::Toilets, linvo_li18n("Toilets")},
    {Model::Accessibility, linvo_li18n("Accessibility")},
    {Model::Parking, linvo_li18n("Parking")},
    {Model::Operator, linvo_li18n("Operator")},
});

template<typename Id, std::size_t size>
LinvoString labelOf(const std::array<Label<Id>, size> &labels, Id id)
{
    // A linear search, which also means that the first of two entries with the same id would win.
    const auto label = std::ranges::find(labels, id, &Label<Id>::id);
    return label == labels.end() ? LinvoString() : label->text.toLinvoString(TranslationDomain);
}

}

LinvoString keyLabel(Model::Key key)
{
    return labelOf(keyLabels, key);
}

QString keyName(Model::Key key)
{
    // DebugLink has no entry in the table and would otherwise be blank. DebugKey rows do not come
    // here from the model, which labels them with the key of their tag.
    return key == Model::DebugLink ? u"OSM"_s : keyLabel(key).toString();
}

QString categoryLabel(Model::KeyCategory category)
{
    return category == Model::DebugCategory ? u"Debug"_s : labelOf(categoryLabels, category).toString();
}

Model::Type presentationType(Model::Key key)
{
    // Has to fit what the model returns for the key: an Address row, for example, carries an
    // OSMAddress and not a text. The keys listed as Link are those whose click target the model
    // offers as a URL.
    switch (key) {
    case Model::OpeningHours:
        return Model::OpeningHoursType;
    case Model::Image:
    case Model::Logo:
        return Model::ImageType;
    case Model::Wikipedia:
    case Model::Phone:
    case Model::Email:
    case Model::Website:
    case Model::OperatorWikipedia:
    case Model::DebugLink:
        return Model::Link;
    case Model::Address:
        return Model::PostalAddress;
    // New keys end up here as plain text until they get a case. For DebugKey the model decides
    // itself, by whether the tag yields a valid URL.
    default:
        return Model::String;
    }
}

}
