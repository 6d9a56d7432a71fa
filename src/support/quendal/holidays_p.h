#pragma once

#include <QDate>

namespace Quendal {

/** A set of the countries whose nationwide public holidays are known. */
using Countries = unsigned;

/** The country of an ISO 3166-1 or 3166-2 code; the empty set if its holidays are not known. */
[[nodiscard]] Countries countryOfRegion(QStringView region);
[[nodiscard]] bool isPublicHoliday(QDate date, Countries country);

}
