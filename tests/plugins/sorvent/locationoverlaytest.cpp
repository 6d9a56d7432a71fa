/*
 * Checks the proxy model that turns the locations of a Feed into map elements. An Overlay joins a
 * small map, a feed and the model; the tests change the feed or the map and then read the elements
 * back through the model's roles. One group of rows compares the tags made from a single location,
 * the other tests compare the names of all rows, in order, after each kind of change.
 */
#include "feed.h"

#include <nimbor/plugins/sorvent/locationqueryoverlayproxymodel.h>
#include <support/mapfixtures.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace NimborIndoorMap;
using namespace TestSupport;
using Sorvent::RentalVehicle;

namespace {

// The order of the members matters: the model is destroyed before the feed and the map it was
// given, and the tester is attached before the constructor's body fills the model, so it watches
// every change from the start.
struct Overlay {
    Overlay()
    {
        model.setMapData(map);
        model.setSourceModel(&feed);
    }

    OSM::Element element(int row, int role = LocationQueryOverlayProxyModel::ElementRole) const
    {
        return model.index(row).data(role).value<OSM::Element>();
    }

    // Joins the names of all rows; with names of one letter the text shows both which rows exist
    // and their order.
    QString names() const
    {
        QString text;
        for (int row = 0; row < model.rowCount(); ++row) {
            text += element(row).tagValue("name");
        }
        return text;
    }

    MapData map = mapFromXml(
        "<node id='7' lat='0' lon='0'><tag k='amenity' v='bicycle_rental'/><tag k='name' v='Central'/></node>");
    Feed feed;
    LocationQueryOverlayProxyModel model;
    QAbstractItemModelTester tester{&model};
};

// 100 m away from the station on the map, so that the location stays an element of its own and
// keeps its name.
Sorvent::Location named(const QString &name)
{
    return stationAt(metresEast(100), 1, name);
}

}

class LocationOverlayTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void tagsLocations_data()
    {
        QTest::addColumn<Sorvent::Location>("location");
        QTest::addColumn<QString>("tags");
        QTest::addColumn<OSM::Id>("hidden");

        Sorvent::RentalVehicleNetwork network;
        network.setName("Wheels");
        Sorvent::RentalVehicleStation station;
        station.setNetwork(network);
        station.setCapacity(9);
        station.setAvailableVehicles(RentalVehicle::Pedelec, 3);
        // Vehicles of unknown type count towards the total, 3 + 1 + 0 = 4, but get no tag of their
        // own, and neither does a type with none available.
        station.setAvailableVehicles(RentalVehicle::UnknownType, 1);
        station.setAvailableVehicles(RentalVehicle::Car, 0);
        Sorvent::Location detailed = placeAt(metresEast(15), "Depot");
        detailed.setRentalVehicleStation(station);
        detailed.setStreetAddress("Mühlweg");
        detailed.setLocality("Town");
        detailed.setPostalCode("123");

        // At 5 m the location is merged with the mapped station: the map's name wins over the
        // feed's, and node 7 is reported as the element to hide.
        QTest::newRow("mapped station") << stationAt(metresEast(5), 0, "Feed")
                                        << "[amenity=bicycle_rental name=Central qv:oid=7 qv:realtime_available=0]"
                                        << OSM::Id(7);
        QTest::newRow("other station")
            << detailed
            << "[addr:city=Town addr:postcode=123 addr:street=Mühlweg amenity=bicycle_rental capacity=9 name=Depot "
               "network=Wheels qv:realtime_available:pedelec=3 qv:realtime_available=4]"
            << OSM::Id(0);
        QTest::newRow("scooter") << vehicleAt(metresEast(0), RentalVehicle::Scooter, 12000)
                                 << "[name= qv:remaining_range=12000 qv:vehicle=scooter_rental]" << OSM::Id(0);
        // A negative range means that none is known and gives no tag; an unknown type is shown as
        // a bicycle.
        QTest::newRow("unknown vehicle") << vehicleAt(metresEast(0), RentalVehicle::UnknownType, -1)
                                         << "[name= qv:vehicle=bicycle_rental]" << OSM::Id(0);
        QTest::newRow("no rental") << Sorvent::Location() << "[]" << OSM::Id(0);
    }

    void tagsLocations()
    {
        QFETCH(Sorvent::Location, location);
        Overlay overlay;
        overlay.feed.append(location);
        // Drops the first two fields, the id and the position, and keeps the tags.
        QTEST(describe(overlay.element(0)).section(' ', 2), "tags");
        QTEST(overlay.element(0, LocationQueryOverlayProxyModel::HiddenElementRole).id(), "hidden");
        // Negative ids keep the generated elements apart from those of the map.
        QCOMPARE_LT(overlay.element(0).id(), 0);
    }

    void followsTheSourceRows()
    {
        Overlay overlay;
        for (const QChar name : QString("edcba")) {
            overlay.feed.append(named(name));
            // The feed sorts by the text of its items, which the location alone does not set.
            overlay.feed.item(overlay.feed.rowCount() - 1)->setText(name);
        }
        QCOMPARE(overlay.names(), "edcba");
        // Step by step: sorting gives abcde, removing two rows ade, inserting axde, and replacing
        // the last axdy.
        overlay.feed.sort(0);
        overlay.feed.removeRows(1, 2);
        overlay.feed.insert(1, named("x"));
        overlay.feed.replace(3, named("y"));
        // A row below another row is no location of the list and must not appear.
        overlay.feed.item(0)->appendRow(new QStandardItem);
        QCOMPARE(overlay.names(), "axdy");
        overlay.feed.clear();
        QCOMPARE(overlay.names(), "");
    }

    void dropsRowsWithTheirMapOrSource()
    {
        Overlay overlay;
        overlay.feed.append(named("a"));
        // Without a map there are no rows, but the source is still followed: "b", appended
        // meanwhile, appears once the map is back.
        overlay.model.setMapData({});
        overlay.feed.append(named("b"));
        QCOMPARE(overlay.model.rowCount(), 0);
        overlay.model.setMapData(overlay.map);
        QCOMPARE(overlay.names(), "ab");

        auto second = std::make_unique<Feed>();
        second->append(named("c"));
        overlay.model.setSourceModel(second.get());
        // Changes in the former source must no longer reach the model.
        overlay.feed.removeRows(0, 2);
        QCOMPARE(overlay.names(), "c");

        QSignalSpy sourceChanged(&overlay.model, &LocationQueryOverlayProxyModel::sourceModelChanged);
        // Destroying the source has to empty the model and be announced once, without a call to
        // setSourceModel().
        second.reset();
        QCOMPARE(overlay.model.rowCount(), 0);
        QCOMPARE(sourceChanged.size(), 1);
    }
};

QTEST_GUILESS_MAIN(LocationOverlayTest)
#include "locationoverlaytest.moc"
