/*
 * Holds the constant tables that decide which tags make which rows and how keys and values are
 * labelled. The layout code matches tag keys against them to create rows, and the value code walks
 * the same tables again to read the tags and build the text. A key added for an existing row
 * therefore also needs to be read by the code that computes that row's value, unless that code
 * already loops over the table. Several lookups pass a key's data on as a C string, so keys must
 * be complete string literals and not parts of longer ones.
 */
#pragma once

#include "osmelementinformationmodel.h"

#include <nimbor/map-quick/taglabels_p.h>

// Which tags make which rows, and the labels of tag keys and values.
namespace NimborIndoorMap::Information {

using Model = OSMElementInformationModel;

// Ties one tag key to the row it makes, whatever the tag's value. Several keys may share a row:
// "phone" and "contact:phone" both lead to the phone row among the contacts, and the duplicates
// are merged after sorting. Rows with UnresolvedCategory get their section later, from the
// element's other tags.
struct TagRow {
    std::string_view key;
    Model::Info row;
};

// The kind names the row in the payment section that lists this method. The label is kept in lazy
// form, which lets the tables be compile-time constants, and is translated when the value is
// built.
struct PaymentMethod {
    std::string_view key;
    Model::Key kind;
    LinvoLazyString label;
};

/** These keys may also carry a language, as in "name:de". */
inline constexpr auto prefixKeyMap = std::to_array<TagRow>({
    {"name", {Model::Name, Model::Header}},
    {"loc_name", {Model::Name, Model::Header}},
    {"species", {Model::Name, Model::Header}},
    {"species:wikipedia", {Model::Wikipedia, Model::UnresolvedCategory}},
    {"speech_output", {Model::SpeechOutput, Model::Accessibility}},
    {"wikipedia", {Model::Wikipedia, Model::UnresolvedCategory}},
});

/** Sorted by key. */
inline constexpr auto tagKeyMap = std::to_array<TagRow>({
    {"addr:city", {Model::Address, Model::Contact}},
    {"addr:street", {Model::Address, Model::Contact}},
    {"amenity", {Model::Category, Model::Header}},
    {"bicycle_parking", {Model::BicycleParking, Model::Parking}},
    {"brand", {Model::Name, Model::Header}},
    {"brand:wikidata", {Model::Image, Model::Main}},
    {"brand:wikipedia", {Model::Wikipedia, Model::UnresolvedCategory}},
    {"building", {Model::Category, Model::Header}},
    {"bus_lines", {Model::Routes, Model::Main}},
    {"bus_routes", {Model::Routes, Model::Main}},
    {"buses", {Model::Routes, Model::Main}},
    {"capacity", {Model::Capacity, Model::UnresolvedCategory}},
    {"capacity:charging", {Model::CapacityCharing, Model::Parking}},
    {"capacity:disabled", {Model::CapacityDisabled, Model::Parking}},
    {"capacity:parent", {Model::CapacityParent, Model::Parking}},
    {"capacity:women", {Model::CapacityWomen, Model::Parking}},
    {"centralkey", {Model::CentralKey, Model::Accessibility}},
    {"changing_table", {Model::DiaperChangingTable, Model::UnresolvedCategory}},
    {"charge", {Model::Fee, Model::UnresolvedCategory}},
    {"contact:city", {Model::Address, Model::Contact}},
    {"contact:email", {Model::Email, Model::Contact}},
    {"contact:phone", {Model::Phone, Model::Contact}},
    {"contact:street", {Model::Address, Model::Contact}},
    {"contact:website", {Model::Website, Model::Contact}},
    {"cuisine", {Model::Cuisine, Model::Main}},
    {"description", {Model::Description, Model::Main}},
    {"diaper", {Model::DiaperChangingTable, Model::UnresolvedCategory}},
    {"diplomatic", {Model::Category, Model::Header}},
    {"email", {Model::Email, Model::Contact}},
    {"fee", {Model::Fee, Model::UnresolvedCategory}},
    {"genus", {Model::Name, Model::Header}},
    {"genus:wikidata", {Model::Image, Model::Main}},
    {"historic", {Model::Category, Model::Header}},
    {"image", {Model::Image, Model::Main}},
    {"int_name", {Model::Name, Model::Header}},
    {"leisure", {Model::Category, Model::Header}},
    {"maxstay", {Model::MaxStay, Model::Parking}},
    {"memorial:text", {Model::Description, Model::Main}},
    {"network", {Model::Network, Model::Operator}},
    {"network:wikidata", {Model::Image, Model::Main}},
    {"network:wikipedia", {Model::OperatorWikipedia, Model::Operator}},
    {"office", {Model::Category, Model::Header}},
    {"old_name", {Model::OldName, Model::UnresolvedCategory}},
    {"opening_hours", {Model::OpeningHours, Model::OpeningHoursCategory}},
    {"operator", {Model::OperatorName, Model::Operator}},
    {"operator:email", {Model::Email, Model::Contact}},
    {"operator:phone", {Model::Phone, Model::Contact}},
    {"operator:website", {Model::Website, Model::Contact}},
    {"operator:wikidata", {Model::Image, Model::Main}},
    {"operator:wikipedia", {Model::OperatorWikipedia, Model::Operator}},
    {"parking:fee", {Model::Fee, Model::Parking}},
    {"payment:cash", {Model::PaymentCash, Model::Payment}},
    {"payment:coins", {Model::PaymentCash, Model::Payment}},
    {"payment:notes", {Model::PaymentCash, Model::Payment}},
    {"phone", {Model::Phone, Model::Contact}},
    {"qv:realtime_available", {Model::AvailableVehicles, Model::Main}},
    {"qv:remaining_range", {Model::RemainingRange, Model::Main}},
    {"qv:vehicle", {Model::Category, Model::Header}},
    {"room", {Model::Category, Model::Header}},
    {"route_ref", {Model::Routes, Model::Main}},
    {"shop", {Model::Category, Model::Header}},
    {"species:wikidata", {Model::Image, Model::Main}},
    {"tactile_writing", {Model::TactileWriting, Model::Accessibility}},
    {"takeaway", {Model::Takeaway, Model::Main}},
    {"toilets:fee", {Model::Fee, Model::Toilets}},
    {"toilets:wheelchair", {Model::Wheelchair, Model::Toilets}},
    {"tourism", {Model::Category, Model::Header}},
    {"url", {Model::Website, Model::Contact}},
    {"vending", {Model::VendingMachineOffer, Model::Header}},
    {"website", {Model::Website, Model::Contact}},
    {"wheelchair", {Model::Wheelchair, Model::Accessibility}},
    {"wheelchair:lift", {Model::WheelchairLift, Model::Accessibility}},
    {"wikidata", {Model::Image, Model::Main}},
    {"wikimedia_commons", {Model::Image, Model::Main}},
});

// General tags for a whole group of cards. They make the same rows as the specific methods below,
// but their value is shown only if no such method is tagged "yes". The order sets the preference:
// for debit cards, "payment:account_cards" is read before "payment:debit_cards". These keys are
// kept apart from tagKeyMap because paymentValue needs to loop over just them.
inline constexpr auto paymentCardKeyMap = std::to_array<TagRow>({
    {"payment:account_cards", {Model::PaymentDebitCard, Model::Payment}},
    {"payment:credit_cards", {Model::PaymentCreditCard, Model::Payment}},
    {"payment:debit_cards", {Model::PaymentDebitCard, Model::Payment}},
    {"payment:electronic_purses", {Model::PaymentStoredValueCard, Model::Payment}},
});

// Specific methods, grouped into rows by their kind: an element with "payment:visa=yes" and
// "payment:jcb=yes" gets one credit card row with both labels. The table is searched from front to
// back, so its order does not matter for finding a key. Digital methods have no general tag to
// fall back on, so the digital row can be filled from this table alone.
inline constexpr auto paymentMethodLabels = std::to_array<PaymentMethod>({
    {"payment:american_express", Model::PaymentCreditCard, linvo_li18nc("OSM::payment_method", "American Express")},
    {"payment:apple_pay", Model::PaymentDigital, linvo_li18nc("OSM::payment_method", "Apple Pay")},
    {"payment:diners_club", Model::PaymentCreditCard, linvo_li18nc("OSM::payment_method", "Diners Club")},
    {"payment:discover_card", Model::PaymentCreditCard, linvo_li18nc("OSM::payment_method", "Discover Card")},
    {"payment:girocard", Model::PaymentDebitCard, linvo_li18nc("OSM::payment_method", "Girocard")},
    {"payment:google_pay", Model::PaymentDigital, linvo_li18nc("OSM::payment_method", "Google Pay")},
    {"payment:jcb", Model::PaymentCreditCard, linvo_li18nc("OSM::payment_method", "JCB")},
    {"payment:maestro", Model::PaymentDebitCard, linvo_li18nc("OSM::payment_method", "Maestro")},
    {"payment:mastercard", Model::PaymentCreditCard, linvo_li18nc("OSM::payment_method", "Mastercard")},
    {"payment:unionpay", Model::PaymentCreditCard, linvo_li18nc("OSM::payment_method", "UnionPay")},
    {"payment:v_pay", Model::PaymentCreditCard, linvo_li18nc("OSM::payment_method", "V Pay")},
    {"payment:visa", Model::PaymentCreditCard, linvo_li18nc("OSM::payment_method", "Visa")},
    {"payment:vpay", Model::PaymentCreditCard, linvo_li18nc("OSM::payment_method", "V Pay")},
});

// Any of these keys makes the single diet row. Its text follows the order of this table, not that
// of the tags: "diet:vegan=yes" with "diet:halal=no" reads "no halal, vegan".
inline constexpr auto dietLabels = std::to_array<TagLabel>({
    {"diet:gluten_free", linvo_li18nc("OSM::diet_type", "gluten free")},
    {"diet:halal", linvo_li18nc("OSM::diet_type", "halal")},
    {"diet:kosher", linvo_li18nc("OSM::diet_type", "kosher")},
    {"diet:lactose_free", linvo_li18nc("OSM::diet_type", "lactose free")},
    {"diet:vegan", linvo_li18nc("OSM::diet_type", "vegan")},
    {"diet:vegetarian", linvo_li18nc("OSM::diet_type", "vegetarian")},
});

// Only the bare key makes a socket row, and it must be present for its details to show. Current
// and output are read by adding ":current" and ":output" to the key, so they need no entries of
// their own. Keys are compared in full, which keeps "socket:type2" apart from
// "socket:type2_combo".
inline constexpr auto socketLabels = std::to_array<TagLabel>({
    {"socket:chademo", linvo_li18nc("OSM::charging_station_socket", "Chademo")},
    {"socket:schuko", linvo_li18nc("OSM::charging_station_socket", "Schuko")},
    {"socket:tesla_standard", linvo_li18nc("OSM::charging_station_socket", "Tesla")},
    {"socket:tesla_supercharger", linvo_li18nc("OSM::charging_station_socket", "Tesla Supercharger")},
    {"socket:tesla_supercharger_ccs", linvo_li18nc("OSM::charging_station_socket", "Tesla Supercharger CCS")},
    {"socket:type2", linvo_li18nc("OSM::charging_station_socket", "Type 2")},
    {"socket:type2_cable", linvo_li18nc("OSM::charging_station_socket", "Type 2 cable")},
    {"socket:type2_combo", linvo_li18nc("OSM::charging_station_socket", "Type 2 CCS")},
    {"socket:typee", linvo_li18nc("OSM::charging_station_socket", "Type E")},
});

// Any of these keys makes the one authentication row, which then lists the entries whose value is
// neither empty nor "no". "none" is an entry like the others, so "authentication:none=yes" shows
// its label instead of leaving the row blank.
inline constexpr auto authenticationLabels = std::to_array<TagLabel>({
    {"authentication:app", linvo_li18nc("OSM::charging_station_authentication", "app")},
    {"authentication:membership_card", linvo_li18nc("OSM::charging_station_authentication", "membership card")},
    {"authentication:nfc", linvo_li18nc("OSM::charging_station_authentication", "NFC")},
    {"authentication:none", linvo_li18nc("OSM::charging_station_authentication", "none")},
    {"authentication:phone_call", linvo_li18nc("OSM::charging_station_authentication", "phone call")},
    {"authentication:short_message", linvo_li18nc("OSM::charging_station_authentication", "SMS")},
});

// Unlike most keys, these may end in a language, as in "tactile_writing:braille:de", and are read
// in the user's languages. The general "tactile_writing" is in tagKeyMap and makes the same row,
// so an element with both still gets one. Its value is used when none of these kinds is offered.
inline constexpr auto tactileWritingLabels = std::to_array<TagLabel>({
    {"tactile_writing:braille", linvo_li18nc("tactile writing", "braille")},
    {"tactile_writing:embossed_printed_letters", linvo_li18nc("tactile writing", "embossed printed letters")},
    {"tactile_writing:engraved_printed_letters", linvo_li18nc("tactile writing", "engraved printed letters")},
});

// The keys here are values of the "bicycle_parking" tag, not tag keys, so they play no part in
// making rows. A value that is missing from the table is shown untranslated, so a new entry only
// adds a label.
inline constexpr auto bicycleParkingLabels = std::to_array<TagLabel>({
    {"anchors", linvo_li18nc("OSM::bicycle_parking", "anchors")},
    {"bollard", linvo_li18nc("OSM::bicycle_parking", "bollard")},
    {"building", linvo_li18nc("OSM::bicycle_parking", "building")},
    {"ground_slots", linvo_li18nc("OSM::bicycle_parking", "ground slots")},
    {"lockers", linvo_li18nc("OSM::bicycle_parking", "lockers")},
    {"racks", linvo_li18nc("OSM::bicycle_parking", "racks")},
    {"shed", linvo_li18nc("OSM::bicycle_parking", "shed")},
    {"stands", linvo_li18nc("OSM::bicycle_parking", "stands")},
    {"wall_loops", linvo_li18nc("OSM::bicycle_parking", "wall loops")},
    {"wide_stands", linvo_li18nc("OSM::bicycle_parking", "wide stands")},
});

// Values again, shared by "wheelchair" and "toilets:wheelchair". Anything else, such as
// "designated", appears as tagged.
inline constexpr auto wheelchairAccessLabels = std::to_array<TagLabel>({
    {"limited", linvo_li18nc("OSM::wheelchair_access", "limited")},
    {"no", linvo_li18nc("OSM::wheelchair_access", "no")},
    {"yes", linvo_li18nc("OSM::wheelchair_access", "yes")},
});

// The count replaces %1 and also selects the singular or plural form, so both forms need the
// placeholder. The order here is the order of display. These keys make no row by themselves: that
// takes the plain "qv:realtime_available", which also supplies the total.
inline constexpr auto availableVehicleLabels = std::to_array<TagLabel>({
    {"qv:realtime_available:bike", linvo_li18ncp("available rental vehicles", "%1 bike", "%1 bikes")},
    {"qv:realtime_available:pedelec", linvo_li18ncp("available rental vehicles", "%1 pedelec", "%1 pedelecs")},
    {"qv:realtime_available:scooter", linvo_li18ncp("available rental vehicles", "%1 kick scooter", "%1 kick scooters")},
    {"qv:realtime_available:motorcycle", linvo_li18ncp("available rental vehicles", "%1 moped", "%1 mopeds")},
    {"qv:realtime_available:car", linvo_li18ncp("available rental vehicles", "%1 car", "%1 cars")},
});

}
