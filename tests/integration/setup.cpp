// Gives the QML tests what a host would write in C++, a feed of live data, and a look into overlays.

#include <nimbor/map/content/overlaysource.h>
#include <plugins/sorvent/feed.h>
#include <support/testfiles.h>

#include <QDesktopServices>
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
    Q_PROPERTY(QString openedUrl MEMBER m_openedUrl)
public:
    Setup()
    {
        qmlRegisterType<QmlFeed>("Test", 1, 0, "Feed");
        QDesktopServices::setUrlHandler("https", this, "noteUrl");
    }
    ~Setup() override { QDesktopServices::unsetUrlHandler("https"); }

    QString sampleStation() const { return TestSupport::sourcePath("examples/viewer/sample-station.osm"); }

    /** The point that lies so many metres east and north of the sample station's main entrance. */
    Q_INVOKABLE QPointF place(double east, double north) const { return {10.3 + east / 69524, 51.3 + north / 111195}; }

    Q_INVOKABLE bool showsWayOn(NimborIndoorMap::AbstractOverlaySource *overlay, int level) const
    {
        bool found = false;
        overlay->forEach(level, [&found](OSM::Element element, int) { found |= element.way() != nullptr; });
        return found;
    }

public Q_SLOTS:
    void qmlEngineAvailable(QQmlEngine *engine) { engine->rootContext()->setContextProperty("host", this); }
    void noteUrl(const QUrl &url) { m_openedUrl = url.toString(); }

private:
    QString m_openedUrl;
};

QUICK_TEST_MAIN_WITH_SETUP(integration, Setup)

#include "setup.moc"
