/*
 * Checks how elevators and escalators are picked out of map data, and how an elevator drawn as
 * several elements becomes one shaft. Each test sketches a small map from tag strings, hands it to
 * the model and reads back the equipment or the elements shown and hidden. A synthetic element
 * takes the place of its sources, which are then reported as hidden. Tags give levels in floors,
 * the code in tenths of a floor, so 1.5 is 15.
 */
#include <nimbor/map/content/equipmentmodel.h>
#include <support/osmfixtures.h>
#include <support/sketch.h>

#include <QSignalSpy>
#include <QTest>

using namespace NimborIndoorMap;
using namespace TestSupport;

namespace {

/** Sees what a subclass sees. */
struct Model : EquipmentModel {
    using EquipmentModel::createSyntheticElement;
    using EquipmentModel::m_equipment;

    std::vector<OSM::Element> shownOn(int level) const
    {
        std::vector<OSM::Element> elements;
        forEach(level, [&](OSM::Element element, int) { elements.push_back(element); });
        return elements;
    }

    std::size_t hiddenCount() const
    {
        std::vector<OSM::Element> elements;
        hiddenElements(elements);
        return elements.size();
    }
};

}

class EquipmentModelTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void recognisesEquipment_data()
    {
        QTest::addColumn<QList<int>>("types");
        // The row name is also the tag string of the sketched box, so a new case needs nothing but
        // its tags.
        for (const char *tags : {"building=elevator", "building:part=elevator", "highway=elevator", "room=elevator",
                                 "stairwell=elevator", "building:part=yes,elevator=yes", "indoor=room,elevator=yes"}) {
            QTest::newRow(tags) << QList<int>{Equipment::Elevator};
        }
        for (const char *tags : {"highway=steps,conveying=forward", "highway=footway,conveying=reversible"}) {
            QTest::newRow(tags) << QList<int>{Equipment::Escalator};
        }
        // With elevator=yes a building:part or a room counts, as above, but not a whole building.
        for (const char *tags : {"building:part=yes", "building=yes,elevator=yes", "highway=steps,conveying=no",
                                 "highway=service,conveying=yes"}) {
            QTest::newRow(tags) << QList<int>();
        }
    }

    void recognisesEquipment()
    {
        Model model;
        model.setMapData(Sketch().box({0, 0, 2, 2}, QTest::currentDataTag()).mapData());
        QList<int> types;
        std::ranges::transform(model.m_equipment, std::back_inserter(types), &Equipment::type);
        QTEST(types, "types");
    }

    void mergesAShaftAcrossFloors()
    {
        // The first node lies inside the box, so their levels unite to -10, 0 and 15. At x = 50
        // two nodes share a spot, but one has no level, which leaves them a single floor.
        const MapData map = Sketch()
                                .node({1, 1}, "highway=elevator,level=-1,name=node")
                                .box({0, 0, 2, 2}, "building=elevator,level=0;1.5,name=way,ref=A")
                                .node({50, 1}, "highway=elevator")
                                .node({50, 1}, "highway=elevator,level=0")
                                .mapData();
        Model model;
        QSignalSpy updates(&model, &EquipmentModel::update);
        model.setMapData(map);
        // Setting an equal map again must not cause a second update.
        model.setMapData(map);
        QCOMPARE(updates.size(), 1);

        // The second elevator has but one floor, and stays as it is.
        QCOMPARE(model.m_equipment.size(), 2u);
        QCOMPARE(model.hiddenCount(), 2u);
        QCOMPARE(model.shownOn(0).size(), 1u);
        const OSM::Element shaft = model.shownOn(0).front();
        QVERIFY(shaft.way() && shaft.id() < 0);
        // Cuts off the first two words of the description. The rest shows the levels united and
        // sorted, and the way's name winning over the node's.
        QCOMPARE(describe(shaft).section(' ', 2),
                 "[building=elevator highway=elevator level=-1;0;1.5 name=way qv:oid=2 ref=A]");
        // A shaft shows at levels less than 10 away from one it serves: 24 is 9 above 15, while 25
        // and -20 are a full floor away from 15 and -10.
        QVERIFY(model.shownOn(24).size() == 1 && model.shownOn(25).empty() && model.shownOn(-20).empty());

        model.setMapData({});
        QVERIFY(model.shownOn(0).empty());
    }

    void keepsCarsSideBySideApart()
    {
        // Two shafts that touch, each with a node for the car and the floor it alone serves.
        Model model;
        // The node at x = 3 lies in the second box and adds -10 to MP04. The one at x = 1 has no
        // ref, so its place has to assign it, adding 20 to MP03.
        model.setMapData(Sketch()
                             .box({0, 0, 2, 2}, "building=elevator,level=0;1,ref=MP03")
                             .box({2, 0, 2, 2}, "building=elevator,level=0;1,ref=MP04")
                             .node({3, 1}, "highway=elevator,level=-1,ref=MP04")
                             .node({1, 1}, "highway=elevator,level=2")
                             .mapData());
        QStringList lifts;
        for (const Equipment &lift : model.m_equipment) {
            QStringList levels;
            std::ranges::transform(lift.levels, std::back_inserter(levels), [](int l) { return QString::number(l); });
            lifts.append(lift.syntheticElement.element().tagValue("ref") + ' ' + levels.join(';'));
        }
        QCOMPARE(lifts, QStringList({"MP03 0;10;20", "MP04 -10;0;10"}));
    }

    void neverHidesWhatItDoesNotShow()
    {
        Model model;
        model.setMapData(Sketch().way({{0, 0}, {9, 0}}, "highway=steps,conveying=yes").mapData());
        // The way has no level, yet its synthetic element must appear on level 0. Were the source
        // hidden without that, nothing of the escalator would be left.
        model.createSyntheticElement(model.m_equipment.front());
        QCOMPARE(model.shownOn(0).size(), 1u);
        QCOMPARE(model.hiddenCount(), 1u);
    }
};

QTEST_GUILESS_MAIN(EquipmentModelTest)
#include "equipmentmodeltest.moc"
