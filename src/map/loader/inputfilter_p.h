#pragma once

#include <nimbor/osm/element.h>

#include <memory>

namespace NimborIndoorMap {

/** Decides which elements of a data set belong on the map. Implemented by a stylesheet, in map/style. */
class InputFilter
{
public:
    enum class Verdict {
        Dropped,
        Dependent, ///< Shown on its level, but no reason for that level to exist.
        Normal,
    };

    /** The built-in filter, for the elements of @p dataSet. */
    [[nodiscard]] static std::unique_ptr<InputFilter> create(OSM::DataSet &dataSet);
    virtual ~InputFilter() = default;

    [[nodiscard]] virtual Verdict judge(OSM::Element element) = 0;
};

}
