#pragma once

#include "tagtables_p.h"

namespace NimborIndoorMap::Information {

/** Which details an element has, and where they stand. */
struct RowLayout {
    Model::Key nameKey = Model::NoKey;
    Model::Key categoryKey = Model::NoKey;
    std::vector<Model::Info> rows; ///< Sorted, and without the details of the header.
};

[[nodiscard]] RowLayout layOutRows(OSM::Element element, bool withImage);

}
