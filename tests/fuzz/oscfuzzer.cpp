/*
 * Reads the input as a change file over a small map, so that changes can meet existing elements.
 */
#include "readerfuzzing.h"

#include <support/osmfixtures.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    constexpr auto BaseMap =
        "<node id='1' lat='1' lon='2'/><node id='-2'/><way id='1'><nd ref='1'/></way><relation id='1'/>";
    fuzzReader(u".osc", TestSupport::dataSetFromXml(BaseMap), data, size);
    return 0;
}
