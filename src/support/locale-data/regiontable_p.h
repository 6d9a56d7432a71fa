#pragma once

#include <QString>

namespace LinvoLocaleData {

/** A subdivision code, a country code alone, or nothing on the open sea. Takes microseconds, on any thread. */
[[nodiscard]] QLatin1StringView regionCodeAt(double latitude, double longitude);

}
