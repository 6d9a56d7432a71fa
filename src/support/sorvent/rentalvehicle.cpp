/*
 * Sums a station's counts over its vehicle types, giving zero when none are set.
 */
#include "rentalvehicle.h"

#include <numeric>

namespace Sorvent {

int RentalVehicleStation::availableVehicles() const
{
    return std::accumulate(m_available.begin(), m_available.end(), 0);
}

}
