#pragma once

#include <QString>
#include <QTimeZone>

namespace Quendal {

/** What is known of a place from where it lies: empty and invalid for a place that is not found. */
struct Site {
    QString region;     ///< An ISO 3166-2 code, or an ISO 3166-1 code where no subdivision is known.
    QTimeZone timeZone; ///< The country's, or where it has several, that of the nearest one's principal place.
};

/**
 * The region from the region table, and the time zone from tzdata's table of zones. Positions are in degrees and
 * rounded to a thousandth of one, finer than the region table; the answers are remembered, so that all places of a
 * site cost one lookup. Any thread.
 */
[[nodiscard]] Site siteAt(float latitude, float longitude);

}
