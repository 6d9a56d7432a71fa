#pragma once

#include "tagtables_p.h"

namespace NimborIndoorMap::Information {

/** The value of a row that needs nothing but the element's tags: all but images and the address. */
[[nodiscard]] QVariant rowValue(OSM::Element element, const OSM::Languages &languages, Model::Info row);

}
