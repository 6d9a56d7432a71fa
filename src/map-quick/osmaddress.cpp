/*
 * Reads address parts from an element's tags by handing lists of keys to firstValue(). Street,
 * house number, postal code and city stay empty if that finds nothing. State and country then go
 * on to look up the element's centre in the locale data, so a tag wins over the position.
 */
#include "osmaddress.h"

#include <nimbor/support/locale-data/region.h>

#include <algorithm>

namespace NimborIndoorMap {

OSMAddress::OSMAddress(OSM::Element element)
    : m_element(element)
{
}

OSMAddress::OSMAddress(const OSMElement &element)
    : m_element(element)
{
}

QString OSMAddress::street() const
{
    return firstValue("addr:street", "contact:street", "addr:housename");
}

QString OSMAddress::houseNumber() const
{
    return firstValue("addr:housenumber", "contact:housenumber");
}

QString OSMAddress::postalCode() const
{
    return firstValue("addr:postcode", "contact:postcode");
}

QString OSMAddress::city() const
{
    return firstValue("addr:city", "contact:city");
}

QString OSMAddress::state() const
{
    const QString tagged = firstValue("addr:state");
    const OSM::Coordinate center = m_element.element().center();
    if (!tagged.isEmpty() || !center.isValid()) {
        return tagged;
    }
    // A postal abbreviation ("US-CA") is shown as it is, but a number ("JP-11") names nothing to a reader.
    constexpr int CountryPrefixLength = 3; // "DE-"
    const auto subdivision = LinvoCountrySubdivision::fromLocation(center.latF(), center.lonF());
    // mid() gives an empty string for a code shorter than the prefix. An empty code therefore has
    // no digit to find below and ends as an empty state.
    const QString code = subdivision.code().mid(CountryPrefixLength);
    return std::ranges::any_of(code, [](QChar c) { return c.isDigit(); }) ? subdivision.name() : code;
}

QString OSMAddress::country() const
{
    const QString tagged = firstValue("addr:country", "contact:country");
    const OSM::Coordinate center = m_element.element().center();
    if (!tagged.isEmpty() || !center.isValid()) {
        return tagged;
    }
    return LinvoCountry::fromLocation(center.latF(), center.lonF()).alpha2();
}

}
