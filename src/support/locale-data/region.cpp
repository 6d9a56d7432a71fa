#include "region.h"

#include "regiontable_p.h"

namespace {

constexpr qsizetype CountryCodeLength = 2;

}

LinvoCountry LinvoCountry::fromLocation(float latitude, float longitude)
{
    LinvoCountry country;
    country.m_alpha2 = LinvoLocaleData::regionCodeAt(latitude, longitude).left(CountryCodeLength);
    return country;
}

LinvoCountrySubdivision LinvoCountrySubdivision::fromLocation(float latitude, float longitude)
{
    LinvoCountrySubdivision subdivision;
    if (const auto code = LinvoLocaleData::regionCodeAt(latitude, longitude); code.size() > CountryCodeLength) {
        subdivision.m_code = code;
    }
    return subdivision;
}
