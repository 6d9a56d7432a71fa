/*
 * Checks how navigation meshes are built, invalidated, shared and written, mostly on the two halls
 * of twoFloors(). A NavMeshBuilder gets its map and perhaps an equipment model, runs in the
 * background and hands out a NavMesh, on which RoutingJobs then search. Tests that look at the
 * triangles and links given to the builder have it write them to files and count the lines. These
 * files share one temporary directory and are overwritten by later runs.
 */
#include "floorplans.h"

#include <support/mapfixtures.h>

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

using namespace NimborIndoorRouting;
using namespace TestSupport;

class NavMeshTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void nothingToBuildGivesNoMesh()
    {
        QVERIFY(buildMesh({}).isNull());
        // A map with content but no floor gives no mesh either: a lone door is nothing to walk on.
        const NavMesh mesh = buildMesh(mapFromXml(R"(<node id="1" lat="50" lon="8"><tag k="door" v="yes"/></node>)"));
        QVERIFY(mesh.isNull() && !mesh.isValid());

        // Has to be set before the write. QTest also fails the test if the message doesn't come,
        // so this checks the warning too.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no navigation mesh"));
        mesh.writeToFile(m_directory.filePath("null"));
        QVERIFY(!QFile::exists(m_directory.filePath("null")));
    }

    void equipmentUpdateInvalidates()
    {
        // Held by pointer so that it can be destroyed below while the builder still runs.
        auto equipment = std::make_unique<IdleEquipment>();
        const NavMesh mesh = buildMesh(twoFloors().mapData(), equipment.get());
        QVERIFY(mesh.isValid());

        NavMeshBuilder builder;
        builder.setMapData(twoFloors().mapData());
        builder.setEquipmentModel(equipment.get());
        builder.start();
        // From here on the build has lost all it was given: the equipment has changed and is gone,
        // and the map is replaced. It must still finish with a mesh of the old map, marked as out
        // of date.
        Q_EMIT equipment->update();
        equipment.reset();
        builder.setMapData({});
        // The spy connects only after start(), so the test counts on finished being emitted once
        // this thread's event loop runs.
        QVERIFY(QSignalSpy(&builder, &NavMeshBuilder::finished).wait(60'000));

        QVERIFY(!mesh.isValid());
        QVERIFY(!builder.navMesh().isNull() && !builder.navMesh().isValid());
        // An invalid mesh is out of date but still whole, and routes on it are still found.
        QVERIFY(arrives(findRoute(mesh, at(20, 20), at(60, 20)), at(60, 20)));
    }

    void searchesShareAMeshAndMayBeDropped()
    {
        NavMesh mesh = buildMesh(twoFloors().mapData());
        std::vector<std::unique_ptr<RoutingJob>> jobs;
        int finished = 0;
        for (int i = 0; i < 40; ++i) {
            // The job is held by pointer, so its address stays the same when the vector grows.
            RoutingJob &job = *jobs.emplace_back(std::make_unique<RoutingJob>());
            job.setNavMesh(mesh);
            job.setStart(toMesh(mesh, at(12, 20)));
            job.setEnd(toMesh(mesh, at(20 + i, 20)));
            connect(&job, &RoutingJob::finished, this, [&finished] { ++finished; });
            job.start();
        }
        // The jobs must keep the mesh alive by themselves from here on. Then the last ten are
        // destroyed, whether or not their search has begun.
        mesh.clear();
        jobs.resize(30);
        QThreadPool::globalInstance()->waitForDone();
        // The pool being done is not enough, as the signals still need this thread's event loop.
        // Exactly 30 means that no dropped job reports back.
        QTRY_COMPARE(finished, 30);
        for (int i = 0; i < 30; ++i) {
            QVERIFY(arrives(jobs[i]->route(), at(20 + i, 20)));
        }
    }

    void writesItsInput()
    {
        NavMeshBuilder builder;
        builder.setMapData(twoFloors().box({39, 19, 2, 2}, "highway=elevator,level=0;1").mapData());
        // This only names the files; they are there to read once the builder has run.
        builder.writeDebugNavMesh(m_directory.filePath("input.gset"), m_directory.filePath("input.obj"));
        runToEnd(builder);

        const QByteArray geometrySet = readFile(m_directory.filePath("input.gset"));
        QVERIFY(geometrySet.contains("input.obj\n"));
        // Counting with the line break before the letter finds lines that start with it. The one
        // "c" line is the elevator's link, and the 8 "f" lines are two triangles for each hall and
        // for the car on each of its two levels.
        QCOMPARE(geometrySet.count("\nc "), 1);
        QCOMPARE(readFile(m_directory.filePath("input.obj")).count("\nf "), 8);
    }

    void shaftsAddFloorWhereTheyStop_data()
    {
        QTest::addColumn<QByteArray>("levels");
        QTest::addColumn<QByteArray>("nodeLevels");
        QTest::addColumn<int>("triangles");
        QTest::addColumn<int>("links");
        // Two for each hall, and two for the car on each level that keeps it.
        QTest::newRow("stops on both floors") << QByteArray("0;1") << QByteArray() << 8 << 1;
        // The levels above 1 have no hall, so the car gets no floor there and the count is that of
        // "0;1".
        QTest::newRow("range mistagged up to 150") << QByteArray("0-150") << QByteArray() << 8 << 1;
        QTest::newRow("range mistagged from below") << QByteArray("-40-1") << QByteArray() << 8 << 1;
        // The node links levels 1 and 2 inside the shaft, so the car is kept on level 2 without a
        // hall: 4 triangles for the halls and 6 for three cars.
        QTest::newRow("another link ends above") << QByteArray("0-2") << QByteArray("1;2") << 10 << 2;
    }

    /**
     * A car is kept on the levels where the shaft stops, beside the halls, and where another link ends in it. On the
     * others nothing would reach it. Qt's triangulator rounds the car's own floor to 1/32 m, which must not pass for
     * floor beside it, wherever the car lies against that grid.
     */
    void shaftsAddFloorWhereTheyStop()
    {
        QFETCH(QByteArray, levels);
        QFETCH(QByteArray, nodeLevels);
        QFETCH(int, triangles);
        QFETCH(int, links);
        constexpr int Shifts = 8;
        for (int shift = 0; shift < Shifts; ++shift) {
            // Steps through one cell of the 1/32 m grid in eighths, from 0 to 7/256 m. Shift 4,
            // for example, puts the car 1/64 m off, midway between two grid lines.
            const double offset = 1.0 / 32 * shift / Shifts;
            Sketch sketch = twoFloors();
            sketch.box({39 + offset, 19 + offset, 2, 2}, "highway=elevator,level=" + levels);
            if (!nodeLevels.isEmpty()) {
                sketch.node({40, 20}, "highway=elevator,level=" + nodeLevels);
            }
            NavMeshBuilder builder;
            builder.setMapData(sketch.mapData());
            builder.writeDebugNavMesh(m_directory.filePath("input.gset"), m_directory.filePath("input.obj"));
            runToEnd(builder);

            const QByteArray where = "car shifted by " + QByteArray::number(offset) + " m";
            QVERIFY2(readFile(m_directory.filePath("input.obj")).count("\nf ") == triangles, where);
            QVERIFY2(readFile(m_directory.filePath("input.gset")).count("\nc ") == links, where);
            RoutingProfile stepFree;
            stepFree.setFlags(AreaFlag::Walkable | AreaFlag::Elevator);
            // The counts alone could be right for a car that joins no hall, so a route has to ride
            // it as well.
            QVERIFY2(arrives(findRoute(builder.navMesh(), at(20, 20), at(60, 25, 10), stepFree), at(60, 25, 10)),
                     where);
        }
    }

    void threadsDoNotChangeTheMesh()
    {
        Sketch sketch;
        for (int i = 0; i < 6; ++i) {
            sketch.way({{10, 10.0 + i}, {300, 30.0 * i}, {900, 5.0 * i}}, "highway=footway");
        }
        NimborIndoorMap::MapData map = sketch.mapData();
        // With y growing southwards, (0, 200) is the south-west corner. The box is 1000 metres
        // wide, which at 204.8 metres a tile makes five columns to share among threads.
        map.setBoundingBox({Sketch::coordinate({0, 200}), Sketch::coordinate({1000, 0})});
        const auto fileWith = [&](int threads) {
            QThreadPool::globalInstance()->setMaxThreadCount(threads);
            buildMesh(map).writeToFile(m_directory.filePath("mesh"));
            return readFile(m_directory.filePath("mesh"));
        };
        const QByteArray file = fileWith(1);
        // Two empty files would be equal too, so the start is checked first. The length is given
        // because the literal has zero bytes, at which a plain C string would end.
        QVERIFY(file.startsWith(QByteArrayView("TESM\1\0\0\0\5\0\0\0", 12)));
        QVERIFY(fileWith(4) == file);
    }

private:
    QTemporaryDir m_directory;
};

QTEST_GUILESS_MAIN(NavMeshTest)
#include "navmeshtest.moc"
