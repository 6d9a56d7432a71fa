#pragma once

#include <nimbor/osm/export.h>

#include <string>
#include <vector>

class QLocale;

namespace OSM {

/** The languages a user reads, most preferred first, as they appear in tag keys: "de", "zh-Hant". */
struct NIMBOR_EXPORT Languages {
    /** The locale's UI languages. Scripts are kept and regions dropped, since tag keys don't name regions. */
    [[nodiscard]] static Languages fromQLocale(const QLocale &locale);

    std::vector<std::string> languages;
};

}
