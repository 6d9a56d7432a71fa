/*
 * Reads the input as o5m into an empty data set.
 */
#include "readerfuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzReader(u".o5m", {}, data, size);
    return 0;
}
