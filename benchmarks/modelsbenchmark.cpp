// What opening a search costs: collecting and sorting the rows, against loading the site.

#include "support/benchmark.h"

#include <nimbor/map-quick/models/amenitymodel.h>
#include <nimbor/map-quick/models/roommodel.h>
#include <nimbor/map-quick/models/searchproxymodel.h>
#include <support/mapfixtures.h>

#include <QCoreApplication>

using namespace NimborIndoorMap;

namespace {

constexpr int Runs = 25;

template<typename Model, typename Proxy>
double timeSearch(const MapData &map)
{
    return Benchmark::bestOf(Runs, [&] {
        Model model;
        Proxy proxy;
        model.setMapData(map);
        proxy.setSourceModel(&model);
        std::ignore = proxy.rowCount();
    });
}

}

int main(int argc, char *argv[])
{
    const QCoreApplication app(argc, argv);
    // The C locale would skip the collation that users pay for.
    QLocale::setDefault(QLocale("de_DE"));
    for (const QString site : {"frankfurt-hbf", "dresden-university-apb"}) {
        MapData map;
        const double loading = Benchmark::bestOf(Runs, [&] { map = TestSupport::mapFromSite(site); });
        Benchmark::report("amenities of " + site, timeSearch<AmenityModel, AmenitySortFilterProxyModel>(map), "loading",
                          loading, 2);
        Benchmark::report("rooms of " + site, timeSearch<RoomModel, RoomSortFilterProxyModel>(map), "loading", loading,
                          2);
    }
}
