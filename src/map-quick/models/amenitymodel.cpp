/*
 * Lists the amenities of a map, with a MapCSS stylesheet deciding which elements count.
 * setMapData() compiles the stylesheet for the new data and discards the rows, and the next call
 * that needs them collects them through entries(), where they stay until the map changes. The
 * style result serves as a record rather than for drawing: its layer gives the group, its font
 * family the tag key that holds the type, and its icon image the icon. Rows keep the element
 * itself, from which data() reads and translates texts on demand.
 */
#include "amenitymodel.h"

#include <nimbor/map-quick/localization.h>
#include <nimbor/map-quick/logging_p.h>
#include <nimbor/map-quick/osmelement.h>
#include <nimbor/map/scene/biditext.h>
#include <nimbor/map/style/mapcssdeclaration.h>
#include <nimbor/support/linvo/linvostring.h>
#include <nimbor/support/locale-data/region.h>

#include <QFile>
#include <QLocale>

#include <array>

using namespace Qt::StringLiterals;

namespace NimborIndoorMap {

namespace {

struct GroupInfo {
    const char *layer;
    AmenityModel::Group group;
    LinvoLazyString name;
};

// The layer names have to match those that the stylesheet assigns, as groupForLayer() gives
// UndefinedGroup for others and makeEntry() then drops the element. The order of these rows has no
// effect on the order in the model.
constexpr auto amenityGroupByLayer = std::to_array<GroupInfo>({
    {"accommodation", AmenityModel::AccommodationGroup, linvo_li18nc("amenity category", "Accommodations")},
    {"amenity", AmenityModel::AmenityGroup, linvo_li18nc("amenity category", "Amenities")},
    {"healthcare", AmenityModel::HealthcareGroup, linvo_li18nc("amenity category", "Healthcare")},
    {"food", AmenityModel::FoodGroup, linvo_li18nc("amenity category", "Food & Drinks")},
    {"shop", AmenityModel::ShopGroup, linvo_li18nc("amenity category", "Shops")},
    {"toilets", AmenityModel::ToiletGroup, linvo_li18nc("amenity category", "Toilets")},
});

AmenityModel::Group groupForLayer(const QByteArray &layer)
{
    const auto row =
        std::ranges::find_if(amenityGroupByLayer, [&](const GroupInfo &info) { return layer == info.layer; });
    return row == amenityGroupByLayer.end() ? AmenityModel::UndefinedGroup : row->group;
}

QString groupName(AmenityModel::Group group)
{
    const auto row = std::ranges::find(amenityGroupByLayer, group, &GroupInfo::group);
    return row == amenityGroupByLayer.end() ? QString() : row->name.toString(TranslationDomain);
}

bool hasKnownType(OSM::Element element, const QByteArray &typeKey)
{
    const QByteArrayList types = element.tagValue(typeKey.constData()).split(';');
    // One known type is enough. If only the second of two types has a label, the element is kept,
    // and TypeNameRole later shows that label alone.
    if (std::ranges::any_of(types, [](const QByteArray &type) { return isKnownAmenityType(type.trimmed()); })) {
        return true;
    }
    qCDebug(QuickLog) << "unknown type: " << types << element.url();
    return false;
}

QString iconName(const MapCSSDeclaration *icon, OSM::Element element)
{
    if (!icon) {
        return {};
    }
    // The stylesheet either names the icon itself or names a tag whose value is the icon's name.
    return icon->stringValue().isEmpty() ? QString::fromUtf8(element.tagValue(icon->keyValue().constData()))
                                         : icon->stringValue();
}

QString iconSource(const QString &name)
{
    const QString path = u":/org.zarvo.nimborindoormap/assets/icons/%1.svg"_s.arg(name);
    // A name taken from a tag can be anything, so it is used only if there is an icon file for it.
    return QFile::exists(path) ? path : u"map-symbolic"_s;
}

QString cuisine(OSM::Element element)
{
    // Unknown values are left out, so a list without a single known cuisine comes out empty and
    // the vending tag gets its turn.
    const QString cuisines = translateCuisineList(element.tagValue("cuisine"), true);
    return cuisines.isEmpty() ? translateAmenityTypeList(element.tagValue("vending"), true) : cuisines;
}

}

// The languages for names are taken from the default locale once, so a later change of locale does
// not reach an existing model.
AmenityModel::AmenityModel(QObject *parent)
    : QAbstractListModel(parent)
    , m_languages(OSM::Languages::fromQLocale(QLocale()))
    , m_selector(u"amenity-model.mapcss"_s)
{
}

void AmenityModel::setMapData(const MapData &data)
{
    // Data equal to the current one keeps the collected rows. If the stylesheet does not load, the
    // old data stays and no signal is sent.
    if (data == m_data || !m_selector.load()) {
        return;
    }
    beginResetModel();
    // The entries hold elements of the old data, so they go before it is replaced.
    m_entries.reset();
    m_data = data;
    // Has to come before endResetModel(), since views may then count the rows at once, which runs
    // the selector.
    m_selector.compile(m_data);
    endResetModel();
    Q_EMIT mapDataChanged();
}

int AmenityModel::rowCount(const QModelIndex &parent) const
{
    // Rows have no children, so a valid parent counts none. Empty data is answered without running
    // the selector.
    return parent.isValid() || m_data.isEmpty() ? 0 : int(entries().size());
}

QVariant AmenityModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !checkIndex(index)) {
        return {};
    }
    const AmenityEntry &entry = entries()[index.row()];
    const OSM::Element element = entry.element;
    switch (role) {
    case NameRole:
        // A name can run in the other direction than the text around it. Isolating it keeps the
        // two from reordering each other.
        return BidiText::isolated(QString::fromUtf8(element.tagValue(m_languages, "name", "loc_name", "int_name")));
    case CoordinateRole:
        return OSMElement(element).center();
    case LevelRole:
        return entry.level;
    case ElementRole:
        return QVariant::fromValue(OSMElement(element, m_data));
    case TypeNameRole:
        return translateAmenityTypeList(element.tagValue(entry.typeKey.constData()), true);
    case GroupRole:
        return int(entry.group);
    case GroupNameRole:
        return groupName(entry.group);
    case IconSourceRole:
        return iconSource(entry.icon);
    case CuisineRole:
        return cuisine(element);
    case FallbackNameRole:
        return BidiText::isolated(QString::fromUtf8(element.tagValue(m_languages, "brand", "operator", "network")));
    case OpeningHoursRole:
        return QString::fromUtf8(element.tagValue("opening_hours"));
    case TimeZoneRole:
        return m_data.timeZoneId();
    case RegionCodeRole:
        return regionCodeAt(element.center());
    case ToiletDetailsRole:
        return toiletGenderLabels(element);
    case DetailsLabelRole:
        if (entry.group == ToiletGroup || entry.group == FoodGroup) {
            // Asks again with the role that fits the group. Groups other than these two have no
            // details and give an invalid variant.
            return data(index, entry.group == ToiletGroup ? ToiletDetailsRole : CuisineRole);
        }
        break;
    }
    return {};
}

QHash<int, QByteArray> AmenityModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert({
        {NameRole, "name"},
        {CoordinateRole, "coordinate"},
        {LevelRole, "level"},
        {ElementRole, "element"},
        {TypeNameRole, "typeName"},
        {GroupRole, "group"},
        {GroupNameRole, "groupName"},
        {IconSourceRole, "iconSource"},
        {CuisineRole, "cuisine"},
        {FallbackNameRole, "fallbackName"},
        {OpeningHoursRole, "openingHours"},
        {TimeZoneRole, "timeZone"},
        {RegionCodeRole, "regionCode"},
        {ToiletDetailsRole, "toiletDetails"},
        {DetailsLabelRole, "detailsLabel"},
    });
    return names;
}

const std::vector<AmenityModel::AmenityEntry> &AmenityModel::entries() const
{
    // Filled on first use from const methods, which is why the selector and the entries are
    // mutable. A map without amenities leaves an empty vector, not an unset optional, so it is not
    // searched again.
    if (!m_entries) {
        std::vector<AmenityEntry> &entries = m_entries.emplace();
        forEachElementOnMap(m_data, [&](OSM::Element element, int level) {
            if (std::optional<AmenityEntry> entry = makeEntry(element, level)) {
                entries.push_back(std::move(*entry));
            }
        });
        dropRepeats(entries);
        // The order of the groups is that of the enum: a toilet (3) found before a shop (2) still
        // comes after it. The sort is stable, so entries of one group keep the order they had.
        std::ranges::stable_sort(entries, {}, &AmenityEntry::group);
        qCDebug(QuickLog) << entries.size() << "amenities found";
    }
    return *m_entries;
}

std::optional<AmenityModel::AmenityEntry> AmenityModel::makeEntry(OSM::Element element, int level) const
{
    const MapCSSResultLayer *style = m_selector.select(element);
    if (!style) {
        return {};
    }
    const Group group = groupForLayer(style->resolvedTagValue("layer", m_selector.state()).value_or(QByteArray()));
    const MapCSSDeclaration *typeKey = style->declaration(MapCSSProperty::FontFamily);
    // An entry needs a group, a tag key for its type and at least one type with a label. An
    // element lacking any of these is left out.
    if (group == UndefinedGroup || !typeKey || typeKey->keyValue().isEmpty()
        || !hasKnownType(element, typeKey->keyValue())) {
        return {};
    }
    return AmenityEntry{element, level, group, typeKey->keyValue(),
                        iconName(style->declaration(MapCSSProperty::IconImage), element)};
}

QString AmenityModel::regionCodeAt(OSM::Coordinate position) const
{
    // Public holidays differ within a country, so a country code alone is worth refining.
    constexpr int ShortestSubdivisionCode = 4;
    // A code such as "DE" has 2 characters and is refined by position, while "DE-BY" has 5 and is
    // returned as it is. The shortest subdivision codes have 4: two letters, a hyphen and one more
    // character.
    if (m_data.regionCode().size() < ShortestSubdivisionCode) {
        if (const auto subdivision = LinvoCountrySubdivision::fromLocation(position.latF(), position.lonF());
            subdivision.isValid()) {
            return subdivision.code();
        }
        // Without a subdivision the country at this position is tried, and the map's own code,
        // which may be empty, comes last.
        if (const auto country = LinvoCountry::fromLocation(position.latF(), position.lonF()); country.isValid()) {
            return country.alpha2();
        }
    }
    return m_data.regionCode();
}

}
