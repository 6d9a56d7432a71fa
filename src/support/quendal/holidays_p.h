#pragma once

#include <QDate>

#include <cstdint>
#include <vector>

namespace Quendal {

/**
 * The public holidays of one country or subdivision. Each is made once, on first use, and lives as long as the
 * process; it is not changed afterwards, so any thread may read it.
 *
 * Within the years of the holiday table every holiday is known; beyond them only those on a fixed date or a fixed
 * number of days from Easter.
 */
class HolidayCalendar
{
public:
    [[nodiscard]] bool contains(QDate date) const;

    /** One holiday of the table, such as "1225", "E-2", "O1" or "D…"; false if it is not understood. */
    bool add(QByteArrayView holiday);

private:
    /** The day of a month, or a number of days from Easter. */
    struct Yearly {
        enum Kind { Fixed, WesternEaster, OrthodoxEaster };
        Kind kind;
        int month;
        int day;
    };

    [[nodiscard]] static bool matches(const Yearly &holiday, QDate date);
    void mark(QDate date);

    std::vector<std::uint64_t> m_tableDays; ///< A bit for each day of the table's years.
    std::vector<Yearly> m_yearly;
};

/**
 * The holidays of an ISO 3166-1 or 3166-2 code. A subdivision whose holidays are those of its country gives the
 * country's. Null if the country's holidays are not known. Cheap after the first call for a code, on any thread.
 */
[[nodiscard]] const HolidayCalendar *holidaysOfRegion(QStringView region);

}
