// Gives the QML tests what a host would write in C++, a feed of live data, and a look into overlays.

#include <nimbor/map/content/overlaysource.h>
#include <plugins/sorvent/feed.h>
#include <support/testfiles.h>

#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

/** Positions are points in degrees, x being the longitude. */
class QmlFeed : public Feed
{
    Q_OBJECT
public:
    Q_INVOKABLE void setElevator(int row, QPointF at, bool isInService)
    {
        set(row, equipmentAt({at.y(), at.x()}, isInService));
    }
    Q_INVOKABLE void setStation(int row, QPointF at, int bicycles) { set(row, stationAt({at.y(), at.x()}, bicycles)); }
    Q_INVOKABLE void setScooter(int row, QPointF at, int range)
    {
        set(row, vehicleAt({at.y(), at.x()}, Sorvent::RentalVehicle::Scooter, range));
    }
    Q_INVOKABLE void remove(int row) { removeRow(row); }

private:
    void set(int row, const Sorvent::Location &location)
    {
        row < rowCount() ? replace(row, location) : append(location);
    }
};

class Setup : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString sampleStation READ sampleStation CONSTANT)
public:
    Setup() { qmlRegisterType<QmlFeed>("Test", 1, 0, "Feed"); }

    QString sampleStation() const { return TestSupport::sourcePath("examples/viewer/sample-station.osm"); }

    Q_INVOKABLE bool showsWayOn(NimborIndoorMap::AbstractOverlaySource *overlay, int level) const
    {
        bool found = false;
        overlay->forEach(level, [&found](OSM::Element element, int) { found |= element.way() != nullptr; });
        return found;
    }

public Q_SLOTS:
    void qmlEngineAvailable(QQmlEngine *engine) { engine->rootContext()->setContextProperty("host", this); }
};

QUICK_TEST_MAIN_WITH_SETUP(integration, Setup)

#include "setup.moc"
