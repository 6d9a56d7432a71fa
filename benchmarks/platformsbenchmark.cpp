// Finding the platforms of a large station, against loading it.

#include <nimbor/map/content/platformfinder.h>
#include <support/benchmark.h>
#include <support/mapfixtures.h>

#include <QCoreApplication>

using namespace NimborIndoorMap;

int main(int argc, char **argv)
{
    constexpr int Runs = 25;
    const QCoreApplication application(argc, argv);

    MapData map;
    // The map of the last run is kept, and the search below works on it. Both figures are the best
    // of equally many runs, and finding may take as long as loading at most.
    const double loading = Benchmark::bestOf(Runs, [&] { map = TestSupport::mapFromSite("frankfurt-hbf"); });
    const double finding = Benchmark::bestOf(Runs, [&] { std::ignore = PlatformFinder().find(map); });
    Benchmark::report("platforms of frankfurt-hbf", finding, "loading", loading, 1);
}
