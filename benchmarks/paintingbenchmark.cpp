// Painting and scene building on a phone-sized screen, against the time Mapnik takes for a frame of the same view.

#include <support/benchmark.h>
#include <support/mappainter.h>
#include <support/osmfixtures.h>
#include <support/testfiles.h>

#include <QGuiApplication>
#include <QLoggingCategory>

#include <algorithm>
#include <array>

using namespace NimborIndoorMap;
using namespace Qt::StringLiterals;
using TestSupport::MapPainter;

namespace {

// A station file and the point in degrees that both our painter and the peer look at.
struct Site {
    const char *name;
    double latitude;
    double longitude;
};

constexpr std::array Sites{Site{"frankfurt-hbf", 50.1068, 8.6628}, Site{"magdeburg-hbf", 52.1305, 11.6270}};
constexpr QSize Screen(1080, 1920);
constexpr int Rounds = 3;
constexpr int Frames = 15;

/** The peer reports a median, so this does too. Only @p work is timed. */
double medianOf(const std::function<void()> &prepare, const std::function<void()> &work)
{
    std::array<double, Frames> times{};
    for (double &time : times) {
        prepare();
        // With a single run, bestOf() is a plain stopwatch.
        time = Benchmark::bestOf(1, work);
    }
    std::ranges::sort(times);
    // The middle of the sorted times: of 15 frames the one at index 7, with seven on either side.
    // An even number of frames would have no such middle.
    return times[Frames / 2];
}

// Returns the time that the peer prints, not the time that the process takes, so starting it does
// not count. Its output must be a bare number apart from white space around it.
double timePeer(const Site &site, int zoom)
{
    const QStringList arguments{TestSupport::sitePath(QString::fromLatin1(site.name)), QString::number(site.latitude),
                                QString::number(site.longitude), QString::number(zoom), u"0"_s};
    return Benchmark::runProgram(TestSupport::testDataPath(u"../peers/mapnik-floor.py"_s), arguments)
        .trimmed()
        .toDouble();
}

/** The first scene of a map just loaded, with every cache of the controller still empty. */
double timeColdRebuild(const MapData &data, const Site &site, int zoom)
{
    std::array<double, Frames> times{};
    for (double &time : times) {
        // A new painter for each frame, as one that has built a scene before would no longer be
        // cold. Creating it, setting the style sheet and moving the view stay outside the timing.
        MapPainter map(data, Screen);
        map.setStyleSheet(u"ombrel-light"_s);
        map.lookAt(OSM::Coordinate(site.latitude, site.longitude), zoom);
        time = Benchmark::bestOf(1, [&map] { map.updateScene(); });
    }
    std::ranges::sort(times);
    return times[Frames / 2];
}

void measure(MapPainter &map, const MapData &data, const Site &site, int zoom)
{
    const OSM::Coordinate center(site.latitude, site.longitude);
    // Builds the scene of another floor or zoom level, then turns the view back without building
    // again. The scene is thus out of date when the timed rebuild starts, and each frame has the
    // full change to make.
    const auto visit = [&](int level, int otherZoom) {
        map.view.setLevel(level);
        map.lookAt(center, otherZoom);
        map.updateScene();
        map.view.setLevel(0);
        map.lookAt(center, zoom);
    };
    const auto rebuild = [&map] { map.updateScene(); };

    double peer = qInf();
    double panning = qInf();
    double newFloor = qInf();
    double newZoom = qInf();
    double cold = qInf();
    double newView = qInf();
    // Further than the screen is wide, so that nothing painted before can be kept.
    int jump = Screen.width() + 300;
    // Each round takes the peer and all of our figures in turn, and the smallest median counts.
    // Load on the machine must therefore last through all the rounds to spoil a figure.
    for (int round = 0; round < Rounds; ++round) {
        peer = std::min(peer, timePeer(site, zoom));
        newFloor = std::min(newFloor, medianOf([&] { visit(-10, zoom); }, rebuild));
        newZoom = std::min(newZoom, medianOf([&] { visit(0, zoom - 1); }, rebuild));
        // Each frame is moved a little from the one before, so most of the picture stays in view.
        panning = std::min(panning, medianOf([&map] { map.view.panScreenSpace({5, 3}); }, [&map] { map.paint(); }));
        cold = std::min(cold, timeColdRebuild(data, site, zoom));
        newView = std::min(newView, medianOf(
                                        [&map, &jump] {
                                            // Changes sign each time, -1380 and then 1380 pixels,
                                            // so the view swings between two places and does not
                                            // wander out of the scene.
                                            jump = -jump;
                                            map.view.panScreenSpace({jump, 0});
                                            // Done here so that only the painting is timed, not
                                            // the building of the scene.
                                            map.updateScene();
                                        },
                                        [&map] { map.paint(); }));
    }

    const QString name = u"%1 z%2: "_s.arg(QLatin1StringView(site.name)).arg(zoom);
    // The target is a share of the peer's time: panning may take at most half a Mapnik frame, the
    // other figures up to a whole one.
    Benchmark::report(name + "repaint while panning"_L1, panning, u"Mapnik frame"_s, peer, 0.5);
    Benchmark::report(name + "repaint of a new view"_L1, newView, u"Mapnik frame"_s, peer, 1.0);
    Benchmark::report(name + "rebuild for a floor"_L1, newFloor, u"Mapnik frame"_s, peer, 1.0);
    Benchmark::report(name + "rebuild for a zoom level"_L1, newZoom, u"Mapnik frame"_s, peer, 1.0);
    Benchmark::report(name + "first, cold rebuild"_L1, cold, u"Mapnik frame"_s, peer, 1.0);
}

}

int main(int argc, char **argv)
{
    const QGuiApplication application(argc, argv);
    QLoggingCategory::setFilterRules(u"*.debug=false"_s);

    for (const Site &site : Sites) {
        MapData data;
        data.setDataSet(TestSupport::dataSetFromFile(TestSupport::sitePath(QString::fromLatin1(site.name))));
        // A view stays within its scene, so the scene must be large enough for the peer's widest view.
        const OSM::BoundingBox surroundings({site.latitude - 0.03, site.longitude - 0.03},
                                            {site.latitude + 0.03, site.longitude + 0.03});
        // Has to happen before the painter gets the data. For a latitude of 50.1068 the box
        // reaches at least from 50.0768 to 50.1368.
        data.setBoundingBox(OSM::unite(data.boundingBox(), surroundings));

        // One painter serves all the zoom levels, so apart from the cold rebuild the figures are
        // those of a map already in use.
        MapPainter map(data, Screen);
        for (int zoom = 17; zoom <= 21; ++zoom) {
            measure(map, data, site, zoom);
        }
    }
}
