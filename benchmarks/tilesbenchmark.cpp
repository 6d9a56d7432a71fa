// Loading a station from cached tiles, against loading the file that the tiles were cut from.

#include <support/benchmark.h>
#include <support/httpserver.h>
#include <support/testfiles.h>

#include <nimbor/map/loader/maploader.h>

#include <QCoreApplication>
#include <QEventLoop>

using namespace NimborIndoorMap;
using namespace TestSupport;

namespace {

constexpr int Runs = 25;

double timeToLoad(const std::function<void(MapLoader &)> &start)
{
    MapLoader loader;
    QEventLoop loop;
    QObject::connect(&loader, &MapLoader::done, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    return Benchmark::bestOf(Runs, [&] {
        start(loader);
        loop.exec();
        if (loader.hasError()) {
            qFatal("Cannot load the site: %s", qPrintable(loader.errorMessage()));
        }
    });
}

}

int main(int argc, char **argv)
{
    const QCoreApplication application(argc, argv);

    // Only the first run downloads, and so fills the cache for the others.
    const HttpServer server(HttpServer::serveDirectory(testDataPath("tiles")));
    qputenv("NIMBORINDOORMAP_TILESERVER", server.url().toEncoded());

    Benchmark::report("load magdeburg-hbf from cached tiles",
                      timeToLoad([](MapLoader &loader) { loader.loadForCoordinate(52.1305, 11.6270); }), "uncut file",
                      timeToLoad([](MapLoader &loader) { loader.loadFromFile(sitePath("magdeburg-hbf")); }), 3);
}
