#include <nimbor/support/quendal/openinghours.h>

#include <cstdint>

// Any expression must give intervals that contain the time asked for and that move forward.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QTimeZone zone("Europe/Berlin");
    Quendal::OpeningHours hours(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    hours.setRegion(u"DE");
    hours.setTimeZone(zone);
    if (hours.error() != Quendal::OpeningHours::NoError) {
        return 0;
    }
    // Shortly before one of the two changes of the clocks.
    QDateTime time(size % 2 ? QDate(2026, 3, 29) : QDate(2026, 10, 25), QTime(1, 0), zone);
    for (int i = 0; i < 5 && time.isValid(); ++i) {
        const Quendal::Interval interval = hours.interval(time);
        if (!interval.isValid() || (interval.begin().isValid() && interval.begin() > time)
            || (!interval.hasOpenEnd() && interval.end() <= time)) {
            qFatal("The interval does not contain the time");
        }
        time = interval.end();
    }
    return 0;
}
