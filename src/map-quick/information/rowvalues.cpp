/*
 * Computes the text or link shown for one row by reading the element's tags again. rowValue picks
 * a helper by the row's key, and the helpers mostly follow one pattern: read tags in order of
 * preference, translate known values through the label tables, and join the results. Values
 * without a known label are generally shown as they were tagged. Fee and wheelchair access also
 * depend on the row's section, since the same key can stand in several sections with different
 * tags behind it.
 */
#include "rowvalues_p.h"

#include "links_p.h"
#include "rowlabels_p.h"

#include <nimbor/map-quick/localization.h>
#include <nimbor/map-quick/wordlist_p.h>

#include <QLocale>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace NimborIndoorMap::Information {

namespace {

/** Scripts besides Latin that the users of a locale are taken to read. */
constexpr auto scriptLocaleMap = std::to_array<std::pair<QLocale::Script, QChar::Script>>({
    {QLocale::GreekScript, QChar::Script_Greek},
    {QLocale::CyrillicScript, QChar::Script_Cyrillic},
});

QString text(const QByteArray &value)
{
    return QString::fromUtf8(value);
}

// Expects a main text whenever there is a detail, otherwise the result is just the bracketed part
// behind a space.
QString withDetail(const QString &main, const QString &detail)
{
    return detail.isEmpty() ? main : u"%1 (%2)"_s.arg(main, detail);
}

// A count such as "4" is an offer just like "yes"; a missing tag is not.
bool isOffered(const QByteArray &value)
{
    return !value.isEmpty() && value != "no";
}

// Trimming comes before the removal so that blank parts vanish too: "a; ;b" gives "a" and "b".
QByteArrayList parts(const QByteArray &values)
{
    QByteArrayList result = values.split(';');
    for (QByteArray &part : result) {
        part = part.trimmed();
    }
    result.removeAll(QByteArray());
    return result;
}

// Values other than yes and no pass through untranslated, and an empty one stays empty.
QString translateYesNo(const QByteArray &value)
{
    if (value == "yes") {
        return linvo_i18nd(TranslationDomain, "yes").toString();
    }
    return value == "no" ? linvo_i18nd(TranslationDomain, "no").toString() : text(value);
}

// The view compares the value with the table's keys without copying it. A value not in the table
// is added as raw text, so unusual tagging still shows up.
void appendTranslated(WordList &list, std::span<const TagLabel> table, const QByteArray &value)
{
    const auto row = std::ranges::find(table, std::string_view(value.constData(), value.size()), &TagLabel::key);
    if (row == table.end()) {
        list.appendValue(text(value));
    } else {
        list.appendLabel(row->label.toLinvoString(TranslationDomain));
    }
}

QString translateValue(std::span<const TagLabel> table, const QByteArray &value)
{
    WordList list;
    appendTranslated(list, table, value);
    return list.joined();
}

QString name(OSM::Element element, const OSM::Languages &languages)
{
    // Every key that can make a name row needs a place in this list, or the title could turn out
    // empty.
    const QString name = text(element.tagValue(languages, "name", "loc_name", "int_name", "brand", "ref", "species", "genus"));
    auto script = QChar::Script_Unknown;
    for (const QChar c : name) {
        // Relies on the order of QChar::Script, where digits, spaces and punctuation (Common) come
        // before Latin, and Greek and Cyrillic after it. "Москва 1" thus counts as Cyrillic and
        // "Berlin 1" as Latin.
        script = std::max(script, c.script());
    }
    const bool isReadable = script <= QChar::Script_Latin || std::ranges::count(scriptLocaleMap, std::pair(QLocale().script(), script)) > 0;
    const QString transliterated = text(element.tagValue(languages, "int_name"));
    // The name equals the transliteration when it was itself taken from "int_name"; repeating it
    // in brackets would be pointless. Otherwise a reader with a Latin locale sees "Москва
    // (Moskva)", and one with a Cyrillic locale just "Москва".
    if (isReadable || transliterated.isEmpty() || transliterated == name) {
        return name;
    }
    return linvo_i18ndc(TranslationDomain, "local name (transliterated name)", "%1 (%2)").subs(name).subs(transliterated).toString();
}

// Gathers types from several tags, since an element may be, say, both a shop and a tourist
// attraction. The tags read here are those that make a category row in tagKeyMap, so keep the two
// in step.
QString category(OSM::Element element)
{
    QByteArrayList types = parts(element.tagValue("diplomatic", "office"));
    for (const char *key : {"amenity", "shop", "tourism", "leisure", "historic", "qv:vehicle"}) {
        types += parts(element.tagValue(key));
    }
    // The room type is a fallback: a room that holds a shop is described by the shop alone.
    if (types.isEmpty()) {
        types = parts(element.tagValue("room"));
    }

    WordList labels;
    for (const QByteArray &type : std::as_const(types)) {
        // These values say that something exists but not what it is.
        if (type != "no" && type != "building" && type != "yes") {
            appendTranslated(labels, amenityTypeLabels, type);
        }
    }
    // Reached when the other tags gave no label. Building values are shown only if known, unlike
    // the types above, whose unknown values appear as tagged.
    if (labels.isEmpty()) {
        for (const QByteArray &type : parts(element.tagValue("building"))) {
            if (isKnownAmenityType(type)) {
                appendTranslated(labels, amenityTypeLabels, type);
            }
        }
    }
    labels.sort();
    // Different tags can carry the same type, which would otherwise be named twice.
    labels.removeRepeats();
    return labels.joined();
}

QString oldNames(OSM::Element element)
{
    QStringList names;
    for (const QByteArray &name : parts(element.tagValue("old_name"))) {
        names.append(text(name));
    }
    return names.join(", "_L1);
}

QString routes(OSM::Element element)
{
    WordList routes(keyLabel(Model::Routes));
    // The tags are alternatives for the same information, so they are not merged.
    for (const QByteArray &route : parts(element.tagValue("route_ref", "bus_routes", "bus_lines", "buses"))) {
        routes.appendValue(text(route));
    }
    return routes.joined();
}

QString diet(OSM::Element element)
{
    QStringList diets;
    for (const TagLabel &row : dietLabels) {
        // The key's data is read as a C string, which works because the table's keys are whole
        // string literals.
        const QByteArray value = element.tagValue(row.key.data());
        const QString label = row.label.toString(TranslationDomain);
        if (value == "yes") {
            diets.append(label);
        } else if (value == "no") {
            diets.append(linvo_i18nd(TranslationDomain, "no %1").subs(label).toString());
        } else if (value == "only") {
            diets.append(linvo_i18nd(TranslationDomain, "only %1").subs(label).toString());
        }
    }
    return diets.join(", "_L1);
}

/** Only a bare whole number gets the unit; anything else is likely to name its own. */
QString withUnit(const QByteArray &value, const LinvoString &format)
{
    // The check for emptiness is needed because all_of holds for an empty range, which would give
    // a unit without a number.
    const bool isNumber = !value.isEmpty() && std::ranges::all_of(value, [](char c) { return c >= '0' && c <= '9'; });
    return isNumber ? format.subs(text(value)).toString() : text(value);
}

QString sockets(OSM::Element element)
{
    WordList sockets;
    for (const TagLabel &row : socketLabels) {
        // Details hang off the socket's own key: "socket:type2" and ":output" make
        // "socket:type2:output". The temporary string lives until tagValue has returned.
        const auto valueOf = [&](const char *suffix) { return element.tagValue((std::string(row.key) + suffix).c_str()); };
        const QByteArray count = valueOf("");
        if (!isOffered(count)) {
            continue;
        }
        QStringList details{
            count == "yes" ? QString() : text(count),
            withUnit(valueOf(":current"), linvo_i18ndc(TranslationDomain, "electrical current/Ampere value", "%1 A")),
            withUnit(valueOf(":output"), linvo_i18ndc(TranslationDomain, "electrical power/kilowatt value", "%1 kW")),
        };
        // Drops the count of a plain "yes" and any missing detail. With a count of 2, no current
        // and an output of 22, the details read "2, 22 kW".
        details.removeAll(QString());
        sockets.appendLabel(row.label.toLinvoString(TranslationDomain), details.join(", "_L1));
    }
    return sockets.joined();
}

// The total is 0 if its tag is missing or no number. It stands alone when no kind is tagged, and
// before the bracketed kinds when there are several.
QString availableVehicles(OSM::Element element)
{
    const int total = element.tagValue("qv:realtime_available").toInt();
    WordList kinds;
    QString only;
    for (const auto &[key, label] : availableVehicleLabels) {
        if (const QByteArray count = element.tagValue(key.data()); !count.isEmpty()) {
            const LinvoString kind = label.toLinvoString(TranslationDomain).subs(count.toInt());
            kinds.appendLabel(kind);
            // Used just for a single kind, whose text already holds the count, so "3 bikes" needs
            // no total in front.
            only = kind.toString();
        }
    }
    if (kinds.size() > 1) {
        return linvo_i18nd(TranslationDomain, "%1 (%2)").subs(total).subs(kinds.joined()).toString();
    }
    return kinds.isEmpty() ? QLocale().toString(total) : only;
}

QString fee(OSM::Element element, Model::KeyCategory category)
{
    // The section tells which specific tag the row is about; the general "fee" is the fallback.
    const char *key = category == Model::Toilets ? "toilets:fee" : category == Model::Parking ? "parking:fee" : "fee";
    // A row that was promoted to the main section may stem from one of the specific tags alone.
    QString fee = text(element.tagValue(key, "fee"));
    const QString charge = text(element.tagValue("charge"));
    if (fee.isEmpty() && charge.isEmpty()) {
        fee = text(element.tagValue("parking:fee", "toilets:fee"));
    }
    // The charge becomes a detail if a fee is given, as in "yes (1 EUR)", and stands alone if not.
    return fee.isEmpty() ? charge : withDetail(fee, charge);
}

QString authentication(OSM::Element element)
{
    WordList methods;
    for (const TagLabel &row : authenticationLabels) {
        if (isOffered(element.tagValue(row.key.data()))) {
            methods.appendLabel(row.label.toLinvoString(TranslationDomain));
        }
    }
    return methods.joined();
}

QString bicycleParking(OSM::Element element)
{
    WordList kinds;
    // Several kinds may be listed, as in "stands;lockers".
    for (const QByteArray &kind : element.tagValue("bicycle_parking").split(';')) {
        appendTranslated(kinds, bicycleParkingLabels, kind.trimmed());
    }
    kinds.removeRepeats();
    return kinds.joined();
}

QString cash(OSM::Element element)
{
    const QByteArray coins = element.tagValue("payment:coins");
    const QByteArray notes = element.tagValue("payment:notes");
    // The general tag counts only if neither coins nor notes are mentioned.
    if (coins.isEmpty() && notes.isEmpty()) {
        return translateYesNo(element.tagValue("payment:cash"));
    }
    // A missing tag counts as not offered here, so "payment:coins=yes" without a tag for notes
    // gives "coins only". If both answers agree, a plain yes or no is enough.
    if (isOffered(coins) == isOffered(notes)) {
        return translateYesNo(isOffered(coins) ? "yes"_ba : "no"_ba);
    }
    return isOffered(coins) ? linvo_i18ndc(TranslationDomain, "payment option", "coins only").toString()
                            : linvo_i18ndc(TranslationDomain, "payment option", "notes only").toString();
}

QString paymentValue(OSM::Element element, Model::Key kind)
{
    WordList methods;
    for (const PaymentMethod &method : paymentMethodLabels) {
        // Stricter than isOffered: a method is listed only if tagged exactly "yes".
        if (method.kind == kind && element.tagValue(method.key.data()) == "yes") {
            methods.appendLabel(method.label.toLinvoString(TranslationDomain));
        }
    }
    for (const TagRow &card : paymentCardKeyMap) {
        // The general card tag is used only when no specific method was listed, since "Visa" says
        // more than a bare "yes". Digital payment has no such tag and stays empty in that case.
        if (const QByteArray value = element.tagValue(card.key.data()); methods.isEmpty() && card.row.key == kind && !value.isEmpty()) {
            return text(value);
        }
    }
    methods.sort();
    return methods.joined();
}

QString wheelchair(OSM::Element element, const OSM::Languages &languages, Model::KeyCategory category)
{
    // A toilet's own row moves to the accessibility section, where the general tag may be missing.
    const QByteArray access = category == Model::Toilets ? element.tagValue("toilets:wheelchair", "wheelchair") : element.tagValue("wheelchair", "toilets:wheelchair");
    // The description is looked up in the user's languages and put in brackets, as in "limited
    // (ramp at the back)".
    return withDetail(translateValue(wheelchairAccessLabels, access), text(element.tagValue(languages, "wheelchair:description")));
}

QString tactileWriting(OSM::Element element, const OSM::Languages &languages)
{
    WordList kinds;
    bool isDenied = false;
    for (const TagLabel &row : tactileWritingLabels) {
        const QByteArray value = element.tagValue(languages, row.key.data());
        // Remembers a denied kind, which matters only if no other kind is offered.
        isDenied = isDenied || value == "no";
        if (isOffered(value)) {
            kinds.appendLabel(row.label.toLinvoString(TranslationDomain));
        }
    }
    const QByteArray general = element.tagValue(languages, "tactile_writing");
    // Offered kinds win over the general tag, and the general tag over a denied kind.
    // "tactile_writing:braille=no" on its own therefore shows as "no" rather than as an empty row.
    return kinds.isEmpty() ? translateYesNo(general.isEmpty() && isDenied ? "no"_ba : general) : kinds.joined();
}

QString remainingRange(OSM::Element element)
{
    const int meters = element.tagValue("qv:remaining_range").toInt();
    if (meters < 1000) {
        return linvo_i18nd(TranslationDomain, "%1m").subs(meters).toString();
    }
    const LinvoString kilometers = linvo_i18nd(TranslationDomain, "%1km");
    // Integer division cuts off instead of rounding, so 4250 m becomes 42 and shows as 4.2, and
    // 9990 m shows as 9.9 rather than 10.
    const int hectometers = meters / 100;
    // From 10 km on the decimal is dropped: 12600 m shows as 13km.
    return (meters < 10000 ? kilometers.subs(QLocale().toString(hectometers / 10.0)) : kilometers.subs(qRound(meters / 1000.0))).toString();
}

}

// Expects a row as laid out by layOutRows, with its final section. Keys without a value here give
// an invalid QVariant.
QVariant rowValue(OSM::Element element, const OSM::Languages &languages, Model::Info row)
{
    const auto tag = [element](auto... keys) { return element.tagValue(keys...); };
    switch (row.key) {
    case Model::Name: return name(element, languages);
    case Model::Category: return category(element);
    case Model::OldName: return oldNames(element);
    case Model::Description: return element.tagValue(languages, "description", "memorial:text");
    case Model::Routes: return routes(element);
    case Model::Cuisine: return translateCuisineList(tag("cuisine"), false);
    case Model::VendingMachineOffer: return translateAmenityTypeList(tag("vending"), true);
    case Model::Diet: return diet(element);
    case Model::Takeaway: return translateYesNo(tag("takeaway"));
    case Model::Socket: return sockets(element);
    case Model::OpeningHours: return text(tag("opening_hours"));
    case Model::AvailableVehicles: return availableVehicles(element);
    case Model::Fee: return fee(element, row.category);
    case Model::Authentication: return authentication(element);
    case Model::BicycleParking: return bicycleParking(element);
    case Model::Capacity: return text(tag("capacity"));
    case Model::CapacityDisabled: return translateYesNo(tag("capacity:disabled"));
    case Model::CapacityWomen: return translateYesNo(tag("capacity:women"));
    case Model::CapacityParent: return translateYesNo(tag("capacity:parent"));
    case Model::CapacityCharing: return translateYesNo(tag("capacity:charging"));
    case Model::MaxStay: return text(tag("maxstay"));
    case Model::DiaperChangingTable: return translateYesNo(tag("changing_table", "diaper"));
    case Model::Gender: return toiletGenderLabels(element);
    case Model::Wikipedia: return wikipediaUrl(element.tagValue(languages, "wikipedia", "brand:wikipedia", "species:wikipedia"));
    // In this and the next two cases the element's own contact comes before that of its operator.
    case Model::Phone: return text(tag("contact:phone", "phone", "telephone", "operator:phone"));
    case Model::Email: return text(tag("contact:email", "email", "operator:email"));
    case Model::Website: return text(tag("website", "contact:website", "url", "operator:website"));
    case Model::PaymentCash: return cash(element);
    case Model::PaymentDigital:
    case Model::PaymentDebitCard:
    case Model::PaymentCreditCard:
    case Model::PaymentStoredValueCard: return paymentValue(element, row.key);
    case Model::Wheelchair: return wheelchair(element, languages, row.category);
    case Model::WheelchairLift: return translateYesNo(tag("wheelchair:lift"));
    case Model::CentralKey: return text(tag("centralkey"));
    case Model::SpeechOutput: return translateYesNo(element.tagValue(languages, "speech_output"));
    case Model::TactileWriting: return tactileWriting(element, languages);
    case Model::OperatorName: return text(tag("operator"));
    case Model::Network: return text(tag("network"));
    case Model::OperatorWikipedia: return wikipediaUrl(element.tagValue(languages, "operator:wikipedia", "network:wikipedia"));
    case Model::RemainingRange: return remainingRange(element);
    case Model::DebugLink: return element.url();
    // Listed by name instead of under a default label, so that compilers can warn when a new key
    // is not handled.
    case Model::NoKey:
    case Model::Image:
    case Model::Logo:
    case Model::Address:
    case Model::DebugKey: break;
    }
    return {};
}

}
