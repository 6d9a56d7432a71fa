// Building navigation meshes of large stations, and searching them.

#include <support/benchmark.h>
#include <support/mapfixtures.h>
#include <support/routingfixtures.h>

#include <QCoreApplication>
#include <QTemporaryFile>
#include <QThreadPool>

using namespace NimborIndoorMap;
using namespace NimborIndoorRouting;
using namespace TestSupport;

namespace {

constexpr int Runs = 3;

double timeToBuild(const MapData &map, NavMesh &mesh)
{
    return Benchmark::bestOf(Runs, [&] { mesh = buildMesh(map); });
}

QByteArray contentOf(const NavMesh &mesh)
{
    QTemporaryFile file;
    file.open();
    mesh.writeToFile(file.fileName());
    return file.readAll();
}

void compareThreads()
{
    const MapData map = mapFromSite("magdeburg-hbf");
    NavMesh parallel;
    NavMesh serial;
    const double parallelTime = timeToBuild(map, parallel);
    Benchmark::report("memory for the mesh of magdeburg-hbf", Benchmark::peakMegabytes(), "limit", 500, 1, "MB");
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    Benchmark::report("mesh of magdeburg-hbf", parallelTime, "one thread", timeToBuild(map, serial), 0.5);
    QThreadPool::globalInstance()->setMaxThreadCount(QThread::idealThreadCount());
    if (serial.isNull() || contentOf(parallel) != contentOf(serial)) {
        qFatal("the meshes differ");
    }
}

MapData withFarNode(const QString &site, OSM::BoundingBox box)
{
    constexpr double TenKilometres = 0.09;
    OSM::DataSet dataSet = dataSetFromFile(sitePath(site));
    OSM::Node node{.id = -1, .coordinate = {box.max.latF() + TenKilometres, box.max.lonF()}};
    OSM::setTagValue(node.tags, dataSet.makeTagKey("amenity"), "bench");
    dataSet.addNode(std::move(node));
    return mapFromDataSet(std::move(dataSet));
}

void compareBoxesAndSearch()
{
    const MapData map = mapFromSite("frankfurt-hbf");
    NavMesh mesh;
    const double farTime = timeToBuild(withFarNode("frankfurt-hbf", map.boundingBox()), mesh);
    const double buildTime = timeToBuild(map, mesh);
    Benchmark::report("mesh of frankfurt-hbf with a far node", farTime, "without", buildTime, 1.2);

    const RouteStep concourse{{50.10710, 8.66370}, 0};
    const RouteStep platform{{50.10710, 8.66231}, -30};
    const double searchTime = Benchmark::bestOf(25, [&] {
        if (!arrives(findRoute(mesh, concourse, platform), platform)) {
            qFatal("no route to platform 101");
        }
    });
    Benchmark::report("route to platform 101", searchTime, "mesh", buildTime, 0.01);
}

}

int main(int argc, char **argv)
{
    const QCoreApplication application(argc, argv);
    compareThreads();
    compareBoxesAndSearch();
}
